// The BACnet object record and the two lists of the object table.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

// One row of BACnet_in_Read or BACnet_in_Write. Every field is held as text, exactly as typed or as
// read from the file; only the check and the readers interpret it.
struct TBACnet_Object {
    std::string Data_Type; // object type name ("Analog Input", ...); empty after trimming ends a list
    std::string Eng_Unit;  // BACnet engineering unit number
    std::string Position;  // first byte of the value in the list's exchange area
    std::string Bit;       // bit within that byte (binary types)
    std::string Length;    // bytes of the value (non-binary types)
    std::string Swap;      // carried through unchanged; no reader uses it
    std::string Mnemonic;  // the object's name, of any length

    bool operator==(const TBACnet_Object&) const = default;
};

enum class BACnet_List { Read, Write };

// The object table: objects shown from the input area, then objects placed into the output area.
struct TBACnet_Object_Table {
    std::vector<TBACnet_Object> BACnet_in_Read;
    std::vector<TBACnet_Object> BACnet_in_Write;

    const std::vector<TBACnet_Object>& List(BACnet_List list) const {
        return list == BACnet_List::Read ? BACnet_in_Read : BACnet_in_Write;
    }
    std::vector<TBACnet_Object>& List(BACnet_List list) {
        return list == BACnet_List::Read ? BACnet_in_Read : BACnet_in_Write;
    }
    bool operator==(const TBACnet_Object_Table&) const = default;
};

} // namespace tessaro
