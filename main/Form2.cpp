// The colour-table editor's controls and handlers.

#include "main/Form2.h"

#include "common/NumberText.h"
#include "main/ClickLabel.h"
#include "main/EditorWidgets.h"
#include "main/Form2a.h"
#include "main/Prompts.h"
#include "main/StringGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

using namespace editor_widgets;

// Colours are ints with red in the low byte, then green, then blue: 0x0000FF gives pure red and
// 0xFF0000 pure blue. Bits above the low 24 are ignored.
QColor ToQColor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The control names of the swatches and their text labels, by tag.
QString SwatchName(int tag)
{
    // Tags 1-9 give LabelC1 to LabelC9, 10 gives LabelC0, and 11-19 give LabelP1 to LabelP9. The
    // text label beside a swatch adds a "C", so tag 12 has LabelP2 and LabelP2C.
    if (tag <= 9) return QStringLiteral("LabelC%1").arg(tag);
    if (tag == 10) return QStringLiteral("LabelC0");
    return QStringLiteral("LabelP%1").arg(tag - 10);
}

// A grid row number is thus the colour index itself, and loops over the colours start at 1.
constexpr int kGridRows = 256;  // the header and colour indexes 1-255

QStringList GridHeaders()
{
    return {QString::fromUtf16(u"DXF色番号"), QString::fromUtf16(u"DXF色内容"), QString::fromUtf16(u"JWW線色No."),
            QString::fromUtf16(u"JWW線色内容(画面)")};
}

}  // namespace

TForm2::TForm2(TPrompts& prompts, TForm2a& picker, QWidget* parent)
    : QDialog(parent), prompts_(prompts), picker_(picker)
{
    // The grid's fill callback made here reads DXFColorMap only when a cell is drawn, so the map
    // can be set afterwards.
    CreateControls();
    // FormCreate
    DXFColorMap = DXFColorTableSet();
}

void TForm2::CreateControls()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(S(kForm2Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    TabControl1 = Named(new QTabBar, QStringLiteral("TabControl1"));
    for (const char16_t* t : {u"パターン1", u"パターン2", u"パターン3", u"パターン4", u"パターン5"})
        TabControl1->addTab(S(t));
    TabControl1->setExpanding(false);

    // Swatches: a row per pen, the screen colour and the printer colour.
    auto* swatches = new QGridLayout;
    swatches->addWidget(Named(new QLabel(S(u"画面要素")), QStringLiteral("LabelScreen")), 0, 1, 1, 2);
    swatches->addWidget(Named(new QLabel(S(u"プリンタ出力要素")), QStringLiteral("LabelPrinter")), 0, 3, 1, 2);
    const char16_t* const rowNames[] = {u"線色１", u"線色２", u"線色３", u"線色４", u"線色５",
                                        u"線色６", u"線色７", u"線色８", u"グレー", u"背景色"};
    // The tag is the key to a swatch throughout: 1-9 are the screen colours, 10 the background,
    // 11-19 the printer colours of the same nine rows.
    for (int tag = 1; tag <= 19; ++tag) {
        auto* swatch = Named(new TClickLabel([this, tag] { LabelC1Click(tag); }), SwatchName(tag));
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatch->setFixedSize(30, 18);
        swatch->setCursor(Qt::PointingHandCursor);
        auto* text = Named(new QLabel, SwatchName(tag) + QStringLiteral("C"));
        // Keeps room for a full colour text while the label is still empty, so the columns need
        // not widen when SetSwatch fills it.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("#FFFFFF")) + 4);
        Swatch[static_cast<std::size_t>(tag)] = swatch;
        SwatchText[static_cast<std::size_t>(tag)] = text;
        // Tags 1-10 go down the screen column, 11-19 down the printer column from row 1 again: tag
        // 13 lands in row 3, column 3. Row 10, the background, has no printer swatch.
        const int row = tag <= 10 ? tag : tag - 10;
        const int col = tag <= 10 ? 1 : 3;
        swatches->addWidget(swatch, row, col);
        swatches->addWidget(text, row, col + 1);
    }
    for (int r = 1; r <= 10; ++r)
        swatches->addWidget(
            Named(new QLabel(S(rowNames[r - 1])), QStringLiteral("LabelRow%1").arg(r)), r, 0);

    Button1 = Button(u"背景色： 白 ", "Button1");
    Button2 = Button(u"背景色： 黒 ", "Button2");
    Button3 = Button(u"背景色：深緑", "Button3");
    auto* backgrounds = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3}) backgrounds->addWidget(b);

    auto* presets = Named(new QGroupBox(S(u"DXF色番号10～のプリセット")), QStringLiteral("GroupBox1"));
    Button7 = Button(u"線色2", "Button7");
    Button8 = Button(u"8線色", "Button8");
    Button9 = Button(u"SXF色", "Button9");
    Button10 = Button(u"SXF-U", "Button10");
    auto* presetGrid = new QGridLayout(presets);
    presetGrid->addWidget(Button7, 0, 0);
    presetGrid->addWidget(Button8, 0, 1);
    presetGrid->addWidget(Button9, 1, 0);
    presetGrid->addWidget(Button10, 1, 1);

    auto* lower = new QHBoxLayout;
    lower->addLayout(backgrounds);
    lower->addWidget(presets);
    auto* left = new QVBoxLayout;
    left->addLayout(swatches);
    left->addLayout(lower);
    left->addStretch(1);

    StringGrid1 = Named(new TStringGrid(4), QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One unbroken block, because StringGrid1DblClick fills every row from the top to the bottom
    // of the selection.
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // All four columns in view with their headers whole; the last takes
    // what the editor gives beyond that.
    StringGrid1->Model().SetHeaders(GridHeaders());
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->FitColumns(36);
    // Fills are worked out from the pen number in column 2 and from ColorList rather than stored,
    // so code that changes either calls Refresh afterwards. Body rows count from 0 without the
    // header, while Cells counts the header as row 0, hence the 1 added.
    StringGrid1->Model().CellFill = [this](int col, int bodyRow) -> std::optional<QColor> {
        const int aci = bodyRow + 1;
        if (col == 1) return ToQColor(DXFColorMap[static_cast<std::size_t>(aci)]);
        if (col == 3) {
            const int pen = StrToIntZ(StringGrid1->Cells(2, aci).toStdU16String());
            return ToQColor(ColorList[static_cast<std::size_t>(ColorListIndex(pen))]);
        }
        return std::nullopt;
    };
    auto* note = Named(new QLabel(S(u"↓JWW線色列ダブルクリックで変更可能です")), QStringLiteral("LabelGrid"));
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(StringGrid1, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    Button4 = Button(u"ＯＫ (&Y)", "Button4");
    Button5 = Button(u"適用 (&A)", "Button5");
    Button6 = Button(u"キャンセル(&N)", "Button6");

    auto* main = new QVBoxLayout(this);
    main->addWidget(TabControl1);
    main->addLayout(body, 1);
    StatusBar1 = AddEditorFoot(*main, {Button4, Button5, Button6}, kEditorStatusHint);

    // Connected after the tabs are added, as adding the first tab already changes the current one.
    // The signal comes when the new tab is current, so the old pattern is stored under tab_, which
    // still names it, before the new one is loaded.
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int) {
        if (filling_) return;
        TabControl1Changing();
        TabControl1Change();
    });
    connect(StringGrid1, &QTableView::doubleClicked, this, [this] { StringGrid1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Running FormShow then would reload the file over the edits in progress.
    if (!event->spontaneous()) FormShow();
}

// Keeps the stored colour, the painted swatch and its text in step. ColorList is not touched:
// callers follow with Scrn2ColorList when the grid has to show the change.
void TForm2::SetSwatch(int tag, int c)
{
    colors_[static_cast<std::size_t>(tag)] = c;
    PaintSwatch(*Swatch[static_cast<std::size_t>(tag)], c);
    SwatchText[static_cast<std::size_t>(tag)]->setText(Q(ColorText(c)));
}

void TForm2::FormShow()
{
    // Tells whether this showing of the dialog has written the file, so it starts afresh each
    // time.
    Saved = false;
    Tables.OpenTblFile(AppPath / "color.tbl");
    StringGrid1->Model().SetHeaders(GridHeaders());
    StringGrid1->SetRowCount(kGridRows);
    for (int r = 1; r < kGridRows; ++r) {
        StringGrid1->SetCells(0, r, QString::number(r));
        for (int c = 1; c <= 3; ++c) StringGrid1->SetCells(c, r, QString());
    }
    // Without the flag, a change of tab here would run Scrn2Tbl first and store the pen column,
    // just blanked above, into the pattern of the previous tab.
    filling_ = true;
    TabControl1->setCurrentIndex(Tables.ColTableN);
    filling_ = false;
    tab_ = Tables.ColTableN;
    Tbl2Scrn(tab_);
}

// Loads pattern n onto the screen. Its entries 0-8 are the screen colours, 9-17 the printer
// colours, 18 the background, and those from 19 the further colours; the pen numbers of the colour
// indexes start after kColIndexBase. Scrn2Tbl must keep to the same layout.
void TForm2::Tbl2Scrn(int n)
{
    const TColPattern& t = Tables.ColTable[static_cast<std::size_t>(n)];
    for (int tag = 1; tag <= 9; ++tag) {
        SetSwatch(tag, t[static_cast<std::size_t>(tag - 1)]);
        SetSwatch(tag + 10, t[static_cast<std::size_t>(tag + 8)]);
    }
    SetSwatch(10, t[18]);
    for (int r = 1; r < kGridRows; ++r)
        StringGrid1->SetCells(2, r, QString::number(t[static_cast<std::size_t>(kColIndexBase + r)]));
    for (int i = 0; i < 8; ++i) ColorList[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i)];
    // Entry 8 is a fixed colour, not that of swatch 9, whose own colour stays in entry 8 of the
    // pattern.
    ColorList[8] = kPen9Color;
    // The pattern holds printer colours and background in between, so list entry 9 comes from
    // pattern entry 19.
    for (int i = 9; i < kColorListSize; ++i) ColorList[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i + 10)];
}

// The reverse of Tbl2Scrn, into memory only. n must be the pattern now on the screen, or another
// pattern is overwritten with it.
void TForm2::Scrn2Tbl(int n)
{
    TColPattern& t = Tables.ColTable[static_cast<std::size_t>(n)];
    for (int tag = 1; tag <= 9; ++tag) {
        t[static_cast<std::size_t>(tag - 1)] = SwatchColor(tag);
        t[static_cast<std::size_t>(tag + 8)] = SwatchColor(tag + 10);
    }
    t[18] = SwatchColor(10);
    // These colours have no swatch; ColorList is where their edits are held. Its first nine
    // entries are left out because the swatches supply those.
    for (int i = 9; i < kColorListSize; ++i) t[static_cast<std::size_t>(i + 10)] = ColorList[static_cast<std::size_t>(i)];
    for (int r = 1; r < kGridRows; ++r)
        t[static_cast<std::size_t>(kColIndexBase + r)] = StrToIntZ(StringGrid1->Cells(2, r).toStdU16String());
}

// Carries the first eight swatches into the list and redraws, since column 3 takes its colours
// from there. Entries from 8 on stay as they are.
void TForm2::Scrn2ColorList()
{
    for (int i = 0; i < 8; ++i) ColorList[static_cast<std::size_t>(i)] = SwatchColor(i + 1);
    StringGrid1->Model().Refresh();
}

void TForm2::LabelC1Click(int tag)
{
    const auto c = prompts_.ChooseColor(this, SwatchColor(tag));
    if (!c) return;
    SetSwatch(tag, *c);
    // The background and the printer colours are not part of ColorList, so changing them leaves
    // the grid alone.
    if (tag <= 9) Scrn2ColorList();
}

// Opens the picker on the pen of the top selected row and gives the chosen pen to the whole
// selection. The picker's fields carry the values both ways.
void TForm2::StringGrid1DblClick()
{
    const int col = StringGrid1->Col();
    if (col != 2 && col != 3) return;
    const auto [top, bottom] = StringGrid1->SelectedRows();
    // Row 0 is the header, which has no colour index to edit.
    if (top < 1) return;
    picker_.ColorList = ColorList;
    picker_.ColorNo = StrToIntZ(StringGrid1->Cells(2, top).toStdU16String());
    picker_.DxfColor = DXFColorMap[static_cast<std::size_t>(top)];
    // The picker is used again and again, so a confirmation left from an earlier use must not
    // count for this one.
    picker_.OKflag = false;
    prompts_.ShowModal(picker_);
    if (!picker_.OKflag) return;
    const int p = picker_.ColorNo;
    // Pens 117-356 have a colour of their own in the list, at entries 25-264: pen 117 goes to 117
    // - 92 = 25, right after the sixteen SXF colours at 9-24. The new colour shows in every row
    // that uses the pen, selected or not.
    if (p > 116 && p <= 356) ColorList[static_cast<std::size_t>(p - 92)] = picker_.ColorCo;
    for (int r = top; r <= bottom; ++r) StringGrid1->SetCells(2, r, QString::number(p));
    StringGrid1->Model().Refresh();
}

void TForm2::TabControl1Changing() { Scrn2Tbl(tab_); }

void TForm2::TabControl1Change()
{
    // tab_ moves on only after TabControl1Changing has stored the old pattern under it.
    tab_ = TabControl1->currentIndex();
    Tbl2Scrn(tab_);
    StringGrid1->Model().Refresh();
}

bool TForm2::StoreAndSave()
{
    // Tabs left earlier were stored when they were switched away from; only the one on the screen
    // is still to be taken before the file is written.
    Scrn2Tbl(tab_);
    Tables.ColTableN = tab_;
    const std::filesystem::path fn = AppPath / "color.tbl";
    if (Tables.SaveTblFile(fn)) {
        // Stays true when the user applies and then cancels, since the file has changed by then.
        Saved = true;
        return true;
    }
    prompts_.Message(this, QMessageBox::Warning,
                     S(kSaveFailedMessage) + u'\n' + QString::fromStdString(fn.string()), QMessageBox::Ok);
    return false;
}

void TForm2::Button4Click()
{
    // After a failed save the dialog stays open with the edits, so the user can try again or
    // cancel.
    if (StoreAndSave()) accept();
}

void TForm2::Button5Click() { StoreAndSave(); }

// Edits since the last successful save do not reach the file; what was applied before remains
// there.
void TForm2::Button6Click() { reject(); }

// Replaces all nineteen swatches, without asking first. The pen numbers in the grid stay, but
// their colours follow the new screen swatches.
void TForm2::BackgroundPresetClick(int k)
{
    const TBackgroundPreset& p = BackgroundPreset(k);
    for (int i = 0; i < 9; ++i) {
        SetSwatch(i + 1, p.screen[static_cast<std::size_t>(i)]);
        SetSwatch(i + 11, p.printer[static_cast<std::size_t>(i)]);
    }
    SetSwatch(10, p.background);
    Scrn2ColorList();
}

// Closing the question without an answer counts as no.
bool TForm2::Ask(const char16_t* question)
{
    return prompts_.Message(this, QMessageBox::Question, S(question), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// pens is indexed by colour index. Entries below 10 are not read, so indexes 1-9 keep the pens the
// user gave them.
void TForm2::ApplyPens(const TAciPens& pens)
{
    for (int a = 10; a < kGridRows; ++a) StringGrid1->SetCells(2, a, QString::number(pens[static_cast<std::size_t>(a)]));
    StringGrid1->Model().Refresh();
}

void TForm2::Button7Click()
{
    if (!Ask(u"DXF色番号10～を全て線色２にセットします。よろしいですか？")) return;
    TAciPens pens{};
    PresetPen2(pens);
    ApplyPens(pens);
}

void TForm2::Button8Click()
{
    if (!Ask(u"DXF色番号10～を線色１～線色８にセットします。よろしいですか？")) return;
    std::array<int, 8> screen{};
    // Taken from the swatches rather than the stored pattern, so colours changed but not yet saved
    // count too.
    for (int i = 0; i < 8; ++i) screen[static_cast<std::size_t>(i)] = SwatchColor(i + 1);
    TAciPens pens{};
    Preset8Colors(DXFColorMap, screen, pens);
    ApplyPens(pens);
}

namespace {

// The sixteen colours come from the first pattern whichever tab is open. They are its entries
// 19-34, which Tbl2Scrn puts at 9-24 of ColorList; the picker's edits start at 25 and leave them
// unchanged.
std::array<int, 16> SxfColors(const TColorTables& t)
{
    std::array<int, 16> sxf{};
    for (int k = 0; k < 16; ++k) sxf[static_cast<std::size_t>(k)] = t.ColTable[0][static_cast<std::size_t>(19 + k)];
    return sxf;
}

}  // namespace

void TForm2::Button9Click()
{
    if (!Ask(u"DXF色番号10～をSXF色1～SXF色16にセットします。よろしいですか？")) return;
    TAciPens pens{};
    PresetSxf(DXFColorMap, SxfColors(Tables), pens);
    ApplyPens(pens);
}

void TForm2::Button10Click()
{
    if (!Ask(u"DXF色番号10～をSXF色1～SXF色256にセットします。よろしいですか？")) return;
    TAciPens pens{};
    // Besides the sixteen colours of the first pattern, this preset gets ColorList, with the
    // further colours of the pattern on the screen, including unsaved edits.
    PresetSxfU(DXFColorMap, SxfColors(Tables), ColorList, pens);
    ApplyPens(pens);
}
