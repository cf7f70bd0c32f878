// ParGen.xml: any bytes as the communication parameters. Properties: loading never fails silently
// (a file that is not XML is reported), every key of a loaded set survives a save and a second load,
// the shared single-key lookup agrees with the loader on every key the loader takes as text, and the
// update flow reads the same BACnet variant.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "comm/ParGen.h"
#include "update/Boot_Job.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz::Scratch_Folder();
    const std::filesystem::path file = folder / ParGen_File_Name;
    fuzz::Put_File(file, std::string_view(reinterpret_cast<const char*>(data), size));

    const ParGen_Load_Result loaded = Load_ParGen(folder);
    FUZZ_CHECK((loaded.state == Xml_Load_State::Malformed) == !loaded.status.ok());
    if (loaded.state != Xml_Load_State::Loaded)
        return 0;

    const ParGen_Lookup lookup(folder);
    // The update window's protection value comes from the same key the form shows.
    FUZZ_CHECK(Get_Type_BACnet(folder) == lookup.Int_Or("BACnet_Type", 0));
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        const ParGen_Key_Info& key = ParGen_Keys[i];
        const std::optional<std::string> text = lookup.Text(key.name);
        if (key.form != ParGen_Form::Flag && key.form != ParGen_Form::Index && text)
            FUZZ_CHECK(loaded.parameters.Value(i) == *text);
    }

    fuzz::Put_File(file, ParGen_Text(loaded.parameters));
    const ParGen_Load_Result again = Load_ParGen(folder);
    FUZZ_CHECK(again.state == Xml_Load_State::Loaded);
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        FUZZ_CHECK(again.parameters.Value(i) == fuzz::Xml_Line_Ends(loaded.parameters.Value(i)));
    return 0;
}
