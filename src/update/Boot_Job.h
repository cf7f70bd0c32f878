// The update job file Zuvuvezi_Zedivi.xml, which tells the external updater what to send to the
// converter, and the BACnet variant that decides its protection value.
#pragma once

#include <filesystem>
#include <string_view>

#include "toolkit/Status.h"

namespace tessaro {

// The BACnet variant of the configuration in configuration_folder: the number in ParGen.xml's
// BACnet_Type (0 BACnet/IP, 1 BACnet MS/TP). 0 when the file is missing or not well-formed, when the
// element is missing, or when its text is not a whole number.
int Get_Type_BACnet(const std::filesystem::path& configuration_folder);

// Writes base_folder/Zuvuvezi_Zedivi.xml whole, replacing an earlier one:
//  - ip_address: the four address fields' texts joined with "." as typed;
//  - option_index: 0 firmware and configuration, 1 firmware only, 2 configuration only;
//  - read_back: the Read Back check box;
//  - bacnet_type: from Get_Type_BACnet; 1 gives protection "0x2DF", anything else "0x2DE".
// The firmware operation names master_folder/Sim48215.sim, the image operations
// project_folder/bin/bank1.bin and bank2.bin (nothing checks that the files exist). The file is UTF-8
// without declaration or indentation. An option index outside 0 to 2 writes nothing and is an error,
// as is a file that cannot be written.
Status Compile_XML_Parameter_New_Boot(const std::filesystem::path& base_folder,
                                      const std::filesystem::path& master_folder,
                                      const std::filesystem::path& project_folder,
                                      std::string_view ip_address, int option_index, bool read_back,
                                      int bacnet_type);

} // namespace tessaro
