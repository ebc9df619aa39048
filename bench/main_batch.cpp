// Times a batch of copies of the sample drawing run through the window
// (offscreen) against as many direct runs of BrevantonSub, and prints the
// ratio of the times. The window starts each file as soon as the last one
// ended, so it should add little to the sub-program's own time.
//
//   bench_main_batch [files=200] [BrevantonSub]
//
// Both run in a program folder of their own with the window's default
// settings; the folder is removed afterwards. Without a path, the
// BrevantonSub of the same build is used (bin/ of the build). The exit code
// is 0 when every file was converted both ways and the ratio is at most 1.15.

#include "bench/BenchSpawn.h"
#include "common/Files.h"
#include "main/BatchRun.h"
#include "main/EscKey.h"
#include "main/Form1.h"
#include "main/QtPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>


#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;

class TNoKeys : public TKeyState {
public:
    bool EscDown() const override { return false; }
};

bool RunDirect(const fs::path& exe, const fs::path& src, const fs::path& dst)
{
    return bench::Spawn({exe.string(), src.string(), dst.string()}).ok;
}

}  // namespace

int main(int argc, char** argv)
{
    int files = 200;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), files);
    const fs::path self = fs::canonical("/proc/self/exe").parent_path();
    const fs::path sub = argc > 2 ? fs::path(argv[2]) : self / ".." / "bin" / "BrevantonSub";
    if (files < 1 || !fs::exists(sub)) {
        std::cerr << "usage: bench_main_batch [files] [BrevantonSub]  (no program at " << sub << ")\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    const fs::path root = fs::temp_directory_path() / ("brevanton-bench-batch-" + std::to_string(getpid()));
    const fs::path prog = root / "bin" / "";
    fs::create_directories(prog);
    fs::copy_file(sub, prog / "BrevantonSub");
    for (const char* d : {"src", "direct", "window"}) fs::create_directories(root / d);
    std::vector<fs::path> sources;
    for (int i = 0; i < files; ++i) {
        sources.push_back(root / "src" / ("sample" + std::to_string(i) + ".dxf"));
        fs::copy_file(fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf", sources.back());
    }

    TQtPrompts prompts;
    TNoKeys keys;
    TBatchRun batch(prompts, keys);
    bool done = false;
    batch.Finished = [&] { done = true; };
    TForm1Context context;
    context.ExeFolder = prog;
    context.Prompts = &prompts;
    context.Batch = &batch;
    TForm1 form(std::move(context));
    form.RadioButton4->setChecked(true);
    form.Edit1->setText(QString::fromStdString((root / "window").string()));
    // The settings file the window writes is the one the direct runs read.
    form.SaveDatFile(form.DatFileName);

    const auto t0 = std::chrono::steady_clock::now();
    int direct = 0;
    for (const fs::path& s : sources)
        direct += RunDirect(prog / "BrevantonSub", s, root / "direct" / s.filename().replace_extension(".jww"));
    const auto t1 = std::chrono::steady_clock::now();
    form.FList = sources;
    batch.RunProc(form);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto t2 = std::chrono::steady_clock::now();

    const int window = static_cast<int>(form.Memo2->toPlainText().count(QString::fromUtf16(kConverted)));
    const double directSeconds = std::chrono::duration<double>(t1 - t0).count();
    const double windowSeconds = std::chrono::duration<double>(t2 - t1).count();
    const double ratio = windowSeconds / directSeconds;
    std::cout << files << " files\n"
              << "direct runs: " << directSeconds << " s, " << direct << " converted\n"
              << "window:      " << windowSeconds << " s, " << window << " converted\n"
              << "ratio:       " << ratio << " (at most 1.15)\n";
    std::error_code ec;
    fs::remove_all(root, ec);
    return direct == files && window == files && ratio <= 1.15 ? 0 : 1;
}
