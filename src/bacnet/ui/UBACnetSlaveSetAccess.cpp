/*
 * The BACnet access editor, built on Table_Editor_Dialog: two grids, Read and Write, each shown in
 * a Grid_View set up with per-column editors, widths and presenters. The base dialog drives OK,
 * Cancel, undo, import and export, and calls the overrides here for checks, saving and point
 * lists. Form_Show reads the long-names option from the active folder, sizes both grids with
 * BACnet_Object_Limit_For and loads BACnet_Slave.xml into them. Controllo_dati and Save_Tables
 * convert the grids back into a TBACnet_Object_Table. Changes made outside typing, such as a
 * picked unit, a filled Length or objects from S7 rules, go through the view's Record_Edit so that
 * each one can be undone.
 */
#include "bacnet/ui/UBACnetSlaveSetAccess.h"

#include <QHeaderView>
#include <QPushButton>
#include <utility>

#include "bacnet/BACnet_Editor_Load.h"
#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Fill.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/BACnet_Text_Ids.h"
#include "bacnet/BACnet_Types.h"
#include "bacnet/ui/UBACnet_Eng_Unit.h"
#include "bacnet/ui/UBACnet_From_S7.h"
#include "points/BACnet_Link.h"
#include "points/Tag_Texts.h"
#include "report/Report_Window_Texts.h"
#include "s7/S7_Protocol.h"
#include "toolkit/File_Io.h"
#include <QAction>

namespace tessaro {

namespace {

// The frame's share of the program state.
Table_Editor_Context Editor_Context(Program_State& state) {
    // Built from state alone, because it runs in the base-class initializer before any member of
    // this dialog exists.
    return {state.texts,
            state.row_copy_buffer,
            {state.settings.enable_jump_field_tables, state.settings.double_click_auto_size}};
}

// Free text and check box map one to one. The three item-list kinds, and any value outside the
// switch, become a drop-down whose items come from BACnet_Column_Items.
Grid_Cell_Editor Cell_Editor(BACnet_Cell_Editor editor) {
    switch (editor) {
    case BACnet_Cell_Editor::Free_Text:
        return Grid_Cell_Editor::Free_Text;
    case BACnet_Cell_Editor::Check_Box:
        return Grid_Cell_Editor::Check_Box;
    case BACnet_Cell_Editor::Type_Items:
    case BACnet_Cell_Editor::Position_Items:
    case BACnet_Cell_Editor::Bit_Items:
        break;
    }
    return Grid_Cell_Editor::Drop_Down;
}

// Column 0 is the row-number column; every field column after it gets its editor, items and width
// from its BACnet_Fields entry.
void Set_Up_View(Grid_View* view, Grid& grid, BACnet_List list) {
    view->Set_Grid(&grid);
    view->Set_Column_Width(0, BACnet_Number_Column_Width);
    for (const BACnet_Field_Info& field : BACnet_Fields) {
        const int column = BACnet_Column(field.field);
        view->Model()->Set_Column_Editor(column, Cell_Editor(field.editor),
                                         BACnet_Column_Items(list, field.field));
        view->Set_Column_Width(column, field.width);
    }
    // Mnemonic, the last column, takes the rest of the width (about its 250 pixels in a window of the
    // first size, more when the window grows); it keeps at least this much.
    view->Set_Column_Width(BACnet_Column(BACnet_Field::Mnemonic), 160);
    // This relies on Mnemonic being the last column; the 160 set just above overrides the width
    // from its field entry.
    view->horizontalHeader()->setStretchLastSection(true);
    // Eng. Unit shows the unit beside its number.
    view->Model()->Set_Column_Presenter(BACnet_Column(BACnet_Field::Eng_Unit), [](const std::string& text) {
        // The hint stays empty when the presenter adds nothing to the text, so an unchanged cell
        // gets no tooltip.
        std::string shown = Eng_Unit_Shown(text);
        std::string hint =
            shown == text ? std::string() : shown; // the whole label, however narrow the column
        return Cell_Look{std::move(shown), std::move(hint)};
    });
    // A double click in Eng. Unit opens the picker instead of the in-place editor.
    view->Set_Double_Click_Edits(BACnet_Column(BACnet_Field::Eng_Unit), false);
}

} // namespace

// Both grids start at the size for the long-names option off; Form_Show resizes them once the
// option has been read.
TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(Program_State& state, Platform_Services& services,
                                               QWidget* parent)
    : Table_Editor_Dialog(
          Editor_Context(state), services,
          {"TS_BACnet_in_Read", "TS_BACnet_in_Write", "ACG_BACnet_in_Read", "ACG_BACnet_in_Write"}, parent),
      state_(state), read_grid_(Make_BACnet_Grid(false)), write_grid_(Make_BACnet_Grid(false)) {
    setObjectName("FBACnetSlaveSetAccess");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Set_Up_View gives the same columns to both lists; only the drop-down items differ, because
    // BACnet_Column_Items receives the list.
    Set_Up_View(read_view_, read_grid_, BACnet_List::Read);
    Set_Up_View(write_view_, write_grid_, BACnet_List::Write);
    // A Mnemonic the EDE file and the device would cut is marked, its hint saying what is kept (the
    // limit follows the long-names option of the showing).
    for (Grid_View* view : {read_view_, write_view_})
        view->Model()->Set_Column_Presenter(
            BACnet_Column(BACnet_Field::Mnemonic), [this](const std::string& text) {
                Cell_Look look{text};
                // The limit is read from Desc_Lenght each time a cell is drawn, so the mark
                // follows the option read by the latest Form_Show.
                if (std::optional<std::string> hint = Mnemonic_Cut_Hint(text, Desc_Lenght, state_.texts)) {
                    look.hint = std::move(*hint);
                    look.marked = true;
                }
                return look;
            });

    // Every double click goes to Open_Unit_Picker, which ignores columns other than Eng. Unit.
    connect(read_view_, &Grid_View::Cell_Double_Clicked, this,
            [this](int column, int row) { Open_Unit_Picker(read_view_, column, row); });
    connect(write_view_, &Grid_View::Cell_Double_Clicked, this,
            [this](int column, int row) { Open_Unit_Picker(write_view_, column, row); });
    // Both tables fill Length when a type is chosen, so a freshly typed row carries the length its
    // type needs (a binary row its 1, which the image build relies on).
    for (auto [view, grid] : {std::pair{read_view_, &read_grid_}, std::pair{write_view_, &write_grid_}}) {
        // The captured grid pointers stay valid because Size_Tables replaces a grid by assigning
        // to the same member. Edits to any column other than Data_Type return at once.
        connect(view->Model(), &Grid_Model::Cell_Edited, this, [view, grid](int column, int row) {
            if (column != BACnet_Column(BACnet_Field::Data_Type))
                return;
            // One undo step with the type choice.
            view->Record_Edit(
                row, row, [grid, row] { Fill_Length_On_Type_Choice(*grid, row); }, true);
        });
    }

    // "Create BACnet objects from S7comm rules…" beside the tabs.
    // In the point-list menu, below Import... and Export...: the tab row keeps room for its tabs.
    points_menu_->addSeparator();
    // The action starts with no text; Set_Lang, called at the end of the constructor, gives it its
    // caption.
    Act_From_S7 = points_menu_->addAction(QString());
    Act_From_S7->setObjectName("Act_From_S7");
    connect(Act_From_S7, &QAction::triggered, this, &TFBACnetSlaveSetAccess::Btn_From_S7Click);

    // Set_Lang comes last because it needs Act_From_S7 and both grids' headers to exist.
    Set_Client_Size(764, 337);
    Set_Lang();
}

TFBACnet_From_S7* TFBACnetSlaveSetAccess::From_S7_Window() {
    // Created with this window as parent on first use; later calls return the same window, so its
    // choices persist between uses.
    if (from_s7_ == nullptr)
        from_s7_ = new TFBACnet_From_S7(state_.texts, this);
    return from_s7_;
}

void TFBACnetSlaveSetAccess::Btn_From_S7Click() {
    // Open cell editors are committed first, so the grids read below hold what the user has just
    // typed.
    for (Grid_View* view : {read_view_, write_view_})
        view->Commit_Editor();
    // The rules come from the saved S7_Protocol.xml file, not from any unsaved editor.
    const S7_Protocol_Load rules = Load_S7_Protocol(state_.active.files.s7_protocol);
    if (!rules.status.ok()) {
        Message(Message_Kind::Error, Message_Buttons::Ok, rules.status.Text(state_.texts));
        return;
    }
    TBACnet_Object_Table objects;
    objects.BACnet_in_Read = Grid_To_Objects(read_grid_);
    objects.BACnet_in_Write = Grid_To_Objects(write_grid_);
    // When every rule already has an object, the user is told so and the choice window never
    // opens.
    if (Links_For_Uncovered_Rules(rules.lists, objects).empty()) {
        Message(Message_Kind::Information, Message_Buttons::Ok,
                state_.texts.Get_Text(Tag_Text::Link_Nothing));
        return;
    }
    TFBACnet_From_S7* window = From_S7_Window();
    if (!window->Ask(rules.lists, objects))
        return;
    const std::vector<BACnet_Link> chosen = window->Chosen();
    // Index 0 collects the Read list. Any link whose list is not S7_List::Read goes to index 1,
    // the Write table.
    std::vector<TBACnet_Object> made[2];
    for (const BACnet_Link& link : chosen)
        made[link.list == S7_List::Read ? 0 : 1].push_back(link.object);
    // Worked example with a limit of 2000: 1500 Read rows, 400 Write rows and 150 chosen links
    // give 2050, which is refused. Appending to the probe copies also checks that each table has
    // room for its own new rows, and the real grids stay untouched if either append fails.
    const int limit = BACnet_Object_Limit_For(Desc_Lenght);
    const std::size_t total = objects.BACnet_in_Read.size() + objects.BACnet_in_Write.size() + chosen.size();
    Grid probe_read = read_grid_, probe_write = write_grid_;
    if (total > static_cast<std::size_t>(limit) || !Append_BACnet_Objects(probe_read, made[0]) ||
        !Append_BACnet_Objects(probe_write, made[1])) {
        Message(Message_Kind::Error, Message_Buttons::Ok,
                state_.texts.Get_Text(Tag_Text::Link_Too_Many) + std::to_string(limit));
        return;
    }
    // Both tables change in one undoable step.
    undo_stack_->beginMacro(QString::fromStdString(state_.texts.Get_Text(Tag_Text::Link_Caption)));
    const struct {
        Grid& grid;
        Grid_View* view;
        const std::vector<TBACnet_Object>& objects;
    } tables[] = {{read_grid_, read_view_, made[0]}, {write_grid_, write_view_, made[1]}};
    for (const auto& table : tables) {
        if (table.objects.empty())
            continue;
        // Row 0 is the header. New rows go after the last non-empty row, not into gaps. Example:
        // rows 1 to 5 used with row 3 empty gives first = 6; three objects fill rows 6 to 8. An
        // empty table gives first = 1.
        int last_used = 0;
        for (int row = 1; row < table.grid.Row_Count(); ++row)
            if (!BACnet_Row_Is_Empty(table.grid, row))
                last_used = row;
        const int first = last_used + 1;
        table.view->Record_Edit(first, last_used + static_cast<int>(table.objects.size()),
                                [&] { Append_BACnet_Objects(table.grid, table.objects); });
        // The tab follows each table that changed, so when both change, the Write tab ends up
        // current, with its first new row selected.
        tabs_->setCurrentWidget(table.view == read_view_ ? read_tab_ : write_tab_);
        table.view->Set_Current_Cell(1, first);
    }
    undo_stack_->endMacro();
}

void TFBACnetSlaveSetAccess::Set_Lang() {
    // Every visible text comes from the text table, so calling this again after a language change
    // redraws the whole window.
    const auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    setWindowTitle(text(BACnet_Text::Caption));
    title_->L_SW_Desc->setText(text(BACnet_Text::Title));
    tabs_->setTabText(tabs_->indexOf(read_tab_), text(BACnet_Text::Tab_Read));
    tabs_->setTabText(tabs_->indexOf(write_tab_), text(BACnet_Text::Tab_Write));
    const struct {
        QPushButton* button;
        int caption;
        int hint;
        bool show_hint;
    } buttons[] = {
        {Btn_OK, BACnet_Text::Ok, BACnet_Text::Hint_Ok, false},
        {Btn_Cancel, BACnet_Text::Cancel, BACnet_Text::Hint_Cancel, false},
        {Btn_DelRow, BACnet_Text::Delete_Row, BACnet_Text::Hint_Delete_Row, false},
        {Btn_InsRow, BACnet_Text::Insert_Row, BACnet_Text::Hint_Insert_Row, false},
        {Btn_CopyRow, BACnet_Text::Copy_Row, BACnet_Text::Hint_Copy_Row, true},
        {Btn_PasteRow, BACnet_Text::Paste_Row, BACnet_Text::Hint_Paste_Row, true},
    };
    // show_hint decides only the tooltip; the status tip is always set.
    for (const auto& entry : buttons) {
        entry.button->setText(text(entry.caption));
        // Every button carries its hint; only Copy Row and Paste Row show it as a tooltip.
        entry.button->setStatusTip(text(entry.hint));
        entry.button->setToolTip(entry.show_hint ? text(entry.hint) : QString());
    }
    Act_From_S7->setText(text(Tag_Text::Link_Button));
    // Only a choice window that already exists is retranslated.
    if (from_s7_ != nullptr)
        from_s7_->Set_Lang();
    Btn_Check_All->setText(text(Report_Window_Text::Check_All));
    Btn_Check_All->setToolTip(text(Report_Window_Text::Check_All_Hint));
    // The headers live in the grids, so the views are told afterwards that they changed.
    Set_BACnet_Headers(read_grid_, BACnet_List::Read, state_.texts);
    Set_BACnet_Headers(write_grid_, BACnet_List::Write, state_.texts);
    read_view_->Headers_Changed();
    write_view_->Headers_Changed();
    // Set_Frame_Lang covers the texts of the base dialog's parts.
    Set_Frame_Lang();
}

// The base dialog calls this for Fill Down and Row_Is_Empty for its row handling; both use the
// BACnet rules of BACnet_Fill and BACnet_Grid.
void TFBACnetSlaveSetAccess::Fill_Down(Grid& grid, int first_row, int last_row) const {
    BACnet_Fill_Down(grid, first_row, last_row);
}

bool TFBACnetSlaveSetAccess::Row_Is_Empty(const Grid& grid, int row) const {
    return BACnet_Row_Is_Empty(grid, row);
}

// The text id of the question asked before rows are deleted.
int TFBACnetSlaveSetAccess::Delete_Question_Text() const {
    return BACnet_Text::Confirm_Delete_Row;
}

// Rows are the object limit plus the header row, for example a limit of 1000 gives 1001. A grid
// already of that size keeps its content. Otherwise a fresh empty grid replaces it, so its rows
// are lost and its headers are set again.
void TFBACnetSlaveSetAccess::Size_Tables(bool long_names) {
    const int rows = BACnet_Object_Limit_For(long_names) + 1;
    const struct {
        Grid& grid;
        Grid_View* view;
        BACnet_List list;
    } tables[] = {{read_grid_, read_view_, BACnet_List::Read},
                  {write_grid_, write_view_, BACnet_List::Write}};
    for (const auto& table : tables) {
        if (table.grid.Row_Count() == rows)
            continue;
        table.grid = Make_BACnet_Grid(long_names);
        Set_BACnet_Headers(table.grid, table.list, state_.texts);
        table.view->Model()->Grid_Resized();
    }
}

// If the load fails, the error is shown and false is returned, so the window stays closed and
// neither grid is touched.
bool TFBACnetSlaveSetAccess::Form_Show() {
    const std::filesystem::path& folder = state_.active.folder;
    const bool long_names = Long_Names_Option(folder);
    const int table_rows = BACnet_Object_Limit_For(long_names);
    // The load is capped at the row limit; rows beyond it are reported by the warning at the end,
    // after the window's content is ready.
    const BACnet_Load_Result load = Load_BACnet_Objects(folder, static_cast<std::size_t>(table_rows));
    if (!load.status.ok()) {
        Message(Message_Kind::Error, Message_Buttons::Ok, load.status.Text(state_.texts));
        return false;
    }
    tabs_->setCurrentWidget(read_tab_);
    // The member copies are reset from the namespace values on each showing, then used for the
    // Position drop-down of the matching table.
    NByte_IN = tessaro::NByte_IN;
    NByte_OUT = tessaro::NByte_OUT;
    read_view_->Model()->Set_Column_Editor(BACnet_Column(BACnet_Field::Position), Grid_Cell_Editor::Drop_Down,
                                           BACnet_Position_Items(NByte_IN));
    write_view_->Model()->Set_Column_Editor(BACnet_Column(BACnet_Field::Position),
                                            Grid_Cell_Editor::Drop_Down, BACnet_Position_Items(NByte_OUT));
    // Desc_Lenght must be set before Size_Tables and before any cell is drawn, since the Mnemonic
    // presenter and the checks read it.
    Desc_Lenght = long_names;
    Size_Tables(Desc_Lenght);
    Objects_To_Grid(load.table.BACnet_in_Read, read_grid_);
    Objects_To_Grid(load.table.BACnet_in_Write, write_grid_);
    for (Grid_View* view : {read_view_, write_view_}) {
        // Objects_To_Grid writes the grids directly, so each model is told that all rows changed.
        view->Model()->All_Rows_Changed();
        view->Set_Current_Cell(1, 1);
    }
    copied_read_ = false;
    copied_write_ = false;
    // Called after the tables are filled, so it sees the loaded content.
    Remember_Opened_Tables();
    if (const Text_Message dropped = BACnet_Dropped_Rows_Message(load, static_cast<std::size_t>(table_rows));
        !dropped.empty())
        Message(Message_Kind::Warning, Message_Buttons::Ok, dropped.Text(state_.texts));
    return true;
}

// Double clicks on the header row or on columns other than Eng. Unit are ignored.
void TFBACnetSlaveSetAccess::Open_Unit_Picker(Grid_View* view, int column, int row) {
    // Data rows only: the header cell of the column is no unit.
    if (column != BACnet_Column(BACnet_Field::Eng_Unit) || row < 1)
        return;
    // A picker given by Set_Unit_Picker is used as it is; otherwise one is made here once and
    // kept.
    if (unit_picker_ == nullptr)
        unit_picker_ = new TFBACnet_Eng_Unit(state_, services_, this);
    Grid& grid = *view->grid();
    // A cancelled picker returns no value and leaves the cell as it was; a chosen unit is written
    // through Record_Edit as one undo step.
    if (const std::optional<std::string> unit = unit_picker_->Pick_Unit(grid.Cell(column, row))) {
        view->Record_Edit(row, row, [&] { grid.Set_Cell(column, row, *unit); });
    }
}

// No value means both grids pass the check; otherwise the error becomes message text for the base
// dialog to show.
std::optional<std::string> TFBACnetSlaveSetAccess::Controllo_dati() {
    const std::optional<BACnet_Check_Error> error = Check_BACnet_Grids(read_grid_, write_grid_, Desc_Lenght);
    if (!error)
        return std::nullopt;
    return BACnet_Check_Message(*error, state_.texts);
}

// A list name that matches neither list gives no value. For a known list, the column stays 0
// unless a visible field's attribute matches; if several match, the last one wins.
std::optional<Table_Editor_Dialog::Table_Cell_Place>
TFBACnetSlaveSetAccess::Place_Of(const std::string& list, const std::string& column) const {
    for (const BACnet_List which : {BACnet_List::Read, BACnet_List::Write}) {
        if (list != Object_List_Name(which))
            continue;
        Table_Cell_Place place{which == BACnet_List::Write, 0};
        for (const BACnet_Field_Info& field : BACnet_Fields)
            if (column == field.attribute && !field.hidden)
                place.column = BACnet_Column(field.field);
        return place;
    }
    return std::nullopt;
}

// Uses the grids as they stand, so the review reflects unsaved edits.
Configuration_Review TFBACnetSlaveSetAccess::Review_Tables() const {
    return Review_With_BACnet_Tables(state_.active.folder, state_.texts, Numbered_BACnet_Objects(read_grid_),
                                     Numbered_BACnet_Objects(write_grid_));
}

Status TFBACnetSlaveSetAccess::Save_Tables() {
    TBACnet_Object_Table table;
    table.BACnet_in_Read = Grid_To_Objects(read_grid_);
    table.BACnet_in_Write = Grid_To_Objects(write_grid_);
    return Save_BACnet_Objects(state_.active.folder, table);
}

Sheet TFBACnetSlaveSetAccess::Tables_Point_List() {
    TBACnet_Object_Table table;
    table.BACnet_in_Read = Grid_To_Objects(read_grid_);
    table.BACnet_in_Write = Grid_To_Objects(write_grid_);
    return BACnet_Point_List(table);
}

// Without append the base table is empty, so the import replaces both tables. The grids change
// only when the report lists no problems; otherwise they stay as they were and the report is
// returned.
Point_List_Report TFBACnetSlaveSetAccess::Import_Into_Tables(const Sheet& sheet, bool append) {
    TBACnet_Object_Table base;
    if (append) {
        base.BACnet_in_Read = Grid_To_Objects(read_grid_);
        base.BACnet_in_Write = Grid_To_Objects(write_grid_);
    }
    const BACnet_Point_List_Import import = Import_BACnet_Point_List(sheet, base, Desc_Lenght, state_.texts);
    if (import.report.problems.empty())
        Replace_Tables([&] { Objects_To_Grid(import.table.BACnet_in_Read, read_grid_); },
                       [&] { Objects_To_Grid(import.table.BACnet_in_Write, write_grid_); });
    return import.report;
}

// Both folder methods pass through to the program state's helpers of the same names.
std::string TFBACnetSlaveSetAccess::Point_List_Folder() const {
    return tessaro::Point_List_Folder(state_);
}

void TFBACnetSlaveSetAccess::Remember_Point_List_Folder(const std::string& folder) {
    tessaro::Remember_Point_List_Folder(state_, folder);
}

} // namespace tessaro
