// The image build: compiles a configuration folder (ParGen.xml, S7_Protocol.xml, BACnet_Slave.xml)
// into the converter's two memory images, and writes them as bin/bank1.bin and bin/bank2.bin.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "image/Image_Build_Error.h"
#include "image/Parameter_Block.h"
#include "image/Table_Bank.h"
#include "shell/Workspace.h" // Bin_Folder_Name, Bank1_File_Name, Bank2_File_Name
#include "toolkit/Status.h"

namespace tessaro {

// The state of one build. Every build starts from a default-constructed (cleared) one, so nothing,
// not even the long-names flag, carries over from the previous build.
struct Image_Build {
    TParameter_Block block;
    Table_Bank bank;
    bool long_names = false;
};

struct Device_Images {
    std::array<std::uint8_t, TParameter_Block::Size> bank1{}; // bank1.bin, loaded at 0x07000
    std::vector<std::uint8_t> bank2;                          // bank2.bin, 96256 bytes, loaded at 0x80000
};

// The images, or the error that stopped the build (exactly one of the two has a value).
struct Image_Build_Result {
    std::optional<Device_Images> images;
    std::optional<Image_Build_Error> error;
};

// Builds both images from the configuration folder. Missing files are not errors (defaults, empty
// tables); a malformed file, a BACnet row that cannot be converted, or tables beyond the image's
// limits stop the build. Writes nothing.
Image_Build_Result Build_Images(const std::filesystem::path& configuration_folder);

// Writes bank1.bin and bank2.bin into the configuration's bin folder (created when missing), both
// replaced whole or, when anything fails (a kill or a power cut included), neither changed; see
// Write_Folder_Files_Atomic. A bin folder that is a symbolic link is refused. A failure comes back in
// plain words: the caller must not go on to the update.
Status Write_Images(const std::filesystem::path& configuration_folder, const Device_Images& images);

} // namespace tessaro
