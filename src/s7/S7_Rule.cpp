/*
 * Maps a field id to its TS7_Rule string through the member pointer stored in the field table.
 */
#include "s7/S7_Rule.h"

#include "s7/S7_Fields.h"

namespace tessaro {

std::string& TS7_Rule::Field(S7_Field field) {
    return this->*S7_Field_Of(field).member;
}
const std::string& TS7_Rule::Field(S7_Field field) const {
    return this->*S7_Field_Of(field).member;
}

} // namespace tessaro
