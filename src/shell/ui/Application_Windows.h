// The configurator's windows, each created once in the fixed order (main window first) over the
// program-wide state made before them, and destroyed in reverse.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/Platform_Services.h"
#include "report/Configuration_Review.h"
#include "shell/Program_State.h"
#include "shell/ui/Window_Set.h"

namespace tessaro {

class Application_Windows {
public:
    // The windows over a state that start-up has built (Start_Program).
    Application_Windows(Program_State& state, Platform_Services& services);
    ~Application_Windows();
    Application_Windows(const Application_Windows&) = delete;
    Application_Windows& operator=(const Application_Windows&) = delete;

    Window_Set& Windows() { return windows_; }
    TFTessaroeFirmWare& Main_Window() { return *main_window_; }

private:
    Window_Set windows_;
    // Declared in creation order; members are destroyed in reverse.
    std::unique_ptr<TFTessaroeFirmWare> main_window_;
    std::unique_ptr<TFAbout> about_;
    std::unique_ptr<TFNew_Project> new_project_;
    std::unique_ptr<TFOpenConf> open_conf_;
    std::unique_ptr<TFSoftOptions> soft_options_;
    // The step windows, after the options dialog, in the order: TFParGen, TFBoot,
    // TFS7_Protocol_Set_Access, TFBACnet_Eng_Unit, TFBACnetSlaveSetAccess.
    std::unique_ptr<TFParGen> par_gen_;
    std::unique_ptr<TFBoot> boot_;
    std::unique_ptr<TFS7_Protocol_Set_Access> s7_protocol_access_;
    std::unique_ptr<TFBACnet_Eng_Unit> bacnet_eng_unit_;
    std::unique_ptr<TFBACnetSlaveSetAccess> bacnet_slave_access_;
    // The configuration report, made last: it opens the editors, and they show it.
    std::unique_ptr<TFConfiguration_Report> report_;

    // Opens the window of a project file at a location of the report (an editor at its row and column).
    void Open_Report_Location(const Table_Location& location);
};

} // namespace tessaro
