#pragma once

// A window with the real batch run in a program folder of its own, with the
// stand-in sub-program and converter scripts, scripted prompts and a scripted
// Esc key; and the helpers that drive the event loop until a batch is done.

#include "common/tests/FileBytes.h"
#include "main/BatchRun.h"
#include "main/EscKey.h"
#include "main/Form1.h"
#include "main/Prompts.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace batchtest {

using namespace filebytes;
namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;

// `esc` is a key held until the test lets go; `escTap` is a press released
// as soon as the batch has seen it, so a test need not race the batch to
// let go before the next file looks at the key.
// `pressed` is a short press, let go before the batch looked at the key.
class TKeys : public TKeyState {
public:
    bool esc = false;
    mutable bool escTap = false;
    mutable bool pressed = false;
    bool EscDown() const override
    {
        if (escTap) {
            escTap = false;
            return true;
        }
        return esc;
    }
    bool TakeEscPress() const override { return std::exchange(pressed, false); }
};

// Records every message and answers it from a queue (OK when it is empty);
// answers folder dialogs from a queue.
class TPromptsLog : public TPrompts {
public:
    std::vector<QString> messages;
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<std::optional<QString>> folderAnswers;
    std::vector<QString> folderStarts;  // where each folder dialog started

    std::optional<TOpenFileAnswer> OpenFile(QWidget*, const TOpenFileRequest&) override
    {
        ADD_FAILURE() << "an open dialog nobody expected";
        return std::nullopt;
    }
    std::optional<QString> BrowseForFolder(QWidget*, const QString&, const QString& startFolder) override
    {
        folderStarts.push_back(startFolder);
        if (folderAnswers.empty()) {
            ADD_FAILURE() << "a folder dialog nobody expected";
            return std::nullopt;
        }
        auto a = folderAnswers.front();
        folderAnswers.pop_front();
        return a;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages.push_back(text);
        if (answers.empty()) return QMessageBox::Ok;
        const QMessageBox::StandardButton a = answers.front();
        answers.pop_front();
        return a;
    }
    int ShowModal(QDialog&) override
    {
        ADD_FAILURE() << "a modal window nobody expected";
        return 0;
    }
    std::optional<int> ChooseColor(QWidget*, int) override
    {
        ADD_FAILURE() << "a colour dialog nobody expected";
        return std::nullopt;
    }
};

// Runs the event loop until pred holds; false when it did not within ms.
inline bool SpinUntil(const std::function<bool()>& pred, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline void InstallScript(const char* name, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(BREVANTON_SOURCE_DIR) / "main" / "tests" / name, to,
                  fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

class BatchTest : public ::testing::Test {
protected:
    BatchTest()
        : dir_("batch"),
          noPrefix_("WINEPREFIX", (dir_.path() / "no-prefix").c_str()),
          home_("HOME", (dir_.path() / "home").c_str()),
          xdg_("XDG_CONFIG_HOME", (dir_.path() / "home" / ".config").c_str()),
          subArgs_("STANDIN_SUB_ARGS", (dir_.path() / "sub-args.txt").c_str()),
          convArgs_("STANDIN_CONV_ARGS", (dir_.path() / "conv-args.txt").c_str()),
          subMode_("STANDIN_SUB_MODE", nullptr),
          convMode_("STANDIN_CONV_MODE", nullptr),
          progress_("STANDIN_SUB_PROGRESS", nullptr),
          sheets_("STANDIN_SUB_SHEETS", nullptr)
    {
        fs::create_directories(Exe());
        fs::create_directories(dir_ / "src");
        InstallScript("stand_in_sub.sh", Exe() / "BrevantonSub");
        options.TimerInterval = 20;
        options.CancelGrace = 100;
    }

    fs::path Exe() const { return dir_.path() / "bin" / ""; }
    fs::path Converter() const { return dir_.path() / "tools" / "conv.sh"; }
    void InstallConverter() { InstallScript("stand_in_converter.sh", Converter()); }

    fs::path Src(const std::string& name, const std::string& bytes = "0\nEOF\n")
    {
        const fs::path p = dir_ / "src" / name;
        WriteBytes(p, bytes);
        return p;
    }

    TForm1& Window()
    {
        if (!window_) {
            batch_ = std::make_unique<TBatchRun>(prompts, keys, options);
            batch_->Finished = [this] { ++finished; };
            TForm1Context c;
            c.ExeFolder = Exe();
            c.Prompts = &prompts;
            c.Batch = batch_.get();
            window_ = std::make_unique<TForm1>(std::move(c));
            // Results beside their sources unless a test says otherwise.
            window_->RadioButton3->setChecked(true);
        }
        return *window_;
    }
    TBatchRun& Batch()
    {
        Window();
        return *batch_;
    }

    // Starts a batch of the files and waits until it has tidied up.
    void Run(const std::vector<fs::path>& files)
    {
        Start(files);
        Finish();
    }
    void Start(const std::vector<fs::path>& files)
    {
        TForm1& w = Window();
        w.FList = files;
        Batch().RunProc(w);
    }
    // The bound only catches a batch that hangs; a loaded machine may be slow.
    void Finish()
    {
        ASSERT_TRUE(SpinUntil([this] { return !Batch().Running(); }, 120000)) << "the batch did not end";
    }

    // The window and the batch go, as at the program's end.
    void Drop()
    {
        window_.reset();
        batch_.reset();
    }

    Lines Log() const
    {
        Lines lines;
        const QString text = window_->Memo2->toPlainText();
        if (text.isEmpty()) return lines;
        for (const QString& l : text.split(QChar(u'\n'))) lines.push_back(l.toStdU16String());
        return lines;
    }
    static std::u16string P(const fs::path& p) { return QString::fromStdString(p.string()).toStdU16String(); }
    std::vector<std::string> SubArgs() const { return ArgLines("sub-args.txt"); }
    std::vector<std::string> ConvArgs() const { return ArgLines("conv-args.txt"); }
    std::vector<std::string> ArgLines(const char* name) const
    {
        std::vector<std::string> lines;
        if (!fs::exists(dir_ / name)) return lines;
        const std::string all = ReadBytes(dir_ / name);
        std::size_t from = 0;
        for (std::size_t nl; (nl = all.find('\n', from)) != std::string::npos; from = nl + 1)
            lines.push_back(all.substr(from, nl - from));
        return lines;
    }

    TempFolder dir_;
    ScopedEnv noPrefix_, home_, xdg_, subArgs_, convArgs_, subMode_, convMode_, progress_, sheets_;
    TPromptsLog prompts;
    TKeys keys;
    TBatchOptions options;
    int finished = 0;

private:
    std::unique_ptr<TBatchRun> batch_;
    std::unique_ptr<TForm1> window_;
};

}  // namespace batchtest
