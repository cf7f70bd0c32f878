// Budgets of the table editors with maximal tables (512 + 512 S7comm rules on ten PLC connections;
// 1000 + 1000 BACnet objects with 32-character names): showing with the table loaded under 50 ms, OK
// of the BACnet editor (check and save) under 50 ms, insert and delete of row 1 under 10 ms together;
// a paste of 1000 rows, its undo, a filter keystroke over 2000 rows and a fill down of 500 rows each
// within one display frame (16 ms).
// Scrolling a page and the 1500-item Position list are measured without a budget. Runs offscreen;
// every step includes the repaint it causes.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "bench/support/Budget.h"
#include "bench/support/Max_Configuration.h"
#include "s7/ui/US7_Protocol_Set_Access.h"

using namespace tessaro;
using namespace tessaro::bench;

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
    Scripted_Open_Dialog open_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    No_Http_Get http;
    Platform_Services services{box, save_dialog, open_dialog, url, timers, http};

    Full_Configuration() {
        Start_Program_State(state, base.path().toStdString());
        state.texts.Load_Default_Texts();
        Create_New_Configuration(state.paths, "Full", state.active);
        Write_Max_Configuration(state.active.folder);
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
    Time_Budget_Ms(bench, 50);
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

// budget_ms 0: measured without a budget.
template <typename Window> void BM_OK(benchmark::State& bench, double budget_ms) {
    if (budget_ms > 0)
        Time_Budget_Ms(bench, budget_ms);
    const Without_Disk_Sync no_sync; // the budget is the program's work; the disk's sync is judged apart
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
    Time_Budget_Ms(bench, 10);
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
        view->Set_Current_Cell(BACnet_Column(BACnet_Field::Position), 3);
        view->edit(view->currentIndex());
        auto* combo = view->findChild<QComboBox*>();
        if (combo == nullptr)
            std::abort();
        combo->showPopup();
        QApplication::processEvents();
        bench.PauseTiming();
        combo->hidePopup();
        view->Set_Current_Cell(BACnet_Column(BACnet_Field::Mnemonic), 3);
        QApplication::processEvents();
        bench.ResumeTiming();
    }
}

// The Read table's 1000 objects as a spreadsheet block, pasted into the empty rows 1001..2000 (Paste),
// or that paste undone (Undo); the other step of each round is not timed.
void BM_BACnet_Paste_1000_Rows(benchmark::State& bench, bool time_undo) {
    Time_Budget_Ms(bench, 16);
    Full_Configuration config;
    TFBACnetSlaveSetAccess window(config.state, config.services);
    Show_And_Paint(window);
    Grid_View* view = window.Read_View();
    std::vector<int> columns;
    for (int column = 1; column < BACnet_Column_Count; ++column)
        if (!window.Read_Grid().Is_Hidden(column))
            columns.push_back(column);
    const std::string block = To_Tab_Separated(window.Read_Grid(), 1, 1000, columns);
    for (auto _ : bench) {
        if (time_undo)
            bench.PauseTiming();
        view->Set_Current_Cell(1, 1001);
        if (!view->Paste_Text(block).Can_Paste())
            std::abort();
        view->viewport()->repaint();
        if (time_undo)
            bench.ResumeTiming();
        else
            bench.PauseTiming();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        view->viewport()->repaint();
        if (!time_undo)
            bench.ResumeTiming();
    }
}

// One keystroke in the filter field: every row of both 2000-row tables is looked at.
void BM_BACnet_Filter_Keystroke(benchmark::State& bench) {
    Time_Budget_Ms(bench, 16);
    Full_Configuration config;
    TFBACnetSlaveSetAccess window(config.state, config.services);
    Show_And_Paint(window);
    auto* filter = window.findChild<QLineEdit*>("E_Filter");
    bool narrow = true;
    for (auto _ : bench) {
        filter->setText(narrow ? "Analog V" : "Analog");
        window.Read_View()->viewport()->repaint();
        narrow = !narrow;
    }
}

// Fill down of rows 1..500 of the S7comm Read table from its first row (the undo that restores the
// table between rounds is not timed).
void BM_S7_Fill_Down_500_Rows(benchmark::State& bench) {
    Time_Budget_Ms(bench, 16);
    Full_Configuration config;
    TFS7_Protocol_Set_Access window(config.state, config.services);
    Show_And_Paint(window);
    Grid_View* view = window.Read_View();
    for (auto _ : bench) {
        view->selectionModel()->select(
            QItemSelection(view->Model()->Cell_Index(1, 1), view->Model()->Cell_Index(1, 500)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        view->viewport()->repaint();
        bench.PauseTiming();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        bench.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Show<TFS7_Protocol_Set_Access>)
    ->Name("S7_Editor_Show_And_Load")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Show<TFBACnetSlaveSetAccess>)
    ->Name("BACnet_Editor_Show_And_Load")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
void BACnet_Editor_OK_Check_And_Save(benchmark::State& bench) {
    BM_OK<TFBACnetSlaveSetAccess>(bench, 50);
}
BENCHMARK(BACnet_Editor_OK_Check_And_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
void S7_Editor_OK_Check_And_Save(benchmark::State& bench) {
    BM_OK<TFS7_Protocol_Set_Access>(bench, 0);
}
BENCHMARK(S7_Editor_OK_Check_And_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BACnet_Insert_Delete_Row_1)
    ->Name("BACnet_Editor_Insert_And_Delete_Row_1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BACnet_Scroll_Page)
    ->Name("BACnet_Editor_Scroll_Page")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BACnet_Paste_1000_Rows, paste, false)
    ->Name("BACnet_Editor_Paste_1000_Rows")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BACnet_Paste_1000_Rows, undo, true)
    ->Name("BACnet_Editor_Undo_Paste_Of_1000_Rows")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BACnet_Filter_Keystroke)
    ->Name("BACnet_Editor_Filter_Keystroke_2000_Rows")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_S7_Fill_Down_500_Rows)
    ->Name("S7_Editor_Fill_Down_500_Rows")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Position_List_Open)
    ->Name("BACnet_Position_List_Open")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Run_With_Budgets(argc, argv);
}
