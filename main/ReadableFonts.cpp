#include "main/ReadableFonts.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

QFont First(const QFont& base, const QStringList& families)
{
    QFont f = base;
    QStringList all = families;
    for (const QString& family : base.families().isEmpty() ? QStringList{base.family()} : base.families())
        if (!all.contains(family)) all << family;
    f.setFamilies(all);
    return f;
}

}  // namespace

QFont LogFont(const QFont& base)
{
    return First(base, {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                        QStringLiteral("Noto Sans Mono")});
}

QFont UnitFont(const QFont& base)
{
    // An "m" needs three stems and two gaps, a good part of the line's height.
    const QFontMetrics fm(base);
    if (2 * fm.horizontalAdvance(QLatin1Char('m')) > fm.height()) return base;
    return First(base, {QStringLiteral("IPAPGothic"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}
