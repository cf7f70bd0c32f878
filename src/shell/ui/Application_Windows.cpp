/*
 * Builds the configurator's main window and all of its dialogs over one shared Program_State and
 * Platform_Services, and wires them to each other. The main window is made first and is the parent
 * of every dialog. A raw pointer to each window goes into windows_, so windows can reach each
 * other through it. Callbacks connect the options dialog to the main window's language refresh.
 * They also tie each table editor's "Check all" to the configuration report, and the report back
 * to the editors through Open_Report_Location.
 */
#include "shell/ui/Application_Windows.h"

#include "bacnet/BACnet_Names.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "bacnet/ui/UBACnet_Eng_Unit.h"
#include "comm/ParGen_Lookup.h"
#include "comm/ui/UParGen.h"
#include "report/ui/UConfiguration_Report.h"
#include "s7/S7_Names.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/USoftOptions.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "update/ui/UBoot.h"

namespace tessaro {

Application_Windows::Application_Windows(Program_State& state, Platform_Services& services) {
    // windows_ is passed by reference before any of its entries is assigned here; the lines below
    // fill it in, so its entries are complete only once this constructor returns.
    main_window_ = std::make_unique<TFTessaroeFirmWare>(state, services, windows_);
    windows_.main_window = main_window_.get();
    QWidget* owner = main_window_.get(); // the dialogs open centred over the main window

    about_ = std::make_unique<TFAbout>(state.texts, services, owner);
    windows_.about = about_.get();
    new_project_ = std::make_unique<TFNew_Project>(state, services, owner);
    windows_.new_project = new_project_.get();
    open_conf_ = std::make_unique<TFOpenConf>(state, services, owner);
    windows_.open_conf = open_conf_.get();
    soft_options_ = std::make_unique<TFSoftOptions>(
        state, services, [this] { main_window_->Change_Language(); }, owner);
    windows_.soft_options = soft_options_.get();

    par_gen_ = std::make_unique<TFParGen>(state, services, owner);
    windows_.par_gen = par_gen_.get();
    boot_ = std::make_unique<TFBoot>(state, services, owner);
    windows_.boot = boot_.get();
    s7_protocol_access_ = std::make_unique<TFS7_Protocol_Set_Access>(state, services, owner);
    windows_.s7_protocol_access = s7_protocol_access_.get();
    bacnet_eng_unit_ = std::make_unique<TFBACnet_Eng_Unit>(state, services, owner);
    windows_.bacnet_eng_unit = bacnet_eng_unit_.get();
    bacnet_slave_access_ = std::make_unique<TFBACnetSlaveSetAccess>(state, services, owner);
    // The engineering-unit dialog is made before the slave access editor so it can be handed over
    // here. Being declared earlier, it is also destroyed later than the editor that keeps it.
    bacnet_slave_access_->Set_Unit_Picker(bacnet_eng_unit_.get());
    windows_.bacnet_slave_access = bacnet_slave_access_.get();

    report_ = std::make_unique<TFConfiguration_Report>(state, services, owner);
    windows_.report = report_.get();
    // The report is made after every window that Open_Report_Location may open, so all of them
    // exist when it calls back.
    report_->Set_Opener([this](const Table_Location& location) { Open_Report_Location(location); });
    // "Check all" of each editor: the report of its tables as they stand, with the other files on disk.
    s7_protocol_access_->Set_Check_All([this] {
        // The review is handed over as a function, not as a finished result, so the report runs it
        // at the moment it builds the report.
        report_->Show_Report([this] { return s7_protocol_access_->Review_Tables(); },
                             s7_protocol_access_.get());
    });
    bacnet_slave_access_->Set_Check_All([this] {
        report_->Show_Report([this] { return bacnet_slave_access_->Review_Tables(); },
                             bacnet_slave_access_.get());
    });
}

// Chooses the window by the location's file name. The S7 and BACnet editors open at list, row and
// column. ParGen is opened modally and the position is not used. A file name matching none of the
// three does nothing.
void Application_Windows::Open_Report_Location(const Table_Location& location) {
    Table_Editor_Dialog* editor = nullptr;
    if (location.file == S7_File_Name)
        editor = s7_protocol_access_.get();
    else if (location.file == BACnet_File_Name)
        editor = bacnet_slave_access_.get();
    else if (location.file == ParGen_File_Name && !par_gen_->isVisible())
        par_gen_->exec();
    // An editor already open is the one the report was asked from: showing it again would reload its
    // file over the edits not saved yet.
    if (editor != nullptr && !editor->isVisible())
        editor->Open_At(location.list, location.row, location.column);
}

// The dialogs go before the main window that parents them.
Application_Windows::~Application_Windows() = default;

} // namespace tessaro
