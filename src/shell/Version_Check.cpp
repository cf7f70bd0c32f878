#include "shell/Version_Check.h"

#include "toolkit/Legacy_String.h"

namespace tessaro {

std::string Maker_Web_Address(std::string_view site) {
    const std::size_t scheme_end = site.find("://");
    if (scheme_end != std::string_view::npos)
        site.remove_prefix(scheme_end + 3);
    return std::string(site);
}

std::string Version_Query_Url(std::string_view site) {
    return std::string(site) + "/home/download/GetversionSW.asp?nomesw=" + Software_Code;
}

std::string Download_Page(std::string_view site) {
    return std::string(site) + "/Home/download/download.asp#" + Device_Order_Code;
}

std::string Maker_Home_Page(std::string_view site) {
    return std::string(site) + "/HOME/default.asp?frompg=" + Software_Code;
}

std::vector<std::string> Version_Query_Headers() {
    return {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
}

int Conv_Version(std::string_view Ver_str) {
    const std::size_t blank = Ver_str.find(' ');
    if (blank != std::string_view::npos)
        Ver_str.remove_prefix(blank + 1);
    // Characters are counted as the stored formats count them: in UTF-16 code units.
    const std::u16string text = Utf8_To_Utf16(Trim(Ver_str));
    if (text.size() < 5)
        return -1;
    int value = 0;
    for (const std::size_t index : {0, 2, 3, 4}) {
        const char16_t c = text[index];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool Is_Newer_Version(std::string_view response) {
    const std::string trimmed = Trim(response);
    const std::string upper = Upper_Ascii(trimmed);
    if (upper.empty() || upper == "VER. 0.000")
        return false;
    const int local = Conv_Version(Configurator_Version);
    const int remote = Conv_Version(trimmed);
    return local != -1 && remote != -1 && remote > local;
}

bool Check_Version(Http_Get& http, std::string_view site) {
    const Http_Response response = http.Get(Version_Query_Url(site), Version_Query_Headers());
    return Is_Newer_Version(response.ok ? response.body : std::string());
}

} // namespace tessaro
