// BACnet_Slave.xml: any bytes as the BACnet object table. Properties: the lists stay within the
// bound given to the loader, the objects that a save writes come back unchanged from a second load,
// the editor's tables take whatever was loaded and give back every object that is not blank, and
// tables the editor's check passes are saved without losing a row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"

using namespace tessaro;

namespace {
// The objects a save writes: from the first down to the one before the first with an empty type.
std::vector<TBACnet_Object> Saved_Part(const std::vector<TBACnet_Object>& objects) {
    std::vector<TBACnet_Object> saved;
    for (const TBACnet_Object& object : objects) {
        if (Trim(object.Data_Type).empty())
            break;
        saved.push_back(object);
    }
    return saved;
}
// The objects the editor's tables give back: every one with a field that is not blank.
std::vector<TBACnet_Object> Not_Blank(const std::vector<TBACnet_Object>& objects) {
    std::vector<TBACnet_Object> kept;
    for (const TBACnet_Object& object : objects)
        if (!Is_Blank(object.Data_Type) || !Is_Blank(object.Eng_Unit) || !Is_Blank(object.Position) ||
            !Is_Blank(object.Bit) || !Is_Blank(object.Length) || !Is_Blank(object.Swap) ||
            !Is_Blank(object.Mnemonic))
            kept.push_back(object);
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz::Scratch_Folder();
    fuzz::Put_File(folder / BACnet_File_Name, std::string_view(reinterpret_cast<const char*>(data), size));

    const std::size_t bound = BACnet_Object_Limit;
    const BACnet_Load_Result loaded = Load_BACnet_Objects(folder, bound);
    for (BACnet_List list : {BACnet_List::Read, BACnet_List::Write})
        FUZZ_CHECK(loaded.table.List(list).size() <= bound);
    if (!loaded.status.ok())
        return 0;

    FUZZ_CHECK(Save_BACnet_Objects(folder, loaded.table).ok());
    const BACnet_Load_Result again = Load_BACnet_Objects(folder, bound);
    FUZZ_CHECK(again.status.ok());
    for (BACnet_List list : {BACnet_List::Read, BACnet_List::Write})
        FUZZ_CHECK(again.table.List(list) == Saved_Part(loaded.table.List(list)));

    // The tables are made once; loading empties every data row first.
    static Grid read = Make_BACnet_Grid(false);
    static Grid write = Make_BACnet_Grid(false);
    Objects_To_Grid(loaded.table.BACnet_in_Read, read);
    Objects_To_Grid(loaded.table.BACnet_in_Write, write);
    TBACnet_Object_Table edited;
    edited.BACnet_in_Read = Grid_To_Objects(read);
    edited.BACnet_in_Write = Grid_To_Objects(write);
    FUZZ_CHECK(edited.BACnet_in_Read == Not_Blank(loaded.table.BACnet_in_Read));
    FUZZ_CHECK(edited.BACnet_in_Write == Not_Blank(loaded.table.BACnet_in_Write));
    if (const auto error = Check_BACnet_Grids(read, write, false)) {
        FUZZ_CHECK(error->row >= 0 && error->row <= BACnet_Object_Limit);
        return 0;
    }
    // What the check passes, OK saves whole.
    FUZZ_CHECK(Save_BACnet_Objects(folder, edited).ok());
    FUZZ_CHECK(Load_BACnet_Objects(folder, bound).table == edited);
    return 0;
}
