#pragma once

// The order of the converter program's open dialog: folders, then the files
// that can be run, then the rest, each by name. On Linux a program has no
// extension to filter it by, so it is shown first instead.

#include <QCollator>
#include <QSortFilterProxyModel>

class TExecutablesFirst : public QSortFilterProxyModel {
public:
    explicit TExecutablesFirst(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator byName_;
};
