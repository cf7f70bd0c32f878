// The windows of the configurator, each created once at start-up in a fixed order (Application_Windows).
// The main window, made first, reaches the others through this set, which is complete before the
// main window is shown.
#pragma once

namespace tessaro {

class Language_Dialog;
class TFTessaroeFirmWare;
class TFAbout;
class TFNew_Project;
class TFOpenConf;
class TFSoftOptions;
class TFBoot;
class TFParGen;
class TFS7_Protocol_Set_Access;
class TFBACnet_Eng_Unit;
class TFBACnetSlaveSetAccess;
class TFConfiguration_Report;

struct Window_Set {
    TFTessaroeFirmWare* main_window = nullptr; // FTessaroeFirmWare
    TFAbout* about = nullptr;                  // FAbout
    TFNew_Project* new_project = nullptr;      // FNew_Project
    TFOpenConf* open_conf = nullptr;           // FOpenConf
    TFSoftOptions* soft_options = nullptr;     // FSoftOptions
    // The step windows, in their creation order.
    Language_Dialog* par_gen = nullptr;             // FParGen: communication parameters
    TFBoot* boot = nullptr;                         // FBoot: update window
    Language_Dialog* s7_protocol_access = nullptr;  // FS7_Protocol_Set_Access: S7comm access editor
    Language_Dialog* bacnet_eng_unit = nullptr;     // FBACnet_Eng_Unit: engineering unit picker
    Language_Dialog* bacnet_slave_access = nullptr; // FBACnetSlaveSetAccess: BACnet access editor
    TFConfiguration_Report* report = nullptr;       // FConfiguration_Report: findings and exchange map
};

} // namespace tessaro
