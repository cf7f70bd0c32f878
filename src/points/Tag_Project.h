// The PLC tag import and the BACnet objects from S7comm rules on a configuration's saved files: the
// tables are loaded as the editors load them, changed, checked with the editors' own save checks and
// saved through the editors' writers, or left untouched when anything refuses.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "points/BACnet_Link.h"
#include "points/Tag_Import.h"
#include "text/Text_Table.h"

namespace tessaro {

// "ROW: message detail" of a tag row (the caller puts the file name in front).
std::string Tag_Problem_Text(const Tag_Problem& problem, const Text_Table& texts);

struct Tag_Import_Request {
    std::vector<std::vector<std::string>> rows; // the tag file's cells, row by row
    std::string file_name;                      // put before the row of a refusal ("FILE:ROW: ...")
    Tag_Import_Options options;                 // checked (Check_Tag_Import_Options)
    bool skip_unreadable = false;               // import the readable rows, leave the others out
    bool bacnet = false;                        // also make the BACnet objects of the new rules
};

struct Tag_Import_Outcome {
    bool saved = false;
    std::vector<Tag_Problem> unreadable; // rows not read (left out when saved)
    std::vector<std::string> refusals;   // why nothing was saved, one message each
    std::vector<Imported_Tag> tags;      // the rules added, with their rows
    int objects_added = 0;
};

// Imports the tags into folder/S7_Protocol.xml (and with bacnet their objects into
// folder/BACnet_Slave.xml). Nothing is saved while a row is unreadable (unless skipped), a tag does not
// fit the exchange area, the list would pass its rule limit, or either editor's check refuses.
Tag_Import_Outcome Import_PLC_Tags_Into(const std::filesystem::path& folder,
                                        const Tag_Import_Request& request, const Text_Table& texts);

struct BACnet_Link_Outcome {
    bool saved = false;
    std::vector<BACnet_Link> created;
    std::vector<std::string> refusals;
};

// Makes the objects of every enabled rule of folder/S7_Protocol.xml that no object uses yet and saves
// folder/BACnet_Slave.xml; nothing is saved when there is none or when anything refuses.
BACnet_Link_Outcome Link_Uncovered_Rules(const std::filesystem::path& folder, const Text_Table& texts);

// "Read 3 -> Analog Input 0/0 (4) Name": what a link made, for a listing.
std::string BACnet_Link_Text(const BACnet_Link& link);

} // namespace tessaro
