#include "main/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace {

// Texts that Qt 6 asks for under a name its Japanese catalogue does not
// hold yet (the catalogue still files them under Qt 5's names): the type
// column of the file dialogs would say "Folder".
class TQtJapaneseGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        struct Pair {
            const char* english;
            const char16_t* japanese;
        };
        static constexpr Pair kTexts[] = {{"Folder", u"フォルダ"}, {"Drive", u"ドライブ"}, {"Unknown", u"不明"}};
        for (const Pair& p : kTexts)
            if (std::strcmp(sourceText, p.english) == 0) return QString::fromUtf16(p.japanese);
        return {};
    }
};

}  // namespace

bool InstallQtJapanese(QCoreApplication& app)
{
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application keeps them for as long as it runs.
    translator.release()->setParent(&app);
    auto gaps = std::make_unique<TQtJapaneseGaps>();
    if (QCoreApplication::installTranslator(gaps.get())) gaps.release()->setParent(&app);
    return true;
}
