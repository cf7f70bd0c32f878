#include "shell/Ede_File_Path.h"

#include <system_error>

#include "shell/Shell_Texts.h"
#include "shell/Workspace.h"
#include "text/Message_Texts.h"
#include "text/Text_Message.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

std::string Ede_File_Types(const Text_Table& texts) {
    return Text_Or_English(texts, Text_Ede_Type_Classic) + " (*.csv)|*.csv|" +
           Text_Or_English(texts, Text_Ede_Type_Standard) + " (*.csv)|*.csv";
}

namespace fs = std::filesystem;

namespace {

// The path made absolute, with the links of its existing part resolved and "." and ".." removed; what
// does not exist yet is normalised by its text alone.
fs::path Normal_Path(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error)
        absolute = path;
    fs::path normal = fs::weakly_canonical(absolute, error);
    if (error)
        normal = absolute.lexically_normal();
    return normal;
}

} // namespace

std::string With_Csv_Extension(const std::string& chosen_path) {
    // Characters are UTF-16 code units, as everywhere in the stored formats.
    const std::u16string units = Utf8_To_Utf16(chosen_path);
    const std::u16string last = units.size() >= 4 ? units.substr(units.size() - 4) : units;
    if (Equal_Ignore_Ascii_Case(Utf16_To_Utf8(last), ".CSV"))
        return chosen_path;
    return chosen_path + ".csv";
}

std::optional<EDE_Target_Refusal> Check_EDE_Target(const fs::path& configuration_folder,
                                                   const fs::path& target) {
    const Project_Files files = Files_Of_Configuration(configuration_folder);
    const fs::path normal_target = Normal_Path(target);
    for (const fs::path& own :
         {files.par_gen, files.s7_protocol, files.bacnet_slave, files.bank1, files.bank2}) {
        std::error_code error; // equivalent is false, with an error, when either does not exist
        if (fs::equivalent(target, own, error) || Normal_Path(own) == normal_target)
            return EDE_Target_Refusal{Text_Ede_Target_Project_File, target};
    }
    // status follows a link: a link to a FIFO is judged as the FIFO.
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (!error && fs::exists(status) && !fs::is_regular_file(status))
        return EDE_Target_Refusal{Text_Ede_Target_Not_A_File, target};
    return std::nullopt;
}

std::string EDE_Target_Message(const EDE_Target_Refusal& refusal, const Text_Table& texts) {
    return texts.Get_Text(refusal.text_id) + "\"" + Path_Text(refusal.file) + "\"";
}

} // namespace tessaro
