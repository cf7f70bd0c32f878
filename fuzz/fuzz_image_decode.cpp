// Reading device images back, as support staff do with images a customer sends: the input is a
// bank1.bin (its first 2048 bytes) followed by a bank2.bin (the rest), each zero-padded or cut to its
// size. Properties: decoding takes any bytes, never yields more objects or rules than the tables
// hold, and every text it gives is well-formed UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fuzz_Support.h"
#include "image/Image_Decode.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> bank1(TParameter_Block::Size);
    static std::vector<std::uint8_t> bank2(Bank2_Size);
    const std::size_t in_bank1 = std::min(size, bank1.size());
    std::fill(std::copy(data, data + in_bank1, bank1.begin()), bank1.end(), 0);
    const std::size_t in_bank2 = std::min(size - in_bank1, bank2.size());
    std::fill(std::copy(data + in_bank1, data + in_bank1 + in_bank2, bank2.begin()), bank2.end(), 0);

    const Decoded_Block block =
        Decode_Block(std::span<const std::uint8_t, TParameter_Block::Size>(bank1.data(), bank1.size()));
    for (const Block_Value& value : block.values)
        FUZZ_CHECK(fuzz::Is_Utf8(value.text));

    const std::span<const std::uint8_t, Bank2_Size> image(bank2.data(), bank2.size());
    for (const std::optional<Bank2_Counts>& counts :
         {std::optional<Bank2_Counts>(),
          std::optional<Bank2_Counts>(Bank2_Counts{block.object_counters, block.s7_rule_count})}) {
        const Decoded_Bank2 bank = Decode_Bank2(image, counts);
        FUZZ_CHECK(bank.objects.size() <= bank.layout.records);
        FUZZ_CHECK(bank.s7_rules.size() <= S7_Rule_Table_Records);
        for (const Decoded_Object& object : bank.objects) {
            if (object.name)
                FUZZ_CHECK(fuzz::Is_Utf8(*object.name));
            if (object.type)
                FUZZ_CHECK(*object.type < Bank_Type_Count);
        }
        for (const std::string& warning : bank.warnings)
            FUZZ_CHECK(fuzz::Is_Utf8(warning));
    }
    return 0;
}
