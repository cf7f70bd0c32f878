// Budgets of the configuration report's map with the maximal configuration (512 + 512 S7comm rules on
// ten PLC connections, 1000 + 1000 BACnet objects): drawing a whole area, the redraw a pointer move
// causes and a click that selects a byte's rules and objects, each within one display frame (16 ms).
// Making the review again and showing it (Refresh) is measured without a budget. Runs offscreen; every
// step includes the repaint it causes.
#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include "bench/support/Budget.h"
#include "bench/support/Max_Configuration.h"
#include "report/ui/Exchange_Map_View.h"
#include "report/ui/UConfiguration_Report.h"

using namespace tessaro;
using namespace tessaro::bench;

namespace {

class No_Http_Get : public Http_Get {
public:
    Http_Response Get(const std::string&, const std::vector<std::string>&) override { return {}; }
};

// The report window over the maximal configuration, shown at the size it opens with.
struct Maximal_Report {
    QTemporaryDir base;
    Program_State state;
    Scripted_Message_Box box;
    Scripted_Save_Dialog save_dialog;
    Scripted_Open_Dialog open_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    No_Http_Get http;
    Platform_Services services{box, save_dialog, open_dialog, url, timers, http};
    std::unique_ptr<TFConfiguration_Report> window;

    Maximal_Report() {
        Start_Program_State(state, base.path().toStdString());
        state.texts.Load_Default_Texts();
        Create_New_Configuration(state.paths, "Full", state.active);
        Write_Max_Configuration(state.active.folder);
        window = std::make_unique<TFConfiguration_Report>(state, services);
        window->Set_Active_Configuration();
        window->show();
        QApplication::processEvents();
        window->repaint();
    }

    Exchange_Map_View* View(Exchange_Area area) {
        Exchange_Map_View* view = window->Map_View(area);
        window->findChild<QTabWidget*>("TS_Areas")->setCurrentWidget(view);
        QApplication::processEvents();
        return view;
    }
};

void BM_Map_Draw_Area(benchmark::State& bench, Exchange_Area area) {
    Time_Budget_Ms(bench, 16);
    Maximal_Report report;
    Exchange_Map_View* view = report.View(area);
    // The worst picture: a byte selected whose rules and objects reach over many cells.
    view->Select_Byte(0);
    for (auto _ : bench)
        view->repaint();
}
BENCHMARK_CAPTURE(BM_Map_Draw_Area, input, Exchange_Area::Input)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Map_Draw_Area, output, Exchange_Area::Output)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The pointer moves from one byte to the next: the line under the map names its users, and the cells
// are drawn again.
void BM_Map_Pointer_Move(benchmark::State& bench) {
    Time_Budget_Ms(bench, 16);
    Maximal_Report report;
    Exchange_Map_View* view = report.View(Exchange_Area::Input);
    int byte = 0;
    for (auto _ : bench) {
        byte = (byte + 1) % view->Byte_Count();
        QTest::mouseMove(view, view->Cell_Rect(byte).center());
        QApplication::processEvents(); // the line under the map and the two cells are drawn again
    }
}
BENCHMARK(BM_Map_Pointer_Move)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a byte: its rules and objects are selected, listed, and every byte they use drawn.
void BM_Map_Click(benchmark::State& bench) {
    Time_Budget_Ms(bench, 16);
    Maximal_Report report;
    Exchange_Map_View* view = report.View(Exchange_Area::Input);
    int byte = 0;
    for (auto _ : bench) {
        byte = (byte + 37) % view->Byte_Count();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->Cell_Rect(byte).center());
        QApplication::processEvents(); // the map and the list of the byte's users are drawn again
    }
}
BENCHMARK(BM_Map_Click)->Unit(benchmark::kMillisecond)->UseRealTime();

// Refresh: the files read, checked and mapped again, and the window filled and drawn (no budget).
void BM_Report_Refresh(benchmark::State& bench) {
    Maximal_Report report;
    for (auto _ : bench) {
        report.window->Refresh();
        report.window->repaint();
    }
}
BENCHMARK(BM_Report_Refresh)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Run_With_Budgets(argc, argv);
}
