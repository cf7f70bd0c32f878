// The frame both table editors share: the title band, two tabs each holding a Grid_View (the Read
// list and the Write list), the four row buttons and OK / Cancel.
//
// The point-list menu's Import... and Export... exchange both tables with a point list (CSV or XLSX): an
// import that passes the editor's check fills the tables as one undoable step, and OK saves them as after any
// edit; one that does not changes nothing and lists every problem.
//
// The row buttons act on the current row of the table on the visible tab, through the toolkit's row
// operations; Paste is offered only the copied flag of its own table, so a row copied in one table
// cannot be pasted into the other. OK is the editor's own (check, then save); Cancel, Escape and the
// close box close without saving.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <string>

#include "platform/Platform_Services.h"
#include "points/Point_List.h"
#include "points/Sheet.h"
#include "text/Text_Table.h"
#include "toolkit/Grid_Rows.h"
#include "toolkit/Status.h"
#include "toolkit/ui/Grid_View.h"
#include "toolkit/ui/Language_Dialog.h"
#include "toolkit/ui/Title_Band.h"

namespace tessaro {

// The object names of the controls that differ between the editors.
struct Table_Editor_Names {
    const char* read_tab;
    const char* write_tab;
    const char* read_grid;
    const char* write_grid;
};

// What an editor frame takes from the program: the texts of its buttons and questions, the row copy
// buffer its Copy and Paste share with the other editor, and the grids' options.
struct Table_Editor_Context {
    const Text_Table& texts;
    Row_Copy_Buffer& row_copy_buffer;
    Grid_Options grid;
};

class Table_Editor_Dialog : public Language_Dialog {
    Q_OBJECT
public:
    // The showing steps, then the modal loop. When the showing steps fail (the table file cannot be
    // read), the window is not shown and the result is Rejected.
    int exec() override;

    // The showing steps of the editor (reset, load, flags). Returns false, after telling the user,
    // when the window must not open.
    virtual bool Form_Show() = 0;

    // Shows the editor as exec() does, with the cell of data row `row` in the column of the file
    // attribute `column` of the list named `list` current (the list's first column when the attribute is
    // empty or not one of its columns); a list that is not the editor's opens it as exec() does.
    int Open_At(const std::string& list, int row, const std::string& column);
    // Makes that cell current in the open editor: its tab shown, the filter cleared, the cell scrolled
    // into view and focused. False, changing nothing, when the list is not one of the editor's or the
    // row is outside the table.
    bool Go_To(const std::string& list, int row, const std::string& column);

    // What "Check all" does (the program shows the report of the tables as they stand); without one
    // the button stays hidden.
    void Set_Check_All(std::function<void()> check_all);
    QPushButton* Check_All_Button() const { return Btn_Check_All; }

    // Cancel, Escape and the close box: with edits made since the showing, asks "Discard the changes?"
    // and closes only on Yes.
    void reject() override;
    // Escape in the filter field clears and hides it, and leaves the window open.
    bool eventFilter(QObject* watched, QEvent* event) override;

    Grid_View* Read_View() const { return read_view_; }
    Grid_View* Write_View() const { return write_view_; }
    // The table on the active tab.
    bool Read_Tab_Visible() const;
    Grid_View* Visible_View() const { return Read_Tab_Visible() ? read_view_ : write_view_; }

protected:
    Table_Editor_Dialog(const Table_Editor_Context& context, Platform_Services& services,
                        const Table_Editor_Names& names, QWidget* parent);

    // The tab (false: Read, true: Write) and grid column of a file attribute in a list named as the
    // report names it; column 0 when the list has no such attribute. No value for a list that is not
    // the editor's.
    struct Table_Cell_Place {
        bool write = false;
        int column = 0;
    };
    virtual std::optional<Table_Cell_Place> Place_Of(const std::string& list,
                                                     const std::string& column) const = 0;

    // What the row buttons need from the editor.
    virtual bool Insert_Mark() const = 0;         // column 1 of an inserted row gets "Y"
    virtual int Delete_Question_Text() const = 0; // asked with the row number before a delete
    // A data row the user left blank (OK leaves it out; Insert Row may push it out of the table).
    virtual bool Row_Is_Empty(const Grid& grid, int row) const = 0;
    // Fill down: copies data row first_row into the rows below it up to last_row, stepping the fields
    // the table steps (S7_Fill_Down, BACnet_Fill_Down).
    virtual void Fill_Down(Grid& grid, int first_row, int last_row) const = 0;
    // Fills the selected rows of the view down from the first of them, as one undoable step.
    void Fill_Selected_Rows(Grid_View* view);
    // What OK needs from the editor: the check of both tables (the message to show, or no value
    // when they pass) and the save of both (the error to show, or ok).
    virtual std::optional<std::string> Controllo_dati() = 0;
    virtual Status Save_Tables() = 0;

    // OK: an edit still open in a cell is committed, both tables are checked, then saved; the window
    // closes only when the save succeeded, and stays open with the tables as typed otherwise.
    void Btn_OKClick();

    // Whether a table differs from what the showing loaded (as Remember_Opened_Tables took it).
    bool Has_Unsaved_Edits() const;
    // The editors call it at the end of a successful showing, with both tables loaded.
    void Remember_Opened_Tables();

    // The grid's context menu: Undo, Redo, Cut, Copy, Paste, Clear.
    void Show_Grid_Menu(Grid_View* view, const QPoint& at);

    // Point lists. The tables as they stand, as a point list; the import of one into them (after their
    // rows with append), which, when it passes, loads the tables through Replace_Tables; the folder the
    // file dialogs open in, and the one to remember after a file was chosen there.
    virtual Sheet Tables_Point_List() = 0;
    virtual Point_List_Report Import_Into_Tables(const Sheet& sheet, bool append) = 0;
    virtual Point_Table Table_Kind() const = 0;
    virtual std::string Point_List_Folder() const = 0;
    virtual void Remember_Point_List_Folder(const std::string& folder) = 0;
    // Loads both tables as one undoable step.
    void Replace_Tables(const std::function<void()>& load_read, const std::function<void()>& load_write);
    // The captions and hints of Import... and Export..., and the widths of the buttons below the tables
    // for their captions; the editors call it last in Set_Lang.
    void Set_Frame_Lang();
    // Import...: asks for the file, whether to add its rows or replace the tables (when they hold any),
    // imports it, then says what came of it.
    void Btn_ImportClick();
    // Export...: asks for the file (CSV or XLSX), whether to replace one that exists, and writes it.
    void Btn_ExportClick();

    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // The client area at creation, within the screen's available area; at every showing the window
    // is made to fit that area again (a size the user gave it is kept when it fits) and centred in it.
    void Set_Client_Size(int width, int height);
    void Fit_On_Screen();

    // The views let go of the grids. The editors call it first in their destructor: their grids die
    // before this base class destroys the views, which still ask for headers on the way out.
    void Detach_Grids();

    // A message box through the program's service.
    Message_Answer Message(Message_Kind kind, Message_Buttons buttons, const std::string& text);

    Table_Editor_Context context_;
    Platform_Services& services_;
    Message_Box_Service& message_box_; // services_.message_box

    Title_Band* title_;
    QTabWidget* tabs_;
    QWidget* read_tab_;
    QWidget* write_tab_;
    Grid_View* read_view_;
    Grid_View* write_view_;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DelRow;
    QPushButton* Btn_InsRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;
    // The point-list menu, at the right end of the tab bar: Import... and Export....
    QToolButton* Btn_Points;
    QMenu* points_menu_;
    QAction* Act_Import;
    QAction* Act_Export;
    QPushButton* Btn_Check_All;
    std::function<void()> check_all_;

    // Every edit of both tables, to be undone and done again; emptied at every showing.
    QUndoStack* undo_stack_;
    // Ctrl+F: the filter field above the tables (Escape clears and hides it).
    QLineEdit* E_Filter;

    // The tables as the showing loaded them, to tell whether anything was edited.
    Grid opened_read_;
    Grid opened_write_;

    // The row copy buffer holds a row copied from this table during this showing.
    bool copied_read_ = false;
    bool copied_write_ = false;
};

} // namespace tessaro
