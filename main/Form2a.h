#pragma once

// The colour picker: a small fixed dialog in which the user chooses the pen
// number that the selected AutoCAD colours become and, for the SXF user
// colours 17-256, the colour itself. The colour-table editor fills its
// fields, shows it modally and reads the answer.

#include "main/ColorPresets.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TPrompts;

class TForm2a : public QDialog {
public:
    explicit TForm2a(TPrompts& prompts, QWidget* parent = nullptr);

    int ColorNo = 1;        // in and out: pen number 1-9 or 101-356
    int ColorCo = 0;        // out: the chosen entry's colour
    int DxfColor = 0;       // in: the colour of the colour index being edited
    TColorList ColorList{}; // in: the editor's colours of every pen number
    bool OKflag = false;    // out: the user confirmed

    QLabel* Label1 = nullptr;  // "線色選択:"
    QListWidget* ListBox1 = nullptr;
    QLabel* Label2 = nullptr;  // the swatch
    QLabel* Label3 = nullptr;  // the swatch's colour as text
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    void FormShow();
    void FormClose() {}
    void ListBox1Click();
    void Label2Click();
    void Button3Click();
    void Button1Click();
    void Button2Click();

    // The swatch's colour.
    int SwatchColor() const { return swatch_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetSwatch(int c);
    int Selected() const;

    TPrompts& prompts_;
    int swatch_ = 0;
    bool filling_ = false;
};

// The entries from which SXF user colours may be given a colour of their own.
inline constexpr int kFirstUserColorEntry = 25;
inline constexpr char16_t kForm2aCaption[] = u"JWW線色指定";
