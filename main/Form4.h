#pragma once

// The scale-list editor: a fixed-size dialog in which the user keeps the
// model-space scales that the sub-program rounds a drawing's scale to. The
// main window hands it the list as one comma-joined text and takes it back
// when the user confirms.

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TPrompts;

class TForm4 : public QDialog {
public:
    explicit TForm4(TPrompts& prompts, QWidget* parent = nullptr);

    QString item;         // in and out: the scales joined by ","
    bool OKflag = false;  // out: the user confirmed

    QLabel* Label1 = nullptr;  // the heading
    QLabel* Label2 = nullptr;  // "縮尺値："
    QListWidget* ListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;  // OK
    QPushButton* Button2 = nullptr;  // cancel
    QPushButton* Button3 = nullptr;  // edit
    QPushButton* Button4 = nullptr;  // add
    QPushButton* Button5 = nullptr;  // delete
    QPushButton* Button6 = nullptr;  // defaults

    void FormShow();
    void FormClose() {}
    void ListBox1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    // Sorts ListBox1 by value, largest first.
    void SortList();

    std::vector<std::u16string> Items() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetItems(const std::vector<std::u16string>& items);
    // The selected item's row, -1 when none is.
    int SelectedRow() const;
    // Selects the first item equal to s; none when there is none.
    void SelectItem(const std::u16string& s);

    TPrompts& prompts_;
    bool filling_ = false;  // the list is being changed by the program, not the user
};

inline constexpr char16_t kForm4Caption[] = u"モデル空間の縮尺セット";
inline constexpr char16_t kForm4Heading[] = u"モデル空間の変換結果の縮尺をリスト内のものに合わせます";
inline constexpr char16_t kForm4EmptyMessage[] = u"縮尺リストが登録されていません。必ず登録して下さい。";
