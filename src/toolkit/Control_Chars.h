// Characters that break a line of text: the C0 controls (U+0000 .. U+001F, tab, CR and LF among
// them), DEL (U+007F), the C1 controls (U+0080 .. U+009F, with NEL U+0085, which some readers take for
// a line end) and the Unicode line and paragraph separators U+2028 and U+2029. A field of a line-based
// file (the EDE export) or a name shown on one line must not hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaro {

// The length in bytes of the control character that starts at byte at of the UTF-8 text, or 0 when
// none starts there (also for at at or past the end).
std::size_t Control_Char_Length(std::string_view utf8, std::size_t at);

// True when the UTF-8 text holds a control character.
bool Has_Control_Char(std::string_view utf8);

// The text with every control character, and every character of also (ASCII only), replaced by one
// blank; everything else is kept byte for byte (invalid UTF-8 included).
std::string Blank_Control_Chars(std::string_view utf8, std::string_view also = {});

} // namespace tessaro
