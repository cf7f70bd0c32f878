// Messages whose words come from the text table and whose values (an address, a file, a count) are
// known only at run time: the table text holds the markers %1 to %9 where the values go, so a
// translation may put them wherever its grammar needs them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tessaro {

// text with every "%n" (n = 1 to 9) replaced by the n-th of values. A marker without a value, and any
// other "%", stays as it is. Inserted values are not looked at again, so a value holding "%2" (a file
// name, say) comes out unchanged.
std::string Fill_Text(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace tessaro
