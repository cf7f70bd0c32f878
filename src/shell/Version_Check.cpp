/*
 * Builds the maker's page addresses from a site, asks that site for the latest configurator
 * version, and sorts the reply into an outcome and a reason. Query_Version sends the GET. A reply
 * goes to Judge_Version_Answer, which relies on Conv_Version and Is_Newer_Version; a failed
 * request is sorted by timeout, HTTP status or connection error. Version_Result_Text turns a
 * result into the options window's line.
 */
#include "shell/Version_Check.h"

#include "shell/Shell_Texts.h"
#include "text/Text_Fill.h"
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
    // Fewer than five units cannot hold the positions read below, so "1.2" gives -1.
    if (text.size() < 5)
        return -1;
    int value = 0;
    // The unit at index 1 is skipped unchecked, so "2-105" gives 2105 just like "2.105"; a
    // non-digit at a read position, as in "1.0a3", gives -1.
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
    // An empty answer and the "none known" reply are never newer, whatever Conv_Version would make
    // of them.
    if (upper.empty() || upper == "VER. 0.000")
        return false;
    const int local = Conv_Version(Configurator_Version);
    const int remote = Conv_Version(trimmed);
    return local != -1 && remote != -1 && remote > local;
}

bool Check_Version(Http_Get& http, std::string_view site) {
    return Query_Version(http, site).outcome == Version_Outcome::Newer;
}

Version_Check_Result Judge_Version_Answer(std::string_view response) {
    Version_Check_Result result;
    const std::string trimmed = Trim(response);
    // Tested before conversion so that "none known" is Up_To_Date. An empty body reaches the next
    // test, where Conv_Version gives -1, and so becomes Not_A_Version.
    if (Upper_Ascii(trimmed) == "VER. 0.000") {
        result.outcome = Version_Outcome::Up_To_Date; // the server knows no version: nothing to get
        return result;
    }
    if (Conv_Version(trimmed) == -1) {
        result.outcome = Version_Outcome::Unreachable;
        result.failure = Version_Failure::Not_A_Version;
        return result;
    }
    result.remote_version = trimmed;
    result.outcome = Is_Newer_Version(trimmed) ? Version_Outcome::Newer : Version_Outcome::Up_To_Date;
    return result;
}

Version_Check_Result Query_Version(Http_Get& http, std::string_view site) {
    const Http_Response response = http.Get(Version_Query_Url(site), Version_Query_Headers());
    if (response.ok)
        return Judge_Version_Answer(response.body);
    Version_Check_Result result;
    result.outcome = Version_Outcome::Unreachable;
    // A timeout wins over any status. A status outside 200..299, such as 404, is Http_Status.
    // Status 0, or a 2xx without ok, is treated as a connection failure carrying the client's
    // error text.
    if (response.timed_out) {
        result.failure = Version_Failure::No_Answer_In_Time;
    } else if (response.status != 0 && (response.status < 200 || response.status > 299)) {
        result.failure = Version_Failure::Http_Status;
        result.status = response.status;
    } else {
        result.failure = Version_Failure::Connection;
        result.detail = response.error;
    }
    return result;
}

std::string Version_Result_Text(const Version_Check_Result& result, const Text_Table& texts) {
    if (result.outcome != Version_Outcome::Unreachable)
        return Fill_Text(texts.Get_Text(Text_Version_Up_To_Date),
                         {texts.Get_Text(Text_No_Update_Available), Configurator_Version});
    std::string reason;
    switch (result.failure) {
    case Version_Failure::No_Answer_In_Time:
        reason = Fill_Text(texts.Get_Text(Text_Reason_No_Answer),
                           {std::to_string(Curl_Http_Get::Default_Time_Limit.count() / 1000)});
        break;
    case Version_Failure::Http_Status:
        reason = Fill_Text(texts.Get_Text(Text_Reason_Http_Status), {std::to_string(result.status)});
        break;
    case Version_Failure::Not_A_Version:
        reason = texts.Get_Text(Text_Reason_Not_A_Version);
        break;
    case Version_Failure::Connection:
    case Version_Failure::None:
        reason = Fill_Text(texts.Get_Text(Text_Reason_No_Connection), {result.detail});
        break;
    }
    return Fill_Text(texts.Get_Text(Text_Server_Unreachable), {reason});
}

} // namespace tessaro
