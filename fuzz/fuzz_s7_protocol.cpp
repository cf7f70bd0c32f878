// S7_Protocol.xml: any bytes as the S7comm access table, loaded the editor's way. Properties: a list
// never holds more than the grid's rows, the rules that a save writes come back unchanged from a
// second load, the editor's grids and check take whatever was loaded, and grids the check passes are
// saved without losing a row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "s7/S7_Check.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Protocol.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::Scratch_Folder() / "S7_Protocol.xml";
    fuzz::Put_File(file, std::string_view(reinterpret_cast<const char*>(data), size));

    const S7_Protocol_Load loaded = Load_S7_Protocol(file);
    for (S7_List list : {S7_List::Read, S7_List::Write})
        FUZZ_CHECK(loaded.lists.List(list).size() <= static_cast<std::size_t>(S7_Max_Rules));
    if (!loaded.status.ok())
        return 0;

    fuzz::Put_File(file, S7_Protocol_Text(loaded.lists));
    const S7_Protocol_Load again = Load_S7_Protocol(file);
    FUZZ_CHECK(again.status.ok());
    for (S7_List list : {S7_List::Read, S7_List::Write}) {
        const std::vector<TS7_Rule>& before = loaded.lists.List(list);
        const std::vector<TS7_Rule>& after = again.lists.List(list);
        const std::size_t written = S7_Rules_To_Write(before);
        FUZZ_CHECK(after.size() == written);
        for (std::size_t r = 0; r < written; ++r)
            FUZZ_CHECK(after[r] == before[r]);
    }

    // The grids are made once; loading resets every data row.
    static Grid read = Make_S7_Grid(S7_List::Read);
    static Grid write = Make_S7_Grid(S7_List::Write);
    Load_S7_Grid(read, S7_List::Read, loaded.lists.List(S7_List::Read));
    Load_S7_Grid(write, S7_List::Write, loaded.lists.List(S7_List::Write));
    const auto error = Controllo_dati(read, write, NByte_IN, NByte_OUT);
    if (error) {
        FUZZ_CHECK(error->row >= 1 && error->row <= S7_Max_Rules);
        return 0;
    }
    // What the check passes, OK saves whole.
    S7_Protocol_Lists edited;
    edited.read = S7_Grid_Rules(read, S7_List::Read);
    edited.write = S7_Grid_Rules(write, S7_List::Write);
    fuzz::Put_File(file, S7_Protocol_Text(edited));
    const S7_Protocol_Load saved = Load_S7_Protocol(file);
    FUZZ_CHECK(saved.lists.read == edited.read && saved.lists.write == edited.write);
    return 0;
}
