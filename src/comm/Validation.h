// The check of the communication parameters before they are saved. It tests the fields one by one in
// a fixed order and stops at the first that fails; the caller shows that rule's message (its text id)
// in an error box and saves nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "comm/ParGen.h"
#include "toolkit/Status.h"

namespace tessaro {

// The text id (comm_text) of the first failing rule, or no value when every rule that applies passes.
// Rules in order: primary then secondary DNS octets (DNS enabled only); S7comm address and mask octets;
// S7comm gateway octets (S7comm gateway enabled only); S7comm time-out; BACnet_Type (0 or 1, read as
// a position: a text that is no number counts as 0); then either the BACnet/IP rules (BACnet_Type 0:
// address, mask, gateway when enabled, port, device name, device identifier) or the MS/TP rules
// (BACnet_Type 1: device name, MAC address, max master, max info frames, device instance, network). Host
// name, DHCP flags, baud rate, parity and the description option are never tested.
std::optional<int> Controllo_Dati(const ParGenParameters& parameters);

// A failing rule: the key it tests and its message (comm_text).
struct ParGen_Check_Failure {
    const char* key = "";
    int text_id = 0;
};

// Every failing rule instead of the first, in the order Controllo_Dati tests them; its first entry is
// what Controllo_Dati returns.
std::vector<ParGen_Check_Failure> Controllo_Dati_All(const ParGenParameters& parameters);

// True when the key takes part in the configuration these parameters describe (its ParGen_When holds):
// Controllo_Dati tests a key's rule only then. False for a name that is not a key.
bool Key_Applies(const ParGenParameters& parameters, std::string_view key);

// True when the communication form offers the key while the BACnet type at position bacnet_type is
// chosen: the BACnet/IP keys (gateway included) for BACnet_Type_IP, the MS/TP keys for any other
// position, every other key always. False for a name that is not a key.
bool Key_Offered_For_BACnet_Type(std::string_view key, int bacnet_type);

class Text_Table;

// The save check of the communication form on the saved file: <folder>/ParGen.xml loaded as the form
// loads it (Load_ParGen: defaults for what is missing) but with BACnet_Type as the image build reads it
// (a value outside the form's list is refused, not shown as the default), then Controllo_Dati. Ok when every
// rule passes; otherwise the message the form would show (the failing rule's text in the table's language),
// or the parser's error when the file is not well-formed XML.
Status Check_Saved_ParGen(const std::filesystem::path& folder, const Text_Table& texts);

// True when the name holds a character other than 0-9, A-Z, a-z (the name is bad). The empty name is good.
bool Check_Device_Name(std::string_view name);

// A field read as a number for validation: a whole decimal number in the signed 32-bit range, otherwise
// -1 (empty text, blanks, signs other than a leading '-', other characters, too large), which fails
// every range the rules test.
int Validation_Number(std::string_view text);

} // namespace tessaro
