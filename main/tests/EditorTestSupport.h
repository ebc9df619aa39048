#pragma once

// Scripted answers for the editors: modal dialogs run a script while shown,
// questions take the queued answer, colour dialogs the queued colour, and
// every message is recorded.

#include "main/tests/Form1TestSupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>

namespace editortest {

using namespace form1test;

class TEditorPrompts : public TScriptedPrompts {
public:
    std::deque<std::function<void(QDialog&)>> scripts;
    QStringList messageTexts;
    std::deque<QMessageBox::StandardButton> answers;  // for Yes/No questions
    std::deque<std::optional<int>> colors;
    std::vector<int> colorStarts;
    // Run while a message is up, as the box taking the focus would.
    std::function<void()> whileMessage;

    int ShowModal(QDialog& dialog) override
    {
        ++modalShown;
        if (scripts.empty()) {
            ADD_FAILURE() << "a modal window nobody expected";
            return QDialog::Rejected;
        }
        auto script = std::move(scripts.front());
        scripts.pop_front();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        script(dialog);
        dialog.hide();
        return dialog.result();
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& text,
                                        QMessageBox::StandardButtons buttons) override
    {
        messageTexts.push_back(text);
        if (whileMessage) whileMessage();
        if (!(buttons & QMessageBox::Yes)) return QMessageBox::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "a question nobody expected: " << text.toStdString();
            return QMessageBox::No;
        }
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<int> ChooseColor(QWidget*, int color) override
    {
        colorStarts.push_back(color);
        if (colors.empty()) {
            ADD_FAILURE() << "a colour dialog nobody expected";
            return std::nullopt;
        }
        const auto c = colors.front();
        colors.pop_front();
        return c;
    }
};

inline QString S(const char16_t* s) { return QString::fromUtf16(s); }

inline constexpr int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

inline void PressKey(QWidget& w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

}  // namespace editortest
