// Budgets of the whole program with a maximal configuration active and the 2900-line language file
// chosen: the peak resident memory once every window has been opened with maximal tables under 80 MB,
// start-up until the main window is shown under 300 ms, and Change_Language over all windows under
// 30 ms. Runs offscreen; the real windows are created as the program creates them.
#include <QApplication>
#include <QDialog>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>

#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "bacnet/ui/UBACnet_Eng_Unit.h"
#include "bench/support/Budget.h"
#include "bench/support/Max_Configuration.h"
#include "image/Image_Build.h"
#include "platform/Platform_Services.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "shell/Program_State.h"
#include "shell/Settings.h"
#include "shell/Workspace.h"
#include "shell/ui/Application_Windows.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/USoftOptions.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "shell/ui/Window_Set.h"
#include "text/Language.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Table_Editor_Dialog.h"
#include "update/ui/UBoot.h"

using namespace tessaro;
using namespace tessaro::bench;
namespace fs = std::filesystem;

namespace {

constexpr const char* Configuration_Name = "Kesselhaus";
constexpr const char* Language_Name = "Deutsch";

class No_Http_Get : public Http_Get {
public:
    Http_Response Get(const std::string&, const std::vector<std::string>&) override { return {}; }
};

// A base folder as a technician's after some use: the maximal configuration is the active one and
// the language is a file that sets all 2900 texts.
class Maximal_Base {
public:
    Maximal_Base() {
        const fs::path base = folder_.path();
        Write_Max_Configuration(base / Projects_Folder_Name / Configuration_Name);
        fs::create_directories(base / Language_Folder_Name);
        std::ofstream(base / Language_Folder_Name / (std::string(Language_Name) + ".lng"), std::ios::binary)
            << Max_Language_File(Language_Encoding::Windows_1252);
        Application_Settings settings;
        settings.project_name = Configuration_Name;
        settings.language = Language_Name;
        if (!Save_Setting(base, settings))
            throw std::runtime_error("cannot write Tessaro.xml");
    }
    const fs::path& Path() const { return folder_.path(); }

private:
    Temporary_Folder folder_;
};

// The program as main() makes it, with scripted services in place of the system's.
struct Program {
    Scripted_Message_Box message_box;
    Scripted_Save_Dialog save_dialog;
    Scripted_Open_Dialog open_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    No_Http_Get http;
    Platform_Services services{message_box, save_dialog, open_dialog, url, timers, http};
    Program_State state;
    std::unique_ptr<Application_Windows> windows;

    explicit Program(const fs::path& base) {
        Start_Program(state, base);
        windows = std::make_unique<Application_Windows>(state, services);
    }
    TFTessaroeFirmWare& Main_Window() { return windows->Main_Window(); }
    Window_Set& Windows() { return windows->Windows(); }
    // What start-up must have done with the maximal base folder.
    bool Started_As_Expected() const {
        return state.settings.language == Language_Name && state.active.Is_Active() &&
               message_box.shown.empty();
    }
};

// Shows the window and lets it lay itself out and paint, as the event loop would.
void Show_And_Paint(QWidget& window) {
    window.show();
    QApplication::processEvents();
    window.repaint();
}

// Opens a table editor as its exec() would (the showing steps, then the window), without its loop.
bool Open_Editor(Language_Dialog* dialog) {
    auto* editor = dynamic_cast<Table_Editor_Dialog*>(dialog);
    if (editor == nullptr || !editor->Form_Show())
        return false;
    Show_And_Paint(*editor);
    return true;
}

double Peak_Resident_Mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Registered first, so that even a run of every benchmark in one process measures this before the
// others have grown the process (scripts/bench runs it in a process of its own).
void Peak_Memory_All_Windows_Open(benchmark::State& bench) {
    double peak_mb = 0;
    for (auto _ : bench) {
        Maximal_Base base;
        Program program(base.Path());
        Show_And_Paint(program.Main_Window());
        Window_Set& windows = program.Windows();
        // Every window at once, each as it shows itself; the editors with their maximal tables.
        const std::vector<QDialog*> dialogs = {windows.about,          windows.new_project, windows.open_conf,
                                               windows.soft_options,   windows.par_gen,     windows.boot,
                                               windows.bacnet_eng_unit};
        for (QDialog* dialog : dialogs)
            if (dialog != nullptr)
                Show_And_Paint(*dialog);
        if (!Open_Editor(windows.s7_protocol_access) || !Open_Editor(windows.bacnet_slave_access)) {
            bench.SkipWithError("a table editor did not open with its maximal table");
            break;
        }
        // The update step's images of the maximal configuration, held while the windows are open.
        const Image_Build_Result images = Build_Images(program.state.active.folder);
        if (!images.images || !Write_Images(program.state.active.folder, *images.images)) {
            bench.SkipWithError("the maximal configuration does not build");
            break;
        }
        peak_mb = Peak_Resident_Mb();
    }
    Memory_Budget_Mb(bench, peak_mb, 80);
}
BENCHMARK(Peak_Memory_All_Windows_Open)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// From nothing to the main window on the screen: the program-wide state (texts, workspace, settings,
// the 2900-line language file, the active configuration) and every window created in the fixed order.
void Start_Up_Until_Main_Window_Shown(benchmark::State& bench) {
    Time_Budget_Ms(bench, 300);
    Maximal_Base base;
    for (auto _ : bench) {
        auto program = std::make_unique<Program>(base.Path());
        Show_And_Paint(program->Main_Window());
        bench.PauseTiming();
        const bool started = program->Started_As_Expected();
        program.reset();
        QApplication::processEvents();
        bench.ResumeTiming();
        if (!started) {
            bench.SkipWithError("start-up did not take the maximal configuration and its language");
            break;
        }
    }
}
BENCHMARK(Start_Up_Until_Main_Window_Shown)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every window relabelled after a language change (what OK in the options does after loading the new
// language), with both editors holding their maximal tables and the main window repainted. Alternates
// between the chosen language and English, so every caption really changes.
void Change_Language_All_Windows(benchmark::State& bench) {
    Time_Budget_Ms(bench, 30);
    Maximal_Base base;
    Program program(base.Path());
    Show_And_Paint(program.Main_Window());
    for (Language_Dialog* editor :
         {program.Windows().s7_protocol_access, program.Windows().bacnet_slave_access}) {
        if (!Open_Editor(editor)) {
            bench.SkipWithError("a table editor did not open with its maximal table");
            return;
        }
        editor->hide();
    }
    const Text_Table chosen = program.state.texts;
    Text_Table english;
    std::string english_name = "English";
    Init_Language(english, base.Path() / Language_Folder_Name, english_name);
    bool to_english = true;
    for (auto _ : bench) {
        bench.PauseTiming();
        program.state.texts = to_english ? english : chosen;
        to_english = !to_english;
        bench.ResumeTiming();
        program.Main_Window().Change_Language();
        QApplication::processEvents();
        program.Main_Window().repaint();
    }
}
BENCHMARK(Change_Language_All_Windows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Apply_Application_Style(app); // as main() does: the style takes part in every layout and paint
    return Run_With_Budgets(argc, argv);
}
