// Point lists: any bytes as a CSV or XLSX file (the first byte chooses), imported into both tables.
// Properties: reading never fails other than by its status and stays within its cell bound; a sheet
// read from CSV is written and read back as the same cells; an import that passes, exported and
// imported again, gives the same table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "points/Point_List.h"
#include "points/Sheet.h"
#include "text/Text_Table.h"

using namespace tessaro;

namespace {
const Text_Table& English() {
    static const Text_Table texts = [] {
        Text_Table table;
        table.Load_Default_Texts();
        return table;
    }();
    return texts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool xlsx = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Sheet_Read_Result read = xlsx ? Read_Xlsx(bytes) : Read_Csv(bytes);
    if (!read.status) {
        FUZZ_CHECK(read.sheet.rows.empty());
        return 0;
    }
    std::size_t cells = 0;
    for (const auto& row : read.sheet.rows)
        cells += row.size();
    FUZZ_CHECK(cells <= Max_Sheet_Cells + read.sheet.rows.size());
    if (!xlsx)
        FUZZ_CHECK(Read_Csv(Csv_Bytes(read.sheet)).sheet.rows == read.sheet.rows);

    const S7_Point_List_Import s7 = Import_S7_Point_List(read.sheet, {}, English());
    if (s7.report.problems.empty()) {
        const S7_Point_List_Import again = Import_S7_Point_List(S7_Point_List(s7.lists), {}, English());
        FUZZ_CHECK(again.report.problems.empty() && again.lists.read == s7.lists.read &&
                   again.lists.write == s7.lists.write);
    }
    const BACnet_Point_List_Import bacnet =
        Import_BACnet_Point_List(read.sheet, {}, (data[0] & 2) != 0, English());
    if (bacnet.report.problems.empty()) {
        const BACnet_Point_List_Import again =
            Import_BACnet_Point_List(BACnet_Point_List(bacnet.table), {}, (data[0] & 2) != 0, English());
        FUZZ_CHECK(again.report.problems.empty() && again.table == bacnet.table);
    }
    return 0;
}
