// Qt's own dialogs and buttons speak Japanese, as the rest of the program.

#include "main/QtJapanese.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

QStringList Texts(const QWidget& w)
{
    QStringList texts;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (!b->text().isEmpty()) texts << b->text();
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (!l->text().isEmpty()) texts << l->text();
    return texts;
}

TEST(QtJapanese, QtsOwnTextsAreJapanese) {
    // The test program installed it as the program does; once more is harmless.
    ASSERT_TRUE(InstallQtJapanese(*QCoreApplication::instance()));

    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(S(u"はい"))) << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(S(u"いいえ")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(S(u"キャンセル")));

    // The file dialog: its buttons, its labels, and its word for a typed name
    // that names no file.
    QFileDialog files(nullptr, QStringLiteral("t"), QDir::tempPath());
    files.setOption(QFileDialog::DontUseNativeDialog);
    const QDialogButtonBox* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Open)->text().contains(S(u"開く")))
        << buttons->button(QDialogButtonBox::Open)->text().toStdString();
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->text().contains(S(u"キャンセル")));
    const QString notFound =
        QCoreApplication::translate("QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_TRUE(notFound.contains(S(u"見つかりません"))) << notFound.toStdString();

    // The type column of the file dialogs names a folder in Japanese: Qt 6
    // asks for it under a name its catalogue lacks.
    const QAbstractFileIconProvider types;
    EXPECT_EQ(types.type(QFileInfo(QDir::tempPath())), S(u"フォルダ"));

    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    const QStringList texts = Texts(colours);
    EXPECT_TRUE(texts.contains(S(u"基本カラー(&B)"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(S(u"カスタムカラーに追加(&A)"))) << texts.join(u'|').toStdString();
}

}  // namespace
