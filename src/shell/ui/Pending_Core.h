// TEMPORARY stand-ins for core pieces still being built (version check); removed when
// they land.
#pragma once

#include <string>

namespace tessaro {

inline constexpr const char* Software_Code = "SW48215";
inline constexpr const char* Configurator_Version = "1.003";
inline constexpr const char* Document_Code = "DI48215";

class Http_Get {
public:
    virtual ~Http_Get() = default;
};

inline std::string Maker_Web_Address() {
    return "www.quellon.example";
}
inline std::string Maker_Home_Page() {
    return "https://www.quellon.example/HOME/default.asp?frompg=SW48215";
}
inline std::string Download_Page() {
    return "https://www.quellon.example/Home/download/download.asp#ZU48215";
}
inline bool Check_Version(Http_Get&) {
    return false;
}

} // namespace tessaro
