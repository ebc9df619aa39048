/*
 * Compares two rows of a file-system model by kind, then by name; other columns or models get the
 * base class's order.
 */
#include "main/ExecutablesFirst.h"

#include <QFileInfo>
#include <QFileSystemModel>

namespace {

int Rank(const QFileInfo& info)
{
    // Asked first, since a folder with search permission also counts as executable.
    if (info.isDir()) return 0;
    return info.isExecutable() ? 1 : 2;
}

}  // namespace

TExecutablesFirst::TExecutablesFirst(QObject* parent) : QSortFilterProxyModel(parent)
{
    byName_.setCaseSensitivity(Qt::CaseInsensitive);
    // The file-system model loads folders in the background, so late rows must be sorted in.
    setDynamicSortFilter(true);
}

bool TExecutablesFirst::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Sizes, kinds and dates sort as they always do.
    if (!files || left.column() != 0) return QSortFilterProxyModel::lessThan(left, right);
    const QFileInfo a = files->fileInfo(left);
    const QFileInfo b = files->fileInfo(right);
    const int ra = Rank(a), rb = Rank(b);
    // Folder "zeta" (0) precedes program "alpha" (1).
    if (ra != rb) return ra < rb;
    return byName_.compare(a.fileName(), b.fileName()) < 0;
}
