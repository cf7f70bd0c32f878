// "Create BACnet objects from S7comm rules…" of the BACnet editor: every S7comm rule of the saved
// S7_Protocol.xml with the object it would give, shown before anything is made. Enabled rules whose
// bytes no object uses yet start ticked; the user ticks the rules to take, and the editor adds their
// objects as one undoable step.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "points/BACnet_Link.h"
#include "text/Text_Table.h"
#include "toolkit/ui/Language_Dialog.h"

namespace tessaro {

class TFBACnet_From_S7 : public Language_Dialog {
    Q_OBJECT
public:
    explicit TFBACnet_From_S7(const Text_Table& texts, QWidget* parent = nullptr);

    void Set_Lang() override;

    // Fills the table from the rules and the objects there are, then opens the window. True when the
    // user chose Create with at least one rule ticked (Chosen()).
    bool Ask(const S7_Protocol_Lists& rules, const TBACnet_Object_Table& objects);

    // The links of the ticked rows, in table order.
    std::vector<BACnet_Link> Chosen() const;

    // Fills the table from the rules and the objects there are (what Ask shows).
    void Fill(const S7_Protocol_Lists& rules, const TBACnet_Object_Table& objects);

    QLabel* L_Hint;
    QTableWidget* ACG_Links;
    QPushButton* Btn_Create;
    QPushButton* Btn_Cancel;

private:
    QString Text(int id) const { return QString::fromStdString(texts_.Get_Text(id)); }

    const Text_Table& texts_;
    std::vector<BACnet_Link> links_; // one per table row
};

} // namespace tessaro
