// The two readers of dotted IPv4 text. Properties: an address that Split_IP_Text accepts reads back
// through IP_Text_To_Bytes to the same four numbers without error, and an address that
// IP_Text_To_Bytes reads without error is accepted by Split_IP_Text with the same numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Fuzz_Support.h"
#include "toolkit/Ip_Text.h"
#include "toolkit/Legacy_String.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Split_IP_Result split = Split_IP_Text(text);
    if (split.valid) {
        const IP_Bytes_Result joined = IP_Text_To_Bytes(split.parts[0] + "." + split.parts[1] + "." +
                                                        split.parts[2] + "." + split.parts[3]);
        FUZZ_CHECK(!joined.error);
        for (std::size_t k = 0; k < 4; ++k)
            FUZZ_CHECK(Read_Int(split.parts[k]) == joined.bytes[k]);
    }

    const IP_Bytes_Result bytes = IP_Text_To_Bytes(text, {1, 2, 3, 4});
    if (text.empty())
        FUZZ_CHECK(bytes.error && bytes.bytes == (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    if (!bytes.error) {
        FUZZ_CHECK(split.valid);
        for (std::size_t k = 0; k < 4; ++k)
            FUZZ_CHECK(Read_Int(split.parts[k]) == bytes.bytes[k]);
    }
    return 0;
}
