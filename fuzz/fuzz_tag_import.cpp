// The PLC tag import on hostile tag tables: the input is split into rows at line breaks and into cells
// at ";". Properties: every rule made names an S7comm type, area and block of the editor's lists, holds
// its address, bit and DB number in their ranges, and lies inside the exchange area without sharing a
// byte with another rule (bit rules share a byte, never a bit); every row is either a rule, an
// unreadable row or blank. An address read once reads the same from its canonical form.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Fuzz_Support.h"
#include "image/Exchange_Areas.h"
#include "points/Tag_Import.h"
#include "s7/S7_Fill.h"
#include "s7/S7_Items.h"
#include "toolkit/Legacy_String.h"

using namespace tessaro;

namespace {

template <std::size_t N> bool One_Of(const std::array<const char*, N>& items, const std::string& text) {
    return std::any_of(items.begin(), items.end(), [&](const char* item) { return text == item; });
}

int Number(const std::string& text) {
    return Read_Int(text).value_or(-1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    for (const char c : input) {
        if (c == '\n') {
            rows.back().push_back(cell);
            rows.emplace_back();
            cell.clear();
        } else if (c == ';') {
            rows.back().push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    rows.back().push_back(cell);

    Tag_Import_Options options;
    options.plc_address = "192.168.0.20";
    options.plc_type = "S71200";
    const int first_free = size > 0 ? data[0] * 5 : 0; // 0 .. 1275
    const Tag_Import_Result result = Read_PLC_Tags(rows, options, first_free);
    FUZZ_CHECK(result.tags.size() + result.unreadable.size() <= rows.size());

    std::set<std::pair<int, int>> bits_used;
    std::vector<std::pair<int, int>> bytes_used;
    for (const Imported_Tag& tag : result.tags) {
        const TS7_Rule& rule = tag.rule;
        FUZZ_CHECK(One_Of(S7_Data_Type_Items, rule.Data_Type));
        FUZZ_CHECK(One_Of(S7_PLC_Area_Items, rule.PLC_Area));
        FUZZ_CHECK(One_Of(S7_Data_Identifier_Items, rule.Data_Identifier));
        FUZZ_CHECK(Number(rule.PLC_Add) >= 0 && Number(rule.PLC_Add) <= 65535);
        FUZZ_CHECK(Number(rule.PLC_Bit) >= 0 && Number(rule.PLC_Bit) <= 7);
        FUZZ_CHECK(Number(rule.DB_Number) >= 0 && Number(rule.DB_Number) <= 65535);
        const int position = Number(rule.Position);
        const int bit = Number(rule.Bit);
        const int bytes = S7_Data_Type_Bytes(rule.Data_Type).value_or(-1);
        FUZZ_CHECK(position >= first_free && bit >= 0 && bit <= 7 && bytes >= 0);
        FUZZ_CHECK(position + std::max(bytes, 1) <= NByte_IN);
        if (bytes == 0) {
            FUZZ_CHECK(bits_used.insert({position, bit}).second);
            bytes_used.push_back({position, -1}); // a bit byte: shared by bits only
        } else {
            FUZZ_CHECK(bit == 0 && position % bytes == 0);
            bytes_used.push_back({position, bytes});
        }
        const Tag_Address_Result again = Parse_Tag_Address(tag.address);
        FUZZ_CHECK(again.address.has_value());
    }
    // Whole-byte values never overlap anything else.
    for (std::size_t i = 0; i < bytes_used.size(); ++i)
        for (std::size_t j = i + 1; j < bytes_used.size(); ++j) {
            const auto [a, a_size] = bytes_used[i];
            const auto [b, b_size] = bytes_used[j];
            if (a_size < 0 && b_size < 0)
                continue;
            const int a_end = a + std::max(a_size, 1);
            const int b_end = b + std::max(b_size, 1);
            FUZZ_CHECK(a_end <= b || b_end <= a);
        }

    // An address that reads reads the same from its canonical spelling.
    const Tag_Address_Result address = Parse_Tag_Address(input.substr(0, 64));
    if (address.address) {
        const Tag_Address& a = *address.address;
        std::string canonical;
        const char size_letter = a.size == 1 ? 'B' : a.size == 2 ? 'W' : a.size == 4 ? 'D' : 'X';
        if (a.db_number > 0)
            canonical = "DB" + std::to_string(a.db_number) + ".DB" + size_letter + std::to_string(a.byte);
        else if (a.plc_area == S7_PLC_Area_Items[0])
            canonical = std::string("PI") + size_letter + std::to_string(a.byte);
        else
            canonical = std::string(1, a.plc_area == S7_PLC_Area_Items[1]   ? 'I'
                                       : a.plc_area == S7_PLC_Area_Items[2] ? 'Q'
                                                                            : 'M') +
                        (a.size == 0 ? std::string() : std::string(1, size_letter)) + std::to_string(a.byte);
        if (a.size == 0)
            canonical += "." + std::to_string(a.bit);
        const Tag_Address_Result again = Parse_Tag_Address(canonical);
        FUZZ_CHECK(again.address && *again.address == a);
    }
    return 0;
}
