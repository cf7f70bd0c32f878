/*
 * Lists the configuration names found under the program's paths and lets the user pick one. Each
 * show reloads the list and preselects an entry chosen by Preselect_Configuration from the active
 * configuration's name and the previous choice. name_conf_ follows the current row, and OK or a
 * double click accepts. The caller reads the chosen name through Name_Conf.
 */
#include "shell/ui/UOpenConf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Shell_Texts.h"
#include "toolkit/ui/Dialog_Frame.h"

namespace tessaro {

TFOpenConf::TFOpenConf(Program_State& state, Platform_Services& services, QWidget* parent)
    : Language_Dialog(parent), state_(state), services_(services) {
    setObjectName("FOpenConf");
    setModal(true);
    setFixedSize(440, 400);

    const Dialog_Frame frame = Make_Dialog_Frame(this);
    L_Title = frame.heading;
    L_List = new QLabel(this);
    L_List->setObjectName("L_List");
    LB_Conf = new QListWidget(this);
    LB_Conf->setObjectName("LB_Conf");
    LB_Conf->setSelectionMode(QAbstractItemView::SingleSelection);
    L_List->setBuddy(LB_Conf);
    frame.content->addWidget(L_List);
    frame.content->addWidget(LB_Conf, 1);
    Btn_OK = frame.ok;
    Btn_Cancel = frame.cancel;
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    // Clicking (or moving onto) an entry makes it the chosen name.
    connect(LB_Conf, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list is cleared or has no current item. The bounds check keeps
        // the index inside names_, which holds the same entries in the same order as the list.
        if (row >= 0 && row < static_cast<int>(names_.size()))
            name_conf_ = names_[static_cast<std::size_t>(row)];
    });
    connect(LB_Conf, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    setWindowTitle(text(Text_Open_Title));
    L_Title->setText(text(Text_Open_Heading));
    L_List->setText(text(Text_Open_List_Label));
    LB_Conf->setToolTip(text(Text_Open_List_Hint));
    Btn_OK->setText(text(Text_Open_Ok));
    Btn_OK->setToolTip(text(Text_Open_Ok_Hint));
    Btn_Cancel->setText(text(Text_Open_Cancel));
    Btn_Cancel->setToolTip(text(Text_Open_Cancel_Hint));
}

void TFOpenConf::Load_Existing_Configuration() {
    names_ = tessaro::Load_Existing_Configuration(state_.paths);
    // The preselection reads name_conf_ before it is replaced below, so the previous choice can
    // still count.
    const Open_Selection selection =
        Preselect_Configuration(names_, Current_Configuration_Name(state_.paths, state_.active), name_conf_);
    // Clearing and refilling the list would emit currentRowChanged and overwrite name_conf_.
    // Signals stay blocked until this scope ends, which is why name_conf_ and the current row are
    // set by hand below.
    const QSignalBlocker blocker(LB_Conf);
    LB_Conf->clear();
    for (const std::string& name : names_)
        LB_Conf->addItem(QString::fromStdString(name));
    name_conf_ = selection.name_conf;
    // With no selected index, for example an empty list, no row becomes current and name_conf_
    // keeps whatever the selection gave.
    if (selection.selected)
        LB_Conf->setCurrentRow(static_cast<int>(*selection.selected));
}

void TFOpenConf::showEvent(QShowEvent* event) {
    // Reloaded on every show, so configurations created since the last opening are listed.
    Load_Existing_Configuration();
    LB_Conf->setFocus();
    Language_Dialog::showEvent(event);
}

} // namespace tessaro
