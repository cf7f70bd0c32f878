/*
 * The engineering-unit picker: a modal window with the current unit code and its description, a
 * search field, and group and unit lists filled from the Eng_Units catalogue. Pick_Unit puts a
 * cell's text in the code field, runs the dialog and returns the code field's text on OK.
 * showEvent and the search move the two lists to a unit, and the Take button writes the listed
 * unit's number and description into the code field. The combo indices match the group and unit
 * places that Find_Eng_Unit and Search_Eng_Unit return.
 */
#include "bacnet/ui/UBACnet_Eng_Unit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "bacnet/BACnet_Text_Ids.h"
#include "bacnet/Eng_Units.h"
#include "toolkit/Legacy_String.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Window_Geometry.h"

namespace tessaro {

namespace {

// The explicit length is needed because a string_view need not end in a null character.
QString To_QString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Description_Label(std::string_view description) {
    return "-> " + To_QString(description);
}

} // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(Program_State& state, [[maybe_unused]] Platform_Services& services,
                                     QWidget* parent)
    : Language_Dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      title_(new Title_Band(this)) {
    setObjectName("FBACnet_Eng_Unit");
    setModal(true);
    L_SW_Code = title_->L_SW_Code;
    L_SW_Desc = title_->L_SW_Desc;

    const auto make_label = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        return label;
    };
    Label1 = make_label("Label1");
    Label2 = make_label("Label2");
    Label3 = make_label("Label3");
    Label4 = make_label("Label4");
    Label5 = make_label("Label5");
    QFont heading = Label2->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label2->setFont(heading);
    // A number outside the catalogue shows the "unknown" description until a unit is set.
    Label5->setText(Description_Label(Desc_Unit(-1)));
    Label5->setTextInteractionFlags(Qt::TextSelectableByMouse);

    E_Selected_EU = new QLineEdit(this);
    E_Selected_EU->setObjectName("E_Selected_EU");
    E_Selected_EU->setFixedWidth(96);

    CB_Select_Type = new QComboBox(this);
    CB_Select_Type->setObjectName("CB_Select_Type");
    for (const Eng_Unit_Group& group : Eng_Unit_Groups())
        CB_Select_Type->addItem(To_QString(group.name));
    CB_Select_Type->setCurrentIndex(0); // "Acceleration" at start
    // One visible row per group, so the whole group list shows without scrolling.
    CB_Select_Type->setMaxVisibleItems(Eng_Unit_Groups().size());
    CB_Select_Unit = new QComboBox(this);
    CB_Select_Unit->setObjectName("CB_Select_Unit");
    CB_Select_Unit->setMaxVisibleItems(20);
    E_Search = new QLineEdit(this);
    E_Search->setObjectName("E_Search");
    E_Search->setClearButtonEnabled(true);
    // The search runs on every keystroke; no match leaves both lists as they are. A match moves
    // only the lists, so the code field changes only when Take is pressed.
    connect(E_Search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const std::optional<Eng_Unit_Place> place = Search_Eng_Unit(text.toStdString()))
            Show_Unit(*place);
    });

    const auto make_button = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        // Auto-default is off for every button, so only OK, made default below, responds to Enter.
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
        return button;
    };
    Btn_Select_Eng_Unit = make_button("Btn_Select_Eng_Unit");
    Btn_OK = make_button("Btn_OK");
    Btn_Cancel = make_button("Btn_Cancel");
    Btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Btn_OK->setDefault(true); // Enter after typing a code confirms it
    Btn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // The code field with what it means.
    auto* selected = new QHBoxLayout;
    selected->setSpacing(10);
    selected->addWidget(E_Selected_EU);
    selected->addWidget(Label5, 1);

    QFrame* line = Make_Rule(this);

    // The choice by group and unit.
    auto* choice = new QGridLayout;
    choice->setHorizontalSpacing(10);
    choice->setVerticalSpacing(6);
    choice->addWidget(E_Search, 0, 1);
    choice->addWidget(Label3, 1, 0);
    choice->addWidget(CB_Select_Type, 1, 1);
    choice->addWidget(Label4, 2, 0);
    choice->addWidget(CB_Select_Unit, 2, 1);
    choice->addWidget(Btn_Select_Eng_Unit, 3, 1, Qt::AlignRight);
    choice->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 4, 0, 0);
    body->setSpacing(6);
    body->addWidget(Label1);
    body->addLayout(selected);
    body->addStretch(1);
    body->addWidget(line);
    body->addWidget(Label2);
    body->addLayout(choice);
    body->addStretch(1);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 10, 18, 12);
    layout->setSpacing(6);
    layout->addWidget(title_);
    layout->addLayout(body, 1);

    // The group index was set to 0 before this connection existed, so the unit list stays empty
    // until showEvent or Show_Unit fills it.
    connect(CB_Select_Type, &QComboBox::currentIndexChanged, this, &TFBACnet_Eng_Unit::CB_Select_TypeSelect);
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(548, 340);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
    const auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    setWindowTitle(text(BACnet_Text::Unit_Caption));
    L_SW_Desc->setText(text(BACnet_Text::Unit_Title));
    Label1->setText(text(BACnet_Text::Unit_Selected));
    Label2->setText(text(BACnet_Text::Unit_Select_New));
    Label3->setText(text(BACnet_Text::Unit_Select_Type));
    Label4->setText(text(BACnet_Text::Unit_Select_Unit));
    Btn_Select_Eng_Unit->setText(text(BACnet_Text::Unit_Take));
    Btn_OK->setText(text(BACnet_Text::Unit_Ok));
    Btn_Cancel->setText(text(BACnet_Text::Unit_Cancel));
    E_Search->setPlaceholderText(text(BACnet_Text::Unit_Search));
}

// The description follows the given text; a text that is not a number shows "unknown".
void TFBACnet_Eng_Unit::Set_Unit_Text(const std::string& unit_text) {
    E_Selected_EU->setText(QString::fromStdString(unit_text));
    Label5->setText(Description_Label(Desc_Unit_Text(unit_text)));
}

std::string TFBACnet_Eng_Unit::Unit_Text() const {
    return E_Selected_EU->text().toStdString();
}

// exec blocks, and showEvent runs during it, after Set_Unit_Text, so the lists follow the given
// code. The returned text is whatever the code field holds at OK, typed or taken.
std::optional<std::string> TFBACnet_Eng_Unit::Pick_Unit(const std::string& unit_text) {
    Set_Unit_Text(unit_text);
    Center_On_Screen(*this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Unit_Text();
}

void TFBACnet_Eng_Unit::showEvent(QShowEvent* event) {
    // The search is cleared before the lists are positioned, so an old search text cannot move
    // them away from the code.
    E_Search->clear();
    const std::optional<std::int32_t> number = Read_Int(Unit_Text());
    // A code that is a number of the catalogue selects its group and unit. Any other text refills
    // the current group's list and selects its first unit.
    if (const std::optional<Eng_Unit_Place> place = number ? Find_Eng_Unit(*number) : std::nullopt)
        Show_Unit(*place);
    else
        CB_Select_TypeSelect(CB_Select_Type->currentIndex());
    QDialog::showEvent(event);
}

void TFBACnet_Eng_Unit::Show_Unit(const Eng_Unit_Place& place) {
    // Changing the group index emits currentIndexChanged, which fills the unit list. When the
    // index already matches, nothing is emitted, so an empty list, as on the first showing of
    // group 0, is filled directly.
    if (CB_Select_Type->currentIndex() != static_cast<int>(place.group))
        CB_Select_Type->setCurrentIndex(static_cast<int>(place.group)); // fills the unit list
    else if (CB_Select_Unit->count() == 0)
        CB_Select_TypeSelect(static_cast<int>(place.group));
    CB_Select_Unit->setCurrentIndex(static_cast<int>(place.unit));
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect(int group) {
    // The list is cleared first, so an index outside the groups, such as -1, leaves it empty.
    CB_Select_Unit->clear();
    const auto groups = Eng_Unit_Groups();
    if (group < 0 || static_cast<std::size_t>(group) >= groups.size())
        return;
    for (const Eng_Unit& unit : groups[static_cast<std::size_t>(group)].units)
        CB_Select_Unit->addItem(To_QString(unit.label));
    CB_Select_Unit->setCurrentIndex(0);
}

// Nothing is done unless both indices point into the catalogue; otherwise the code field and
// description are left as they were.
void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    const auto groups = Eng_Unit_Groups();
    const int group = CB_Select_Type->currentIndex();
    const int unit = CB_Select_Unit->currentIndex();
    if (group < 0 || static_cast<std::size_t>(group) >= groups.size())
        return;
    const auto units = groups[static_cast<std::size_t>(group)].units;
    if (unit < 0 || static_cast<std::size_t>(unit) >= units.size())
        return;
    const int number = units[static_cast<std::size_t>(unit)].number;
    E_Selected_EU->setText(QString::number(number));
    Label5->setText(Description_Label(Desc_Unit(number)));
}

} // namespace tessaro
