// The line-type editor's controls and handlers.

#include "main/Form3.h"

#include "common/Files.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "common/TextLines.h"
#include "main/EditorWidgets.h"
#include "main/Form2.h"
#include "main/LtypeGrid.h"
#include "main/Prompts.h"
#include "main/ScreenFit.h"
#include "main/StringGrid.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <unordered_set>

namespace {

using namespace editor_widgets;

// Edits the five line-type patterns of "ltype.tbl", one tab at a time. FormShow loads the file
// into Tables and Tbl2Scrn fills the grids; on a tab change, OK or Apply the pending count is
// applied, CheckLtypeGrid must pass, and then Scrn2Tbl stores the grids into the pattern numbered
// tab_. OK and Apply go on to write the file, while a tab change stays in memory. tab_ names the
// pattern on the screen and must move only after the old one is stored; filling_ mutes the tab
// handler while the program sets the tab. The count field and the rows of StringGrid1 are kept in
// step through SetCount and countTaken_.
constexpr int kMinCount = 40;
constexpr int kMaxCount = 1000;

// A value outside the list is replaced, not rounded to a neighbour: 12 becomes 32, and in ValidSeg
// 5 becomes 2.
int ValidUdot(int v) { return v == 8 || v == 16 || v == 32 ? v : 32; }
int ValidSeg(int v) { return v == 2 || v == 4 || v == 6 || v == 8 ? v : 2; }
double ValidPitch(double p)
{
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends at
    // 0.01. Zero and negative pitches become 0.01 as well, and 1500 becomes 1000.
    if (!(p > 0.01)) return 0.01;
    return p >= 1000 ? 1000 : p;
}

// The editor's body, scrolled where the editor is smaller than the body.
// It asks for the whole body (a scrolled view asks for a part at most), so
// that the editor's own size shows all of it.
class TWholeBody : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        // The frame takes its width on both sides; without it the view would be a little too small
        // for the body and would show scroll bars at the editor's own size.
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

}  // namespace

TForm3::TForm3(TPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    CreateControls();
}

void TForm3::CreateControls()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(S(kForm3Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    TabControl1 = Named(new QTabBar, "TabControl1");
    for (const char16_t* t : {u"パターン1", u"パターン2", u"パターン3", u"パターン4", u"パターン5"})
        TabControl1->addTab(S(t));
    TabControl1->setExpanding(false);

    Memo1 = Named(new QPlainTextEdit, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList reference;
    for (const std::u16string& line : LtypeReferenceLines()) reference << Q(line);
    Memo1->setPlainText(reference.join(u'\n'));
    // As wide as its longest line with the scroll bar and margins beside
    // it, and no wider: the grids need the rest of the editor's width.
    const int margins = 2 * Memo1->frameWidth() + 2 * static_cast<int>(std::ceil(Memo1->document()->documentMargin())) +
                        Memo1->verticalScrollBar()->sizeHint().width() + Memo1->cursorWidth() + 2;
    int longest = 0;
    for (const QString& line : reference) longest = std::max(longest, Memo1->fontMetrics().horizontalAdvance(line));
    Memo1->setFixedWidth(longest + margins);

    auto* sxfTitle = Named(new QLabel(S(u"SXF ユーザー線種内容")), "LabelSxf");
    auto* udotNote = Named(new QLabel(S(u"U-Dot： 8/16/32")), "LabelUdot");
    auto* segNote = Named(new QLabel(S(u"ｾｸﾞ数： 2/4/6/8")), "LabelSeg");
    StringGrid2 = Named(new TStringGrid(11), "StringGrid2");
    // The heading is row 0, so user line type i (0-15) stands in row i + 1.
    StringGrid2->SetRowCount(17);
    StringGrid2->Model().SetHeaders({S(u"No."), S(u"U-Dot"), S(u"ｾｸﾞ数"), S(u"P-1"), S(u"P-2"), S(u"P-3"),
                                     S(u"P-4"), S(u"P-5"), S(u"P-6"), S(u"P-7"), S(u"P-8")});
    // Column 0 is left out: it holds the numbers 17-32 that FormShow writes, and Scrn2Tbl does not
    // read it back.
    for (int c = 1; c < 11; ++c) StringGrid2->Model().SetColumnEditable(c, true);
    // All 16 user line types where there is room; the name list below has
    // the first claim on the height, and takes what the editor has beyond
    // its own size.
    StringGrid2->AskAllCells(44, kUserTypeRowsAtLeast);

    auto* countLabel = Named(new QLabel(S(u"線種項目数：")), "LabelEdit1");
    Edit1 = Named(new QLineEdit(QStringLiteral("40")), "Edit1");
    Edit1->setFixedWidth(70);
    countLabel->setBuddy(Edit1);
    // Enter and the loss of focus are caught in eventFilter, which can tell leaving the field from
    // a mere change of window.
    Edit1->installEventFilter(this);
    countTaken_ = Edit1->text();
    Button4 = Button(u"DXF変換後の線種名取込", "Button4");

    auto* nameNote = Named(new QLabel(S(u"↓直接文字入力して下さい　JWW線種は数値入力")), "LabelGrid1");
    StringGrid1 = Named(new TStringGrid(2), "StringGrid1");
    StringGrid1->Model().SetHeaders({S(u"DXF線種名"), S(u"JWW線種No.")});
    StringGrid1->Model().SetColumnEditable(0, true);
    StringGrid1->Model().SetColumnEditable(1, true);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->KeepRows(kNameRowsAtLeast);

    auto* notes = new QHBoxLayout;
    notes->addWidget(sxfTitle);
    notes->addStretch(1);
    notes->addWidget(udotNote);
    notes->addWidget(segNote);
    auto* count = new QHBoxLayout;
    count->addWidget(countLabel);
    count->addWidget(Edit1);
    count->addStretch(1);
    count->addWidget(Button4);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(notes);
    right->addWidget(StringGrid2);
    right->addLayout(count);
    right->addWidget(nameNote);
    right->addWidget(StringGrid1, 1);
    // Below its least size the body scrolls, and the buttons stay in view.
    auto* page = Named(new QWidget, "PageBody");
    auto* body = new QHBoxLayout(page);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Memo1);
    body->addLayout(right, 1);
    ScrollBox1 = Named(new TWholeBody, "ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(page);

    Button1 = Button(u"ＯＫ (&Y)", "Button1");
    Button2 = Button(u"適用 (&A)", "Button2");
    Button3 = Button(u"キャンセル(&N)", "Button3");

    auto* main = new QVBoxLayout(this);
    main->addWidget(TabControl1);
    main->addWidget(ScrollBox1, 1);
    StatusBar1 = AddEditorFoot(*main, {Button1, Button2, Button3}, kEditorStatusHint);

    // Connected after the tabs are added, since the first addTab already sends currentChanged. The
    // signal comes when the bar has moved, so the old pattern is known from tab_ alone:
    // TabControl1Changing stores under it, then TabControl1Change moves it on.
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int) {
        if (filling_) return;
        if (!TabControl1Changing()) {
            // The tab stays: back to the one being edited.
            filling_ = true;
            TabControl1->setCurrentIndex(tab_);
            filling_ = false;
            return;
        }
        TabControl1Change();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // The finished signal follows accept and reject alike, so the lists are emptied however the
    // dialog ends.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (SizeToKeep().isEmpty()) {
        // Fitted, not placed: one the user never moved still opens over
        // the main window.
        const bool placed = testAttribute(Qt::WA_Moved);
        resize(sizeHint());
        FitWindowToScreen(*this);
        setAttribute(Qt::WA_Moved, placed);
        // Noted after the fit to the screen, so that a later difference from size() means a resize
        // from outside this function.
        ownSize_ = size();
    }
    FormShow();
}

// An empty result means there is no size worth keeping: none was chosen before and the window
// still has the size showEvent gave it. Once ChosenSize is set, the current size is returned even
// if it was not changed.
QSize TForm3::SizeToKeep() const
{
    if (ChosenSize.isEmpty() && (!ownSize_.isValid() || size() == ownSize_)) return {};
    return size();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Edit1Exit();
                // The key is used up here; passed on, it would reach the dialog, where Enter can
                // press a default button and close the editor.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Another window taking the focus (the message box among them)
            // is no leaving of the field.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) Edit1Exit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::Message(const QString& text)
{
    prompts_.Message(this, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void TForm3::FormShow()
{
    Saved = false;
    Tables.OpenTblFile(AppPath / "ltype.tbl");
    layout()->activate();  // the grid's width as it is shown
    // Leaves 100 pixels for the number column and 10 to spare: a viewport of 400 gives the names
    // 290. The floor of 100 keeps the names visible in a narrow grid.
    const int width = std::max(100, StringGrid1->viewport()->width() - 110);
    StringGrid1->setColumnWidth(0, width);
    StringGrid1->setColumnWidth(1, 100);
    for (int r = 1; r <= 16; ++r) StringGrid2->SetCells(0, r, QString::number(16 + r));
    // Without the guard the tab handler would run with the old tab_ and store what the grids still
    // show from the last time over the table just loaded. Tbl2Scrn is therefore called directly
    // below.
    filling_ = true;
    TabControl1->setCurrentIndex(Tables.LtpTableN);
    filling_ = false;
    tab_ = Tables.LtpTableN;
    Tbl2Scrn(tab_);
}

void TForm3::SetCount(int n)
{
    Edit1->setText(QString::number(n));
    // Remembering the text as it was set lets ApplyPendingCount tell a count typed by the user
    // from one written by the program.
    countTaken_ = Edit1->text();
}

void TForm3::Tbl2Scrn(int n)
{
    const TLtypeTable& t = Tables.LtpTable[static_cast<std::size_t>(n)];
    for (int i = 0; i < 16; ++i) {
        const TLtypeItem& item = t.JwwSLtype[static_cast<std::size_t>(i)];
        StringGrid2->SetCells(1, i + 1, QString::number(item.udot));
        StringGrid2->SetCells(2, i + 1, QString::number(item.seg));
        for (int k = 0; k < 8; ++k) StringGrid2->SetCells(3 + k, i + 1, Q(RealToStrF(2, item.pitch[static_cast<std::size_t>(k)])));
    }
    // The two lists are read in pairs, so the shorter one sets the number of rows. The minimum of
    // 40 is not applied here: a pattern with 12 names shows 12 rows and the count 12.
    const std::size_t count = std::min(t.dxftransL.size(), t.dxftransA.size());
    SetCount(static_cast<int>(count));
    std::vector<QStringList> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back({Q(UpperStr(t.dxftransL[i])), QString::number(t.dxftransA[i])});
    StringGrid1->Model().SetAllRows(std::move(rows));
}

void TForm3::Scrn2Tbl(int n)
{
    TLtypeTable& t = Tables.LtpTable[static_cast<std::size_t>(n)];
    for (int i = 0; i < 16; ++i) {
        TLtypeItem& item = t.JwwSLtype[static_cast<std::size_t>(i)];
        const int r = i + 1;
        item.udot = ValidUdot(StrToIntZ(U(StringGrid2->Cells(1, r))));
        item.seg = ValidSeg(StrToIntZ(U(StringGrid2->Cells(2, r))));
        // Pitches beyond the segment count are not kept: with 4 segments P-1 to P-4 are read from
        // the grid, and P-5 to P-8 become 0.01 whatever their cells hold.
        item.pitch.fill(0.01);
        for (int k = 0; k < item.seg; ++k)
            item.pitch[static_cast<std::size_t>(k)] = ValidPitch(StrToRealZ(U(StringGrid2->Cells(3 + k, r))));
    }
    // The count as it stands, but never more rows than the grid holds.
    const int n0 = StrToIntZ(U(Edit1->text()));
    // Row 0 is the heading, hence the minus one: with 41 grid rows and 50 in the field, 40 names
    // are stored. A smaller count in the field cuts the stored lists.
    const int count = std::clamp(n0, 0, StringGrid1->RowCount() - 1);
    t.dxftransL.resize(static_cast<std::size_t>(count));
    t.dxftransA.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        t.dxftransL[static_cast<std::size_t>(i)] = UpperStr(U(StringGrid1->Cells(0, i + 1)));
        t.dxftransA[static_cast<std::size_t>(i)] = CheckLtpTableNumber(StrToIntZ(U(StringGrid1->Cells(1, i + 1))));
    }
    // Comes after the names are replaced; FormClose does the same after emptying them.
    Tables.MakeLtpTableKeys();
}

// Checks the rows from the top and stops at the first fault, after telling the user and putting
// the focus on the cell. Returns that row's number, or 0 when all pass; 0 is free for this because
// it is the heading's row. A list without rows passes.
int TForm3::CheckLtypeGrid()
{
    // The keys of the rows passed so far: one look-up per row keeps long
    // lists linear, and the first duplicate found is the scan's.
    std::unordered_set<std::u16string> keys;
    const int rows = StringGrid1->RowCount();
    for (int r = 1; r < rows; ++r) {
        const std::u16string name = U(StringGrid1->Cells(0, r));
        // A name made of blanks alone counts as missing.
        if (DelBlank(name).empty()) {
            Message(S(u"DXF線種名が未入力です。入力して下さい。"));
            StringGrid1->FocusCell(0, r);
            return r;
        }
        if (DelBlank(U(StringGrid1->Cells(1, r))).empty()) {
            Message(S(u"JWW線種No.が未入力です。入力して下さい。"));
            StringGrid1->FocusCell(1, r);
            return r;
        }
        const std::u16string upper = UpperStr(name);
        // The capitals are written back to the grid during the check, so the rows before a fault
        // stay changed even when the check fails.
        if (upper != name) StringGrid1->SetCells(0, r, Q(upper));
        // insert reports false when the key is already there, so the lower row of a pair is the
        // one reported. The comparison is on LtpTableName's result and not on the text of the
        // cell.
        if (!keys.insert(LtpTableName(upper)).second) {
            Message(S(u"DXF線種名が重複しています。再入力して下さい。"));
            StringGrid1->FocusCell(0, r);
            return r;
        }
    }
    return 0;
}

void TForm3::Edit1Exit()
{
    // The message boxes below run while this call is still open; a second call arriving meanwhile
    // must not ask again or resize the grid.
    if (inExit_) return;
    inExit_ = true;
    int a = StrToIntZ(DelBlank(U(Edit1->text())));
    if (a < kMinCount) {
        Message(S(u"線種項目数を 40未満にしないで下さい"));
        // The field is corrected and not refused: 12 becomes 40 and 2000 becomes 1000, and the
        // grid then follows the corrected number.
        a = kMinCount;
    } else if (a > kMaxCount) {
        Message(S(u"線種項目数を 1000以上にしないで下さい"));
        a = kMaxCount;
    }
    SetCount(a);
    const int before = StringGrid1->RowCount();
    StringGrid1->SetRowCount(a + 1);
    // Fills just the added rows: going from 40 to 45 names, before is 41 and rows 41-45 get an
    // empty name and line type 1. The empty names must be filled in before CheckLtypeGrid passes.
    // With a smaller count the loop does not run.
    for (int r = before; r <= a; ++r) {
        StringGrid1->SetCells(0, r, QString());
        StringGrid1->SetCells(1, r, QStringLiteral("1"));
    }
    inExit_ = false;
}

void TForm3::ApplyPendingCount()
{
    // Covers a count typed but not yet taken when a tab change or a save begins. An untouched
    // field is skipped, so a loaded pattern of fewer than 40 names is not padded by this call.
    if (Edit1->text() != countTaken_) Edit1Exit();
}

bool TForm3::TabControl1Changing()
{
    // The count goes first, because it can add empty rows that the check must see; storing comes
    // last, so a failed check leaves the table as it was.
    ApplyPendingCount();
    if (CheckLtypeGrid() != 0) return false;
    Scrn2Tbl(tab_);
    return true;
}

void TForm3::TabControl1Change()
{
    tab_ = TabControl1->currentIndex();
    Tbl2Scrn(tab_);
}

bool TForm3::StoreAndSave()
{
    ApplyPendingCount();
    if (CheckLtypeGrid() != 0) return false;
    Scrn2Tbl(tab_);
    // The pattern on the screen becomes the selected one; FormShow opens the editor at LtpTableN.
    Tables.LtpTableN = tab_;
    const std::filesystem::path fn = AppPath / "ltype.tbl";
    if (Tables.SaveTblFile(fn)) {
        // Stays true for the rest of this showing, even if a later save fails or the user cancels
        // after Apply.
        Saved = true;
        return true;
    }
    prompts_.Message(this, QMessageBox::Warning, S(kSaveFailedMessage) + u'\n' + QString::fromStdString(fn.string()),
                     QMessageBox::Ok);
    return false;
}

void TForm3::Button1Click()
{
    // A failed check or write keeps the editor open with the edits still in the grids.
    if (StoreAndSave()) accept();
}

void TForm3::Button2Click() { StoreAndSave(); }

// Drops what was edited since the last save; a file already written by Apply is not put back.
void TForm3::Button3Click() { reject(); }

void TForm3::Button4Click()
{
    const std::filesystem::path fn = AppPath / "ltype.log";
    TTextLines log;
    // A log that is missing or cannot be loaded counts as an empty one, and the user is told that
    // there are no names to import.
    if (!FileExistsB(fn) || !log.LoadFromFile(fn, LtypeLogMaxBytes)) log.Lines.clear();
    std::unordered_set<std::u16string> keys;
    const int rows = StringGrid1->RowCount();
    // Built with LtpTableName, as in CheckLtypeGrid, so both judge by the same key whether a name
    // is already listed.
    for (int r = 1; r < rows; ++r) keys.insert(LtpTableName(U(StringGrid1->Cells(0, r))));
    std::vector<QStringList> added;
    // The number is left empty on purpose: CheckLtypeGrid refuses the row until the user has
    // entered one.
    for (const std::u16string& name : LtypeLogImport(log.Lines, keys)) added.push_back({Q(name), QString()});
    if (added.empty()) {
        // A button that does nothing would leave the user guessing why.
        std::unordered_set<std::u16string> none;
        // A second pass against an empty set tells the two cases apart: nothing found again means
        // the log has no names, anything found means the grid already lists them all.
        Message(S(LtypeLogImport(log.Lines, none).empty() ? kNoLtypeNamesToImport : kLtypeNamesAllListed));
        return;
    }
    // Taken before the rows are added: with 41 rows, heading included, the first new one is row
    // 41.
    const int first = StringGrid1->RowCount();
    StringGrid1->Model().AppendRows(std::move(added));
    // Scrn2Tbl stores as many names as the field says, so without this the new rows would be lost
    // on saving. 40 names and 3 added give 43.
    SetCount(StringGrid1->RowCount() - 1);
    // The rows come at the end of a long list, out of view: the first one
    // is shown, at the number the user is to fill in.
    StringGrid1->FocusCell(1, first);
}

// Empties the name lists of all patterns, so after closing they can no longer be read from Tables;
// the user line types and LtpTableN are left as they are.
void TForm3::FormClose()
{
    // The next showing reads the file again.
    for (TLtypeTable& t : Tables.LtpTable) {
        t.dxftransL.clear();
        t.dxftransA.clear();
    }
    Tables.MakeLtpTableKeys();
}
