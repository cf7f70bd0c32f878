// The Qt item model over a core Grid, so a QTableView shows the grid the row operations work on.
//
// Model coordinates: model row r is grid row r + 1 and model column c is grid column c + 1. Grid row 0
// (the column headers) is the horizontal header, grid column 0 (the row numbers) the vertical header;
// neither is a model cell. Hidden grid columns stay model columns (the view hides them), so every
// grid column keeps one fixed model column.
//
// The grid is owned by the window. Whoever changes it behind the model's back (loading, the row
// operations) tells the model with Rows_Changed / Headers_Changed so the view repaints.
#pragma once

#include <QAbstractTableModel>
#include <QStringListModel>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Grid.h"

namespace tessaro {

// How a data cell of a column is edited.
enum class Grid_Cell_Editor {
    None,      // read only
    Free_Text, // any text
    Check_Box, // a check box; the cell holds "Y" (ticked) or "N"
    Drop_Down, // one of the column's fixed items, nothing else
};

// How a cell shows its text, when a column wants more than the text itself (the cell still holds,
// edits, copies and saves its own text).
struct Cell_Look {
    std::string shown;   // the text on screen
    std::string hint;    // the cell's tooltip; empty for none
    bool marked = false; // drawn on a warning background
};
using Cell_Presenter = std::function<Cell_Look(const std::string& text)>;

class Grid_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Grid_Model(QObject* parent = nullptr);

    // Shows another grid (or none). Every column's editor becomes Check_Box where the grid marks a
    // check-box column and Free_Text elsewhere, with no items and no hints.
    void Set_Grid(Grid* grid);
    Grid* grid() const { return grid_; }

    // The editor of a grid data column (1 .. Column_Count() - 1). Items are used by Drop_Down only.
    void Set_Column_Editor(int column, Grid_Cell_Editor editor, const std::vector<std::string>& items = {});
    Grid_Cell_Editor Column_Editor(int column) const;
    // The fixed items of a drop-down column, shared by every editor opened in it; null for other columns.
    QStringListModel* Column_Items(int column) const;

    // How the cells of a grid data column show their text (none: as it stands).
    void Set_Column_Presenter(int column, Cell_Presenter presenter);

    // The header hints: entry k belongs to grid column k + 1. Shown as the tooltip of the header.
    void Set_Header_Hints(std::vector<std::string> hints);

    // The grid's header row (row 0) was written.
    void Headers_Changed();
    // Grid rows first_row .. last_row (grid coordinates, clamped to the data rows) were changed.
    void Rows_Changed(int first_row, int last_row);
    // Every data row was changed (a load or reset).
    void All_Rows_Changed();
    // The grid shown was given another number of rows (same columns): rows are added or removed at
    // the end, keeping the column settings and the view's column widths.
    void Grid_Resized();

    // Grid coordinates of a model index, and back.
    static int Grid_Column(const QModelIndex& index) { return index.column() + 1; }
    static int Grid_Row(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex Cell_Index(int grid_column, int grid_row) const {
        return index(grid_row - 1, grid_column - 1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Called for every cell the user changes through the view, with the text it held before, ahead of
    // Cell_Edited (the editor's undo history records it).
    std::function<void(int column, int row, const std::string& before)> on_cell_set;

signals:
    // The user changed a cell through the view (an editor, a check box). Grid coordinates.
    void Cell_Edited(int column, int row);

private:
    struct Column {
        Grid_Cell_Editor editor = Grid_Cell_Editor::Free_Text;
        QStringListModel* items = nullptr; // Drop_Down only; owned by this model
        Cell_Presenter presenter;
    };
    const Column* Column_Of(int grid_column) const;
    bool Is_Cell(const QModelIndex& index) const;

    Grid* grid_ = nullptr;
    int rows_ = 0; // model rows as last announced to the views
    int columns_count_ = 0;
    std::vector<Column> columns_; // indexed by grid column
    std::vector<std::string> hints_;
};

} // namespace tessaro
