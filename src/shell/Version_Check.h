// The configurator's identity and the check for a newer configurator version on the maker's web
// server, with the addresses of the maker's pages built from the same site.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Http_Get.h"
#include "text/Text_Table.h"
#include "toolkit/Product.h"

namespace tessaro {

// Identity of this configurator (fixed, not translated); the software code is in toolkit/Product.h.
inline constexpr const char* Configurator_Version = "1.003";
inline constexpr const char* Document_Code = "DI48215";
inline constexpr const char* Device_Order_Code = "ZU48215"; // names the converter on the download page

// The maker's web site: scheme and host, without a trailing "/". Every address below is built from a
// site, so a caller (or a test with its own server) can give another one.
inline constexpr const char* Maker_Site = "https://www.quellon.com";

// The maker's web address as the About window shows it: the site's host.
std::string Maker_Web_Address(std::string_view site = Maker_Site);
// The address of the version query: "/home/download/GetversionSW.asp?nomesw=SW48215" on the site.
std::string Version_Query_Url(std::string_view site = Maker_Site);
// The download page: "/Home/download/download.asp#ZU48215" on the site.
std::string Download_Page(std::string_view site = Maker_Site);
// The home page: "/HOME/default.asp?frompg=SW48215" on the site.
std::string Maker_Home_Page(std::string_view site = Maker_Site);

// The two request headers of the version query, in the order sent.
std::vector<std::string> Version_Query_Headers();

// Version text to a comparable number: the text after the first blank (the whole text when there is
// none), trimmed; its 1st, 3rd, 4th and 5th characters (the 2nd, normally ".", is skipped) read as a
// decimal number. So "1.003" gives 1003 and "VER. 1.010" gives 1010. -1 for anything that is not a
// version: fewer than five characters, or any of the four not a digit 0-9.
int Conv_Version(std::string_view Ver_str);

// The version check: true when the maker's server reports a version newer than this configurator's.
// Any failure of the query (no network, no answer in time, an HTTP error) counts as an empty answer;
// an empty answer, "VER. 0.000" (no version known) and an answer that is not a version all give false.
bool Check_Version(Http_Get& http, std::string_view site = Maker_Site);

// The decision of Check_Version on an answer already received.
bool Is_Newer_Version(std::string_view response);

// The three outcomes of a version query, told apart.
enum class Version_Outcome {
    Newer,       // the server names a version newer than this configurator's
    Up_To_Date,  // the server names this version or an older one, or "VER. 0.000" (none known)
    Unreachable, // no answer, an HTTP error, or an answer that is not a version at all
};

// Why the update server could not be reached, when it could not.
enum class Version_Failure {
    None,
    No_Answer_In_Time, // the time limit (10 s) passed
    Http_Status,       // the server answered with a status outside 2xx (status holds it)
    Not_A_Version,     // the answer is not a version text (a login page of a public network, say)
    Connection,        // no connection at all (detail holds the system's words)
};

struct Version_Check_Result {
    Version_Outcome outcome = Version_Outcome::Unreachable;
    std::string remote_version; // the server's version text, trimmed (when it named one)
    Version_Failure failure = Version_Failure::None;
    long status = 0;    // the HTTP status, for Http_Status
    std::string detail; // the HTTP client's own words, for Connection
};

// The version query with its outcome told apart; Check_Version is true exactly for Newer.
Version_Check_Result Query_Version(Http_Get& http, std::string_view site = Maker_Site);

// The outcome of the answer already received: Newer or Up_To_Date, or Unreachable with Not_A_Version.
Version_Check_Result Judge_Version_Answer(std::string_view response);

// What the options window says for an outcome other than Newer (which shows the link to the download
// page): up to date with this version, or "could not reach the update server" with the reason.
std::string Version_Result_Text(const Version_Check_Result& result, const Text_Table& texts);

} // namespace tessaro
