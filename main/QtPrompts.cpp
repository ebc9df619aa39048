#include "main/QtPrompts.h"

#include "main/ExecutablesFirst.h"
#include "main/ScreenFit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <memory>

QStringList QtFileFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // The dialog shows the patterns after the text: a text that shows
        // them itself, as "図面(*.dxf/dwg)" does, would show them twice.
        QString text = parts[i];
        const qsizetype open = text.lastIndexOf(u'(');
        if (text.endsWith(u')') && open > 0 && text.indexOf(u'*', open) > open) text = text.left(open).trimmed();
        out << text + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out;
}

namespace {

// Qt's own dialog sizes its size, type and date columns for English texts;
// the Japanese date and the types of our files are cut there ("2026/1…").
// Each column gets the room of the longest text it shows here, and the
// places list the room of its names; the dialog grows by what they gain,
// so that the names of the files keep theirs.
void WidenColumns(QFileDialog& dialog)
{
    int gained = 0;
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        const int before = places->sizeHint().width();
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
        gained += std::max(0, places->minimumWidth() - before);
    }
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        const QFontMetrics fm = files->fontMetrics();
        // A cell's text has the style's margin on either side, and room
        // for the sort arrow in the header.
        const int pad = 2 * (files->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, files) + 1) + 12;
        const auto widest = [&](const QStringList& texts) {
            int w = 0;
            for (const QString& t : texts) w = std::max(w, fm.horizontalAdvance(t));
            return w + pad;
        };
        const QMimeDatabase mime;
        QStringList types = {QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")};
        for (const char* name : {"x.dxf", "x.dwg", "x.exe", "x.sh"})
            types << mime.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).comment();
        // As the file system model writes them.
        const QLocale locale = QLocale::system();
        const QDateTime lastDay(QDate(2026, 12, 28), QTime(23, 58));
        const int wanted[] = {
            0,
            widest({locale.formattedDataSize(1023LL << 30), locale.formattedDataSize(1023)}),
            widest(types),
            widest({locale.toString(lastDay, QLocale::ShortFormat)}),
        };
        for (int c = 1; c < header->count() && c < 4; ++c) {
            const int need = std::max(wanted[c], header->sectionSizeHint(c));
            if (header->sectionSize(c) < need) {
                gained += need - header->sectionSize(c);
                header->resizeSection(c, need);
            }
        }
    }
    const QSize size = dialog.sizeHint();
    dialog.resize(size.width() + gained, size.height());
}

// As the dialog is first shown, when its files are laid out: it grows until
// its list shows every column, as far as the screen allows (the screen fit
// places it by that size afterwards).
class TAllColumnsInView : public QObject {
public:
    explicit TAllColumnsInView(QFileDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        auto& dialog = static_cast<QFileDialog&>(*watched);
        const auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (files && files->isVisibleTo(&dialog)) {
            const int need =
                files->header()->length() + 2 * files->frameWidth() + files->verticalScrollBar()->sizeHint().width();
            // The places list may take a share of what the dialog gains.
            for (int tries = 0; tries < 3 && need > files->width(); ++tries) {
                const int wider = std::min(dialog.width() + need - files->width(), RoomOnScreen(dialog).width());
                if (wider <= dialog.width()) break;
                dialog.resize(wider, dialog.height());
            }
        }
        dialog.removeEventFilter(this);
        deleteLater();
        return false;
    }
};

}  // namespace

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
    WidenColumns(*dialog);
    new TAllColumnsInView(*dialog);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeFolderDialog(QWidget* parent, const QString& caption, const QString& startFolder)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    WidenColumns(*dialog);
    new TAllColumnsInView(*dialog);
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
    const auto dialog = MakeFolderDialog(parent, caption, startFolder);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString folder = dialog->selectedFiles().front();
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
