// The Japanese families of Windows drawings on a Linux machine: the IPA
// fonts (IPAGothic, IPAMincho and their proportional twins) stand in for
// them, by Qt's substitution table and, for families no table names, by
// whether the name asks for a Mincho.
#include "draw/qt/QtCanvas.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <mutex>

void InstallJapaneseFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")};
        const QStringList pgothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
        const QStringList mincho{QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")};
        const QStringList pmincho{QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝")};
        for (const char* f : {"ＭＳ ゴシック", "MS Gothic", "ＭＳ ＵＩ Gothic", "MS UI Gothic", "メイリオ", "Meiryo",
                              "ＭＳゴシック", "標準ゴシック"}) {
            QFont::insertSubstitutions(QString::fromUtf8(f), gothic);
        }
        for (const char* f : {"ＭＳ Ｐゴシック", "MS PGothic", "Meiryo UI"}) {
            QFont::insertSubstitutions(QString::fromUtf8(f), pgothic);
        }
        for (const char* f : {"ＭＳ 明朝", "MS Mincho", "ＭＳ明朝", "標準明朝"}) {
            QFont::insertSubstitutions(QString::fromUtf8(f), mincho);
        }
        for (const char* f : {"ＭＳ Ｐ明朝", "MS PMincho"}) {
            QFont::insertSubstitutions(QString::fromUtf8(f), pmincho);
        }
    });
}

QString ResolveFontFamily(const QString& family) {
    qsizetype at = 0;
    while (at < family.size() && family[at] == u'@') ++at;
    const QString name = family.mid(at);
    if (name.isEmpty() || QFontDatabase::hasFamily(name) || !QFont::substitutes(name).isEmpty()) return name;
    bool wide = false;
    for (QChar c : name) wide = wide || c.unicode() > 0xFF;
    if (!wide) return name;
    const bool mincho = name.contains(QStringLiteral("明朝")) || name.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive);
    return mincho ? QStringLiteral("IPAMincho") : QStringLiteral("IPAGothic");
}
