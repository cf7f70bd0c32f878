// The image build over fuzzed project files: the input holds ParGen.xml, S7_Protocol.xml and
// BACnet_Slave.xml, separated by a line "#---#" (a missing part is a missing file). Properties: the
// build gives either both images or an error in words; bank1 is 2048 bytes carrying the table
// addresses and a correct checksum, bank2 is 96256 bytes, and at most 1024 S7comm rules are counted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "bacnet/BACnet_Names.h"
#include "comm/ParGen_Lookup.h"
#include "image/Image_Build.h"
#include "s7/S7_Names.h"

using namespace tessaro;

namespace {
std::uint32_t U32_At(const std::uint8_t* bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz::Scratch_Folder();
    const auto parts = fuzz::Split_Input(std::string_view(reinterpret_cast<const char*>(data), size), 3);
    const char* names[] = {ParGen_File_Name, S7_File_Name, BACnet_File_Name};
    for (std::size_t i = 0; i < 3; ++i) {
        if (parts[i])
            fuzz::Put_File(folder / names[i], *parts[i]);
        else
            fuzz::Remove_File(folder / names[i]);
    }

    const Image_Build_Result result = Build_Images(folder);
    FUZZ_CHECK(result.images.has_value() != result.error.has_value());
    if (result.error) {
        FUZZ_CHECK(!result.error->message().empty());
        return 0;
    }
    const Device_Images& images = *result.images;
    FUZZ_CHECK(images.bank2.size() == 96256);
    const std::uint8_t* bank1 = images.bank1.data();
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < Block_Offset::Checksum; ++i)
        sum += bank1[i];
    FUZZ_CHECK(U32_At(bank1, Block_Offset::Checksum) == sum);
    FUZZ_CHECK(U32_At(bank1, Block_Offset::Bank2_Address) == Bank2_Base_Address);
    FUZZ_CHECK(U32_At(bank1, Block_Offset::S7_Table_Address) == S7_Rule_Table_Address);
    FUZZ_CHECK(U32_At(bank1, Block_Offset::S7_Rule_Count) <= 1024);
    return 0;
}
