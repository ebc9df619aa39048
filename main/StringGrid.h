#pragma once

// A grid of text cells as the editors use it: rows are counted with the
// header row, as the user sees them (row 0 is the header, kept apart in the
// view's own header), so that row r of a table stays row r in the code. Its
// cells live in a plain model, which keeps grids of a hundred thousand rows
// quick to fill and to scroll.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

class TStringGridModel : public QAbstractTableModel {
public:
    TStringGridModel(int columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Body rows (the header not counted).
    int Rows() const { return static_cast<int>(cells_.size()); }
    void SetRows(int n);
    // Body rows at once: every row replaced, or rows added at the end.
    void SetAllRows(std::vector<QStringList> rows);
    void AppendRows(std::vector<QStringList> rows);
    const QString& Cell(int col, int bodyRow) const;
    void SetCell(int col, int bodyRow, const QString& text);
    void SetHeaders(const QStringList& headers);
    void SetColumnEditable(int col, bool editable);
    // Every cell is drawn anew (its fill may follow other cells).
    void Refresh();

    // The fill of a body cell, when it has one of its own.
    std::function<std::optional<QColor>(int col, int bodyRow)> CellFill;

private:
    int columns_;
    std::vector<QStringList> cells_;
    QStringList headers_;
    std::vector<bool> editable_;
    QString empty_;
};

class TStringGrid : public QTableView {
public:
    TStringGrid(int columns, QWidget* parent = nullptr);

    TStringGridModel& Model() { return *model_; }
    const TStringGridModel& Model() const { return *model_; }

    // Rows with the header, as the user counts them; at least 1.
    int RowCount() const { return model_->Rows() + 1; }
    void SetRowCount(int n) { model_->SetRows(n > 1 ? n - 1 : 0); }
    // Row 1 is the first body row; a cell outside the grid reads as empty
    // and is not written.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // The body row under the current cell and its column; 0 and -1 when
    // there is none.
    int Row() const;
    int Col() const;
    // Makes a cell current and selects it.
    void FocusCell(int col, int row);
    // First and last row of the selection (the current row when nothing is
    // selected); 0 and 0 when there is no current cell.
    std::pair<int, int> SelectedRows() const;

    // Each column as wide as its header and the cells in view ask, and at
    // least `least`; the grid no narrower than its columns with a vertical
    // scroll bar beside them. The fonts decide the widths, not a guess.
    void FitColumns(int least = 0);
    // Every row and column in view: no scroll bars, and no smaller than all
    // its cells.
    void ShowAllCells(int least = 0);
    // Asks for the room of all its cells, columns at least `least` wide,
    // and scrolls both ways in less, down to `rows` body rows.
    void AskAllCells(int least, int rows);
    // No lower than its header and `rows` body rows.
    void KeepRows(int rows);

private:
    // Each column as wide as FitColumns makes it; the width of them all with
    // the grid's frame and vertical header.
    int SetColumnWidths(int least);

    TStringGridModel* model_;
};
