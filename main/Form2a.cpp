// The colour picker's controls and handlers.

#include "main/Form2a.h"

#include "main/ClickLabel.h"
#include "main/EditorWidgets.h"
#include "main/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

using namespace editor_widgets;

// Lets the user pick a pen from a list and hands back its number and colour. The caller sets
// ColorNo, DxfColor and ColorList before showing; FormShow turns ColorNo into a list row and
// paints the swatch from ColorList. Picking a row or changing the colour goes through SetSwatch,
// and Button1Click copies the result to the out fields, so ColorList itself is read but not
// written here.
QString EntryText(int entry)
{
    // Entries count from 0: entry 0 reads 線色1, entry 9 reads SXF線色-1, and entry 25, which is
    // kFirstUserColorEntry, reads SXF線色-17.
    if (entry < 8) return QStringLiteral("線色%1").arg(entry + 1);
    if (entry == 8) return QString::fromUtf16(u"補助線色");
    return QStringLiteral("SXF線色-%1").arg(entry - 8);
}

}  // namespace

TForm2a::TForm2a(TPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("Form2a"));
    setWindowTitle(QString::fromUtf16(kForm2aCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Label1 = Named(new QLabel(QString::fromUtf16(u"線色選択:")), "Label1");
    ListBox1 = Named(new QListWidget, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < kColorListSize; ++i) ListBox1->addItem(EntryText(i));
    Label1->setBuddy(ListBox1);
    Label2 = Named(new TClickLabel([this] { Label2Click(); }), "Label2");
    Label2->setFixedSize(90, 40);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAutoFillBackground(true);
    Label2->setCursor(Qt::PointingHandCursor);
    Label3 = Named(new QLabel, "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Button1 = Named(new QPushButton(QString::fromUtf16(u"ＯＫ (&Y)")), "Button1");
    Button2 = Named(new QPushButton(QString::fromUtf16(u"キャンセル(&N)")), "Button2");
    Button3 = Named(new QPushButton(QString::fromUtf16(u"↑DXF色")), "Button3");
    Button1->setDefault(true);
    Button2->setAutoDefault(false);
    Button3->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(Label2, 0, Qt::AlignHCenter);
    side->addWidget(Label3);
    side->addWidget(Button3);
    side->addStretch(1);
    side->addWidget(Button1);
    side->addWidget(Button2);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(ListBox1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(side);
    ListBox1->setFixedSize(170, 260);
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_) ListBox1Click();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm2a::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // running FormShow then would throw away the choice in progress.
    if (!event->spontaneous()) FormShow();
}

void TForm2a::FormShow()
{
    // Cleared first, so that closing by the title bar's button also reads as not confirmed.
    OKflag = false;
    filling_ = true;
    const int entry = ColorListIndex(ColorNo);
    ListBox1->setCurrentRow(entry);
    ListBox1->scrollToItem(ListBox1->item(entry));
    filling_ = false;
    // Set directly, because filling_ mutes the selection handler and an unchanged row sends no
    // signal at all, though ColorList may differ from the last showing.
    SetSwatch(ColorList[static_cast<std::size_t>(entry)]);
}

int TForm2a::Selected() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.front());
}

void TForm2a::SetSwatch(int c)
{
    swatch_ = c;
    PaintSwatch(*Label2, c);
    Label3->setText(Q(ColorText(c)));
}

void TForm2a::ListBox1Click()
{
    const int entry = Selected();
    if (entry >= 0) SetSwatch(ColorList[static_cast<std::size_t>(entry)]);
}

void TForm2a::Label2Click()
{
    // No selection gives -1, which is below the limit too, so it is refused like the pens of fixed
    // colour.
    if (Selected() < kFirstUserColorEntry) return;
    if (const auto c = prompts_.ChooseColor(this, swatch_)) SetSwatch(*c);
}

void TForm2a::Button3Click()
{
    if (Selected() < kFirstUserColorEntry) return;
    SetSwatch(DxfColor);
}

void TForm2a::Button1Click()
{
    const int entry = Selected();
    if (entry < 0) return;
    ColorNo = ColorListPen(entry);
    // Taken from the swatch and not from ColorList: from entry 25 on, the user may have given the
    // entry another colour.
    ColorCo = swatch_;
    OKflag = true;
    accept();
}

void TForm2a::Button2Click()
{
    OKflag = false;
    reject();
}
