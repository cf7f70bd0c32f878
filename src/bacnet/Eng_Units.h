// The catalogue of BACnet engineering units (BACnetEngineeringUnits 0 to 236) in the picker's groups
// and order, and the description of a unit number. Names are fixed texts, not from the text table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tessaro {

struct Eng_Unit {
    int number;             // BACnet engineering unit number
    std::string_view label; // the text of the picker's unit list
};

struct Eng_Unit_Group {
    std::string_view name;           // the text of the picker's group list
    std::span<const Eng_Unit> units; // in the picker's order
};

// Units in the catalogue: every number 0 .. Eng_Unit_Count - 1, each in exactly one group.
inline constexpr int Eng_Unit_Count = 237;

// The 23 groups in the picker's order, "Acceleration" first.
std::span<const Eng_Unit_Group> Eng_Unit_Groups();

// The description of a unit number: its picker label, except 172 ("ohm-meters"); "unknown" for
// any number outside the catalogue.
std::string_view Desc_Unit(int number);

// Where the unit of a number stands in the picker: its group and its place in the group. No value for
// a number outside the catalogue.
struct Eng_Unit_Place {
    std::size_t group;
    std::size_t unit;
};
std::optional<Eng_Unit_Place> Find_Eng_Unit(int number);

// The first unit, in the picker's order, that a search text finds: the unit of that number when the
// text is a number of the catalogue, else the first whose label or description holds the text, ASCII
// letters compared without their case (blanks at the ends ignored). No value when none does.
std::optional<Eng_Unit_Place> Search_Eng_Unit(std::string_view text);

// Desc_Unit of a unit text read as a decimal number; a text that is not a number is "unknown".
std::string_view Desc_Unit_Text(std::string_view unit_text);

} // namespace tessaro
