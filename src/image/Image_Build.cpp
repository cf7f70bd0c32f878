#include "image/Image_Build.h"

#include <string_view>
#include <system_error>

#include "comm/ParGen_Lookup.h"
#include "text/Message_Texts.h"
#include "toolkit/File_Io.h"

namespace tessaro {

namespace fs = std::filesystem;

Image_Build_Result Build_Images(const fs::path& configuration_folder) {
    Image_Build build;

    const ParGen_Lookup pargen(configuration_folder);
    if (pargen.load_result().state == Xml_Load_State::Malformed) {
        Image_Build_Error error;
        error.file = ParGen_File_Name;
        error.words = Text_Message(Text_Cannot_Build_Images, {pargen.load_result().message});
        return {std::nullopt, std::move(error)};
    }
    if (pargen.load_result().state == Xml_Load_State::Loaded)
        build.long_names = Read_ParGen_Into_Block(pargen, build.block);
    // Without ParGen.xml the block keeps its defaults; the two table addresses are part of them.

    Compile_Outcome s7 = Compile_S7_Rules(configuration_folder, build.bank);
    if (s7.error)
        return {std::nullopt, std::move(s7.error)};
    build.block.Put_U32(Block_Offset::S7_Rule_Count, static_cast<std::uint32_t>(s7.count));

    Compile_Outcome objects =
        Compile_BACnet_Objects(configuration_folder, build.long_names, Bank2_Base_Address, build.bank);
    if (objects.error)
        return {std::nullopt, std::move(objects.error)};
    build.block.Put_Object_Counters(build.bank.Object_Counters);

    build.block.Put_Checksum();
    Device_Images images;
    images.bank1 = build.block.bytes();
    images.bank2 = Emit_Bank2(build.bank);
    return {std::move(images), std::nullopt};
}

namespace {
std::string_view As_Chars(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
} // namespace

Status Write_Images(const fs::path& configuration_folder, const Device_Images& images) {
    // Both images or neither, also when the program is killed or the power fails part-way: a converter
    // loaded with a new bank1.bin beside an old bank2.bin would run counters that do not match its
    // tables. Two builds of one configuration at once are serialised, and each clears what a killed one
    // left behind.
    const Folder_File files[] = {
        {Bank1_File_Name, As_Chars(images.bank1.data(), images.bank1.size())},
        {Bank2_File_Name, As_Chars(images.bank2.data(), images.bank2.size())},
    };
    // Not synced: the images are made again from the project files by every build.
    return Write_Folder_Files_Atomic(configuration_folder / Bin_Folder_Name, files, Durability::Rebuildable);
}

} // namespace tessaro
