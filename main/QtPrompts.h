#pragma once

// The real dialogs behind TPrompts.

#include "main/Prompts.h"

#include <memory>

class QFileDialog;

class TQtPrompts : public TPrompts {
public:
    std::optional<TOpenFileAnswer> OpenFile(QWidget* parent, const TOpenFileRequest& request) override;
    std::optional<QString> BrowseForFolder(QWidget* parent, const QString& caption,
                                           const QString& startFolder) override;
    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    int ShowModal(QDialog& dialog) override;
    std::optional<int> ChooseColor(QWidget* parent, int color) override;
};

// The open dialog of a request, as OpenFile shows it.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const TOpenFileRequest& request);
// The folder dialog, as BrowseForFolder shows it.
std::unique_ptr<QFileDialog> MakeFolderDialog(QWidget* parent, const QString& caption, const QString& startFolder);
