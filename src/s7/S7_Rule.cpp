#include "s7/S7_Rule.h"

#include "s7/S7_Names.h"

namespace tessaro {

namespace {

constexpr std::array<S7_Field, 18> Read_Fields = {
    S7_Field::Enable,    S7_Field::PLC_Address, S7_Field::PLC_Port,  S7_Field::PLC_Type,
    S7_Field::Rack,      S7_Field::Slot,        S7_Field::Data_Type, S7_Field::Data_Identifier,
    S7_Field::DB_Number, S7_Field::PLC_Area,    S7_Field::PLC_Add,   S7_Field::PLC_Bit,
    S7_Field::PollTime,  S7_Field::Position,    S7_Field::Bit,       S7_Field::Swap,
    S7_Field::SwapWord,  S7_Field::Mnemonic};

constexpr std::array<S7_Field, 20> Write_Fields = {
    S7_Field::Enable,    S7_Field::PLC_Address, S7_Field::PLC_Port,  S7_Field::PLC_Type,
    S7_Field::Rack,      S7_Field::Slot,        S7_Field::Data_Type, S7_Field::Data_Identifier,
    S7_Field::DB_Number, S7_Field::PLC_Area,    S7_Field::PLC_Add,   S7_Field::PLC_Bit,
    S7_Field::PollTime,  S7_Field::OnChange,    S7_Field::OnCMD,     S7_Field::Position,
    S7_Field::Bit,       S7_Field::Swap,        S7_Field::SwapWord,  S7_Field::Mnemonic};

static_assert(Read_Fields.size() == S7_Read_Attributes.size());
static_assert(Write_Fields.size() == S7_Write_Attributes.size());
static_assert(Write_Fields.size() == S7_Field_Count);

constexpr std::array<std::string TS7_Rule::*, S7_Field_Count> Members = {
    &TS7_Rule::Enable,    &TS7_Rule::PLC_Address, &TS7_Rule::PLC_Port,  &TS7_Rule::PLC_Type,
    &TS7_Rule::Rack,      &TS7_Rule::Slot,        &TS7_Rule::Data_Type, &TS7_Rule::Data_Identifier,
    &TS7_Rule::DB_Number, &TS7_Rule::PLC_Area,    &TS7_Rule::PLC_Add,   &TS7_Rule::PLC_Bit,
    &TS7_Rule::PollTime,  &TS7_Rule::OnChange,    &TS7_Rule::OnCMD,     &TS7_Rule::Position,
    &TS7_Rule::Bit,       &TS7_Rule::Swap,        &TS7_Rule::SwapWord,  &TS7_Rule::Mnemonic};

std::size_t Index(S7_Field field) {
    return static_cast<std::size_t>(field);
}

} // namespace

std::string& TS7_Rule::Field(S7_Field field) {
    return this->*Members[Index(field)];
}
const std::string& TS7_Rule::Field(S7_Field field) const {
    return this->*Members[Index(field)];
}

std::span<const S7_Field> S7_List_Fields(S7_List list) {
    if (list == S7_List::Read)
        return Read_Fields;
    return Write_Fields;
}

// The enumeration follows the Write row's attribute order, so the Write names serve every field.
const char* S7_Field_Attribute(S7_Field field) {
    return S7_Write_Attributes[Index(field)];
}

} // namespace tessaro
