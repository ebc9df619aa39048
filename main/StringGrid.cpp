/*
 * Keeps rows of text in a table model and shows them in a view that counts its rows from the
 * header. The view's cell calls take row 0 as the header and subtract one before they reach the
 * model, whose body rows start at 0; rows read back from the view get the one added again. Changes
 * to rows and cells go through the model's methods, which announce them to Qt, so the view follows
 * without being told separately. The sizing methods build on one another: column widths are set
 * first, and the minimum sizes are worked out from them.
 */
#include "main/StringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

TStringGridModel::TStringGridModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), editable_(static_cast<std::size_t>(columns), false)
{
    for (int c = 0; c < columns; ++c) headers_ << QString();
}

// A valid parent is a cell, and cells have no children, so it has no rows.
int TStringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int TStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TStringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Cell(index.column(), index.row());
    // The fill is asked for at each request and not stored, so a fill that depends on other cells
    // shows its change only once those cells are drawn again, which Refresh brings about.
    if (role == Qt::BackgroundRole && CellFill) {
        if (const auto fill = CellFill(index.column(), index.row())) return *fill;
    }
    return {};
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable_[static_cast<std::size_t>(index.column())]) f |= Qt::ItemIsEditable;
    return f;
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_)
        return headers_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TStringGridModel::SetRows(int n)
{
    // The vector may change only between the begin and end calls, which name the first and last
    // row affected. Going from 3 rows to 5 inserts rows 2 + 1 = 3 to 4; going from 5 to 2 removes
    // rows 2 to 4. An equal count signals nothing.
    const int now = Rows();
    if (n > now) {
        beginInsertRows({}, now, n - 1);
        QStringList blank;
        for (int c = 0; c < columns_; ++c) blank << QString();
        cells_.resize(static_cast<std::size_t>(n), blank);
        endInsertRows();
    } else if (n < now) {
        beginRemoveRows({}, n, now - 1);
        cells_.resize(static_cast<std::size_t>(n));
        endRemoveRows();
    }
}

namespace {

// Every row holds exactly its grid's columns.
void Fit(std::vector<QStringList>& rows, int columns)
{
    for (QStringList& r : rows) {
        while (r.size() < columns) r << QString();
        while (r.size() > columns) r.removeLast();
    }
}

}  // namespace

void TStringGridModel::SetAllRows(std::vector<QStringList> rows)
{
    Fit(rows, columns_);
    beginResetModel();
    cells_ = std::move(rows);
    endResetModel();
}

void TStringGridModel::AppendRows(std::vector<QStringList> rows)
{
    // With nothing to add, the last row announced would lie before the first. Otherwise 3 rows
    // added to 10 are announced as 10 to 12.
    if (rows.empty()) return;
    Fit(rows, columns_);
    const int now = Rows();
    beginInsertRows({}, now, now + static_cast<int>(rows.size()) - 1);
    for (QStringList& r : rows) cells_.push_back(std::move(r));
    endInsertRows();
}

const QString& TStringGridModel::Cell(int col, int bodyRow) const
{
    // The result is a reference, so a cell outside the grid needs a string that outlives the call:
    // the empty member.
    if (col < 0 || col >= columns_ || bodyRow < 0 || bodyRow >= Rows()) return empty_;
    return cells_[static_cast<std::size_t>(bodyRow)][col];
}

void TStringGridModel::SetCell(int col, int bodyRow, const QString& text)
{
    if (col < 0 || col >= columns_ || bodyRow < 0 || bodyRow >= Rows()) return;
    cells_[static_cast<std::size_t>(bodyRow)][col] = text;
    const QModelIndex i = index(bodyRow, col);
    emit dataChanged(i, i);
}

void TStringGridModel::SetHeaders(const QStringList& headers)
{
    // A shorter list leaves the remaining headers as they were, and surplus entries are dropped.
    for (int c = 0; c < columns_ && c < headers.size(); ++c) headers_[c] = headers[c];
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void TStringGridModel::SetColumnEditable(int col, bool editable)
{
    if (col >= 0 && col < columns_) editable_[static_cast<std::size_t>(col)] = editable;
}

void TStringGridModel::Refresh()
{
    // Without rows there is no first or last cell to name in the signal.
    if (Rows() > 0) emit dataChanged(index(0, 0), index(Rows() - 1, columns_ - 1));
}

TStringGrid::TStringGrid(int columns, QWidget* parent) : QTableView(parent), model_(new TStringGridModel(columns, this))
{
    setModel(model_);
    verticalHeader()->setVisible(false);
    // Rows of one height need no measuring, however many there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

int TStringGrid::SetColumnWidths(int least)
{
    QHeaderView* h = horizontalHeader();
    // Summed as set: a stretched last column may be wider for now.
    int width = 2 * frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int w = std::max({least, h->sectionSizeHint(c), sizeHintForColumn(c)});
        setColumnWidth(c, w);
        width += w;
    }
    if (verticalHeader()->isVisible()) width += verticalHeader()->width();
    return width;
}

void TStringGrid::FitColumns(int least)
{
    int width = SetColumnWidths(least);
    // The scroll bar's width is reserved even while it is hidden, so that its appearing later
    // takes no room from the columns.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) width += verticalScrollBar()->sizeHint().width();
    setMinimumWidth(width);
}

void TStringGrid::ShowAllCells(int least)
{
    // The policies come before FitColumns, which reads the vertical one to decide whether to
    // reserve width for a bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitColumns(least);
    // The height holds for the rows present now; rows added later need another call.
    setMinimumHeight(horizontalHeader()->sizeHint().height() +
                     verticalHeader()->defaultSectionSize() * model_->rowCount() + 2 * frameWidth());
}

void TStringGrid::AskAllCells(int least, int rows)
{
    SetColumnWidths(least);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Narrower than its columns, it scrolls sideways: room for the first
    // column and the scroll bar at least.
    setMinimumWidth(columnWidth(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 40);
    // KeepRows replaces the minimum height, so the horizontal scroll bar's share is added only
    // afterwards.
    KeepRows(rows);
    setMinimumHeight(minimumHeight() + horizontalScrollBar()->sizeHint().height());
}

void TStringGrid::KeepRows(int rows)
{
    setMinimumHeight(horizontalHeader()->sizeHint().height() + verticalHeader()->defaultSectionSize() * rows +
                     2 * frameWidth());
}

QString TStringGrid::Cells(int col, int row) const { return model_->Cell(col, row - 1); }

void TStringGrid::SetCells(int col, int row, const QString& text) { model_->SetCell(col, row - 1, text); }

int TStringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int TStringGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void TStringGrid::FocusCell(int col, int row)
{
    // Row 0, the header, becomes -1 and gives an invalid index, so the current cell and the focus
    // stay as they are.
    const QModelIndex i = model_->index(row - 1, col);
    if (!i.isValid()) return;
    setCurrentIndex(i);
    scrollTo(i);
    setFocus();
}

std::pair<int, int> TStringGrid::SelectedRows() const
{
    const QModelIndex current = currentIndex();
    const QItemSelection selection = selectionModel()->selection();
    // With nothing selected, the current row stands for both ends.
    if (selection.isEmpty()) return current.isValid() ? std::pair{current.row() + 1, current.row() + 1} : std::pair{0, 0};
    int top = selection.front().top();
    int bottom = selection.front().bottom();
    // The ranges come in no promised order, so all are compared. Body rows 2 and 5 selected apart
    // give 3 and 6, a span that takes in the unselected rows between them.
    for (const QItemSelectionRange& r : selection) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    return {top + 1, bottom + 1};
}
