// The BACnet access editor: the Read and Write lists of BACnet_Slave.xml in two tables of 2000 rows
// (1000 with the long-names option). Every showing reloads the file; a double click in an Eng. Unit
// cell opens the unit picker; choosing a type in the Write table fills its Length; OK checks both
// tables and saves, Cancel saves nothing.
#pragma once

#include "bacnet/BACnet_Limits.h"
#include "report/Configuration_Review.h"
#include "shell/Program_State.h"
#include "toolkit/Grid.h"
#include "toolkit/ui/Table_Editor_Dialog.h"

class QPushButton;

namespace tessaro {

class TFBACnet_Eng_Unit;
class TFBACnet_From_S7;

class TFBACnetSlaveSetAccess : public Table_Editor_Dialog {
    Q_OBJECT
public:
    TFBACnetSlaveSetAccess(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);
    ~TFBACnetSlaveSetAccess() override { Detach_Grids(); }

    // The unit picker of the program (created after this window). Without one, the editor makes its
    // own on the first double click.
    void Set_Unit_Picker(TFBACnet_Eng_Unit* picker) { unit_picker_ = picker; }

    // Every caption, hint, tab caption and column header from the text table.
    void Set_Lang() override;

    // The showing steps: both tables emptied, the Read tab active, the area sizes and Position items
    // set, the long-names option read and the tables sized by it, BACnet_Slave.xml loaded, the copied
    // flags cleared. A file that is not well-formed XML is reported and the window does not open;
    // rows the tables cannot hold are reported before it opens.
    bool Form_Show() override;

    // The review of the configuration with both tables as they stand (not saved), the other project
    // files as on disk; rows are numbered as the tables number them.
    Configuration_Review Review_Tables() const;

    Grid& Read_Grid() { return read_grid_; }
    Grid& Write_Grid() { return write_grid_; }

    int NByte_IN = tessaro::NByte_IN;
    int NByte_OUT = tessaro::NByte_OUT;
    bool Desc_Lenght = false; // the long-names option, read on every showing
    bool Do_Copy_Read() const { return copied_read_; }
    bool Do_Copy_Write() const { return copied_write_; }

    // "Create BACnet objects from S7comm rules…": shows the rules of the saved S7_Protocol.xml with
    // the objects they give, and adds the objects of the rules the user ticks after the last object of
    // their list, as one undoable step.
    void Btn_From_S7Click();
    // The window of that choice (made on first use).
    TFBACnet_From_S7* From_S7_Window();
    QPushButton* Btn_From_S7;

protected:
    std::optional<Table_Cell_Place> Place_Of(const std::string& list,
                                             const std::string& column) const override;
    bool Insert_Mark() const override { return false; }
    int Delete_Question_Text() const override;
    bool Row_Is_Empty(const Grid& grid, int row) const override;
    void Fill_Down(Grid& grid, int first_row, int last_row) const override;
    // OK's steps (Table_Editor_Dialog::Btn_OKClick): the check of both tables, then the save.
    std::optional<std::string> Controllo_dati() override;
    Status Save_Tables() override;
    // Import... and Export...: the objects of both tables as a point list, and the import of one.
    Sheet Tables_Point_List() override;
    Point_List_Report Import_Into_Tables(const Sheet& sheet, bool append) override;
    Point_Table Table_Kind() const override { return Point_Table::BACnet; }
    std::string Point_List_Folder() const override;
    void Remember_Point_List_Folder(const std::string& folder) override;

private:
    void Size_Tables(bool long_names);
    void Open_Unit_Picker(Grid_View* view, int column, int row);

    Program_State& state_;
    Grid read_grid_;
    Grid write_grid_;
    TFBACnet_Eng_Unit* unit_picker_ = nullptr;
    TFBACnet_From_S7* from_s7_ = nullptr;
};

} // namespace tessaro
