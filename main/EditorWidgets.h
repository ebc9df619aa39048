// Small makers the settings window and its editors build their controls
// with: conversions between the core's UTF-16 strings and Qt's, named
// controls (the tests find them by name), buttons that Enter does not
// press, and the editors' common foot of buttons and status hint.
#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QString>

#include <initializer_list>
#include <string>

namespace editor_widgets {

inline QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }
inline std::u16string U(const QString& s) { return s.toStdU16String(); }
inline QString S(const char16_t* s) { return QString::fromUtf16(s); }

template <class W>
W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

template <class W>
W* Named(W* w, const char* name)
{
    return Named(w, QString::fromLatin1(name));
}

// Enter in an edit field neither presses nor closes anything by itself.
inline QPushButton* Button(const char16_t* text, const char* name)
{
    auto* b = Named(new QPushButton(S(text)), name);
    b->setAutoDefault(false);
    return b;
}

// The buttons right-aligned in one row.
inline QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// The editors' foot: their buttons, then a status bar holding the hint;
// gives the hint's label ("StatusBar1").
inline QLabel* AddEditorFoot(QBoxLayout& main, std::initializer_list<QPushButton*> buttons, const char16_t* hint)
{
    main.addLayout(ButtonRow(buttons));
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    auto* label = Named(new QLabel(S(hint)), "StatusBar1");
    status->addWidget(label, 1);
    main.addWidget(status);
    return label;
}

}  // namespace editor_widgets
