/*
 * Adapts a core Grid to Qt's table model by shifting every index by one. Per-column settings
 * (editor kind, drop-down item model, presenter) live in columns_, indexed by grid column and
 * rebuilt by Set_Grid, and data, setData and flags consult them on each call. A write from a view
 * goes through setData, which checks it against the column's editor and writes the grid cell in
 * place. It then reports the old text through on_cell_set and signals Cell_Edited. Changes made
 * elsewhere reach the views only through Rows_Changed, Headers_Changed and Grid_Resized, which
 * keep rows_ in step with the grid.
 */
#include "toolkit/ui/Grid_Model.h"

#include <QColor>

#include <algorithm>
#include <utility>

namespace tessaro {

namespace {

// These are the stored forms of a ticked and an unticked check-box cell; data compares against
// Checked_Text only.
constexpr const char* Checked_Text = "Y";
constexpr const char* Unchecked_Text = "N";

QString To_QString(const std::string& text) {
    // Converting with the explicit byte length means text holding NUL bytes is not cut short.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The most of a cell's text a view is given to show: more than the widest screen shows in one cell.
// The view lays the whole text it is given out glyph by glyph to paint or measure it, which for a
// hand-made value of megabytes would take hundreds of megabytes; the cell's editor gets the whole text.
constexpr std::size_t Max_Shown_Bytes = 4096;

QString Shown_Text(const std::string& text) {
    if (text.size() <= Max_Shown_Bytes)
        return To_QString(text);
    // UTF-8 continuation bytes have the form 10xxxxxx. Stepping back until text[end] is not one
    // makes end the start of a character, so the cut drops the last character whole. For example,
    // a two-byte character at bytes 4095 and 4096 gives end 4095, so 4095 bytes are shown.
    std::size_t end = Max_Shown_Bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // not inside a UTF-8 sequence
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

} // namespace

// Every accessor starts here, so an index from another model, or one outside either the announced
// or the real size, yields no data, no edit and no flags.
bool Grid_Model::Is_Cell(const QModelIndex& index) const {
    // Against the grid itself too: while rows are being removed the grid is already smaller.
    return grid_ != nullptr && index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount() && index.row() + 1 < grid_->Row_Count() &&
           index.column() + 1 < grid_->Column_Count();
}

Grid_Model::Grid_Model(QObject* parent) : QAbstractTableModel(parent) {}

void Grid_Model::Set_Grid(Grid* grid) {
    // The reset brackets the whole swap, so the views drop every index and ask for the counts
    // again only once columns_ matches the new grid.
    beginResetModel();
    // The drop-down item models are owned here, and the vector is cleared right after, so each one
    // is deleted once.
    for (Column& column : columns_)
        delete column.items;
    columns_.clear();
    hints_.clear();
    grid_ = grid;
    // The header row and column are not cells. A grid of 5 rows and 3 columns gives 4 model rows
    // and 2 model columns, and an empty grid gives 0, not -1.
    rows_ = grid_ != nullptr ? std::max(grid_->Row_Count() - 1, 0) : 0;
    columns_count_ = grid_ != nullptr ? std::max(grid_->Column_Count() - 1, 0) : 0;
    if (grid_ != nullptr) {
        // The vector is sized to the full column count, including column 0, so it is indexed by
        // grid column without shifting; columns not set below keep the Free_Text default.
        columns_.resize(static_cast<std::size_t>(grid_->Column_Count()));
        for (int column = 0; column < grid_->Column_Count(); ++column) {
            if (column == 0)
                columns_[0].editor = Grid_Cell_Editor::None;
            else if (grid_->Is_Check_Box(column))
                columns_[static_cast<std::size_t>(column)].editor = Grid_Cell_Editor::Check_Box;
        }
    }
    endResetModel();
}

// This returns null for any column outside columns_, which covers every column when no grid is
// set.
const Grid_Model::Column* Grid_Model::Column_Of(int grid_column) const {
    if (grid_column < 0 || grid_column >= static_cast<int>(columns_.size()))
        return nullptr;
    return &columns_[static_cast<std::size_t>(grid_column)];
}

void Grid_Model::Set_Column_Editor(int column, Grid_Cell_Editor editor,
                                   const std::vector<std::string>& items) {
    // Column 0 holds the row numbers and can never be given an editor.
    if (column < 1 || column >= static_cast<int>(columns_.size()))
        return;
    Column& target = columns_[static_cast<std::size_t>(column)];
    target.editor = editor;
    if (editor != Grid_Cell_Editor::Drop_Down) {
        delete target.items;
        target.items = nullptr;
    } else {
        QStringList list;
        list.reserve(static_cast<qsizetype>(items.size()));
        for (const std::string& item : items)
            list.push_back(To_QString(item));
        // The model is created once per column with this model as parent and reused afterwards, so
        // an open combo box pointing at it is never left holding a deleted model.
        if (target.items == nullptr)
            target.items = new QStringListModel(this);
        // An editor open on the column keeps working: its combo box shares this model.
        if (target.items->stringList() != list)
            target.items->setStringList(list);
    }
    // Every cell of the column may now look different, so the whole column is announced; grid
    // column 3 is model column 2.
    const int model_column = column - 1;
    if (rowCount() > 0)
        emit dataChanged(index(0, model_column), index(rowCount() - 1, model_column));
}

void Grid_Model::Set_Column_Presenter(int column, Cell_Presenter presenter) {
    if (column < 1 || column >= static_cast<int>(columns_.size()))
        return;
    columns_[static_cast<std::size_t>(column)].presenter = std::move(presenter);
    const int model_column = column - 1;
    if (rowCount() > 0)
        emit dataChanged(index(0, model_column), index(rowCount() - 1, model_column));
}

Grid_Cell_Editor Grid_Model::Column_Editor(int column) const {
    const Column* target = Column_Of(column);
    return target != nullptr ? target->editor : Grid_Cell_Editor::None;
}

QStringListModel* Grid_Model::Column_Items(int column) const {
    const Column* target = Column_Of(column);
    return target != nullptr ? target->items : nullptr;
}

void Grid_Model::Set_Header_Hints(std::vector<std::string> hints) {
    hints_ = std::move(hints);
    Headers_Changed();
}

void Grid_Model::Headers_Changed() {
    // Without columns there is no valid section range to announce.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void Grid_Model::Rows_Changed(int first_row, int last_row) {
    if (grid_ == nullptr || columnCount() == 0)
        return;
    // The range is clamped to the data rows and to what the views were last told. With a grid of 6
    // rows and rows_ at 5, Rows_Changed(0, 10) becomes 1..5, which is model rows 0..4.
    first_row = std::max(first_row, 1);
    last_row = std::min({last_row, grid_->Row_Count() - 1, rows_});
    if (first_row > last_row)
        return;
    emit dataChanged(index(first_row - 1, 0), index(last_row - 1, columnCount() - 1));
    // The vertical header shows grid column 0 of each row, which may have changed along with the
    // row.
    emit headerDataChanged(Qt::Vertical, first_row - 1, last_row - 1);
}

void Grid_Model::All_Rows_Changed() {
    // Rows_Changed drops grid row 0 itself, so this call only has to give the last grid row.
    if (grid_ != nullptr)
        Rows_Changed(1, grid_->Row_Count() - 1);
}

void Grid_Model::Grid_Resized() {
    if (grid_ == nullptr)
        return;
    // Only the tail changes. With rows_ at 4 and a grid grown to 8 rows, model rows 4..6 are
    // inserted; with a grid shrunk to 3 rows, rows 2..3 are removed.
    const int rows = std::max(grid_->Row_Count() - 1, 0);
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        // rows_ is set between begin and end, so rowCount already reports the new count when the
        // views handle the end signal.
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

int Grid_Model::rowCount(const QModelIndex& parent) const {
    // The table is flat: no cell has children.
    return parent.isValid() ? 0 : rows_;
}

int Grid_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_count_;
}

QVariant Grid_Model::data(const QModelIndex& index, int role) const {
    if (!Is_Cell(index))
        return {};
    const int column = Grid_Column(index);
    const std::string& text = grid_->Cell(column, Grid_Row(index));
    const bool check_box = Column_Editor(column) == Grid_Cell_Editor::Check_Box;
    const Column* settings = Column_Of(column);
    // A presenter never applies to a check-box column, whose display is the box alone.
    const bool presented = settings != nullptr && settings->presenter && !check_box;
    switch (role) {
    case Qt::DisplayRole:
        // A check-box cell shows only its box.
        if (presented)
            return QVariant(Shown_Text(settings->presenter(text).shown));
        return check_box ? QVariant() : QVariant(Shown_Text(text));
    case Qt::ToolTipRole:
        // The presenter runs once for each role asked and its look is not cached, so the display,
        // tooltip and background each call it again.
        if (presented)
            if (const Cell_Look look = settings->presenter(text); !look.hint.empty())
                return To_QString(look.hint);
        return {};
    case Qt::BackgroundRole:
        if (presented && settings->presenter(text).marked)
            return QColor(0xff, 0xf0, 0xc8); // a light amber: look here
        return {};
    case Qt::EditRole:
        // The editor gets the full text, never the shortened form from Shown_Text.
        return To_QString(text);
    case Qt::CheckStateRole:
        // Only the exact "Y" is ticked; "N", an untouched empty cell and anything else are not.
        if (!check_box)
            return {};
        return text == Checked_Text ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool Grid_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!Is_Cell(index))
        return false;
    const int column = Grid_Column(index);
    const int row = Grid_Row(index);
    const Grid_Cell_Editor editor = Column_Editor(column);
    std::string text;
    if (role == Qt::CheckStateRole && editor == Grid_Cell_Editor::Check_Box) {
        // Any check state other than Checked, including partly checked, stores "N".
        text = std::string(value.toInt() == Qt::Checked ? Checked_Text : Unchecked_Text);
    } else if (role == Qt::EditRole &&
               (editor == Grid_Cell_Editor::Free_Text || editor == Grid_Cell_Editor::Drop_Down)) {
        // A Check_Box column refuses EditRole here, and a text column refuses CheckStateRole.
        text = value.toString().toStdString();
        // A drop-down cell takes its items only.
        if (editor == Grid_Cell_Editor::Drop_Down) {
            const QStringListModel* items = Column_Items(column);
            // Without an item model every text is refused, and so is any text not exactly among
            // the items.
            if (items == nullptr || !items->stringList().contains(value.toString()))
                return false;
        }
    } else {
        return false;
    }
    // A choice of the text the cell already holds changes nothing to record, yet is still an edit
    // (choosing a BACnet type again fills its Length again).
    if (grid_->Cell(column, row) != text) {
        // Cell returns the stored string itself, so the exchange writes the grid in place and
        // keeps the old text for on_cell_set. That callback runs before the views hear of the
        // change.
        std::string before = std::exchange(grid_->Cell(column, row), std::move(text));
        if (on_cell_set)
            on_cell_set(column, row, before);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
    }
    emit Cell_Edited(column, row);
    return true;
}

Qt::ItemFlags Grid_Model::flags(const QModelIndex& index) const {
    if (!Is_Cell(index))
        return Qt::NoItemFlags;
    // Every cell is enabled and selectable. The editor kind alone decides between editable,
    // user-checkable or neither, so a check-box cell never opens a text editor.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    switch (Column_Editor(Grid_Column(index))) {
    case Grid_Cell_Editor::Free_Text:
    case Grid_Cell_Editor::Drop_Down:
        flags |= Qt::ItemIsEditable;
        break;
    case Grid_Cell_Editor::Check_Box:
        flags |= Qt::ItemIsUserCheckable;
        break;
    case Grid_Cell_Editor::None:
        break;
    }
    return flags;
}

QVariant Grid_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (grid_ == nullptr || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        // Section k is grid column k + 1, and its tooltip is hint entry k.
        if (section >= columnCount() || section + 1 >= grid_->Column_Count())
            return {};
        const int column = section + 1;
        if (role == Qt::DisplayRole)
            return To_QString(grid_->Cell(column, 0));
        if (role == Qt::ToolTipRole) {
            // hints_ may be shorter than the column count; a missing or empty entry gives no
            // tooltip.
            const std::size_t hint = static_cast<std::size_t>(column - 1);
            if (hint < hints_.size() && !hints_[hint].empty())
                return To_QString(hints_[hint]);
        }
        return {};
    }
    if (section >= rowCount() || section + 1 >= grid_->Row_Count())
        return {};
    if (role == Qt::DisplayRole)
        return To_QString(grid_->Cell(0, section + 1));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace tessaro
