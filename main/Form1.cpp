// The main window's start, its settings in and out, and the intake of the
// files to convert.

#include "main/Form1.h"

#include "common/Files.h"
#include "common/SettingsFileName.h"
#include "main/Batch.h"
#include "main/DatMerge.h"
#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/Form4.h"
#include "main/JwwKanren.h"
#include "main/Prompts.h"
#include "main/ScreenFit.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DiskSpace.h"
#include "platform/FileLock.h"
#include "platform/WindowsPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string U(const QString& s) { return s.toStdU16String(); }

// The extension of a path in ASCII lower case; the names may be any bytes.
std::string ExtLower(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return ext;
}

const QString kDefaultStyle = QStringLiteral("Windows");

}  // namespace

TForm1::TForm1(TForm1Context context)
    : arguments_(std::move(context.Arguments)), prompts_(*context.Prompts), batch_(*context.Batch)
{
    ExeFolder = context.ExeFolder;
    CreateControls();
    FormCreate();
    Form3 = new TForm3(prompts_, this);
    // The picker is shown over the colour-table editor, which owns it.
    auto picker = std::make_unique<TForm2a>(prompts_);
    Form2a = picker.get();
    Form2 = new TForm2(prompts_, *Form2a, this);
    picker.release()->setParent(Form2, Form2a->windowFlags());
    Form4 = new TForm4(prompts_, this);
    PlaceEditors();
    PlaceForm4();
}

QString TForm1::ExeFolderText() const { return Q(PathText(ExeFolder)); }

namespace {

// The desktop as the user's desktop names it (XDG user dirs), else the home
// folder when there is none yet.
QString FirstFolderToChoose()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = !desktop.isEmpty() && DirExistsB(LocalPath(U(desktop))) ? desktop : QDir::homePath();
    return Q(AddPathDelim(U(folder)));
}

}  // namespace

void TForm1::FormCreate()
{
    JwwPath = Q(JwwFolder(GetJwwKanren(WinePrefixFolder())));
    DatFileName = ExeFolder / kSettingsFileName;
    OpenDatFile(DatFileName);
    ESCfile = ExeFolder / "escfile.dat";
    ProcFile = ExeFolder / "procfile.dat";

    // A newcomer who takes the chooser's first folder would save drawings
    // beside the programs: with no folder of the user's yet, it starts at the
    // desktop. The folder asked for each time is the programs' own until one
    // is chosen (the settings' default), which counts as none.
    const QString start = FirstFolderToChoose();
    BrowseForFolder1Folder = DirExistsB(LocalPath(U(Edit1->text()))) ? Edit1->text() : start;
    const std::filesystem::path pre = LocalPath(U(LabelPreFolder->text()));
    std::error_code ec;
    BrowseForFolder2Folder =
        DirExistsB(pre) && !std::filesystem::equivalent(pre, ExeFolder, ec) ? LabelPreFolder->text() : start;

    ApplyStyle();

    PlaceWindow();
}

void TForm1::ApplyStyle()
{
    // The style the platform chose first, then the others that are built in.
    const QStringList keys = QStyleFactory::keys();
    QStringList names;
    const QString own = QApplication::style() ? QApplication::style()->name() : QString();
    for (const QString& k : keys)
        if (k.compare(own, Qt::CaseInsensitive) == 0) names << k;
    for (const QString& k : keys)
        if (!names.contains(k)) names << k;
    ComboBox1->clear();
    ComboBox1->addItems(names);

    if (!names.contains(gstyle)) gstyle = kDefaultStyle;
    if (QStyle* style = QStyleFactory::create(gstyle)) {
        QApplication::setStyle(style);
    } else {
        gstyle = kDefaultStyle;
    }
    ComboBox1->setCurrentIndex(ComboBox1->findText(gstyle));
}

void TForm1::PlaceWindow()
{
    // A place off every screen, or no size, would leave the window where the
    // user cannot reach it: such geometry gives the defaults.
    const QRect r(Fm1x, Fm1y, Fm1w, Fm1h);
    bool visible = false;
    if (Fm1w > 0 && Fm1h > 0)
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(r)) visible = true;
    if (!visible) {
        const TDatValues d = TDatValues::Defaults({});
        Fm1x = d.Fm1x;
        Fm1y = d.Fm1y;
        Fm1w = d.Fm1w;
        Fm1h = d.Fm1h;
    }
    // A second window of the program folder opens below and beside the
    // first, not on top of it; the screen fit keeps it on the screen.
    const int step = kCascadeStep * TakeWindowPlace();
    setGeometry(Fm1x + step, Fm1y + step, Fm1w, Fm1h);
}

int TForm1::TakeWindowPlace()
{
    for (int k = 0; k < kWindowPlaces; ++k) {
        const std::filesystem::path file = ExeFolder / ("Brevanton.window" + std::to_string(k + 1) + ".lock");
        // A window closing meanwhile removes the file it held, and the lock
        // taken on it then holds a file no other window sees, while another
        // window may lock the one made anew under the name: taken again.
        for (int tries = 0; tries < 2; ++tries) {
            switch (placeLock_.TryLock(file)) {
            case TFileLock::TResult::Locked:
                if (!placeLock_.HoldsFileNamed(file)) {
                    placeLock_.Unlock();
                    continue;
                }
                placeFile_ = file;
                return k;
            case TFileLock::TResult::NoFile: return 0;  // a folder that holds no locks: no cascade
            case TFileLock::TResult::Busy: break;
            }
            break;
        }
    }
    return kWindowPlaces;
}

void TForm1::ReleaseWindowPlace()
{
    if (!placeLock_.Held()) return;
    placeLock_.Unlock();
    // Removed only under a lock of its own: a window that took the place
    // since keeps its file.
    TFileLock again;
    if (again.TryLock(placeFile_) == TFileLock::TResult::Locked) {
        std::error_code ec;
        std::filesystem::remove(placeFile_, ec);
    }
}

TForm1::~TForm1() { ReleaseWindowPlace(); }

namespace {

bool OnSomeScreen(const QRect& r)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(r)) return true;
    return false;
}

// The place an editor keeps: the one it was given (by the settings file or
// by the user), or `none` while it opens over the window. It is the place
// of the editor's inside, not of its frame: the system draws the frame only
// as the editor is shown, and an editor that takes its size then (the
// scale list's) would be put by its inside where its frame had stood, a
// title bar higher at each start.
QPoint PlaceToKeep(const QWidget& editor, QPoint none)
{
    return editor.testAttribute(Qt::WA_Moved) ? editor.geometry().topLeft() : none;
}

// Puts the editor's inside at p, as PlaceToKeep reads it.
void PlaceAt(QWidget& editor, QPoint p) { editor.setGeometry(QRect(p, editor.size())); }

// An editor the user moved while it was shown keeps that place from then
// on, as one placed from the settings file does.
void KeepTheUsersPlace(QWidget& editor)
{
    if (MovedFromItsPlace(editor)) editor.setAttribute(Qt::WA_Moved);
}

}  // namespace

void TForm1::PlaceEditors()
{
    // As the window's own: no size, or a place off every screen, gives the
    // defaults.
    const TDatValues d = TDatValues::Defaults({});
    if (Fm2w <= 0 || Fm2h <= 0 || !OnSomeScreen(QRect(Fm2x, Fm2y, Fm2w, Fm2h))) {
        Fm2x = d.Fm2x;
        Fm2y = d.Fm2y;
        Fm2w = d.Fm2w;
        Fm2h = d.Fm2h;
    }
    if (Fm3w <= 0 || Fm3h <= 0 || !OnSomeScreen(QRect(Fm3x, Fm3y, Fm3w, Fm3h))) {
        Fm3x = d.Fm3x;
        Fm3y = d.Fm3y;
        Fm3w = d.Fm3w;
        Fm3h = d.Fm3h;
    }
    // The default place stands for none chosen: such an editor is left
    // unplaced, and each showing opens it over the window where that stands.
    if (QPoint(Fm2x, Fm2y) != QPoint(d.Fm2x, d.Fm2y)) PlaceAt(*Form2, {Fm2x, Fm2y});
    Form2->resize(Fm2w, Fm2h);
    if (QPoint(Fm3x, Fm3y) != QPoint(d.Fm3x, d.Fm3y)) PlaceAt(*Form3, {Fm3x, Fm3y});
    Form3->resize(Fm3w, Fm3h);
    // The default size stands for none chosen: the line-type editor then
    // opens at its contents' size.
    Form3->ChosenSize = Fm3w == d.Fm3w && Fm3h == d.Fm3h ? QSize() : QSize(Fm3w, Fm3h);
}

void TForm1::PlaceForm4()
{
    // Its size is fixed; only a place off every screen falls back on the
    // default, as the window's own does.
    const TDatValues d = TDatValues::Defaults({});
    if (!OnSomeScreen(QRect(QPoint(Fm4x, Fm4y), Form4->sizeHint()))) {
        Fm4x = d.Fm4x;
        Fm4y = d.Fm4y;
    }
    // As the other editors: the default place stands for none chosen, and
    // the editor opens over the window where that stands.
    if (QPoint(Fm4x, Fm4y) != QPoint(d.Fm4x, d.Fm4y)) PlaceAt(*Form4, {Fm4x, Fm4y});
}

void TForm1::OpenDatFile(const std::filesystem::path& fn)
{
    TDatValues v = TDatValues::Defaults(U(ExeFolderText()));
    ReadDatFile(fn, v);
    if (fn == DatFileName) datKnown_ = DatLines(v);
    SetDatValues(v);
}

bool TForm1::SaveDatFile(const std::filesystem::path& fn)
{
    if (fn != DatFileName) return WriteDatFile(fn, DatValues());
    TakeChangesOnDisk();
    const TDatValues v = DatValues();
    if (!WriteDatFile(fn, v)) return false;
    datKnown_ = DatLines(v);
    return true;
}

void TForm1::TakeChangesOnDisk()
{
    // A script's `sed` or another window's close may have changed the file
    // since: written back as this window has it, every later run would
    // convert with settings nobody chose last.
    std::vector<std::u16string> read;
    if (datKnown_.empty() || !ReadDatLines(DatFileName, read)) return;
    const std::vector<std::u16string> disk = DatLinesAsWritten(read, U(ExeFolderText()));
    TDatValues v = DatValues();
    const std::vector<bool> take = DatLinesFromDisk(DatLines(v), datKnown_, disk);
    // The file as it now stands is what the window knows of it; a line the
    // user changed stays the window's while it differs from that.
    std::ranges::copy(disk, datKnown_.begin());
    if (std::ranges::find(take, true) == take.end()) return;
    for (std::size_t i = 0; i < take.size(); ++i)
        if (take[i]) ReadDatLine(static_cast<int>(i), read[i], v);
    SetDatValues(v);
}

TDatValues TForm1::DatValues() const
{
    TDatValues v;
    // Saved as it is restored; a minimised or maximised window keeps the
    // place it will return to.
    const QRect g = (isMinimized() || isMaximized()) ? normalGeometry() : geometry();
    v.Fm1x = g.x();
    v.Fm1y = g.y();
    v.Fm1w = g.width();
    v.Fm1h = g.height();
    v.rb1 = RadioButton1->isChecked();
    v.rb2 = RadioButton2->isChecked();
    v.rb3 = RadioButton3->isChecked();
    v.rb4 = RadioButton4->isChecked();
    v.rb5 = RadioButton5->isChecked();
    v.ed1 = U(Edit1->text());
    v.lb1 = U(Label1->text());
    v.lb2 = U(LabelPreFolder->text());
    v.Fidx = Fidx;
    v.gstyle = U(gstyle);
    v.llgrp = llgrp;
    v.psize = psize;
    v.colsel = ComboBox4->currentIndex();
    v.ltpsel = ComboBox5->currentIndex();
    v.dwgconv = CheckBox1->isChecked();
    v.odapath = U(Edit2->text());
    v.mtxsel = ComboBox6->currentIndex();
    v.crvlin = U(Edit3->text());
    v.wdpoly = ComboBox7->currentIndex();
    v.phatch = U(Edit4->text());
    // The editors' sizes as they stand, changed by the user or not; their
    // places only when given, else the default, which the next start reads
    // as none.
    const TDatValues d = TDatValues::Defaults({});
    const QRect g2 =
        Form2 ? QRect(PlaceToKeep(*Form2, {d.Fm2x, d.Fm2y}), Form2->size()) : QRect(Fm2x, Fm2y, Fm2w, Fm2h);
    QRect g3 = Form3 ? QRect(PlaceToKeep(*Form3, {d.Fm3x, d.Fm3y}), Form3->size()) : QRect(Fm3x, Fm3y, Fm3w, Fm3h);
    // The line-type editor's size only when the user chose one: it stays
    // the default, which the next start reads as none.
    if (Form3 && Form3->SizeToKeep().isEmpty()) g3.setSize({d.Fm3w, d.Fm3h});
    v.Fm2x = g2.x();
    v.Fm2y = g2.y();
    v.Fm2w = g2.width();
    v.Fm2h = g2.height();
    v.Fm3x = g3.x();
    v.Fm3y = g3.y();
    v.Fm3w = g3.width();
    v.Fm3h = g3.height();
    v.txtwid = ComboBox8->currentIndex();
    v.dwgver = ComboBox9->currentIndex();
    v.dxfconv = CheckBox2->isChecked();
    v.dxfver = ComboBox10->currentIndex();
    v.cb3 = CheckBox3->isChecked();
    v.cb4 = CheckBox4->isChecked();
    v.cb5 = CheckBox5->isChecked();
    v.cb6 = CheckBox6->isChecked();
    v.HatchMaxN = U(Edit5->text());
    v.cb7 = CheckBox7->isChecked();
    v.mlength = U(Edit6->text());
    v.cb11 = ComboBox11->currentIndex();
    const QPoint at4 = Form4 ? PlaceToKeep(*Form4, {d.Fm4x, d.Fm4y}) : QPoint(Fm4x, Fm4y);
    v.Fm4x = at4.x();
    v.Fm4y = at4.y();
    v.scalelist = U(scalelist);
    v.JwwPath = U(JwwPath);
    v.cb12 = ComboBox12->currentIndex();
    return v;
}

void TForm1::SetDatValues(const TDatValues& v)
{
    Fm1x = v.Fm1x;
    Fm1y = v.Fm1y;
    Fm1w = v.Fm1w;
    Fm1h = v.Fm1h;
    // The last switch that reads true is selected; when none does, none is,
    // which exclusive buttons allow only while they are not exclusive.
    const std::array<QRadioButton*, 5> buttons = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                                  RadioButton5};
    const std::array<bool, 5> on = {v.rb1, v.rb2, v.rb3, v.rb4, v.rb5};
    int selected = -1;
    for (int i = 0; i < 5; ++i)
        if (on[static_cast<std::size_t>(i)]) selected = i;
    for (QRadioButton* rb : buttons) rb->setAutoExclusive(false);
    for (int i = 0; i < 5; ++i) buttons[static_cast<std::size_t>(i)]->setChecked(i == selected);
    for (QRadioButton* rb : buttons) rb->setAutoExclusive(true);
    RadioButton1Click();

    Edit1->setText(Q(v.ed1));
    Label1->setText(Q(v.lb1));
    LabelPreFolder->setText(Q(v.lb2));
    Fidx = v.Fidx;
    // The style is put in force at the next start; the lists show it at once.
    gstyle = Q(v.gstyle);
    ComboBox1->setCurrentIndex(ComboBox1->findText(gstyle));
    llgrp = v.llgrp >= 0 && v.llgrp <= 15 ? v.llgrp : 15;
    psize = v.psize >= 0 && v.psize <= 11 ? v.psize : 1;
    ComboBox2->setCurrentIndex(llgrp);
    ComboBox3->setCurrentIndex(psize);
    ComboBox4->setCurrentIndex(v.colsel);
    ComboBox5->setCurrentIndex(v.ltpsel);
    colselInForce_ = ComboBox4->currentIndex();
    ltpselInForce_ = ComboBox5->currentIndex();
    CheckBox1->setChecked(v.dwgconv);
    Edit2->setText(Q(v.odapath));
    ComboBox6->setCurrentIndex(v.mtxsel);
    Edit3->setText(Q(v.crvlin));
    ComboBox7->setCurrentIndex(v.wdpoly);
    Edit4->setText(Q(v.phatch));
    Fm2x = v.Fm2x;
    Fm2y = v.Fm2y;
    Fm2w = v.Fm2w;
    Fm2h = v.Fm2h;
    Fm3x = v.Fm3x;
    Fm3y = v.Fm3y;
    Fm3w = v.Fm3w;
    Fm3h = v.Fm3h;
    ComboBox8->setCurrentIndex(v.txtwid);
    ComboBox9->setCurrentIndex(v.dwgver);
    CheckBox2->setChecked(v.dxfconv);
    ComboBox10->setCurrentIndex(v.dxfver);
    CheckBox3->setChecked(v.cb3);
    CheckBox4->setChecked(v.cb4);
    CheckBox5->setChecked(v.cb5);
    CheckBox6->setChecked(v.cb6);
    Edit5->setText(Q(v.HatchMaxN));
    CheckBox7->setChecked(v.cb7);
    Edit6->setText(Q(v.mlength));
    ComboBox11->setCurrentIndex(v.cb11);
    Fm4x = v.Fm4x;
    Fm4y = v.Fm4y;
    scalelist = Q(v.scalelist);
    // Jw_cad's folder is found anew at every start, never taken from the file.
    ComboBox12->setCurrentIndex(v.cb12);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TForm1::FormShow()
{
    setAcceptDrops(true);
    FList.clear();
    FSkipped.clear();
    for (std::size_t i = 0; i < arguments_.size(); ++i) PickupFile(static_cast<int>(i), arguments_[i]);
    // The batch starts once the window is on the screen: a message it shows
    // first (a missing output folder) must not come before the window
    // that it concerns.
    if (FListN() > 0)
        QTimer::singleShot(0, this, [this] {
            if (FListN() > 0 && !batch_.Running()) batch_.RunProc(*this);
        });
    else
        RunIntake();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A running batch keeps the window: its files would be left half done.
    if (batch_.Running()) {
        Notice(kCloseWhileRunning);
        event->ignore();
        return;
    }
    // Another window's batch reads the settings file for each file it
    // converts: written now, it would convert the rest with this window's
    // settings. The lock is held while writing, so no batch starts meanwhile.
    TFileLock batchLock;
    const bool otherBatch =
        !closeUnsaved_ && batchLock.TryLock(ExeFolder / kBatchLockFile) == TFileLock::TResult::Busy;
    // Changes that cannot be kept are not lost without a word: the window
    // stays, and the user's second close goes without writing. Closed by
    // the system, the window cannot wait for an answer.
    if ((otherBatch || !FormClose()) && !closingWithoutAsking_) {
        closeUnsaved_ = true;
        std::u16string text = (otherBatch ? kDatNotSavedForOtherBatch : kDatNotSaved) + PathTextShown(DatFileName);
        if (!otherBatch) text += u"\n" + DatNotSavedCause(DatFileName);
        text += u"\n";
        text += kSecondCloseDiscards;
        prompts_.Message(this, QMessageBox::Warning, QString::fromStdU16String(text), QMessageBox::Ok);
        event->ignore();
        return;
    }
    batchLock.Unlock();
    ReleaseWindowPlace();
    QMainWindow::closeEvent(event);
}

void TForm1::CloseWithoutAsking()
{
    closingWithoutAsking_ = true;
    close();
}

bool TForm1::FormClose()
{
    Timer1->stop();
    Timer1->setInterval(0);
    FList.clear();
    return closeUnsaved_ || SaveDatFile(DatFileName);
}

void TForm1::PickupFile(int, const std::filesystem::path& fn)
{
    if (fn.empty()) return;
    const std::string ext = ExtLower(fn);
    if (DirExistsB(fn))
        FSkipped.push_back(kSkippedFolder + PathTextShown(fn));
    else if (ext != ".dxf" && ext != ".dwg")
        FSkipped.push_back(kSkippedKind + PathTextShown(fn));
    else if (!FileExistsB(fn))
        FSkipped.push_back(kSkippedMissing + PathTextShown(fn));
    else
        FList.push_back(fn);
}

void TForm1::RunIntake()
{
    if (FListN() > 0) {
        batch_.RunProc(*this);
    } else if (!FSkipped.empty()) {
        StartLogPage();
        AppendLog(kNothingToConvert);
    }
}

void TForm1::StartLogPage()
{
    PageControl1->setCurrentWidget(TabSheet2);
    Memo2->clear();
    for (const std::u16string& line : FSkipped) AppendLog(line);
}

void TForm1::AppendLog(const std::u16string& line) { Memo2->appendPlainText(Q(line)); }

void TForm1::Notice(const std::u16string& text) { statusBar()->showMessage(Q(text), kNoticeMs); }

std::u16string DatNotSavedCause(const std::filesystem::path& datFile)
{
    // A disk with less room than a drawing's margin is called full: the
    // settings file itself is small.
    const std::filesystem::path folder = datFile.parent_path();
    const auto room = FreeDiskBytes(folder.empty() ? std::filesystem::path(".") : folder);
    if (room && *room < kDiskRoomMargin) return kProgramDiskFull;
    if (!AtomicFileWriter(datFile).Open()) return kProgramFolderNotWritable;
    return kDatFileNotWritable;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // Taken while a batch runs too, to be told why nothing happens.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    WMDropFiles(urls);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasUrls()) {
            if (type == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::WMDropFiles(const QList<QUrl>& urls)
{
    // Files that arrive while a batch runs are not run: one intake at a
    // time. They are named when the batch ends, so that the user learns
    // which to drop again.
    if (batch_.Running()) {
        Notice(kDropWhileRunning);
        for (const QUrl& url : urls) {
            // A file of this machine by its path, as the log page names files.
            const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
            const std::u16string name = url.isLocalFile() && url.host().isEmpty()
                                            ? PathTextShown(path.toStdString())
                                            : U(url.toDisplayString());
            const auto& named = FDroppedDuringBatch;
            if (name.empty() || std::find(named.begin(), named.end(), name) != named.end()) continue;
            if (FDroppedDuringBatch.size() < kDroppedDuringBatchNamed)
                FDroppedDuringBatch.push_back(name);
            else
                ++FDroppedDuringBatchMore;
        }
        return;
    }
    FList.clear();
    FSkipped.clear();
    int n = 0;
    for (const QUrl& url : urls) {
        // Only files of this machine, named in UTF-8, are taken.
        if (!url.isLocalFile() || !url.host().isEmpty()) {
            FSkipped.push_back(kSkippedNotLocal + U(url.toDisplayString()));
            continue;
        }
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        if (utf8.hasError()) {
            FSkipped.push_back(kSkippedUndecodable + PathTextShown(bytes.toStdString()));
            continue;
        }
        if (text.isEmpty()) continue;
        PickupFile(n++, std::filesystem::path(bytes.toStdString()));
    }
    RunIntake();
}

void TForm1::Label3Click()
{
    if (batch_.Running()) return;
    TOpenFileRequest request;
    request.title = QString::fromUtf16(u"変換元ファイルを指定");
    request.startFolder = Label1->text();
    request.filter = QString::fromUtf16(
        u"AutoCAD 図面ファイル(*.dxf/dwg)|*.dxf;*.dwg|AutoCAD 図面ファイル(*.dxf)|*.dxf|"
        u"AutoCAD 図面ファイル(*.dwg)|*.dwg|全てのファイル(*.*)|*.*");
    request.filterIndex = Fidx;
    request.multiple = true;
    const auto answer = prompts_.OpenFile(this, request);
    if (!answer) return;
    if (!answer->files.isEmpty()) Label1->setText(Q(GetFileDir(U(answer->files.front()))));
    Fidx = answer->filterIndex;
    FList.clear();
    FSkipped.clear();
    int n = 0;
    for (const QString& f : answer->files) PickupFile(n++, std::filesystem::path(f.toStdString()));
    RunIntake();
}

void TForm1::RadioButton1Click()
{
    const bool named = RadioButton4->isChecked();
    Edit1->setEnabled(named);
    Button1->setEnabled(named);
}

void TForm1::Button1Click()
{
    const auto folder = prompts_.BrowseForFolder(
        this, QString::fromUtf16(u"変換後のファイルを保存するフォルダを指定して下さい"), BrowseForFolder1Folder);
    if (folder) BrowseForFolder1Accept(*folder);
}

void TForm1::BrowseForFolder1Accept(const QString& folder)
{
    BrowseForFolder1Folder = folder;
    Edit1->setText(Q(AddPathDelim(U(folder))));
}

void TForm1::BrowseForFolder2Accept(const QString& folder)
{
    BrowseForFolder2Folder = folder;
    LabelPreFolder->setText(Q(AddPathDelim(U(folder))));
}

void TForm1::Button2Click()
{
    const QString current = Edit2->text().trimmed();
    TOpenFileRequest request;
    request.title = QString::fromUtf16(kConverterDialogTitle);
    // Programs here have no extension of their own, and a name typed as it
    // is must stay as it is.
    request.filter = QString::fromUtf16(kConverterFilter);
    request.executablesFirst = true;
    if (!current.isEmpty() && FileExistsB(LocalPath(U(current)))) {
        request.startFolder = Q(GetFileDir(U(current)));
        request.fileName = Q(GetFileNameExt(U(current)));
    } else {
        request.startFolder = ExeFolderText();
    }
    const auto answer = prompts_.OpenFile(this, request);
    if (!answer || answer->files.isEmpty()) return;
    Edit2->setText(answer->files.front());
    CheckBox1->setChecked(true);
}

void TForm1::ComboBox1Select(int index)
{
    if (index >= 0) gstyle = ComboBox1->itemText(index);
}

void TForm1::ComboBox2Select(int index)
{
    if (index >= 0) llgrp = index;
}

void TForm1::ComboBox3Select(int index)
{
    if (index >= 0) psize = index;
}

namespace {

// The choice stays in force when it needs no editor or its editor saved a
// table; otherwise the list goes back to the mode in force before.
void KeepOrTakeBack(QComboBox& list, int& inForce, bool kept)
{
    if (kept)
        inForce = list.currentIndex();
    else
        list.setCurrentIndex(inForce);
}

}  // namespace

void TForm1::ComboBox4Click(int index)
{
    if (index == 2) {
        Form2->AppPath = ExeFolder;
        prompts_.ShowModal(*Form2);
        KeepTheUsersPlace(*Form2);
    }
    KeepOrTakeBack(*ComboBox4, colselInForce_, index != 2 || Form2->Saved);
}

void TForm1::ComboBox5Click(int index)
{
    if (index == 2) {
        Form3->AppPath = ExeFolder;
        prompts_.ShowModal(*Form3);
        KeepTheUsersPlace(*Form3);
    }
    KeepOrTakeBack(*ComboBox5, ltpselInForce_, index != 2 || Form3->Saved);
}

void TForm1::Button3Click()
{
    Form4->item = scalelist;
    prompts_.ShowModal(*Form4);
    KeepTheUsersPlace(*Form4);
    if (Form4->OKflag) scalelist = Form4->item;
}
