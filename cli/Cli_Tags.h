// tessaro-cli import-tags and link: PLC tags into S7comm rules, and BACnet objects for S7comm rules.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace tessaro::cli {

// import-tags DIR FILE --plc ADDRESS[:PORT] --plc-type TYPE [--rack N] [--slot N] [--list read|write]
// [--poll MS] [--bacnet] [--skip-unreadable]: operands after the command, DIR already resolved by
// resolve. Every unreadable row is printed as FILE:ROW: message; nothing is saved while one is left
// (unless skipped), and a one-line summary follows a save.
int Command_Import_Tags(std::span<const std::string> operands,
                        std::filesystem::path (*resolve)(std::string_view, const char*), const char* argv0,
                        std::ostream& out, std::ostream& err);

// link DIR: BACnet objects for every enabled S7comm rule whose bytes no object uses yet; prints each
// object made and a one-line summary.
int Command_Link(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

} // namespace tessaro::cli
