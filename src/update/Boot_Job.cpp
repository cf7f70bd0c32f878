/*
 * Builds the updater's job document with pugixml and saves it into the base folder.
 * Compile_XML_Parameter_New_Boot checks the option index, writes a fixed header with a protection
 * value chosen by the BACnet variant, then adds one Operation element per file to send.
 * Add_Operation fills each Operation from fixed texts plus the values in Operation_Values.
 * Get_Type_BACnet reads the variant through ParGen_Lookup, falling back to BACnet_Type_IP.
 */
#include "update/Boot_Job.h"

#include <string>

#include <pugixml.hpp>

#include "comm/ParGen_Lookup.h"
#include "text/Message_Texts.h"
#include "toolkit/File_Io.h"
#include "toolkit/Xml_File.h"
#include "update/Update_Constants.h"

namespace tessaro {

namespace fs = std::filesystem;

int Get_Type_BACnet(const fs::path& configuration_folder) {
    return ParGen_Lookup(configuration_folder).Int_Or("BACnet_Type", BACnet_Type_IP);
}

namespace {

// The values of one Operation element that differ between the kinds of operation.
struct Operation_Values {
    std::string file_name;
    const char* start_address;
    const char* bank_type;
    const char* write_css;
    const char* go_to_app_after;
};

// An empty text leaves the element without a text node, so it is written empty. Children are
// appended, so their order in the file follows the order of the calls.
void Add_Text(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node element = parent.append_child(name);
    if (!text.empty())
        element.text().set(text.c_str());
}

// Every Operation has the same children in the same order. Only file name, start address, bank
// type, CSS write and return-to-application vary by kind, and read_back by call.
void Add_Operation(pugi::xml_node operations, const Operation_Values& values, bool read_back) {
    pugi::xml_node operation = operations.append_child("Operation");
    Add_Text(operation, "Ope_Protection_Enabled", "");
    Add_Text(operation, "Ope_GoToBoot_Before", "0");
    Add_Text(operation, "Ope_GoToApp_Before", "0");
    Add_Text(operation, "Ope_IP_Address", "");
    Add_Text(operation, "Ope_Port", "2008");
    Add_Text(operation, "Ope_Port_Sec", "2007");
    Add_Text(operation, "Ope_Erase_Memory", "0");
    Add_Text(operation, "Ope_FileName", values.file_name);
    Add_Text(operation, "Ope_Start_Address", values.start_address);
    Add_Text(operation, "Ope_Memory_Type", "0");
    Add_Text(operation, "Ope_Bank_Type", values.bank_type);
    Add_Text(operation, "Ope_Read_Back", read_back ? "1" : "0");
    Add_Text(operation, "Ope_Write_CSS", values.write_css);
    Add_Text(operation, "Ope_Address_CSS", "0x07A00");
    Add_Text(operation, "Ope_Command_CSS", "0x02");
    Add_Text(operation, "Ope_Write_Internal_Data", "0");
    Add_Text(operation, "Ope_WID_Address", "0x07810");
    Add_Text(operation, "Ope_WID_Command", "0x02");
    Add_Text(operation, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    Add_Text(operation, "Ope_GoToApp_After", values.go_to_app_after);
}

} // namespace

Status Compile_XML_Parameter_New_Boot(const fs::path& base_folder, const fs::path& master_folder,
                                      const fs::path& project_folder, std::string_view ip_address,
                                      int option_index, bool read_back, int bacnet_type) {
    // The index is checked before the document exists, so an unknown index writes no file. The
    // message names the index.
    if (option_index < 0 || option_index >= Update_Option_Count)
        return Status::Error(Text_Message(Text_Unknown_Update_Option, {std::to_string(option_index)}));

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Zuvuvezi_Zedivi");
    Add_Text(root, "Version", "1000");
    Add_Text(root, "Title", "Quellon - SW48215 Ethernet Update");
    Add_Text(root, "IP_Address_Dev", std::string(ip_address));
    Add_Text(root, "Application_Port", "10000");
    Add_Text(root, "Boot_Port", "2008");
    Add_Text(root, "Boot_Port_Sec", "2007");
    Add_Text(root, "Address_Protection", "0x07800");
    pugi::xml_node protections = root.append_child("Protections");
    // Any bacnet_type other than BACnet_Type_MSTP takes the second value, unknown numbers
    // included.
    Add_Text(protections, "Protection", bacnet_type == BACnet_Type_MSTP ? "0x2DF" : "0x2DE");

    pugi::xml_node operations = root.append_child("Operations");
    // Option 0 sets both flags and so yields three operations: firmware first, then bank 1 and
    // bank 2. Option 1 yields only the firmware operation, and option 2 only the two banks.
    const bool firmware =
        option_index == Update_Firmware_And_Configuration || option_index == Update_Firmware;
    const bool images =
        option_index == Update_Firmware_And_Configuration || option_index == Update_Configuration;
    if (firmware) {
        // After a firmware-only update nothing else follows, so the converter returns to its
        // application at once.
        Add_Operation(operations,
                      {Path_Text(master_folder / Firmware_File_Name), "0x8000", "1", "1",
                       option_index == Update_Firmware ? "1" : "0"},
                      read_back);
    }
    if (images) {
        const fs::path bin = project_folder / "bin";
        Add_Operation(operations, {Path_Text(bin / "bank1.bin"), "0x07000", "2", "0", "0"}, read_back);
        // Only the job's last operation sends the converter back to its application. Bank 2 always
        // does this, and the firmware operation does it only when no bank follows it.
        Add_Operation(operations, {Path_Text(bin / "bank2.bin"), "0x80000", "2", "0", "1"}, read_back);
    }
    return Save_Xml_File(doc, base_folder / Update_Job_File_Name);
}

} // namespace tessaro
