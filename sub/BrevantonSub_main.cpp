#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "platform/StopSignals.h"

#include <filesystem>
#include <memory>
#include <vector>

// The conversion sub-program: BrevantonSub <source.dxf> <destination.jww>.
// It shows nothing; the main program reads the progress file while it runs
// and judges the result by whether the destination exists.
int main(int argc, char** argv)
{
    // Told to stop, the run ends through its cancel path, which leaves no
    // temporary file behind.
    InstallStopSignalHandlers();
    int code = kExitInternalError;
    try {
        std::vector<std::filesystem::path> args;
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        auto form = std::make_unique<TForm1>();
        try {
            form->FormCreate();
            code = form->FormShow(args);
        } catch (...) {
            code = kExitInternalError;
        }
        // Runs after a failed step too, so that the documents are released
        // and an empty work folder is not left behind.
        form->FormClose();
    } catch (...) {
        // Nothing more can be released; the code says the run failed.
    }
    if (StopSignalled() && code != kExitConverted) code = kExitCancelled;
    return code;
}
