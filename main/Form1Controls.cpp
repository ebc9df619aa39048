// The controls of the main window and their places: the output-folder
// choice and the open link above, the settings and log pages below, and the
// status bar. Handlers are wired here; what they do is in Form1.cpp.

#include "main/Form1.h"

#include "main/ClickLabel.h"
#include "main/EditorWidgets.h"
#include "main/ReadableFonts.h"
#include "main/WheelOnFocus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>

namespace {

using namespace editor_widgets;

QComboBox* List(const char* name, std::initializer_list<const char16_t*> items)
{
    auto* box = Named(new QComboBox, name);
    for (const char16_t* item : items) box->addItem(QString::fromUtf16(item));
    return box;
}

QLabel* Caption(const char16_t* text, const char* name)
{
    return Named(new QLabel(QString::fromUtf16(text)), name);
}

// An edit whose length limit binds the user's typing only: texts from the
// settings file are kept whole.
QLineEdit* Edit(const char* name, const QString& pattern)
{
    auto* edit = Named(new QLineEdit, name);
    if (!pattern.isEmpty()) edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

// The unit after a length the conversion takes in the drawing's own units
// (an inch drawing's inches), never in millimetres.
QLabel* Unit(const char* name) { return Caption(u"図面単位", name); }

const char16_t* const kVersions[] = {u"ACAD9", u"ACAD12", u"ACAD13", u"ACAD14", u"ACAD2000", u"ACAD2004", u"ACAD2007"};

QComboBox* VersionList(const char* name)
{
    auto* box = Named(new QComboBox, name);
    for (const char16_t* v : kVersions) box->addItem(QString::fromUtf16(v));
    return box;
}

}  // namespace

void TForm1::EnableInput(bool on)
{
    GroupBox1->setEnabled(on);
    Label2->setEnabled(on);
    Label3->setEnabled(on);
    // The settings page with its tab; the log page stays as it is, so the
    // batch's lines read as plainly as after it.
    PageControl1->setTabEnabled(PageControl1->indexOf(TabSheet1), on);
}

void TForm1::CreateControls()
{
    setWindowTitle(QString::fromUtf16(kForm1Caption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* central = new QWidget;
    auto* top = new QVBoxLayout(central);

    // Output folder.
    GroupBox1 = Named(new QGroupBox(QString::fromUtf16(u"保存先(&F)")), "GroupBox1");
    auto* folders = new QGridLayout(GroupBox1);
    RadioButton1 = Named(new QRadioButton(QString::fromUtf16(u"デスクトップ")), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QString::fromUtf16(u"マイドキュメント")), "RadioButton2");
    RadioButton3 = Named(new QRadioButton(QString::fromUtf16(u"元ファイルのフォルダ")), "RadioButton3");
    RadioButton4 = Named(new QRadioButton(QString::fromUtf16(u"指定フォルダ")), "RadioButton4");
    RadioButton5 = Named(new QRadioButton(QString::fromUtf16(u"毎回指定")), "RadioButton5");
    Edit1 = Edit("Edit1", {});
    Button1 = Named(new QPushButton(QString::fromUtf16(u"参照")), "Button1");
    LabelPreFolder = Named(new QLabel, "LabelPreFolder");
    folders->addWidget(RadioButton1, 0, 0);
    folders->addWidget(RadioButton2, 0, 1);
    folders->addWidget(RadioButton3, 0, 2);
    folders->addWidget(RadioButton4, 1, 0);
    folders->addWidget(Edit1, 1, 1);
    folders->addWidget(Button1, 1, 2);
    folders->addWidget(RadioButton5, 2, 0);
    folders->addWidget(LabelPreFolder, 2, 1, 1, 2);
    top->addWidget(GroupBox1);

    Label2 = Caption(u"エクスプローラ等からドラッグ＆ドロップするか、または、", "Label2");
    Label3 = Named(new TLinkLabel(QString::fromUtf16(u"ここをクリックして変換するファイルを選択して下さい。"),
                                   [this] { Label3Click(); }),
                   "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    // Blue only while it can be clicked: the disabled colours stay the
    // style's, so the link greys out with the window during a batch.
    QPalette link = Label3->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        link.setColor(group, QPalette::WindowText, Qt::blue);
    Label3->setPalette(link);
    QFont underlined = Label3->font();
    underlined.setUnderline(true);
    Label3->setFont(underlined);
    Label3->setCursor(Qt::PointingHandCursor);
    Label1 = Named(new QLabel(central), "Label1");  // hidden, but owned by the window
    Label1->setVisible(false);
    top->addWidget(Label2);
    top->addWidget(Label3);

    // Settings and log pages, tabs at the bottom.
    PageControl1 = Named(new QTabWidget, "PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QString::fromUtf16(u"設定(&S)"));
    PageControl1->addTab(TabSheet2, QString::fromUtf16(u"ログ(&L)"));
    top->addWidget(PageControl1, 1);

    ScrollBox1 = Named(new QScrollArea, "ScrollBox1");
    ScrollBox1->setWidgetResizable(true);
    (new QVBoxLayout(TabSheet1))->addWidget(ScrollBox1);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    // A row of a caption, a control and a unit beside it.
    auto addRow = [&](QWidget* caption, QWidget* control, QWidget* unit = nullptr) {
        if (caption) grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
        if (unit) grid->addWidget(unit, row, 2);
        ++row;
    };
    // A note goes below its control: beside it, the page would be wider
    // than the window.
    auto addNote = [&](QWidget* note) { grid->addWidget(note, row++, 1, 1, 2); };

    ComboBox1 = Named(new QComboBox, "ComboBox1");
    addRow(Caption(u"画面スタイル：", "LabelComboBox1"), ComboBox1);
    addNote(Caption(u"※次回起動時に有効", "NoteComboBox1"));
    ComboBox12 = List("ComboBox12", {u"Ver.6.00 (Shift-JIS)", u"Ver.7.00 (Unicode)"});
    addRow(Caption(u"出力JWW Ver.：", "LabelComboBox12"), ComboBox12);
    ComboBox2 = List("ComboBox2", {u"０", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"Ａ", u"Ｂ",
                                   u"Ｃ", u"Ｄ", u"Ｅ", u"Ｆ"});
    addRow(Caption(u"レイアウトを作図するレイヤグループ：", "LabelComboBox2"), ComboBox2);
    addNote(Caption(u"※縮尺は1/1になります", "NoteComboBox2"));
    ComboBox3 = List("ComboBox3", {u"Ａ-０", u"Ａ-１", u"Ａ-２", u"Ａ-３", u"Ａ-４", u"２ Ａ", u"３ Ａ", u"４ Ａ",
                                   u"５ Ａ", u"１０ｍ", u"５０ｍ", u"１００ｍ"});
    addRow(Caption(u"用紙サイズ：", "LabelComboBox3"), ComboBox3);
    // The longest note takes the width of the page.
    grid->addWidget(Caption(u"※DXFのレイアウトで指定されている場合はそれに従います", "NoteComboBox3"), row++, 0, 1, 3,
                    Qt::AlignRight);
    Button3 = Named(new QPushButton(QString::fromUtf16(u"モデル空間の縮尺セット")), "Button3");
    addRow(nullptr, Button3);
    ComboBox4 = List("ComboBox4", {u"基本線色８色", u"SXF線色 256色", u"カスタム設定"});
    addRow(Caption(u"線色変換：", "LabelComboBox4"), ComboBox4);
    ComboBox5 = List("ComboBox5", {u"基本線種 8種+4種", u"SXF対応線種15種", u"カスタム設定"});
    addRow(Caption(u"線種変換：", "LabelComboBox5"), ComboBox5);
    ComboBox6 = List("ComboBox6", {u"書式指定を無視し１文字列×行数分", u"書式毎に別文字列化×行数分"});
    addRow(Caption(u"マルチテキスト対応：", "LabelComboBox6"), ComboBox6);
    ComboBox11 = List("ComboBox11", {u"ブロック図形のまま", u"分解して寸法グループ化", u"分解して通常要素"});
    addRow(Caption(u"寸法(DIMENSION)対応：", "LabelComboBox11"), ComboBox11);
    Edit3 = Edit("Edit3", QStringLiteral("[0-9]{0,4}"));
    addRow(Caption(u"曲線1区間 補間線分数：", "LabelEdit3"), Edit3);
    ComboBox7 = List("ComboBox7", {u"通常線分(幅を無視)", u"通常線分(線幅割当)", u"ｿﾘｯﾄﾞ線(線幅割当)", u"ソリッド図形"});
    addRow(Caption(u"幅有ﾎﾟﾘﾗｲﾝ：", "LabelComboBox7"), ComboBox7);
    Edit4 = Edit("Edit4", QStringLiteral(".{0,5}"));
    addRow(Caption(u"塗りハッチング線間隔：", "LabelEdit4"), Edit4, Unit("UnitEdit4"));
    ComboBox8 = List("ComboBox8", {u"制約無し", u"～文字高×1 制約", u"～文字高×1.2 制約", u"～文字高×1.5 制約",
                                   u"～文字高×2 制約"});
    addRow(Caption(u"文字幅：", "LabelComboBox8"), ComboBox8);
    Edit5 = Edit("Edit5", QStringLiteral(".{0,5}"));
    addRow(Caption(u"ハッチ１要素最大線数：", "LabelEdit5"), Edit5);
    CheckBox7 = Named(new QCheckBox(QString::fromUtf16(u"微小線を無変換")), "CheckBox7");
    Edit6 = Edit("Edit6", QStringLiteral(".{0,10}"));
    addRow(CheckBox7, Edit6, Unit("UnitEdit6"));
    CheckBox3 = Named(new QCheckBox(QString::fromUtf16(u"塗潰し要素 無変換")), "CheckBox3");
    CheckBox4 = Named(new QCheckBox(QString::fromUtf16(u"ハッチ要素 無変換")), "CheckBox4");
    CheckBox5 = Named(new QCheckBox(QString::fromUtf16(u"ﾍﾟｰﾊﾟｰ/ﾚｲｱｳﾄ 無変換")), "CheckBox5");
    CheckBox6 = Named(new QCheckBox(QString::fromUtf16(u"画層名に「@」(2文字目～),「HOJO」がある場合、レイヤ非表示")),
                      "CheckBox6");
    for (QCheckBox* box : {CheckBox3, CheckBox4, CheckBox5, CheckBox6}) grid->addWidget(box, row++, 0, 1, 3);
    Edit2 = Edit("Edit2", {});
    Button2 = Named(new QPushButton(QString::fromUtf16(u"参照")), "Button2");
    addRow(Edit2, Button2);
    CheckBox1 = Named(new QCheckBox(QString::fromUtf16(u"DWG変換を行う　　　形式：")), "CheckBox1");
    ComboBox9 = VersionList("ComboBox9");
    addRow(CheckBox1, ComboBox9);
    CheckBox2 = Named(new QCheckBox(QString::fromUtf16(u"DXF下位変換を行う　形式：")), "CheckBox2");
    ComboBox10 = VersionList("ComboBox10");
    addRow(CheckBox2, ComboBox10);
    Label4 = Caption(u"本ツール画面/本ツールのショートカットにドラッグ＆ドロップ、", "Label4");
    Label5 = Caption(u"又は上記でファイル選択をすると、ファイル変換を行います。", "Label5");
    Label6 = Caption(u"処理を中断する場合は、[ESC]キーを押し続けて下さい。", "Label6");
    for (QLabel* l : {Label4, Label5, Label6}) grid->addWidget(l, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    ScrollBox1->setWidget(page);
    for (QComboBox* box : page->findChildren<QComboBox*>()) TakeWheelOnlyWhenFocused(*box);
    // The page scrolls up and down only: the window is at least as wide.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setMinimumWidth(page->minimumSizeHint().width() + ScrollBox1->verticalScrollBar()->sizeHint().width() +
                                2 * ScrollBox1->frameWidth());

    Memo2 = Named(new QPlainTextEdit, "Memo2");
    Memo2->setReadOnly(true);
    // A long path or reason is read whole, without scrolling sideways; a
    // path has no blanks to break at.
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo2->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setFont(LogFont(Memo2->font()));
    // Thin strokes such as the "_" of IPA Gothic cover part of one pixel
    // row: on a light highlight, selected paths would seem to lose them. The
    // log's selection is dark, so they stand out as on the page itself.
    QPalette log = Memo2->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        log.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        log.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    Memo2->setPalette(log);
    LabelEscHint = Caption(u"処理を中断する場合は、[ESC]キーを押し続けて下さい。", "LabelEscHint");
    auto* logPage = new QVBoxLayout(TabSheet2);
    logPage->addWidget(Memo2);
    logPage->addWidget(LabelEscHint);

    StatusBar1 = Named(new QLabel(QString::fromUtf16(u"※保存先フォルダに同じ名前のファイルが存在する場合は名前に枝番が付きます")),
                       "StatusBar1");
    statusBar()->addWidget(StatusBar1, 1);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);

    setCentralWidget(central);

    // The settings page fills most of the window, so a drop "on the window"
    // often lands on a field: files start the batch there too, and a field
    // takes only text.
    for (QLineEdit* field : central->findChildren<QLineEdit*>()) field->installEventFilter(this);

    // Edit1 and Button1 follow the selection, however it is made.
    for (QRadioButton* rb : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        connect(rb, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The lists' handlers answer the user's own choice only.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { ComboBox1Select(i); });
    connect(ComboBox2, &QComboBox::activated, this, [this](int i) { ComboBox2Select(i); });
    connect(ComboBox3, &QComboBox::activated, this, [this](int i) { ComboBox3Select(i); });
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) { ComboBox4Click(i); });
    connect(ComboBox5, &QComboBox::activated, this, [this](int i) { ComboBox5Click(i); });
}
