// The configuration report window: the map of both exchange areas (a tab each) beside the list of
// every finding of the configuration. Pointing at a byte names its rules and objects; a click selects
// them and lists them under the map; choosing a finding shows its bytes on the map; a double click on
// a finding, or on a listed rule or object, opens its table's editor at that row and column.
//
// The window is shown for the configuration on disk (the main window's button) or for an editor's
// tables as they stand (the editors' "Check all"): it is given a source that makes the review, and
// makes it again after every editor it opened has closed and on Refresh.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform_Services.h"
#include "report/Configuration_Review.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;

namespace tessaro {

class Exchange_Map_View;
class Findings_Model;
class Table_Editor_Dialog;
class Title_Band;

class TFConfiguration_Report : public Language_Dialog {
    Q_OBJECT
public:
    TFConfiguration_Report(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);
    ~TFConfiguration_Report() override;

    void Set_Lang() override;
    // Enter in the findings list or the list of a byte's users opens the current line.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Opens the window of a project file at a location: its editor at that row and column (set by the
    // program, which knows every window).
    void Set_Opener(std::function<void(const Table_Location&)> open) { open_ = std::move(open); }

    // Makes the review with source and shows it in the window (not yet shown); host as below.
    void Set_Source(std::function<Configuration_Review()> source, Table_Editor_Dialog* host = nullptr);
    // Makes the review with source and shows it modally. host: the editor the report was asked from;
    // a location in its own tables moves its current cell there and closes the report.
    int Show_Report(std::function<Configuration_Review()> source, Table_Editor_Dialog* host = nullptr);
    // Shows the review of the active configuration's files (Set_Active_Configuration, then modally).
    int Show_Active_Configuration();
    void Set_Active_Configuration();

    // Makes the review again with the source and shows it (Refresh, and after an opened editor).
    void Refresh();
    // What a double click does: opens the location (line: a line of the findings list).
    void Open_Finding(int line);
    void Open_Location(const Table_Location& location);

    const Configuration_Review& Review() const { return review_; }
    Exchange_Map_View* Map_View(Exchange_Area area) const;
    QTableView* Findings_View() const { return G_Findings; }
    QListWidget* Selected_List() const { return LB_Selected; }
    // Selects a byte of an area as a click on it does: its rules and objects listed under the map.
    void Select_Byte(Exchange_Area area, int byte);
    // The text naming a byte's rules and objects (the tooltip and the line under the map).
    QString Describe_Byte(Exchange_Area area, int byte) const;

private:
    void Show_Review();
    void Show_Summary();
    void Finding_Chosen(int line);
    void Fill_Legend();
    QString Rule_Text(const Rule_Ref& rule) const;
    QString Object_Text(const Object_Ref& object) const;

    Program_State& state_;
    Platform_Services& services_;
    std::function<void(const Table_Location&)> open_;
    std::function<Configuration_Review()> source_;
    Table_Editor_Dialog* host_ = nullptr;
    Configuration_Review review_;
    std::vector<Table_Location> selected_locations_;

    Title_Band* title_ = nullptr;
    QLabel* L_Summary = nullptr;
    QLabel* L_Unsaved = nullptr;
    QTabWidget* TS_Areas = nullptr;
    Exchange_Map_View* input_view_ = nullptr;
    Exchange_Map_View* output_view_ = nullptr;
    QLabel* L_Hover = nullptr;
    QLabel* L_Finding = nullptr; // the chosen finding's whole message, which the list may cut
    QWidget* legend_ = nullptr;
    QLabel* L_Selected = nullptr;
    QListWidget* LB_Selected = nullptr;
    QLabel* L_Findings = nullptr;
    QTableView* G_Findings = nullptr;
    Findings_Model* findings_model_ = nullptr;
    QPushButton* Btn_Refresh = nullptr;
    QPushButton* Btn_Close = nullptr;
};

} // namespace tessaro
