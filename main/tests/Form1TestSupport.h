/*
 * Lets tests drive a TForm1 with nobody at the dialogs and no real conversion. The fixture builds
 * a TForm1Context that points at its prompts and batch, and the window made from it calls back
 * into both. A test queues dialog answers before the action that needs them, then reads what the
 * prompts recorded or which file lists the batch was given. The context holds plain pointers, so
 * the prompts and the batch have to outlive each window that uses them.
 */
#pragma once

// Scripted stand-ins for the user and the batch run, and a window made in a
// program folder of its own.

#include "common/tests/FileBytes.h"
#include "main/Batch.h"
#include "main/Form1.h"
#include "main/Prompts.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace form1test {

using namespace filebytes;

// Answers each dialog from its queue; a dialog nobody expected fails the test.
class TScriptedPrompts : public TPrompts {
public:
    std::deque<std::optional<TOpenFileAnswer>> openAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::vector<TOpenFileRequest> openRequests;
    std::vector<QString> folderStarts;
    int modalShown = 0;
    int messages = 0;

    std::optional<TOpenFileAnswer> OpenFile(QWidget*, const TOpenFileRequest& request) override
    {
        // Recorded before the queue is looked at, so the request can be inspected even when no
        // answer was waiting.
        openRequests.push_back(request);
        if (openAnswers.empty()) {
            // ADD_FAILURE marks the test failed without stopping it, so a value still has to go
            // back to the window.
            ADD_FAILURE() << "an open dialog nobody expected";
            return std::nullopt;
        }
        auto a = openAnswers.front();
        openAnswers.pop_front();
        return a;
    }
    std::optional<QString> BrowseForFolder(QWidget*, const QString&, const QString& start) override
    {
        folderStarts.push_back(start);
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
        // Has no queue: a test that expects messages overrides this and hands its own prompts to
        // MakeWindowWith.
        ++messages;
        ADD_FAILURE() << "a message nobody expected: " << text.toStdString();
        return QMessageBox::Cancel;
    }
    int ShowModal(QDialog&) override
    {
        ++modalShown;
        ADD_FAILURE() << "a modal window nobody expected";
        return QDialog::Rejected;
    }
    std::optional<int> ChooseColor(QWidget*, int) override
    {
        ADD_FAILURE() << "a colour dialog nobody expected";
        return std::nullopt;
    }
};

// Keeps the files of every batch it was handed.
class TRecordingBatch : public TBatch {
public:
    std::vector<std::vector<std::filesystem::path>> runs;
    std::vector<bool> windowVisible;  // at each run
    void RunProc(TForm1& form) override
    {
        // A copy, so later changes to the form's FList leave the record as it was.
        runs.push_back(form.FList);
        windowVisible.push_back(form.isVisible());
    }
};

// A program folder with no Wine prefix to find Jw_cad in.
class WindowTest : public ::testing::Test {
protected:
    // dir_ is declared before noPrefix_ and so is built first, which the path given here needs.
    WindowTest() : dir_("form1"), noPrefix_("WINEPREFIX", (dir_.path() / "no-prefix").c_str()) {}

    // Joining an empty name leaves a trailing separator on the path.
    std::filesystem::path Folder() const { return dir_.path() / ""; }
    std::filesystem::path Dat() const { return dir_ / "Brevanton.dat"; }

    std::unique_ptr<TForm1> MakeWindow(std::vector<std::string> args = {})
    {
        return MakeWindowWith(prompts, std::move(args));
    }
    // With dialogs answered by other prompts.
    std::unique_ptr<TForm1> MakeWindowWith(TPrompts& dialogs, std::vector<std::string> args = {})
    {
        TForm1Context c;
        c.ExeFolder = Folder();
        c.Arguments = std::move(args);
        c.Prompts = &dialogs;
        c.Batch = &batch;
        return std::make_unique<TForm1>(std::move(c));
    }

    TempFolder dir_;
    ScopedEnv noPrefix_;
    TScriptedPrompts prompts;
    TRecordingBatch batch;
};

}  // namespace form1test
