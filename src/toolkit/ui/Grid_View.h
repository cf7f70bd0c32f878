// The table view of the table editors: a QTableView over a Grid_Model with the behaviour the
// technicians know from the editors' grids:
//   - column headers from the grid's row 0 with the header hints as tooltips; the row numbers of
//     column 0 as a fixed row header, whose "N" heading sits in the corner; a click on a row number
//     selects that whole row;
//   - 22-pixel rows, resizable columns, hidden columns as the grid marks them;
//   - cell editors per column: free text, a check box storing "Y"/"N", a drop-down list of fixed
//     items (selection only; one shared item model per column, so even 1500 items open at once);
//   - Enter walks through the cells (Enter_Key_Jump) when the setting is on;
//   - a double click on a column header sizes the column to its content when the setting is on.
// No widget is created per cell: editors exist only while a cell is edited.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QUndoStack;
#include <vector>

#include "toolkit/Grid_Changes.h"
#include "toolkit/Grid_Clipboard.h"
#include "toolkit/ui/Grid_Model.h"

namespace tessaro {

// Height of every row in pixels.
inline constexpr int Grid_Row_Height = 22;

// What a grid takes from the program's options. The flags are read at every key press and double
// click, so a change in the options applies at once.
struct Grid_Options {
    const bool& enter_key_jump;         // Enter walks on to the next cell
    const bool& double_click_auto_size; // a double click on a column header fits the column
};

class Grid_View : public QTableView {
    Q_OBJECT
public:
    explicit Grid_View(const Grid_Options& options, QWidget* parent = nullptr);

    Grid_Model* Model() const { return model_; }
    using QTableView::edit; // the public edit(index) beside the protected override below

    // A cell editor is open.
    bool Is_Editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes what an open cell editor holds into the grid and closes it (before a check or save).
    void Commit_Editor();

    // Shows the grid (or none): resets the model, hides the grid's hidden columns, makes (1, 1) current.
    void Set_Grid(Grid* grid);
    Grid* grid() const { return model_->grid(); }

    // Width in pixels of a grid column (column 0: the row-number column).
    void Set_Column_Width(int column, int width);

    // A double click on a data cell of the column opens no in-place editor; the window handles it
    // through Cell_Double_Clicked (the BACnet editor's unit picker). Typing still edits the cell.
    void Set_Double_Click_Edits(int column, bool edits);

    // The current cell in grid coordinates; also kept in grid()->current_column / current_row.
    void Set_Current_Cell(int column, int row);
    int Current_Row() const;
    int Current_Column() const;

    // Repaints after the grid was changed behind the model (Grid_Model::Rows_Changed etc.).
    void Rows_Changed(int first_row, int last_row) { model_->Rows_Changed(first_row, last_row); }
    void Headers_Changed();

    // The clipboard, as a spreadsheet does it (tab-separated text): Copy and Cut take the selected
    // rectangle of visible cells (Cut then clears it); Paste puts a block at the current cell, growing
    // downwards and to the right, each value through its cell's rules, whole or not at all (refused:
    // Paste_Refused tells why, and nothing changes); Clear empties the selected editable cells.
    void Copy_Selection(bool cut);
    Paste_Plan Paste_Text(const std::string& text);
    void Clear_Selection();

    // The bounding rectangle of the selection in grid coordinates (false: nothing selected).
    bool Selected_Rectangle(int& first_column, int& last_column, int& first_row, int& last_row) const;

    // Shows only the rows that hold the text in a visible cell (empty: every row); row numbers keep
    // their values and edits go to the real rows. Kept after edits until changed.
    void Set_Filter(const std::string& text);

    // The undo history this view records its edits into (the editor's, shared by both tables); none:
    // edits are not recorded.
    void Set_Undo_Stack(QUndoStack* stack);
    // Runs an edit of the grid that may change rows first_row..last_row and records what it changed as
    // one undoable step (with merge, as part of the step before it: a Length filled on a type choice).
    // Repaints those rows.
    void Record_Edit(int first_row, int last_row, const std::function<void()>& edit, bool merge = false);
    // Puts changes back (undo) or again (redo), repaints and moves to the first changed cell.
    void Apply(const std::vector<Cell_Change>& changes, bool undo);

    // The Enter-key walk: returns true when the key was swallowed (the current cell may have moved).
    bool Enter_Key_Jump();
    // The column header double click: sizes the column when the auto-size setting is on.
    void Auto_Size_On_Double_Click(int row, int column);

signals:
    // A double click on a cell, in grid coordinates; row 0 is the header row, column 0 the row numbers.
    void Cell_Double_Clicked(int column, int row);
    // Ctrl+D: the user asks to fill the selected rows down from the first of them.
    void Fill_Down_Requested();
    // A paste was refused: nothing was written.
    void Paste_Refused(const tessaro::Paste_Plan& plan);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Sync_Current(const QModelIndex& current);
    void Apply_Hidden_Columns();

    std::vector<Paste_Column_Rule> Paste_Rules() const;
    void Paint_Corner(QWidget* corner);

    Grid_Options options_;
    Grid_Model* model_;
    QUndoStack* undo_stack_ = nullptr;
    std::string filter_;
    void Apply_Filter();
    std::vector<int> no_double_click_edit_; // grid columns
    bool opened_by_mouse_ = false;          // the editor being created was asked for with the mouse
    friend class Grid_Delegate;
};

// The cell editors of a Grid_View: a centred check box, a drop-down list of the column's items, or a
// line edit.
class Grid_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit Grid_Delegate(Grid_View* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Grid_Cell_Editor Editor_Of(const QModelIndex& index) const;
    QRect Check_Rect(const QStyleOptionViewItem& option) const;

    Grid_View* view_;
};

} // namespace tessaro
