// The PLC tag import window of the S7comm editor: a tag file chosen through the open-file dialog, the
// PLC's parameters and the list asked once, and a preview of the rules the tags become (and of the
// rows that cannot be read) before anything is added. The editor adds the rules as one undoable step.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/Platform_Services.h"
#include "points/Tag_Import.h"
#include "text/Text_Table.h"
#include "toolkit/ui/Language_Dialog.h"

namespace tessaro {

class TFImport_PLC_Tags : public Language_Dialog {
    Q_OBJECT
public:
    // first_free_byte gives, for a list, the first byte after those its rules and objects use now.
    TFImport_PLC_Tags(const Text_Table& texts, Platform_Services& services,
                      std::function<int(S7_List)> first_free_byte, QWidget* parent = nullptr);

    void Set_Lang() override;

    // Opens the window on the list of the editor's visible tab; the file's folder is remembered for
    // the next time. True when the user chose Import with rules to add (Rules(), List()).
    bool Ask(S7_List list);

    const std::vector<TS7_Rule>& Rules() const { return rules_; }
    S7_List List() const;

    // Chooses a file as Browse does (through the open-file dialog) and reads it.
    void Btn_BrowseClick();
    // Reads the tags again with the options as they stand and shows the outcome.
    void Refresh();

    QLineEdit* E_File;
    QPushButton* Btn_Browse;
    QLineEdit* E_PLC_Address;
    QLineEdit* E_PLC_Port;
    QComboBox* CB_PLC_Type;
    QLineEdit* E_Rack;
    QLineEdit* E_Slot;
    QComboBox* CB_List;
    QLineEdit* E_Poll_Time;
    QCheckBox* CB_Skip_Unreadable;
    QTableWidget* ACG_Preview;
    QListWidget* LB_Problems;
    QLabel* L_Count;
    QPushButton* Btn_Import;
    QPushButton* Btn_Cancel;

private:
    QString Text(int id) const { return QString::fromStdString(texts_.Get_Text(id)); }
    void Read_File(const std::string& path);

    const Text_Table& texts_;
    Platform_Services& services_;
    std::function<int(S7_List)> first_free_byte_;
    std::string folder_;                         // where the open-file dialog starts
    std::vector<std::vector<std::string>> rows_; // the cells of the chosen file
    std::string file_error_;                     // why the chosen file could not be read
    std::vector<TS7_Rule> rules_;                // what Import adds
    QLabel* labels_[8] = {};                     // captions of the file and the seven options
};

} // namespace tessaro
