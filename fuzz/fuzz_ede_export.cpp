// The EDE export over fuzzed project files: the input holds ParGen.xml and BACnet_Slave.xml,
// separated by a line "#---#" (a missing part is a missing file). Properties: the export either writes
// a file that starts with its header lines and ends with CR LF, or returns an error and writes nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/EDE_Export.h"
#include "comm/ParGen_Lookup.h"
#include "toolkit/File_Io.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz::Scratch_Folder();
    const auto parts = fuzz::Split_Input(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    const char* names[] = {ParGen_File_Name, BACnet_File_Name};
    for (std::size_t i = 0; i < 2; ++i) {
        if (parts[i])
            fuzz::Put_File(folder / names[i], *parts[i]);
        else
            fuzz::Remove_File(folder / names[i]);
    }
    const std::filesystem::path target = folder / "export.csv";
    fuzz::Remove_File(target);

    const Status status = Export_EDE(folder, "Plant", target, Local_Time{2024, 2, 29, 23, 59, 58});
    const std::optional<std::string> written = Read_File(target);
    if (!status.ok()) {
        FUZZ_CHECK(!written.has_value());
        return 0;
    }
    FUZZ_CHECK(written.has_value());
    FUZZ_CHECK(
        written->starts_with("PROJECT_NAME; Quellon--Plant;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                             "TIMESTAMP_OF_LAST_CHANGE;23:59:58 29/02/2024;;;;;;\r\n"));
    FUZZ_CHECK(written->ends_with("\r\n"));
    return 0;
}
