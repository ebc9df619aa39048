/*
 * Builds a copy of a font that tries fixed monospaced families before its own.
 */
#include "main/ReadableFonts.h"

#include <QStringList>

namespace {

QFont First(const QFont& base, const QStringList& families)
{
    QFont f = base;
    QStringList all = families;
    // A base without a family list gives its single family; one already ahead is not repeated.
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
