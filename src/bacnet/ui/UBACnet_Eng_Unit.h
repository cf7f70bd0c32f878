// The engineering unit picker: a unit chosen by group and name instead of by number. The caller puts
// the cell's unit text in with Set_Unit_Text, shows the window modally and, on OK, takes Unit_Text()
// as the cell's new text, exactly as it stands in the code field (the user may type into it).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "bacnet/Eng_Units.h"
#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"
#include "toolkit/ui/Title_Band.h"

namespace tessaro {

class TFBACnet_Eng_Unit : public Language_Dialog {
    Q_OBJECT
public:
    // The picker shows no message and opens nothing itself; it takes the services as every window does.
    TFBACnet_Eng_Unit(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);

    // Every caption from the text table (the group and unit names are fixed, not translated).
    void Set_Lang() override;

    // The code field gets the text and Label5 "-> " and the description of the text read as a number
    // ("-> unknown" for an empty text or one that is not a number).
    void Set_Unit_Text(const std::string& unit_text);
    // The code field as it stands.
    std::string Unit_Text() const;

    // Set_Unit_Text, the modal showing, and the code text when closed with OK (no value on Cancel).
    std::optional<std::string> Pick_Unit(const std::string& unit_text);

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* Label1;
    QLineEdit* E_Selected_EU;
    QLabel* Label5;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* CB_Select_Type;
    QLabel* Label4;
    QComboBox* CB_Select_Unit;
    QLineEdit* E_Search; // finds a unit by number, name or description and shows it in the two lists
    QPushButton* Btn_Select_Eng_Unit;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    // The unit list is filled for the group chosen at this moment: the group of the cell's unit (that
    // unit chosen) or, for a cell without a known unit, the group last used with its first unit.
    void showEvent(QShowEvent* event) override;

private:
    void CB_Select_TypeSelect(int group);
    void Btn_Select_Eng_UnitClick();
    // Shows a unit in the group and unit lists.
    void Show_Unit(const Eng_Unit_Place& place);

    Program_State& state_;
    Title_Band* title_;
};

} // namespace tessaro
