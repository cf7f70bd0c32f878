// The version text of the maker's server. Properties: Conv_Version gives -1 or a four-digit number,
// and an answer counts as newer only when its version number is above this configurator's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "shell/Version_Check.h"
#include "toolkit/Legacy_String.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int version = Conv_Version(text);
    FUZZ_CHECK(version == -1 || (version >= 0 && version <= 9999));
    if (Is_Newer_Version(text))
        FUZZ_CHECK(Conv_Version(Trim(text)) > Conv_Version(Configurator_Version));
    return 0;
}
