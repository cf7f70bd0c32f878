// Budgets of the table editors with full tables (512 + 512 S7comm rules; 2000 BACnet objects with
// 32-character names): showing and loading under 50 ms, OK (check and save) under 50 ms, insert or
// delete of row 1 under 10 ms, scrolling and the 1500-item Position list without a stall.
// Runs offscreen; every step includes the repaint it causes.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

#include "bacnet/BACnet_Columns.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "s7/ui/US7_Protocol_Set_Access.h"

using namespace tessaro;

namespace {

class No_Http_Get : public Http_Get {
public:
    Http_Response Get(const std::string&, const std::vector<std::string>&) override { return {}; }
};

// A program state with one configuration holding full tables of both editors.
struct Full_Configuration {
    QTemporaryDir base;
    Program_State state;
    Scripted_Message_Box box;
    Scripted_Save_Dialog save_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    No_Http_Get http;
    Platform_Services services{box, save_dialog, url, timers, http};

    Full_Configuration() {
        Start_Program_State(state, base.path().toStdString());
        state.texts.Load_Default_Texts();
        Create_New_Configuration(state.paths, "Full", state.active);
        std::string s7 = "<S7_Protocol>";
        for (const char* list : {"S7_Protocol_Read", "S7_Protocol_Write"}) {
            const bool write = std::string(list) == "S7_Protocol_Write";
            s7 += std::string("<") + list + ">";
            for (int n = 0; n < 512; ++n)
                s7 += "<row Enable=\"Y\" PLC_Address=\"192.168.0." + std::to_string(n % 10 + 1) +
                      "\" PLC_Port=\"102\" PLC_Type=\"S71200\" Rack=\"0\" Slot=\"1\" Data_Type=\"Word\" "
                      "Data_Identifier=\"DB\" DB_Number=\"5\" PLC_Area=\"Flags (M) (Merker)\" PLC_Add=\"" +
                      std::to_string(n) + "\" PLC_Bit=\"0\" PollTime=\"1000\"" +
                      (write ? " OnChange=\"Y\" OnCMD=\"N\"" : "") + " Position=\"" + std::to_string(n * 2) +
                      "\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"Rule " + std::to_string(n) + "\"/>";
            s7 += std::string("</") + list + ">";
        }
        s7 += "</S7_Protocol>";
        std::ofstream(state.active.files.s7_protocol, std::ios::binary) << s7;

        std::string bacnet = "<BACnet_to_Modbus>";
        for (const char* list : {"BACnet_in_Read", "BACnet_in_Write"}) {
            const bool write = std::string(list) == "BACnet_in_Write";
            bacnet += std::string("<") + list + ">";
            for (int n = 0; n < 1000; ++n) {
                std::string name = "Building A zone " + std::to_string(n) + " temperature value";
                name.resize(32, '_');
                bacnet += std::string("<row Data_Type=\"") + (write ? "Analog Out" : "Analog Input") +
                          "\" Eng_Unit=\"62\" Position=\"" + std::to_string(n) +
                          "\" Bit=\"\" Length=\"4\" Swap=\"\" Mnemonic=\"" + name + "\"/>";
            }
            bacnet += std::string("</") + list + ">";
        }
        bacnet += "</BACnet_to_Modbus>";
        std::ofstream(state.active.files.bacnet_slave, std::ios::binary) << bacnet;
    }
};

// Shows the window after its showing steps and paints it, as exec() would before its loop.
void Show_And_Paint(Table_Editor_Dialog& window) {
    if (!window.Form_Show())
        std::abort();
    window.show();
    QApplication::processEvents();
    window.repaint();
}

template <typename Window> void BM_Show(benchmark::State& bench) {
    Full_Configuration config;
    Window window(config.state, config.services);
    for (auto _ : bench) {
        Show_And_Paint(window);
        bench.PauseTiming();
        window.hide();
        QApplication::processEvents();
        bench.ResumeTiming();
    }
}

template <typename Window> void BM_OK(benchmark::State& bench) {
    Full_Configuration config;
    Window window(config.state, config.services);
    auto* ok = window.template findChild<QPushButton*>("Btn_OK");
    for (auto _ : bench) {
        bench.PauseTiming();
        Show_And_Paint(window);
        bench.ResumeTiming();
        ok->click();
        if (window.result() != QDialog::Accepted || !config.box.shown.empty())
            std::abort();
    }
}

// Insert Row then Delete Row on row 1 of the Read table, each with its repaint (the time is of both).
void BM_BACnet_Insert_Delete_Row_1(benchmark::State& bench) {
    Full_Configuration config;
    TFBACnetSlaveSetAccess window(config.state, config.services);
    Show_And_Paint(window);
    auto* insert = window.findChild<QPushButton*>("Btn_InsRow");
    auto* remove = window.findChild<QPushButton*>("Btn_DelRow");
    for (auto _ : bench) {
        window.Read_View()->Set_Current_Cell(1, 1);
        insert->click();
        window.Read_View()->viewport()->repaint();
        config.box.answers.push_back(Message_Answer::Yes);
        remove->click();
        window.Read_View()->viewport()->repaint();
    }
}

// One page down through the 2000-row table, with the repaint.
void BM_BACnet_Scroll_Page(benchmark::State& bench) {
    Full_Configuration config;
    TFBACnetSlaveSetAccess window(config.state, config.services);
    Show_And_Paint(window);
    QScrollBar* bar = window.Read_View()->verticalScrollBar();
    for (auto _ : bench) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        window.Read_View()->viewport()->repaint();
    }
}

// Opening the Position list of 1500 items on a cell and closing it again.
void BM_Position_List_Open(benchmark::State& bench) {
    Full_Configuration config;
    TFBACnetSlaveSetAccess window(config.state, config.services);
    Show_And_Paint(window);
    Grid_View* view = window.Read_View();
    for (auto _ : bench) {
        view->Set_Current_Cell(BACnet_Column::Position, 3);
        view->edit(view->currentIndex());
        auto* combo = view->findChild<QComboBox*>();
        if (combo == nullptr)
            std::abort();
        combo->showPopup();
        QApplication::processEvents();
        bench.PauseTiming();
        combo->hidePopup();
        view->Set_Current_Cell(BACnet_Column::Mnemonic, 3);
        QApplication::processEvents();
        bench.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Show<TFS7_Protocol_Set_Access>)->Name("S7_Show_And_Load")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OK<TFS7_Protocol_Set_Access>)->Name("S7_OK_Check_And_Save")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show<TFBACnetSlaveSetAccess>)->Name("BACnet_Show_And_Load")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OK<TFBACnetSlaveSetAccess>)->Name("BACnet_OK_Check_And_Save")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BACnet_Insert_Delete_Row_1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BACnet_Scroll_Page)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Position_List_Open)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
