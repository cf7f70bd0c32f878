/*
 * Implements the S7comm access editor on the shared table editor frame, with a Read grid and a
 * Write grid, each shown in its own view. Form_Show loads the file into the grids, and the frame's
 * edits then work on grid cells. The check, review, save, and point-list export and import all
 * rebuild rule lists from the grids. Set_Lang refreshes captions, headers and column widths. The
 * PLC tag import window is created on first use, and its rules are appended after a list's last
 * used row as one recorded edit.
 */
#include "s7/ui/US7_Protocol_Set_Access.h"

#include <QHeaderView>
#include <QPushButton>

#include "bacnet/BACnet_Slave_File.h"
#include "points/Tag_Import.h"
#include "points/Tag_Texts.h"
#include "s7/ui/UImport_PLC_Tags.h"
#include <QAction>

#include "report/Report_Window_Texts.h"
#include "s7/S7_Check.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Fill.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Items.h"
#include "s7/S7_Protocol.h"
#include "s7/S7_Texts.h"
#include "toolkit/File_Io.h"

namespace tessaro {

namespace {

// The frame's share of the program state.
Table_Editor_Context Editor_Context(Program_State& state) {
    // Passes the texts, the program's row copy buffer and two display settings to the frame.
    return {state.texts,
            state.row_copy_buffer,
            {state.settings.enable_jump_field_tables, state.settings.double_click_auto_size}};
}

QString Text(const Program_State& state, int id) {
    return QString::fromStdString(state.texts.Get_Text(id));
}

// Row_Number columns, and any value the switch does not name, get no editor.
Grid_Cell_Editor Cell_Editor(S7_List list, int column) {
    switch (S7_Column_Editor(list, column)) {
    case S7_Cell_Editor::Check_Box:
        return Grid_Cell_Editor::Check_Box;
    case S7_Cell_Editor::Drop_Down:
        return Grid_Cell_Editor::Drop_Down;
    case S7_Cell_Editor::Free_Text:
        return Grid_Cell_Editor::Free_Text;
    case S7_Cell_Editor::Row_Number:
        break;
    }
    return Grid_Cell_Editor::None;
}

void Set_Up_View(Grid_View* view, Grid& grid, S7_List list) {
    view->Set_Grid(&grid);
    // Column 0 is the row-number column and keeps no editor. Every column from 1 gets its field's
    // editor and drop-down items.
    for (int column = 1; column < grid.Column_Count(); ++column)
        view->Model()->Set_Column_Editor(column, Cell_Editor(list, column), S7_Column_Items(list, column));
    view->Set_Column_Width(0, 40);
    view->horizontalHeader()->setStretchLastSection(true);
}

// Headers into row 0 of the grid and the header hints, then each column as wide as its field's
// narrowest start or its header, whichever is wider.
void Set_Headers(Grid_View* view, Grid& grid, S7_List list, const Text_Table& texts) {
    std::vector<std::string> hints;
    for (int column = 0; column < grid.Column_Count(); ++column) {
        const S7_Column_Texts ids = S7_Column_Text_Ids(list, column);
        grid.Set_Cell(column, 0, texts.Get_Text(ids.header));
        // Row 0 of the grid holds the header texts. Hints exist only for data columns, so hint k
        // belongs to column k + 1.
        if (column > 0)
            hints.push_back(texts.Get_Text(ids.hint));
    }
    view->Model()->Set_Header_Hints(std::move(hints));
    view->Headers_Changed();
    QHeaderView* header = view->horizontalHeader();
    for (int column = 1; column < grid.Column_Count(); ++column)
        view->Set_Column_Width(column, std::max(S7_Field_Of(S7_Column_Field(list, column)).min_width,
                                                header->sectionSizeHint(column - 1)));
}

} // namespace

// Both grids are built in the initializer list, before the body uses them in Set_Up_View and
// Set_Lang. The four names are the object names the frame gives its two tabs and two views.
TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(Program_State& state, Platform_Services& services,
                                                   QWidget* parent)
    : Table_Editor_Dialog(Editor_Context(state), services,
                          {"TS_S7_Read", "TS_S7_Write", "ACG_S7_Read", "ACG_S7_Write"}, parent),
      state_(state), read_grid_(Make_S7_Grid(S7_List::Read)), write_grid_(Make_S7_Grid(S7_List::Write)) {
    setObjectName("FS7_Protocol_Set_Access");
    Set_Up_View(read_view_, read_grid_, S7_List::Read);
    Set_Up_View(write_view_, write_grid_, S7_List::Write);
    // "Import PLC tags…" beside the tabs.
    // In the point-list menu, below Import... and Export...: the tab row keeps room for its tabs.
    points_menu_->addSeparator();
    // The action's text is set in Set_Lang.
    Act_Import_Tags = points_menu_->addAction(QString());
    Act_Import_Tags->setObjectName("Act_Import_Tags");
    connect(Act_Import_Tags, &QAction::triggered, this, &TFS7_Protocol_Set_Access::Btn_Import_TagsClick);
    Set_Client_Size(1350, 337);
    Set_Lang();
}

TFImport_PLC_Tags* TFS7_Protocol_Set_Access::Import_Tags_Window() {
    // The window is created once and kept as a child. Its callback reads the grid on each call, so
    // it sees edits made after the window was created.
    if (import_tags_ == nullptr)
        import_tags_ = new TFImport_PLC_Tags(
            state_.texts, services_,
            [this](S7_List list) {
                // After the rules of the table as it stands and the objects of the same direction.
                const Grid& grid = list == S7_List::Read ? read_grid_ : write_grid_;
                // The objects are reloaded from the active folder on each call, which happens at
                // every preview refresh.
                const BACnet_Load_Result objects = Load_BACnet_Objects(state_.active.folder);
                return First_Free_Byte(
                    S7_Grid_Rules(grid, list),
                    objects.table.List(list == S7_List::Read ? BACnet_List::Read : BACnet_List::Write));
            },
            this);
    return import_tags_;
}

void TFS7_Protocol_Set_Access::Btn_Import_TagsClick() {
    // Commits any open cell edit so that the free-byte count and the last used row both see it.
    for (Grid_View* view : {read_view_, write_view_})
        view->Commit_Editor();
    TFImport_PLC_Tags* window = Import_Tags_Window();
    if (!window->Ask(Read_Tab_Visible() ? S7_List::Read : S7_List::Write))
        return;
    const S7_List list = window->List();
    Grid& grid = list == S7_List::Read ? read_grid_ : write_grid_;
    Grid_View* view = list == S7_List::Read ? read_view_ : write_view_;
    const std::vector<TS7_Rule>& rules = window->Rules();
    // last_used is the highest non-empty data row, or 0 when all rows are empty; gaps between used
    // rows are not filled. For example, with rows 1 and 5 used and 3 rules to add, first is 6 and
    // last is 8.
    int last_used = 0;
    for (int row = 1; row < grid.Row_Count(); ++row)
        if (!S7_Row_Is_Empty(grid, list, row))
            last_used = row;
    const int first = last_used + 1;
    const int last = last_used + static_cast<int>(rules.size());
    // Row 0 holds the headers, so the last data row is Row_Count() - 1. An import that would pass
    // that row is refused whole.
    if (last > grid.Row_Count() - 1) {
        // The count shown is the rules now in the grid plus the rules to add, set against
        // S7_Max_Rules.
        Message(Message_Kind::Error, Message_Buttons::Ok,
                state_.texts.Get_Text(Tag_Text::Too_Many_Rules) +
                    std::to_string(S7_Grid_Rules(grid, list).size() + rules.size()) + " / " +
                    std::to_string(S7_Max_Rules));
        return;
    }
    // Shows the target list's tab before the edit, since the user may have chosen the other list
    // in the window.
    tabs_->setCurrentWidget(list == S7_List::Read ? read_tab_ : write_tab_);
    // Record_Edit wraps the append to rows first..last as one recorded edit.
    view->Record_Edit(first, last, [&] { Append_S7_Rules(grid, list, rules); });
    // Puts the cursor on column 1 of the first added row.
    view->Set_Current_Cell(1, first);
}

void TFS7_Protocol_Set_Access::Set_Lang() {
    setWindowTitle(Text(state_, Txt_S7_Caption));
    title_->L_SW_Desc->setText(Text(state_, Txt_S7_Description));
    tabs_->setTabText(tabs_->indexOf(read_tab_), Text(state_, Txt_S7_Read_Tab));
    tabs_->setTabText(tabs_->indexOf(write_tab_), Text(state_, Txt_S7_Write_Tab));
    const struct {
        QPushButton* button;
        int caption;
        int hint;
    } buttons[] = {
        {Btn_OK, Txt_S7_OK, Txt_S7_OK_Hint},
        {Btn_Cancel, Txt_S7_Cancel, Txt_S7_Cancel_Hint},
        {Btn_DelRow, Txt_S7_Delete_Row, Txt_S7_Delete_Row_Hint},
        {Btn_InsRow, Txt_S7_Insert_Row, Txt_S7_Insert_Row_Hint},
        {Btn_CopyRow, Txt_S7_Copy_Row, Txt_S7_Copy_Row_Hint},
        {Btn_PasteRow, Txt_S7_Paste_Row, Txt_S7_Paste_Row_Hint},
    };
    for (const auto& entry : buttons) {
        entry.button->setText(Text(state_, entry.caption));
        entry.button->setToolTip(Text(state_, entry.hint));
    }
    Act_Import_Tags->setText(Text(state_, Tag_Text::Import_Button));
    // The import window is updated only if it already exists; a window created later sets its own
    // texts in its constructor.
    if (import_tags_ != nullptr)
        import_tags_->Set_Lang();
    Btn_Check_All->setText(Text(state_, Report_Window_Text::Check_All));
    Btn_Check_All->setToolTip(Text(state_, Report_Window_Text::Check_All_Hint));
    // Rewrites the headers into row 0 of each grid and resizes the columns to the new texts.
    Set_Headers(read_view_, read_grid_, S7_List::Read, state_.texts);
    Set_Headers(write_view_, write_grid_, S7_List::Write, state_.texts);
    Set_Frame_Lang();
}

void TFS7_Protocol_Set_Access::Fill_Down(Grid& grid, int first_row, int last_row) const {
    // The list is found by grid identity: any grid other than read_grid_ is treated as Write.
    S7_Fill_Down(grid, &grid == &read_grid_ ? S7_List::Read : S7_List::Write, first_row, last_row);
}

bool TFS7_Protocol_Set_Access::Row_Is_Empty(const Grid& grid, int row) const {
    // Uses the same identity rule as Fill_Down to choose the list.
    return S7_Row_Is_Empty(grid, &grid == &read_grid_ ? S7_List::Read : S7_List::Write, row);
}

int TFS7_Protocol_Set_Access::Delete_Question_Text() const {
    return Txt_S7_Delete_Row_Question;
}

void TFS7_Protocol_Set_Access::Set_Position_Items() {
    // The Position drop-downs hold one item per byte of each exchange area. They are set in
    // Form_Show after the area sizes are copied.
    read_view_->Model()->Set_Column_Editor(S7_Column(S7_List::Read, S7_Field::Position),
                                           Grid_Cell_Editor::Drop_Down, S7_Position_Items(NByte_IN));
    write_view_->Model()->Set_Column_Editor(S7_Column(S7_List::Write, S7_Field::Position),
                                            Grid_Cell_Editor::Drop_Down, S7_Position_Items(NByte_OUT));
}

bool TFS7_Protocol_Set_Access::Form_Show() {
    const S7_Protocol_Load load = Load_S7_Protocol(state_.active.files.s7_protocol);
    // A malformed file stops the opening with the parser's message, and the grids are not loaded.
    if (!load.status.ok()) {
        Message(Message_Kind::Error, Message_Buttons::Ok, load.status.Text(state_.texts));
        return false;
    }
    tabs_->setCurrentWidget(read_tab_);
    // The exchange area sizes are copied when the form opens, so the Position items and the check
    // use the same values throughout the session.
    NByte_IN = tessaro::NByte_IN;
    NByte_OUT = tessaro::NByte_OUT;
    Set_Position_Items();
    // The grids are loaded before the models are told that all rows changed, so the views redraw
    // from the new cells.
    Load_S7_Grid(read_grid_, S7_List::Read, load.lists.read);
    Load_S7_Grid(write_grid_, S7_List::Write, load.lists.write);
    for (Grid_View* view : {read_view_, write_view_}) {
        view->Model()->All_Rows_Changed();
        view->Set_Current_Cell(1, 1);
    }
    copied_read_ = false;
    copied_write_ = false;
    Remember_Opened_Tables();
    // The dropped-rows warning comes after loading, so the tables are shown even when rows were
    // left out.
    if (const Text_Message dropped = S7_Dropped_Rows_Message(load); !dropped.empty())
        Message(Message_Kind::Warning, Message_Buttons::Ok, dropped.Text(state_.texts));
    return true;
}

std::optional<std::string> TFS7_Protocol_Set_Access::Controllo_dati() {
    // Checks both grids against the area sizes copied at opening, and turns any error it returns
    // into a message text.
    const std::optional<S7_Check_Error> error =
        tessaro::Controllo_dati(read_grid_, write_grid_, NByte_IN, NByte_OUT);
    if (!error)
        return std::nullopt;
    return S7_Check_Message(*error, state_.texts);
}

std::optional<Table_Editor_Dialog::Table_Cell_Place>
TFS7_Protocol_Set_Access::Place_Of(const std::string& list, const std::string& column) const {
    // Maps a list name and an attribute name to a grid place. The first member is true for Write.
    // The column stays 0 when no field of that list has the attribute, and an unknown list name
    // gives nullopt.
    for (const S7_List which : {S7_List::Read, S7_List::Write}) {
        if (list != Rule_List_Name(which))
            continue;
        Table_Cell_Place place{which == S7_List::Write, 0};
        for (const S7_Field_Info& field : S7_Fields)
            if (column == field.attribute && S7_List_Has(which, field.field))
                place.column = S7_Column(which, field.field);
        return place;
    }
    return std::nullopt;
}

// Reviews the grids' rules, numbered by row, together with the other tables in the active folder.
Configuration_Review TFS7_Protocol_Set_Access::Review_Tables() const {
    return Review_With_S7_Tables(state_.active.folder, state_.texts,
                                 Numbered_S7_Rules(read_grid_, S7_List::Read),
                                 Numbered_S7_Rules(write_grid_, S7_List::Write));
}

Status TFS7_Protocol_Set_Access::Save_Tables() {
    // Rebuilds the rules from the grids; Save_S7_Protocol then cuts each list at its first rule
    // without an address.
    S7_Protocol_Lists lists;
    lists.read = S7_Grid_Rules(read_grid_, S7_List::Read);
    lists.write = S7_Grid_Rules(write_grid_, S7_List::Write);
    return Save_S7_Protocol(state_.active.files.s7_protocol, lists);
}

Sheet TFS7_Protocol_Set_Access::Tables_Point_List() {
    S7_Protocol_Lists lists;
    lists.read = S7_Grid_Rules(read_grid_, S7_List::Read);
    lists.write = S7_Grid_Rules(write_grid_, S7_List::Write);
    return S7_Point_List(lists);
}

Point_List_Report TFS7_Protocol_Set_Access::Import_Into_Tables(const Sheet& sheet, bool append) {
    S7_Protocol_Lists base;
    // An append starts from the rules in the grids, while a replace starts from empty lists.
    if (append) {
        base.read = S7_Grid_Rules(read_grid_, S7_List::Read);
        base.write = S7_Grid_Rules(write_grid_, S7_List::Write);
    }
    const S7_Point_List_Import import = Import_S7_Point_List(sheet, base, state_.texts);
    // The grids change only when the import reports no problems. Otherwise they stay as they were,
    // and the report carries the problems.
    if (import.report.problems.empty())
        Replace_Tables([&] { Load_S7_Grid(read_grid_, S7_List::Read, import.lists.read); },
                       [&] { Load_S7_Grid(write_grid_, S7_List::Write, import.lists.write); });
    return import.report;
}

std::string TFS7_Protocol_Set_Access::Point_List_Folder() const {
    return tessaro::Point_List_Folder(state_);
}

void TFS7_Protocol_Set_Access::Remember_Point_List_Folder(const std::string& folder) {
    tessaro::Remember_Point_List_Folder(state_, folder);
}

} // namespace tessaro
