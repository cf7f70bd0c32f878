// The main window's EDE export file dialog: its filter, the rule that gives the chosen name its
// ".csv" extension, and the targets the export refuses to replace.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessaro {

class Text_Table;

// The save dialog's file types, "description|pattern" pairs joined by "|": the classic layout, then the
// standard EDE template, their descriptions from texts.
std::string Ede_File_Types(const Text_Table& texts);

// The chosen path (UTF-8) as the export writes it: unchanged when its last four characters, upper-cased,
// are ".CSV", else with ".csv" appended (list -> list.csv, list.CSV stays, list.txt -> list.txt.csv).
std::string With_Csv_Extension(const std::string& chosen_path);

// Why the EDE export must not write to a target.
struct EDE_Target_Refusal {
    int text_id = 0;            // Text_Ede_Target_Not_A_File or Text_Ede_Target_Project_File
    std::filesystem::path file; // the target as given

    bool operator==(const EDE_Target_Refusal&) const = default;
};

// The target of an EDE export of the configuration in folder, judged before anything is asked or
// written. Refused: a project file of the configuration (ParGen.xml, S7_Protocol.xml, BACnet_Slave.xml)
// or one of its images (bin/bank1.bin, bin/bank2.bin), whether the target is that file itself (also
// through a link or another name of it) or its path once made absolute and normalised (so an image
// not yet built is refused too); then anything that exists and is not a regular file (a folder, a FIFO,
// a device, a symbolic link to one of these), which a file must never replace. A missing target, a
// regular file and a link to one are allowed. No value when the export may go on.
std::optional<EDE_Target_Refusal> Check_EDE_Target(const std::filesystem::path& configuration_folder,
                                                   const std::filesystem::path& target);

// The error box's text: the refusal's message in the table's language, then the target in quotes.
std::string EDE_Target_Message(const EDE_Target_Refusal& refusal, const Text_Table& texts);

} // namespace tessaro
