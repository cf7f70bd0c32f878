// The main window's EDE export file dialog: its filter and the rule that gives the chosen name its
// ".csv" extension.
#pragma once

#include <string>

namespace tessaro {

inline constexpr const char* Ede_File_Filter = "CSV (MS-DOS) (*.csv)|*.csv";

// The chosen path (UTF-8) as the export writes it: unchanged when its last four characters, upper-cased,
// are ".CSV", else with ".csv" appended (list -> list.csv, list.CSV stays, list.txt -> list.txt.csv).
std::string With_Csv_Extension(const std::string& chosen_path);

} // namespace tessaro
