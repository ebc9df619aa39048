#include "main/QtPrompts.h"

#include "main/ExecutablesFirst.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QListView>
#include <QScrollBar>

#include <algorithm>
#include <memory>

QStringList QtFileFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out;
}

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const TOpenFileRequest& request)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.title, request.startFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QStringList filters = QtFileFilters(request.filter);
    dialog->setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog->selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.defaultExt.isEmpty()) dialog->setDefaultSuffix(request.defaultExt.mid(1));
    if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
    if (request.executablesFirst) {
        // The order comes from a model of ours, which only Qt's own dialog takes.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        auto* order = new TExecutablesFirst(dialog.get());
        dialog->setProxyModel(order);
        order->sort(0);
    }
    // Qt's own dialog keeps its list of places narrower than their names;
    // the dialog grows by what the list gains, so the files keep their room.
    if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
        const int before = places->sizeHint().width();
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
        const QSize size = dialog->sizeHint();
        dialog->resize(size.width() + std::max(0, places->minimumWidth() - before), size.height());
    }
    return dialog;
}

std::optional<TOpenFileAnswer> TQtPrompts::OpenFile(QWidget* parent, const TOpenFileRequest& request)
{
    const auto dialog = MakeOpenFileDialog(parent, request);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList filters = QtFileFilters(request.filter);
    TOpenFileAnswer answer;
    answer.files = dialog->selectedFiles();
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog->selectedNameFilter())) + 1;
    if (answer.filterIndex < 1) answer.filterIndex = request.filterIndex;
    return answer;
}

std::optional<QString> TQtPrompts::BrowseForFolder(QWidget* parent, const QString& caption,
                                                   const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, startFolder);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

QMessageBox::StandardButton TQtPrompts::Message(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int TQtPrompts::ShowModal(QDialog& dialog) { return dialog.exec(); }

std::optional<int> TQtPrompts::ChooseColor(QWidget* parent, int color)
{
    const QColor start(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent);
    if (!chosen.isValid()) return std::nullopt;
    return chosen.red() + chosen.green() * 256 + chosen.blue() * 65536;
}
