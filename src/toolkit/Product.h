// The identity of the product this configurator belongs to.
#pragma once

namespace tessaro {

// The converter's software code, shown at the top of every window and sent with the version query.
inline constexpr const char* Software_Code = "SW48215";

} // namespace tessaro
