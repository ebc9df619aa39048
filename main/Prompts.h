#pragma once

// Every modal dialog and message box of the main program goes through one
// interface, so that the window can be driven by tests that answer for the
// user; the program itself passes TQtPrompts, which shows the real dialogs.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

// A file open dialog. The filter is written as "text|patterns|text|patterns"
// (patterns separated by ";"); filterIndex is 1-based.
struct TOpenFileRequest {
    QString title;
    QString startFolder;
    QString fileName;       // preset in the name field
    QString filter;
    int filterIndex = 1;
    QString defaultExt;     // with its ".", or empty
    bool multiple = false;
    bool executablesFirst = false;  // programs are listed ahead of other files
};

struct TOpenFileAnswer {
    QStringList files;
    int filterIndex = 1;
};

class TPrompts {
public:
    virtual ~TPrompts() = default;
    // Nothing when the user cancels.
    virtual std::optional<TOpenFileAnswer> OpenFile(QWidget* parent, const TOpenFileRequest& request) = 0;
    // A folder, or nothing when the user cancels.
    virtual std::optional<QString> BrowseForFolder(QWidget* parent, const QString& caption,
                                                   const QString& startFolder) = 0;
    // A message box; answers the button the user pressed.
    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                QMessageBox::StandardButtons buttons) = 0;
    // Shows a dialog modally; answers its result (QDialog::Accepted or Rejected).
    virtual int ShowModal(QDialog& dialog) = 0;
    // A colour dialog opened on color (r + g*256 + b*65536); the colour the
    // user confirmed in the same form, or nothing when the user cancels.
    virtual std::optional<int> ChooseColor(QWidget* parent, int color) = 0;
};

// "text|patterns|..." as the filter list of a Qt file dialog: each text
// followed by its patterns, once (a text that ends in its own "(*...)"
// shows Qt's in its place).
QStringList QtFileFilters(const QString& filter);
