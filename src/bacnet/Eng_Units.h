// The catalogue of BACnet engineering units (BACnetEngineeringUnits 0 to 236) in the picker's groups
// and order, and the description of a unit number. Names are fixed texts, not from the text table.
#pragma once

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

// Desc_Unit of a unit text read as a decimal number; a text that is not a number is "unknown".
std::string_view Desc_Unit_Text(std::string_view unit_text);

} // namespace tessaro
