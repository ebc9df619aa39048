#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "platform/StopSignals.h"
#include "sub/LeftOutNote.h"
#include "sub/SubFailure.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// The conversion sub-program: BrevantonSub <source.dxf> <destination.jww>.
// It shows nothing; the main program reads the progress file while it runs
// and judges the result by its exit code and the destination. A failure
// leaves one line on stderr for whoever runs it by hand; a drawing written
// without some of what the DXF holds, a note of what is missing. Each line
// ends with ": " and the source.
int main(int argc, char** argv)
{
    // Asked for anywhere, the usage is the answer: on stdout, with success,
    // and nothing converted (a "--help" meant as a file is "./--help"). A
    // wrong call gets it on stderr with code 2 (FormShow). Usage that could
    // not be printed is a write that failed.
    const auto asked = [](std::string_view arg) { return arg == "--help" || arg == "-h"; };
    if (argc > 1 && std::any_of(argv + 1, argv + argc, asked)) {
        std::fputs(kSubUsage, stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : kExitCannotWrite;
    }
    // Told to stop, the run ends through its cancel path, which leaves no
    // temporary file behind.
    InstallStopSignalHandlers();
    // Past a file-size limit (ulimit -f) a write fails with EFBIG, like one
    // on a full disk, instead of killing the process over its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    int code = kExitInternalError;
    std::string line;
    std::string note;
    std::string listLine;
    std::vector<std::filesystem::path> args;
    bool wrote = false;
    bool modelWritten = false;
    try {
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        line = SubFailureLine(SubExitCause(kExitInternalError), args.empty() ? std::filesystem::path() : args[0]);
        auto form = std::make_unique<TForm1>();
        try {
            form->FormCreate();
            code = form->FormShow(args);
            line = form->FailLine;
            note = LeftOutNoteText(form->LeftOut);
            wrote = form->DrawingWritten;
            modelWritten = form->ModelWritten;
            listLine = form->ListLine;
        } catch (const std::bad_alloc&) {
            code = kExitNotWritten;
            line = SubFailureLine("not enough memory to convert", args.size() == 2 ? args[0] : std::filesystem::path());
        } catch (...) {
            code = kExitInternalError;
        }
        // Runs after a failed step too, so that the documents are released
        // and an empty work folder is not left behind.
        form->FormClose();
    } catch (...) {
        // Nothing more can be released; the code says the run failed.
    }
    // A run that was told to stop says so, whatever it managed before: the
    // sheets and pictures after the stop are missing even when the model
    // drawing was put in place.
    if (StopSignalled()) {
        code = kExitCancelled;
        line = wrote && args.size() == 2
                   ? SubFailureLine("stopped by a signal; the drawings written before it stay", args[1])
                   : "BrevantonSub: stopped by a signal; nothing was written";
    }
    std::string said;
    if (code != kExitConverted && !line.empty()) said += line + '\n';
    if (!listLine.empty()) said += listLine + '\n';
    // What a written drawing lacks is said on every code that means it was
    // written, a sheet or a picture the disk refused (12) too.
    if (code == kExitConverted || code == kExitConvertedCutShort || code == kExitSheetsLeftOut ||
        (code == kExitCannotWrite && modelWritten))
        said += note;
    // Said here only, so that every line of a run, a note's line added
    // later too, names its drawing; a wrong call has the usage, and no run.
    if (code != kExitUsage && args.size() == 2) said = WithSourceNamed(said, args[0]);
    std::fputs(said.c_str(), stderr);
    return code;
}
