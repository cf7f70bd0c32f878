// Pictures of every window of the configurator, for comparing layouts before and after a change and
// for checking a translation: each window is shown with the demo configuration open, painted, and saved
// as a PNG file named after the window.
//
//   tessaro-shots OUTPUT_FOLDER [LANGUAGE_FILE | --pseudo]
//
// --pseudo shows the windows in a made-up language with longer texts than English.
//
// Run it under a real display (Xvfb at 1280x800, scripts/shots) or offscreen (QT_QPA_PLATFORM=offscreen).
// Message boxes are scripted, so nothing waits for a user.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bacnet/BACnet_Grid.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "bacnet/ui/UBACnet_From_S7.h"
#include "s7/S7_Protocol.h"
#include "s7/ui/UImport_PLC_Tags.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "report/ui/UConfiguration_Report.h"
#include "shell/ui/Application_Windows.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/USoftOptions.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "shell/ui/Window_Set.h"
#include "support/Pseudo_Language.h"
#include "support/Test_Program.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Table_Editor_Dialog.h"
#include "update/Update_Constants.h"
#include "update/ui/UBoot.h"

namespace fs = std::filesystem;
using tessaro::test::Test_Program;

namespace {

std::string Read_Whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An echo that never answers, on a fake clock: a converter that is not there, without any traffic.
class Silent_Echo : public tessaro::Icmp_Echo {
public:
    explicit Silent_Echo(tessaro::Fake_Clock& clock) : clock_(clock) {}
    bool Send_Echo(std::string_view, std::size_t) override {
        ++sends;
        return true;
    }
    std::optional<std::size_t> Wait_Answer(std::chrono::milliseconds wait) override {
        clock_.Advance(wait);
        return std::nullopt;
    }
    int sends = 0;

private:
    tessaro::Fake_Clock& clock_;
};

bool Save_Shot(QWidget& window, const QString& folder, const char* name, bool hide_after = true) {
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.repaint();
    const QString file = folder + "/" + name + ".png";
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    if (hide_after)
        window.hide();
    QApplication::processEvents();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tessaro-shots OUTPUT_FOLDER [LANGUAGE_FILE | --pseudo]\n");
        return 2;
    }
    QApplication application(argc, argv);
    tessaro::Apply_Application_Style(application);
    const QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);

    Test_Program program;
    // The demo configuration, open, in the language given.
    const fs::path demo = fs::path(TESSARO_SOURCE_DIR) / "examples" / "Demo";
    for (const char* file : {"ParGen.xml", "S7_Protocol.xml", "BACnet_Slave.xml"})
        program.Put_File(std::string("PROJECTS/Demo/") + file, Read_Whole(demo / file));
    std::string language = "English";
    if (argc == 3 && std::string(argv[2]) == "--pseudo") {
        language = tessaro::test::Pseudo_Language_Name;
        program.Put_File("LANGUAGE/" + language + ".lng", tessaro::test::Pseudo_Language_File());
    } else if (argc == 3) {
        const fs::path file = argv[2];
        language = file.stem().string();
        program.Put_File("LANGUAGE/" + file.filename().string(), Read_Whole(file));
    }
    program.Put_File("Tessaro.xml", "<Conf_Settings><lastproj><projectname>Demo</projectname></lastproj>"
                                    "<lastlang><language>" +
                                        language + "</language></lastlang></Conf_Settings>");
    program.Start();

    tessaro::Window_Set& windows = program.windows->Windows();
    bool all = Save_Shot(program.windows->Main_Window(), output, "main");
    const std::vector<std::pair<const char*, QWidget*>> dialogs = {
        {"about", static_cast<QWidget*>(windows.about)},
        {"new_project", static_cast<QWidget*>(windows.new_project)},
        {"open_configuration", static_cast<QWidget*>(windows.open_conf)},
        {"options", static_cast<QWidget*>(windows.soft_options)},
        {"communication", windows.par_gen},
        {"update", static_cast<QWidget*>(windows.boot)},
        {"s7comm_editor", windows.s7_protocol_access},
        {"unit_picker", windows.bacnet_eng_unit},
        {"bacnet_editor", windows.bacnet_slave_access},
    };
    for (const auto& [name, widget] : dialogs) {
        if (auto* editor = dynamic_cast<tessaro::Table_Editor_Dialog*>(widget))
            editor->Form_Show(); // loads the table, as the main window does before showing it
        all = Save_Shot(*widget, output, name) && all;
    }
    // The tag import with a small tag table chosen, and the objects the demo's rules would give.
    program.Put_File("tags/plant_tags.csv",
                     "Name;Path;Data Type;Logical Address;Comment\r\n"
                     "Pump_Run;Default tag table;Bool;%Q0.0;\r\nPump_Fault;Default tag table;Bool;%I0.1;\r\n"
                     "Flow;Default tag table;Real;%MD20;\r\nLevel;Default tag table;Int;%MW30;\r\n"
                     "Setpoint;Default tag table;Real;%DB10.DBD4;\r\n"
                     "Recipe;Default tag table;Array[0..9] of Int;%DB11.DBW0;\r\n");
    program.open_dialog.answers = {program.Path("tags/plant_tags.csv").string()};
    auto* s7 = static_cast<tessaro::TFS7_Protocol_Set_Access*>(windows.s7_protocol_access);
    tessaro::TFImport_PLC_Tags* tags = s7->Import_Tags_Window();
    tags->E_PLC_Address->setText("192.168.0.30");
    tags->Btn_BrowseClick();
    all = Save_Shot(*tags, output, "import_plc_tags") && all;
    auto* bacnet = static_cast<tessaro::TFBACnetSlaveSetAccess*>(windows.bacnet_slave_access);
    tessaro::TFBACnet_From_S7* from_s7 = bacnet->From_S7_Window();
    tessaro::TBACnet_Object_Table objects;
    objects.BACnet_in_Read = tessaro::Grid_To_Objects(bacnet->Read_Grid());
    objects.BACnet_in_Write = tessaro::Grid_To_Objects(bacnet->Write_Grid());
    from_s7->Fill(tessaro::Load_S7_Protocol(program.Path("PROJECTS/Demo/S7_Protocol.xml")).lists, objects);
    all = Save_Shot(*from_s7, output, "bacnet_from_s7") && all;
    // The report of the demo configuration, with the first byte clicked.
    windows.report->Set_Active_Configuration();
    windows.report->Select_Byte(tessaro::Exchange_Area::Input, 0);
    all = Save_Shot(*windows.report, output, "report") && all;
    // The states that tell the user what is going on: the update window looking for a converter that
    // does not answer (on a scripted echo and clock, so nothing is sent), and the main window
    // confirming an EDE export.
    {
        program.Put_File(tessaro::Updater_File_Name, "#!/bin/sh\nexit 0\n");
        fs::permissions(program.Path(tessaro::Updater_File_Name), fs::perms(0755));
        tessaro::Fake_Clock clock;
        Silent_Echo echo(clock);
        tessaro::System_Program_Starter starter;
        program.state.settings.ip_address = "192.168.0.10";
        tessaro::TFBoot boot(program.state, program.services, {echo, clock, starter});
        tessaro::Manual_Timer* steps = program.timers.created.back();
        boot.show();
        boot.findChild<QPushButton*>("Btn_Update")->click();
        while (echo.sends < 3)
            steps->Fire();
        all = Save_Shot(boot, output, "update_pinging", false) && all;
        boot.findChild<QPushButton*>("Btn_Cancel")->click();
        all = Save_Shot(boot, output, "update_cancelled") && all;
    }
    program.save_dialog.answers.push_back(program.Path("PROJECTS/Demo/Demo points.csv").string());
    program.windows->Main_Window().findChild<QPushButton*>("Btn_BACnet_EDE_File")->click();
    all = Save_Shot(program.windows->Main_Window(), output, "main_ede_confirmed") && all;

    // Answers nobody used do not matter here: the tool only looks.
    program.message_box.answers.clear();
    return all ? 0 : 1;
}
