// The built-in English texts, by id. Every text stands exactly as the windows show it, blanks at
// either end included. Ids not listed hold a single blank.
#include "text/Text_Table.h"

namespace tessaro {

const std::vector<Default_Text>& Default_Texts() {
    static const std::vector<Default_Text> texts = {
        // Main window
        {0, "Begin"},
        {1, "Step 1"},
        {2, "Step 2"},
        {3, "Step 3"},
        {4, "Step 4"},
        {5, "Step 5"},
        {6, "Step 6"},
        {9, "None Configuration Opened "},
        {10, "Use Step1 to open or create new configuration"},
        {11, "Opened Configuration of the Converter : "},
        {12, "Information"},
        {13, "Options"},
        {14, "Close Configurator"},
        {15, "New Configuration"},
        {16, "Open Configuration"},
        {17, "Update Device UDP"},
        {18, "Error! Project not Valid"},
        {19, "New Version Available. Click Here for more Details"},
        {20, "Set Communication"},
        {21, "S7comm Access"},
        {22, "Create a new configuration for the device"},
        {23, "Open an exists configuration"},
        {24, "Set the main parameters of Protocols"},
        {25, "Set the List of S7comm Access"},
        {26, "Update the actual Firmware and/or Configuration in the device"},
    };
    return texts;
}

} // namespace tessaro
