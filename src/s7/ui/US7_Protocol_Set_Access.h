// The S7comm access editor: the Read and Write lists of S7_Protocol.xml in two tables of 512 rows.
// Every showing reloads the file; OK checks both tables (Controllo_dati) and saves, Cancel saves nothing.
#pragma once

#include "report/Configuration_Review.h"
#include "s7/S7_Rule.h"
#include "shell/Program_State.h"
#include "toolkit/Grid.h"
#include "toolkit/ui/Table_Editor_Dialog.h"

class QPushButton;

namespace tessaro {

class TFImport_PLC_Tags;

class TFS7_Protocol_Set_Access : public Table_Editor_Dialog {
    Q_OBJECT
public:
    TFS7_Protocol_Set_Access(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);
    ~TFS7_Protocol_Set_Access() override { Detach_Grids(); }

    // Every caption, hint, tab caption and column header from the text table.
    void Set_Lang() override;

    // The showing steps: both tables reset (Enable "Y"), the Read tab active, the exchange area sizes
    // and the Position items set, S7_Protocol.xml loaded, the copied flags cleared. A file that is not
    // well-formed XML is reported and the window does not open (the file is left as it is); rows
    // beyond 512 in a list are reported before the window opens, since a save would lose them.
    bool Form_Show() override;

    // The review of the configuration with both tables as they stand (not saved), the other project
    // files as on disk; rows are numbered as the tables number them.
    Configuration_Review Review_Tables() const;

    Grid& Read_Grid() { return read_grid_; }
    Grid& Write_Grid() { return write_grid_; }

    int NByte_IN = tessaro::NByte_IN;
    int NByte_OUT = tessaro::NByte_OUT;
    bool Do_Copy_In_Read() const { return copied_read_; }
    bool Do_Copy_In_Write() const { return copied_write_; }

    // "Import PLC tags…": asks for the tag file and the PLC's parameters, shows the rules the tags
    // become and adds them after the last rule of the chosen list, as one undoable step.
    void Btn_Import_TagsClick();
    // The tag import window (made on first use).
    TFImport_PLC_Tags* Import_Tags_Window();
    QPushButton* Btn_Import_Tags;

protected:
    std::optional<Table_Cell_Place> Place_Of(const std::string& list,
                                             const std::string& column) const override;
    bool Insert_Mark() const override { return true; } // a new rule starts enabled
    int Delete_Question_Text() const override;
    bool Row_Is_Empty(const Grid& grid, int row) const override;
    void Fill_Down(Grid& grid, int first_row, int last_row) const override;
    // OK's steps (Table_Editor_Dialog::Btn_OKClick): the check of both tables, then the save.
    std::optional<std::string> Controllo_dati() override;
    Status Save_Tables() override;
    // Import... and Export...: the rules of both tables as a point list, and the import of one.
    Sheet Tables_Point_List() override;
    Point_List_Report Import_Into_Tables(const Sheet& sheet, bool append) override;
    Point_Table Table_Kind() const override { return Point_Table::S7; }
    std::string Point_List_Folder() const override;
    void Remember_Point_List_Folder(const std::string& folder) override;

private:
    void Set_Position_Items();

    Program_State& state_;
    TFImport_PLC_Tags* import_tags_ = nullptr;
    Grid read_grid_;
    Grid write_grid_;
};

} // namespace tessaro
