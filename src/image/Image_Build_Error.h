// The error that stops an image build: which file, list, row and attribute, and the offending text,
// with the whole of it in plain words for the message box.
#pragma once

#include <optional>
#include <string>

#include "text/Text_Message.h"

namespace tessaro {

struct Image_Build_Error {
    std::string file;                // e.g. "BACnet_Slave.xml"
    std::string list;                // e.g. "BACnet_in_Read"; empty when no single list is at fault
    int row = 0;                     // 1-based row in its list; 0 when no single row is at fault
    std::string attribute;           // e.g. "Position"; empty when no attribute is at fault
    std::optional<std::string> text; // the offending text; no value when the attribute is missing
    Text_Message words;              // all of the above in plain words, ready to show

    // The message in the built-in English texts.
    std::string message() const { return words.English(); }
};

} // namespace tessaro
