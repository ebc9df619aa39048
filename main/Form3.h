#pragma once

// The line-type editor: the five patterns of "ltype.tbl", each with the 16
// SXF user line types and the list that maps DXF line-type names to Jw_cad
// line-type numbers. The name list is checked before it is stored; names of
// the last converted drawing can be taken over from "ltype.log".

#include "common/LtypeTable.h"

#include <QDialog>
#include <QSize>

#include <cstdint>
#include <filesystem>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabBar;
class TPrompts;
class TStringGrid;

// The rows the name list shows at least (the editor's body scrolls
// below that), and the user line types' at least.
inline constexpr int kNameRowsAtLeast = 8;
inline constexpr int kUserTypeRowsAtLeast = 2;

// "ltype.log" is a short list of names; a larger file is not read at all.
inline constexpr std::uintmax_t kLtypeLogMaxBytes = 16u << 20;

class TForm3 : public QDialog {
public:
    explicit TForm3(TPrompts& prompts, QWidget* parent = nullptr);

    std::filesystem::path AppPath;  // the folder of "ltype.tbl" and "ltype.log"
    // The size the user gave the editor, from the settings file; empty
    // while the editor opens at its contents' own size, as far as the
    // screen has room.
    QSize ChosenSize;
    TLtypeTables Tables;            // LtpTable and the selected pattern
    std::uintmax_t LtypeLogMaxBytes = kLtypeLogMaxBytes;
    // Whether this showing saved the table (OK or 適用): a choice of
    // "カスタム設定" that opened it stays only then.
    bool Saved = false;

    QTabBar* TabControl1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    QPushButton* Button4 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* StatusBar1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;  // the body, scrolled when the editor is small

    void FormShow();
    // The size the settings file keeps: the user's, or empty while the
    // editor has the size it opened at by itself.
    QSize SizeToKeep() const;
    void Tbl2Scrn(int n);
    void Scrn2Tbl(int n);
    // The first row of the name grid that fails its check, after telling
    // the user and putting the focus on the cell to mend; 0 when all pass.
    int CheckLtypeGrid();
    void Edit1Exit();
    // False when the tab must stay.
    bool TabControl1Changing();
    void TabControl1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // A count typed but not yet taken (the field not left) is taken now,
    // as leaving the field would.
    void ApplyPendingCount();
    void SetCount(int n);
    // The current tab checked, stored and saved; false when the check or
    // the save failed (the user has been told).
    bool StoreAndSave();
    void Message(const QString& text);

    TPrompts& prompts_;
    int tab_ = 0;             // the tab whose edits are on the screen
    bool filling_ = false;    // the tab is being set by the program
    bool inExit_ = false;     // Edit1Exit is running (its message takes the focus)
    QString countTaken_;      // the count text the grid follows
    QSize ownSize_;           // the size it last opened at by itself
};

inline constexpr char16_t kForm3Caption[] = u"線種変換カスタム設定";
// What the import says when it adds no row: the log holds no names, or the
// list has them all. The log holds only the last drawing's line types (the
// sub-program writes none for a drawing without any), so "convert first"
// would mislead the user who just has.
inline constexpr char16_t kNoLtypeNamesToImport[] =
    u"取り込む線種名がありません。\n取り込めるのは、最後に変換した図面の線種名です"
    u"（その図面に線種の定義がないか、まだ図面を変換していません）。";
inline constexpr char16_t kLtypeNamesAllListed[] = u"最後に変換した図面の線種名は、全て一覧にあります。";
