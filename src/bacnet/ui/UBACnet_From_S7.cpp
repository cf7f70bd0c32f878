/*
 * Lists every S7comm rule that yields a BACnet object as one row of a checkable table, then
 * reports which rows the user ticked. Fill rebuilds links_ and the table rows together, so row n
 * always stands for links_[n]. Ask runs Fill and then the modal loop. Chosen reads the tick marks
 * from the first column after the window closes. Set_Lang fills every caption and runs once from
 * the constructor; it can run again when the language changes.
 */
#include "bacnet/ui/UBACnet_From_S7.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "points/Tag_Texts.h"
#include "s7/S7_Texts.h"

namespace tessaro {

namespace {

// The order here decides both the header labels in Set_Lang and the cells array in Fill.
// Column_Count must stay last, because it sizes both the table and that array.
enum Column { Rule_Column, Mnemonic_Column, Type_Column, Position_Column, Object_Column, Column_Count };

} // namespace

TFBACnet_From_S7::TFBACnet_From_S7(const Text_Table& texts, QWidget* parent)
    : Language_Dialog(parent), texts_(texts) {
    setObjectName("FBACnet_From_S7");
    setModal(true);
    setSizeGripEnabled(true);
    L_Hint = new QLabel(this);
    L_Hint->setObjectName("L_Hint");
    L_Hint->setWordWrap(true);
    // The table starts with no rows; Fill sets the row count.
    ACG_Links = new QTableWidget(0, Column_Count, this);
    ACG_Links->setObjectName("ACG_Links");
    ACG_Links->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG_Links->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_Links->horizontalHeader()->setStretchLastSection(true);
    ACG_Links->verticalHeader()->hide();
    ACG_Links->verticalHeader()->setDefaultSectionSize(22);
    Btn_Create = new QPushButton(this);
    Btn_Create->setObjectName("Btn_Create");
    Btn_Create->setDefault(true);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    // Create is the default button, so Enter accepts. Cancel never takes over the default when it
    // has focus.
    Btn_Cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_Create);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Hint);
    layout->addWidget(ACG_Links, 1);
    layout->addLayout(buttons);
    connect(Btn_Create, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Space or a click in the first column ticks a row; so does a double click anywhere in it.
    connect(ACG_Links, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Every row has an item in this column, because Fill sets all columns of every row. The
        // double click turns a tick on or off.
        QTableWidgetItem* item = ACG_Links->item(row, Rule_Column);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    resize(820, 480);
    // Runs after every widget exists, since it writes into all of them.
    Set_Lang();
}

void TFBACnet_From_S7::Set_Lang() {
    setWindowTitle(Text(Tag_Text::Link_Caption));
    L_Hint->setText(Text(Tag_Text::Link_Hint));
    ACG_Links->setHorizontalHeaderLabels(
        {Text(Tag_Text::Link_Column_Rule), Text(Tag_Text::Link_Column_Mnemonic), Text(Tag_Text::Column_Type),
         Text(Tag_Text::Column_Position), Text(Tag_Text::Link_Column_Object)});
    Btn_Create->setText(Text(Tag_Text::Link_Create));
    Btn_Cancel->setText(Text(Tag_Text::Cancel));
}

void TFBACnet_From_S7::Fill(const S7_Protocol_Lists& rules, const TBACnet_Object_Table& objects) {
    // Clearing keeps a second Fill from adding rows to those of an earlier call. ticked and
    // covered grow in step with links_.
    links_.clear();
    std::vector<bool> ticked;
    std::vector<bool> covered;
    // Read rules come first, so their rows sit above the Write rules.
    for (const S7_List list : {S7_List::Read, S7_List::Write}) {
        const std::vector<TS7_Rule>& list_rules = rules.List(list);
        for (std::size_t i = 0; i < list_rules.size(); ++i) {
            std::optional<TBACnet_Object> object = BACnet_Object_For_Rule(list_rules[i], list);
            // A rule without an object gets no row. The shown rule number therefore comes from
            // rule_index, not from the row.
            if (!object)
                continue;
            const bool used = Rule_Covered_By(list_rules[i], objects.List(BACnet_List_Of(list)));
            links_.push_back({list, static_cast<int>(i), std::move(*object)});
            covered.push_back(used);
            // A row starts ticked only when no object covers the rule yet and Enable is exactly
            // "Y". An enabled rule that is already covered starts unticked and carries the covered
            // note.
            ticked.push_back(!used && list_rules[i].Enable == "Y");
        }
    }
    ACG_Links->setRowCount(static_cast<int>(links_.size()));
    for (int row = 0; row < static_cast<int>(links_.size()); ++row) {
        const BACnet_Link& link = links_[static_cast<std::size_t>(row)];
        // The rule is looked up again by list and index, so rules must be the same lists the loop
        // above read.
        const TS7_Rule& rule = rules.List(link.list)[static_cast<std::size_t>(link.rule_index)];
        const std::string tab =
            texts_.Get_Text(link.list == S7_List::Read ? Txt_S7_Read_Tab : Txt_S7_Write_Tab);
        std::string object = link.object.Data_Type + " (" + link.object.Length + ")";
        if (covered[static_cast<std::size_t>(row)])
            object += " \u2014 " + texts_.Get_Text(Tag_Text::Link_Covered);
        // The first cell shows the tab name with a 1-based number, e.g. rule_index 0 of the Read
        // list shows the Read tab text followed by " 1".
        const std::string cells[Column_Count] = {tab + " " + std::to_string(link.rule_index + 1),
                                                 rule.Mnemonic, rule.Data_Type,
                                                 rule.Position + " / " + rule.Bit, object};
        for (int column = 0; column < Column_Count; ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[column]));
            if (column == Rule_Column) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(ticked[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
            }
            ACG_Links->setItem(row, column, item);
        }
    }
    ACG_Links->resizeColumnsToContents();
}

bool TFBACnet_From_S7::Ask(const S7_Protocol_Lists& rules, const TBACnet_Object_Table& objects) {
    Fill(rules, objects);
    // Chosen reads the tick marks still held in the table after exec returns. Create with no row
    // ticked gives false, just as Cancel does.
    return exec() == QDialog::Accepted && !Chosen().empty();
}

std::vector<BACnet_Link> TFBACnet_From_S7::Chosen() const {
    std::vector<BACnet_Link> chosen;
    for (int row = 0; row < ACG_Links->rowCount(); ++row)
        if (ACG_Links->item(row, Rule_Column)->checkState() == Qt::Checked)
            chosen.push_back(links_[static_cast<std::size_t>(row)]);
    return chosen;
}

} // namespace tessaro
