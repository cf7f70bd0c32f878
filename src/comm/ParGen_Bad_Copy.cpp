/*
 * Copies ParGen.xml in the given folder to the bad-copy name by reading the whole file and writing
 * it out again. A missing source counts as success and nothing is written; a read or write failure
 * comes back as an error Status.
 */
#include "comm/ParGen_Bad_Copy.h"

#include <optional>
#include <string>
#include <system_error>

#include "comm/ParGen_Lookup.h"
#include "text/Message_Texts.h"
#include "toolkit/File_Io.h"

namespace tessaro {

Status Keep_ParGen_Bad_Copy(const std::filesystem::path& configuration_folder) {
    const std::filesystem::path source = configuration_folder / ParGen_File_Name;
    std::error_code error;
    // The error_code overload does not throw. If the status query itself fails, the type is not
    // not_found, so the code goes on to Read_File, and that read failure becomes the error.
    const std::filesystem::file_status status = std::filesystem::status(source, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return Status::Ok(); // nothing to keep
    const std::optional<std::string> bytes = Read_File(source);
    if (!bytes)
        return Status::Error(Text_Message(Text_Cannot_Read_For_Copy, {Path_Text(source)}));
    return Write_File_Atomic(configuration_folder / ParGen_Bad_Copy_Name, *bytes);
}

} // namespace tessaro
