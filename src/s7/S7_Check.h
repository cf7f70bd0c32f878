// The check of the S7comm access editor (Controllo_dati) run before a save: both grids, enabled rules
// only, stopping at the first error. The result names the message (text id), the row of the grid and
// the run-time suffix; S7_Check_Message composes what the error box shows.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "s7/S7_Rule.h"
#include "text/Text_Table.h"
#include "toolkit/Grid.h"
#include "toolkit/Status.h"

namespace tessaro {

// One PLC connection met by the check: the four address octets and the TCP port. IP1 = -1 marks a
// free entry.
struct TIPPort {
    int IP1 = -1;
    int IP2 = -1;
    int IP3 = -1;
    int IP4 = -1;
    int Port = -1;
};

// The connections of one run of the check, shared by both lists.
using TIPPort_Array = std::array<TIPPort, S7_Max_Connections>;

// Makes every entry free.
void Clear_IP_Port(TIPPort_Array& array_ip_Port);

// Looks up the connection (address octets and port): true when an entry holds it already or the first
// free entry takes it; false when every entry holds another connection.
bool Check_IP_Port(TIPPort_Array& array_ip_Port, const std::array<std::uint8_t, 4>& address, int port);

// A refusal of the check.
struct S7_Check_Error {
    int text_id = 0;    // the message (S7_Read_Check_Texts / S7_Write_Check_Texts)
    int row = 0;        // data row of the grid, 1-based
    std::string suffix; // shown after the message: the last Position for the Position messages

    bool operator==(const S7_Check_Error&) const = default;
};

// Checks the Read grid, then the Write grid (layouts of S7_Columns.h), each from data row 1 down to
// its first row whose PLC_Address is empty after trimming; rows whose Enable is not "Y" are skipped.
// NByte_IN / NByte_OUT are the sizes of the input and output exchange areas (Exchange_Areas.h).
// No value: the check passed.
std::optional<S7_Check_Error> Controllo_dati(const Grid& read, const Grid& write, int NByte_IN,
                                             int NByte_OUT);

// One refusal of the check with the list and the field (the cell) it concerns.
struct S7_Check_Finding {
    S7_List list = S7_List::Read;
    S7_Field field = S7_Field::Enable;
    S7_Check_Error error;
};

// Every refusal of the check instead of the first: each row of both grids on its own, every failing
// field of a row in the order Controllo_dati tests them (a row's connection only when its address and
// port are readable). The first entry is what Controllo_dati returns.
std::vector<S7_Check_Finding> Controllo_dati_All(const Grid& read, const Grid& write, int NByte_IN,
                                                 int NByte_OUT);

// "Error row " + row + message text + suffix, in the table's current language.
std::string S7_Check_Message(const S7_Check_Error& error, const Text_Table& texts);

// The editor's save check on the saved file: <folder>/S7_Protocol.xml loaded as a showing of the editor
// loads it (Load_S7_Editor_Tables), then Controllo_dati with the converter's exchange areas.
// Ok when it passes; otherwise the first message the editor would show: the parser's error for a file
// that is not well-formed XML, the warning about rows beyond the editor's grids (a save would lose
// them), or S7_Check_Message of the check's refusal.
Status Check_Saved_S7_Protocol(const std::filesystem::path& folder, const Text_Table& texts);

} // namespace tessaro
