// Peak memory of the program when the active configuration's files and Tessaro.xml are the worst
// well-formed XML at the size limit: the program starts on them, and the communication window, both
// table editors and the update window load them, within the budget. The process's own peak resident
// memory is measured (it only grows, so each case is measured with every earlier one behind it).
#include <QTest>
#include <QWidget>

#include <sys/resource.h>

#include "../core/Worst_Files.h"
#include "shell/Settings.h"
#include "shell/ui/Window_Set.h"
#include "support/Test_Program.h"
#include "toolkit/File_Io.h"
#include "toolkit/ui/Table_Editor_Dialog.h"
#include "update/ui/UBoot.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

constexpr long Budget_Mb = 256;

long Peak_Resident_Kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// Tessaro.xml in the worst shape, naming the configuration first so that it is opened at start.
std::string Worst_Settings(Worst_Kind kind) {
    const std::string project = "<lastproj><projectname>Plant</projectname></lastproj>";
    std::string text = Worst_File(kind, Settings_Shape, Max_Input_File_Bytes - project.size());
    text.insert(text.find('>') + 1, project);
    return text;
}

void Show(QWidget* window) {
    QVERIFY(window != nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

} // namespace

class Worst_Files_Test : public QObject {
    Q_OBJECT

private slots:
    void Windows_Load_Worst_Files_Within_The_Budget_data() {
        QTest::addColumn<int>("kind");
        for (Worst_Kind kind : Worst_Kinds)
            QTest::newRow(Worst_Kind_Name(kind)) << static_cast<int>(kind);
    }

    void Windows_Load_Worst_Files_Within_The_Budget() {
        QFETCH(int, kind);
        const auto worst = static_cast<Worst_Kind>(kind);
        Test_Program program;
        program.Put_File(Settings_File_Name, Worst_Settings(worst));
        program.Put_File("PROJECTS/Plant/ParGen.xml", Worst_File(worst, ParGen_Shape, Max_Input_File_Bytes));
        program.Put_File("PROJECTS/Plant/S7_Protocol.xml", Worst_File(worst, S7_Shape, Max_Input_File_Bytes));
        program.Put_File("PROJECTS/Plant/BACnet_Slave.xml",
                         Worst_File(worst, BACnet_Shape, Max_Input_File_Bytes));
        program.Start();
        QVERIFY(program.state.active.Is_Active());
        Window_Set& windows = program.windows->Windows();
        Show(windows.par_gen);
        for (Language_Dialog* dialog : {windows.s7_protocol_access, windows.bacnet_slave_access}) {
            auto* editor = dynamic_cast<Table_Editor_Dialog*>(dialog);
            QVERIFY(editor != nullptr);
            editor->Form_Show(); // false when the file is refused: its message is shown instead
            Show(editor);
            editor->hide();
        }
        Show(windows.boot);
        const long peak_kb = Peak_Resident_Kb();
        qInfo("%s: peak %ld MB", Worst_Kind_Name(worst), peak_kb / 1024);
        if (Sanitized)
            QSKIP("peak memory is measured in a build without sanitizers");
        QVERIFY2(peak_kb < Budget_Mb * 1024, qPrintable(QString("peak %1 MB").arg(peak_kb / 1024)));
    }
};

QTEST_MAIN(Worst_Files_Test)
#include "worst_files_test.moc"
