// One QApplication for every window test, made before the first test and
// removed after the last, with Qt's texts in Japanese and its windows fitted
// to the screen as in the program; the tests run headless
// (QT_QPA_PLATFORM=offscreen).

#include "main/QtJapanese.h"
#include "main/ScreenFit.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setApplicationName(QStringLiteral("Brevanton"));
        // Qt's own texts as the program shows them.
        InstallQtJapanese(*app_);
        // Windows and dialogs fit their screen, as in the program.
        app_->installEventFilter(&fit_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "main_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    TScreenFit fit_;
};

[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
