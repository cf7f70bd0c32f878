#include "s7/S7_Check.h"

#include "s7/S7_Columns.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Texts.h"
#include "toolkit/Ip_Text.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// What differs between the two lists in the check.
struct List_Check {
    S7_List list;
    const S7_Check_Text_Ids& texts;
    int min_poll_time;
    int area_bytes;
};

class Row_Reader {
public:
    Row_Reader(const Grid& grid, S7_List list, int row) : grid_(grid), list_(list), row_(row) {}

    // The cell text of a field as it stands (empty when the grid lacks the column).
    const std::string& Text(S7_Field field) const {
        static const std::string empty;
        const int column = S7_Column(list_, field);
        if (column < 0 || column >= grid_.Column_Count())
            return empty;
        return grid_.Cell(column, row_);
    }
    // Empty after trimming blanks.
    bool Empty(S7_Field field) const { return Trim(Text(field)).empty(); }
    // The cell text as a strict decimal integer; -1 when it is not one.
    int Number(S7_Field field) const { return Read_Int(Text(field)).value_or(-1); }
    bool In_Range(S7_Field field, int low, int high) const {
        const int value = Number(field);
        return value >= low && value <= high;
    }

private:
    const Grid& grid_;
    S7_List list_;
    int row_;
};

// Checks one list; array_ip_Port carries the connections met so far.
std::optional<S7_Check_Error> Check_List(const Grid& grid, const List_Check& check,
                                         TIPPort_Array& array_ip_Port) {
    const S7_Check_Text_Ids& t = check.texts;
    for (int row = 1; row < grid.Row_Count(); ++row) {
        const Row_Reader cell(grid, check.list, row);
        const auto fail = [row](int text_id, std::string suffix = {}) {
            return std::optional<S7_Check_Error>(S7_Check_Error{text_id, row, std::move(suffix)});
        };
        if (S7_Row_Is_Empty(grid, check.list, row))
            continue; // left out when saved
        // A row with data needs its address, enabled or not: the file's list would end at it.
        if (cell.Empty(S7_Field::PLC_Address))
            return fail(t.address);
        if (Trim(cell.Text(S7_Field::Enable)) != "Y")
            continue;
        const IP_Bytes_Result address = IP_Text_To_Bytes(cell.Text(S7_Field::PLC_Address));
        if (address.error)
            return fail(t.address);
        if (!cell.In_Range(S7_Field::PLC_Port, 0, S7_Max_Port))
            return fail(t.port);
        if (!Check_IP_Port(array_ip_Port, address.bytes, cell.Number(S7_Field::PLC_Port)))
            return fail(t.connection);
        if (cell.Empty(S7_Field::PLC_Type))
            return fail(t.plc_type);
        if (!cell.In_Range(S7_Field::Rack, 0, S7_Max_Rack))
            return fail(t.rack);
        if (!cell.In_Range(S7_Field::Slot, 0, S7_Max_Slot))
            return fail(t.slot);
        if (cell.Empty(S7_Field::Data_Type))
            return fail(t.data_type);
        if (cell.Empty(S7_Field::Data_Identifier))
            return fail(t.data_identifier);
        if (!cell.In_Range(S7_Field::DB_Number, 0, S7_Max_Port))
            return fail(t.db_number);
        if (cell.Empty(S7_Field::PLC_Area))
            return fail(t.plc_area);
        if (!cell.In_Range(S7_Field::PLC_Add, 0, S7_Max_Port))
            return fail(t.plc_add);
        if (cell.Empty(S7_Field::PLC_Bit))
            return fail(t.plc_bit);
        if (!cell.In_Range(S7_Field::PollTime, check.min_poll_time, S7_Max_Poll_Time))
            return fail(t.poll_time);
        if (!cell.In_Range(S7_Field::Position, 0, check.area_bytes - 1))
            return fail(t.position, std::to_string(check.area_bytes - 1));
        if (cell.Empty(S7_Field::Bit))
            return fail(t.start_bit);
    }
    return std::nullopt;
}

} // namespace

void Clear_IP_Port(TIPPort_Array& array_ip_Port) {
    array_ip_Port.fill(TIPPort{});
}

bool Check_IP_Port(TIPPort_Array& array_ip_Port, const std::array<std::uint8_t, 4>& address, int port) {
    for (TIPPort& entry : array_ip_Port) {
        if (entry.IP1 == -1) {
            entry = TIPPort{address[0], address[1], address[2], address[3], port};
            return true;
        }
        if (entry.IP1 == address[0] && entry.IP2 == address[1] && entry.IP3 == address[2] &&
            entry.IP4 == address[3] && entry.Port == port)
            return true;
    }
    return false;
}

std::optional<S7_Check_Error> Controllo_dati(const Grid& read, const Grid& write, int NByte_IN,
                                             int NByte_OUT) {
    TIPPort_Array array_ip_Port;
    Clear_IP_Port(array_ip_Port);
    if (auto error = Check_List(read, {S7_List::Read, S7_Read_Check_Texts, S7_Read_Min_Poll_Time, NByte_IN},
                                array_ip_Port))
        return error;
    return Check_List(write, {S7_List::Write, S7_Write_Check_Texts, S7_Write_Min_Poll_Time, NByte_OUT},
                      array_ip_Port);
}

std::string S7_Check_Message(const S7_Check_Error& error, const Text_Table& texts) {
    return texts.Get_Text(Txt_S7_Error_Row) + std::to_string(error.row) + texts.Get_Text(error.text_id) +
           error.suffix;
}

Status Check_Saved_S7_Protocol(const std::filesystem::path& folder, const Text_Table& texts) {
    const S7_Editor_Tables tables = Load_S7_Editor_Tables(folder);
    if (!tables.load.status)
        return tables.load.status;
    if (Text_Message dropped = S7_Dropped_Rows_Message(tables.load); !dropped.empty())
        return Status::Error(std::move(dropped));
    if (const auto error = Controllo_dati(tables.read, tables.write, NByte_IN, NByte_OUT))
        return Status::Error(S7_Check_Message(*error, texts));
    return Status::Ok();
}

} // namespace tessaro
