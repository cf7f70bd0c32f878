/*
 * Checks the S7comm editor's Read and Write grids row by row before a save, and turns the result
 * into a status or a message. Check_Both_Lists runs Check_List over the Read grid and then the
 * Write grid with one shared connection table, so a PLC address and port pair counts once however
 * many rows or lists use it. Each refusal goes to a sink. Controllo_dati's sink keeps the first
 * refusal and stops, while Controllo_dati_All's sink collects every refusal and goes on.
 * Check_Saved_S7_Protocol loads the saved file into grids first and only then runs the check.
 */
#include "s7/S7_Check.h"

#include <functional>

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
    // Lowest PollTime this list accepts.
    int min_poll_time;
    // Size of the list's exchange area; Position must lie in 0 to area_bytes - 1.
    int area_bytes;
};

// Reads values from one row of one list's grid, finding each field's column through S7_Column, so
// the same rule code serves both layouts.
class Row_Reader {
public:
    Row_Reader(const Grid& grid, S7_List list, int row) : grid_(grid), list_(list), row_(row) {}

    // The cell text of a field as it stands (empty when the grid lacks the column).
    const std::string& Text(S7_Field field) const {
        // Returned by reference when the column is missing, so it must outlive the call; other
        // results refer into the grid and hold only while that cell is unchanged.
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
        // A cell that is not a number gives -1, so any range starting at 0 or above refuses it
        // just as it refuses an out-of-range number.
        const int value = Number(field);
        return value >= low && value <= high;
    }

private:
    const Grid& grid_;
    S7_List list_;
    int row_;
};

// Receives each refusal of the check with the field it concerns; returns false to stop the check.
using S7_Check_Sink = std::function<bool(S7_Field, S7_Check_Error)>;

// Checks one list; array_ip_Port carries the connections met so far. Every failing field of every row
// goes to the sink in the order the rules are tested; a row's connection is tested only when its address
// and port are readable. False when the sink stopped the check.
bool Check_List(const Grid& grid, const List_Check& check, TIPPort_Array& array_ip_Port,
                const S7_Check_Sink& sink) {
    const S7_Check_Text_Ids& t = check.texts;
    // Row 0 holds the headers.
    for (int row = 1; row < grid.Row_Count(); ++row) {
        const Row_Reader cell(grid, check.list, row);
        // Wraps the sink with the current row; only the Position message passes a suffix.
        const auto fail = [row, &sink](S7_Field field, int text_id, std::string suffix = {}) {
            return sink(field, S7_Check_Error{text_id, row, std::move(suffix)});
        };
        if (S7_Row_Is_Empty(grid, check.list, row))
            continue; // left out when saved
        // A row with data needs its address, enabled or not: the file's list would end at it.
        bool address_readable = !cell.Empty(S7_Field::PLC_Address);
        // This runs before the Enable test, so a disabled row with data but no address is still
        // refused.
        if (!address_readable && !fail(S7_Field::PLC_Address, t.address))
            return false;
        // A disabled row gets no further tests, so its other fields may hold anything.
        if (Trim(cell.Text(S7_Field::Enable)) != "Y")
            continue;
        IP_Bytes_Result address;
        // An address already reported as empty is not parsed, so it is refused only once.
        if (address_readable) {
            address = IP_Text_To_Bytes(cell.Text(S7_Field::PLC_Address));
            address_readable = !address.error;
            // Text that IP_Text_To_Bytes cannot turn into four octets gets the same message as an
            // empty address.
            if (!address_readable && !fail(S7_Field::PLC_Address, t.address))
                return false;
        }
        const bool port_readable = cell.In_Range(S7_Field::PLC_Port, 0, S7_Max_Port);
        if (!port_readable && !fail(S7_Field::PLC_Port, t.port))
            return false;
        // The connection table is consulted only with a usable address and port. Check_IP_Port
        // returns false when every entry holds another pair, and that refusal is placed on
        // PLC_Address.
        if (address_readable && port_readable &&
            !Check_IP_Port(array_ip_Port, address.bytes, cell.Number(S7_Field::PLC_Port)) &&
            !fail(S7_Field::PLC_Address, t.connection))
            return false;
        // The tests from here on are independent of one another, so the collecting sink can get
        // several findings for one row, in this order.
        if (cell.Empty(S7_Field::PLC_Type) && !fail(S7_Field::PLC_Type, t.plc_type))
            return false;
        if (!cell.In_Range(S7_Field::Rack, 0, S7_Max_Rack) && !fail(S7_Field::Rack, t.rack))
            return false;
        if (!cell.In_Range(S7_Field::Slot, 0, S7_Max_Slot) && !fail(S7_Field::Slot, t.slot))
            return false;
        if (cell.Empty(S7_Field::Data_Type) && !fail(S7_Field::Data_Type, t.data_type))
            return false;
        if (cell.Empty(S7_Field::Data_Identifier) && !fail(S7_Field::Data_Identifier, t.data_identifier))
            return false;
        if (!cell.In_Range(S7_Field::DB_Number, 0, S7_Max_Port) && !fail(S7_Field::DB_Number, t.db_number))
            return false;
        if (cell.Empty(S7_Field::PLC_Area) && !fail(S7_Field::PLC_Area, t.plc_area))
            return false;
        if (!cell.In_Range(S7_Field::PLC_Add, 0, S7_Max_Port) && !fail(S7_Field::PLC_Add, t.plc_add))
            return false;
        if (cell.Empty(S7_Field::PLC_Bit) && !fail(S7_Field::PLC_Bit, t.plc_bit))
            return false;
        if (!cell.In_Range(S7_Field::PollTime, check.min_poll_time, S7_Max_Poll_Time) &&
            !fail(S7_Field::PollTime, t.poll_time))
            return false;
        // Example: with area_bytes 1500 the range is 0 to 1499 and the suffix is "1499", which
        // S7_Check_Message appends to the text.
        if (!cell.In_Range(S7_Field::Position, 0, check.area_bytes - 1) &&
            !fail(S7_Field::Position, t.position, std::to_string(check.area_bytes - 1)))
            return false;
        if (cell.Empty(S7_Field::Bit) && !fail(S7_Field::Bit, t.start_bit))
            return false;
    }
    // Every non-empty row was tested without the sink asking to stop.
    return true;
}

// Both lists, Read first, connections shared; false when the sink stopped the check.
bool Check_Both_Lists(const Grid& read, const Grid& write, int NByte_IN, int NByte_OUT,
                      const std::function<bool(S7_List, S7_Field, S7_Check_Error)>& sink) {
    // One table cleared once for both lists, so pairs from the Read list take entries that the
    // Write list then finds.
    TIPPort_Array array_ip_Port;
    Clear_IP_Port(array_ip_Port);
    for (const S7_List list : {S7_List::Read, S7_List::Write}) {
        const bool is_read = list == S7_List::Read;
        // Each list takes its own message ids, minimum poll time and area size: NByte_IN goes with
        // Read and NByte_OUT with Write.
        const List_Check check{list, is_read ? S7_Read_Check_Texts : S7_Write_Check_Texts,
                               is_read ? S7_Read_Min_Poll_Time : S7_Write_Min_Poll_Time,
                               is_read ? NByte_IN : NByte_OUT};
        // Adds the list to each finding before passing it to the caller's sink.
        const S7_Check_Sink list_sink = [&sink, list](S7_Field field, S7_Check_Error error) {
            return sink(list, field, std::move(error));
        };
        if (!Check_List(is_read ? read : write, check, array_ip_Port, list_sink))
            return false;
    }
    return true;
}

} // namespace

void Clear_IP_Port(TIPPort_Array& array_ip_Port) {
    array_ip_Port.fill(TIPPort{});
}

bool Check_IP_Port(TIPPort_Array& array_ip_Port, const std::array<std::uint8_t, 4>& address, int port) {
    // Entries are filled only at the first free one and freed only by Clear_IP_Port, so every
    // entry after a free one is free too and the scan can stop there.
    for (TIPPort& entry : array_ip_Port) {
        if (entry.IP1 == -1) {
            // The octets are stored widened to int, so -1 in IP1 never matches a real octet.
            entry = TIPPort{address[0], address[1], address[2], address[3], port};
            return true;
        }
        if (entry.IP1 == address[0] && entry.IP2 == address[1] && entry.IP3 == address[2] &&
            entry.IP4 == address[3] && entry.Port == port)
            return true;
    }
    // Reached only when all S7_Max_Connections entries hold other pairs.
    return false;
}

std::optional<S7_Check_Error> Controllo_dati(const Grid& read, const Grid& write, int NByte_IN,
                                             int NByte_OUT) {
    std::optional<S7_Check_Error> first;
    // Returning false stops the check at its first refusal, so first holds that refusal, or stays
    // empty when nothing failed.
    Check_Both_Lists(read, write, NByte_IN, NByte_OUT, [&first](S7_List, S7_Field, S7_Check_Error error) {
        first = std::move(error);
        return false;
    });
    return first;
}

std::vector<S7_Check_Finding> Controllo_dati_All(const Grid& read, const Grid& write, int NByte_IN,
                                                 int NByte_OUT) {
    std::vector<S7_Check_Finding> findings;
    Check_Both_Lists(read, write, NByte_IN, NByte_OUT,
                     [&findings](S7_List list, S7_Field field, S7_Check_Error error) {
                         findings.push_back({list, field, std::move(error)});
                         // Returning true lets the check go on through every row of both lists.
                         return true;
                     });
    return findings;
}

std::string S7_Check_Message(const S7_Check_Error& error, const Text_Table& texts) {
    // Example: for row 3 the result is the row text, then "3", then the text of text_id, then the
    // suffix, which is empty except for Position.
    return texts.Get_Text(Txt_S7_Error_Row) + std::to_string(error.row) + texts.Get_Text(error.text_id) +
           error.suffix;
}

Status Check_Saved_S7_Protocol(const std::filesystem::path& folder, const Text_Table& texts) {
    const S7_Editor_Tables tables = Load_S7_Editor_Tables(folder);
    // A load failure is returned as it stands, before any grid is looked at.
    if (!tables.load.status)
        return tables.load.status;
    // Dropped rows are reported next, so a file whose extra rows a save would lose is refused even
    // when its remaining rows pass.
    if (Text_Message dropped = S7_Dropped_Rows_Message(tables.load); !dropped.empty())
        return Status::Error(std::move(dropped));
    // NByte_IN and NByte_OUT here are the exchange-area sizes in scope, not parameters.
    if (const auto error = Controllo_dati(tables.read, tables.write, NByte_IN, NByte_OUT))
        return Status::Error(S7_Check_Message(*error, texts));
    return Status::Ok();
}

} // namespace tessaro
