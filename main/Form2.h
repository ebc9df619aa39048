#pragma once

// The colour-table editor: the five patterns of "color.tbl", each with the
// screen, printer and background colours of the pens and the pen number of
// every AutoCAD colour index. Edits live in the swatches, the grid and the
// pen colour list until they are stored into the table (tab change, OK,
// Apply); only OK and Apply write the file, and each showing starts from it.

#include "common/ColorTable.h"
#include "main/ColorPresets.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QLabel;
class QPushButton;
class QTabBar;
class TClickLabel;
class TForm2a;
class TPrompts;
class TStringGrid;

class TForm2 : public QDialog {
public:
    // The picker is shown from the grid; it lives as long as the editor.
    TForm2(TPrompts& prompts, TForm2a& picker, QWidget* parent = nullptr);

    std::filesystem::path AppPath;  // the folder of "color.tbl"
    TDXFColorMap DXFColorMap{};
    TColorTables Tables;            // ColTable and the selected pattern
    TColorList ColorList{};
    // Whether this showing saved the table (OK or 適用): a choice of
    // "カスタム設定" that opened it stays only then.
    bool Saved = false;

    QTabBar* TabControl1 = nullptr;
    // Swatches by tag: 1-9 screen pens 1-9, 10 background, 11-19 printer
    // pens 1-9; each with the label that shows its colour as text.
    std::array<TClickLabel*, 20> Swatch{};
    std::array<QLabel*, 20> SwatchText{};
    QPushButton* Button1 = nullptr;  // background presets
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;  // OK
    QPushButton* Button5 = nullptr;  // Apply
    QPushButton* Button6 = nullptr;  // Cancel
    QPushButton* Button7 = nullptr;  // presets for colour indexes 10-255
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    QLabel* StatusBar1 = nullptr;

    // The colour a swatch holds.
    int SwatchColor(int tag) const { return colors_[static_cast<std::size_t>(tag)]; }

    void FormShow();
    void FormClose() {}
    void Tbl2Scrn(int n);
    void Scrn2Tbl(int n);
    void Scrn2ColorList();
    void LabelC1Click(int tag);
    void StringGrid1DblClick();
    void TabControl1Changing();
    void TabControl1Change();
    void Button1Click() { BackgroundPresetClick(0); }
    void Button2Click() { BackgroundPresetClick(1); }
    void Button3Click() { BackgroundPresetClick(2); }
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void SetSwatch(int tag, int c);
    void BackgroundPresetClick(int k);
    bool Ask(const char16_t* question);
    // Grid column 2 of indexes 10-255 from a preset.
    void ApplyPens(const TAciPens& pens);
    // The current tab stored and saved; false, after telling the user, when
    // the file could not be written.
    bool StoreAndSave();

    TPrompts& prompts_;
    TForm2a& picker_;
    std::array<int, 20> colors_{};
    int tab_ = 0;           // the tab whose edits are on the screen
    bool filling_ = false;  // the tab is being set by the program
};

inline constexpr char16_t kForm2Caption[] = u"線色変換カスタム設定";
inline constexpr char16_t kEditorStatusHint[] = u"[OK] [適用]で設定保存、右上[×]はキャンセルと同じ";
inline constexpr char16_t kSaveFailedMessage[] = u"ファイルを保存できませんでした。";
