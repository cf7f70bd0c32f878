// The commands of tessaro-cli. Each prints to out what the core operation gives and problems to err,
// and returns the exit status.
#pragma once

#include <filesystem>

#include "bacnet/EDE_Export.h"
#include <optional>
#include <ostream>
#include <string_view>

#include "shell/Base_Folder.h"

namespace tessaro::cli {

inline constexpr int Exit_Ok = 0;
inline constexpr int Exit_Failure = 1;
inline constexpr int Exit_Usage = 2;

// Writes "tessaro-cli: " and the message as one line to err.
void Print_Error(std::ostream& err, std::string_view message);

// True when folder is a folder; otherwise prints that it is no configuration folder.
bool Require_Folder(const std::filesystem::path& folder, std::ostream& err);

// The configurator version.
int Command_Version(std::ostream& out);

// Runs the save checks of the three project files, then builds the images of the configuration in
// folder and writes them to folder/bin; a refusal of either is printed and nothing is written.
int Command_Build(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// Writes the EDE export of the configuration in folder to target; the project name is the folder's
// last path component. A target that Check_EDE_Target refuses (a project file or image, a folder, a
// FIFO, a device) is left alone.
int Command_Ede(const std::filesystem::path& folder, const std::filesystem::path& target, EDE_Layout layout,
                std::ostream& out, std::ostream& err);

// One line per project file, "<file>: OK" or "<file>: <message>" (Check_Project_Files: the window's
// save check, then what would stop the image build); fails when any check refuses.
int Command_Check(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// Every finding of the configuration in folder (Check_Configuration), one line each,
// "SEVERITY FILE LIST ROW COLUMN: message" with "-" for an empty list, row or column, then a summary
// line; with json an array of objects (severity, file, list, row, column, message, bytes) instead.
// Fails when a finding is an error.
int Command_Report(const std::filesystem::path& folder, bool json, std::ostream& out, std::ostream& err);

// bank1.bin or bank2.bin decoded as JSON.
int Command_Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// The text table (the built-in English texts, then the language file when given) as a language file.
int Command_Texts(const std::optional<std::filesystem::path>& language_file, std::ostream& out,
                  std::ostream& err);

// Where the configurator keeps its files for this user, one "name: path" line each: the base folder,
// MASTER, PROJECTS, LANGUAGE and the shipped languages (when there are any).
int Command_Folders(const Base_Folder& where, std::ostream& out);

// The folder a configuration argument names: the argument itself when it is a folder, else, when it is
// a plain configuration name (no separator) and PROJECTS holds a folder of that name, that folder;
// otherwise the argument unchanged, which the command then refuses (as it does when where is unknown).
std::filesystem::path Configuration_Argument(const std::filesystem::path& argument,
                                             const std::optional<Base_Folder>& where);

// The engineering-unit catalogue in the picker's order, "number;group;label;description" per line.
int Command_Units(std::ostream& out);

// Writes the S7comm table (bacnet false) or the BACnet table of the configuration in folder, as its
// editor shows it, to file: CSV or XLSX by the file's extension. One summary line.
int Command_Export(const std::filesystem::path& folder, bool bacnet, const std::filesystem::path& file,
                   std::ostream& out, std::ostream& err);

// Imports the point list file into the table (after its rows with append), checks the whole table with
// the editor's rules and saves it; every problem is printed as "FILE:ROW: COLUMN: message" and nothing
// is saved while any is left. Unknown columns are printed and ignored. One summary line.
int Command_Import(const std::filesystem::path& folder, bool bacnet, const std::filesystem::path& file,
                   bool append, std::ostream& out, std::ostream& err);

} // namespace tessaro::cli
