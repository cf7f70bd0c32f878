#include "image/Checked_Build.h"

#include <string>

#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "comm/ParGen_Lookup.h"
#include "comm/Validation.h"
#include "image/Table_Bank.h"
#include "s7/S7_Check.h"
#include "s7/S7_Names.h"
#include "text/Message_Texts.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

std::array<const char*, 3> Project_File_Names() {
    return {ParGen_File_Name, S7_File_Name, BACnet_File_Name};
}

// The save check of the window that owns file k of Project_File_Names.
Status Save_Check(std::size_t k, const fs::path& folder, const Text_Table& texts) {
    switch (k) {
    case 0:
        return Check_Saved_ParGen(folder, texts);
    case 1:
        return Check_Saved_S7_Protocol(folder, texts);
    default:
        return Check_Saved_BACnet_Objects(folder, texts);
    }
}

// What of file k would stop the image build. ParGen.xml stops it only when it is not well-formed,
// which its save check has already refused.
Status Build_Refusal(std::size_t k, const fs::path& folder) {
    Table_Bank bank;
    Compile_Outcome outcome;
    if (k == 1)
        outcome = Compile_S7_Rules(folder, bank);
    else if (k == 2)
        // The layout the build would choose; a ParGen.xml that is not well-formed stops the build
        // before the tables and is reported on its own line.
        outcome = Compile_BACnet_Objects(folder, ParGen_Lookup(folder).Flag(BACnet_Long_Names_Key),
                                         Bank2_Base_Address, bank);
    return outcome.error ? Status::Error(outcome.error->words) : Status::Ok();
}

} // namespace

std::array<Project_File_Check, 3> Check_Project_Files(const fs::path& folder, const Text_Table& texts) {
    const std::array<const char*, 3> names = Project_File_Names();
    std::array<Project_File_Check, 3> checks;
    for (std::size_t k = 0; k < names.size(); ++k) {
        Status status = Save_Check(k, folder, texts);
        if (status)
            status = Build_Refusal(k, folder);
        checks[k] = {names[k], std::move(status)};
    }
    return checks;
}

Image_Build_Result Build_Checked_Images(const fs::path& folder, const Text_Table& texts) {
    const std::array<const char*, 3> names = Project_File_Names();
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (const Status status = Save_Check(k, folder, texts); !status) {
            Image_Build_Error error;
            error.file = names[k];
            error.words = Text_Message(Text_File_Refusal, {std::string(names[k]), status.text_message()});
            return {std::nullopt, std::move(error)};
        }
    }
    return Build_Images(folder);
}

} // namespace tessaro
