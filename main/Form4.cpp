// The scale-list editor's controls and handlers.

#include "main/Form4.h"

#include "main/EditorWidgets.h"

#include "main/Prompts.h"
#include "main/ScaleList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

namespace {

using namespace editor_widgets;

}  // namespace

// Builds the widgets, lays them out and connects them. The list is filled later, by FormShow at
// each showing. The parentless widgets get their owner from the layouts installed on the dialog.
TForm4::TForm4(TPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString::fromUtf16(kForm4Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    Label1 = Named(new QLabel(QString::fromUtf16(kForm4Heading)), "Label1");
    ListBox1 = Named(new QListWidget, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);  // long lists lay out at once
    Label2 = Named(new QLabel(QString::fromUtf16(u"縮尺値：")), "Label2");
    Edit1 = Named(new QLineEdit, "Edit1");
    // Scales are typed in half-width digits; no conversion window.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit1->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    Label2->setBuddy(Edit1);
    Button3 = Button(u"編集 (&E)", "Button3");
    Button4 = Button(u"追加 (&A)", "Button4");
    Button5 = Button(u"削除 (&D)", "Button5");
    Button6 = Button(u"初期値 (&I)", "Button6");
    Button1 = Button(u"ＯＫ (&Y)", "Button1");
    Button2 = Button(u"キャンセル (&N)", "Button2");

    auto* side = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Edit1, Button3, Button4, Button5, Button6})
        side->addWidget(w);
    // Index 2 is the place after Label2 and Edit1, so the gap parts the field from the buttons
    // under it.
    side->insertSpacing(2, 8);
    side->addStretch(1);
    auto* grid = new QHBoxLayout;
    grid->addWidget(ListBox1);
    grid->addLayout(side);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(grid);
    main->addLayout(ButtonRow({Button1, Button2}));
    ListBox1->setFixedSize(180, 260);
    Edit1->setFixedWidth(140);
    // The dialog takes its size from the layout, so the fixed sizes of ListBox1 and Edit1 decide
    // how large it is.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The signal also comes when code rebuilds the list or moves the selection; without the
    // filling_ test such a change would overwrite Edit1 and pull the focus there.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_) ListBox1Click();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
}

void TForm4::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window coming back from the task bar is no new showing.
    if (!event->spontaneous()) FormShow();
}

// Texts come in row order, so index i of the result is row i of ListBox1; Button3Click relies on
// that.
std::vector<std::u16string> TForm4::Items() const
{
    std::vector<std::u16string> items;
    items.reserve(static_cast<std::size_t>(ListBox1->count()));
    for (int i = 0; i < ListBox1->count(); ++i) items.push_back(ListBox1->item(i)->text().toStdU16String());
    return items;
}

// Rebuilds the whole list, which drops the selection; callers that want a row selected call
// SelectItem afterwards.
void TForm4::SetItems(const std::vector<std::u16string>& items)
{
    filling_ = true;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::u16string& s : items) texts << Q(s);
    ListBox1->clear();
    ListBox1->addItems(texts);
    filling_ = false;
}

void TForm4::SelectItem(const std::u16string& s)
{
    filling_ = true;
    ListBox1->clearSelection();
    // Clearing the selection leaves the current row set, so both are reset before the search.
    ListBox1->setCurrentRow(-1);
    const QString text = Q(s);
    for (int i = 0; i < ListBox1->count(); ++i) {
        if (ListBox1->item(i)->text() == text) {
            ListBox1->setCurrentRow(i);
            break;
        }
    }
    filling_ = false;
}

// The `::` in the call picks the free function, which this method's own name would otherwise hide.
void TForm4::SortList()
{
    std::vector<std::u16string> items = Items();
    ::SortList(items);
    SetItems(items);
}

void TForm4::FormShow()
{
    // The dialog can be shown again, so an earlier confirmation must not outlast this point.
    OKflag = false;
    std::vector<std::u16string> items = SplitScaleList(item.toStdU16String());
    // The "1/1" goes into the list only; item stays as it was until Button1Click.
    if (items.empty()) items.push_back(u"1/1");
    SetItems(items);
    SelectItem({});
    Edit1->clear();
    ListBox1->setFocus();
}

// Asks for the selection rather than the current row, since a row can be current without being
// selected.
int TForm4::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.front());
}

void TForm4::ListBox1Click()
{
    const int row = SelectedRow();
    // The signal also comes when a selection is cleared, and then there is no text to copy.
    if (row < 0) return;
    Edit1->setText(ListBox1->item(row)->text());
    Edit1->setFocus();
}

// A text that fails CheckScale is not added, yet the list is still sorted and rebuilt, and ends
// with no selection.
void TForm4::Button4Click()
{
    std::u16string s = Edit1->text().toStdU16String();
    double d = 1.0;
    const bool ok = CheckScale(s, d);
    std::vector<std::u16string> items = Items();
    if (ok) items.push_back(s);
    ::SortList(items);
    SetItems(items);
    // Sorting may have moved the new entry, so it is found again by its text, not by row.
    SelectItem(ok ? s : std::u16string());
}

// Unlike Button4Click, a failed check returns before the list is touched, so order and selection
// stay.
void TForm4::Button3Click()
{
    const int row = SelectedRow();
    if (row < 0) return;
    std::u16string s = Edit1->text().toStdU16String();
    double d = 1.0;
    if (!CheckScale(s, d)) return;
    std::vector<std::u16string> items = Items();
    items[static_cast<std::size_t>(row)] = s;
    ::SortList(items);
    SetItems(items);
    SelectItem(s);
}

void TForm4::Button5Click()
{
    const int row = SelectedRow();
    if (row < 0) return;
    filling_ = true;
    std::unique_ptr<QListWidgetItem> gone(ListBox1->takeItem(row));  // the list hands the item over
    // Qt may move the selection to a neighbour of the removed row. Clearing it means a second
    // press deletes nothing until the user picks a row again.
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
    filling_ = false;
}

// Replaces the entries at once, but item changes only on OK, so cancelling drops the defaults.
void TForm4::Button6Click()
{
    SetItems(DefaultScaleList());
}

void TForm4::Button1Click()
{
    if (ListBox1->count() == 0) {
        prompts_.Message(this, QMessageBox::Warning, QString::fromUtf16(kForm4EmptyMessage), QMessageBox::Ok);
        Edit1->setFocus();
        return;
    }
    // FormShow lists the scales in the order item gave them, so without this an unedited list
    // would be handed back unsorted.
    SortList();
    OKflag = true;
    item = Q(JoinScaleList(Items()));
    accept();
}

// OKflag is still false from FormShow and item is untouched; edits left in ListBox1 are replaced
// at the next showing.
void TForm4::Button2Click()
{
    reject();
}
