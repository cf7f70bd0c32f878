/*
 * Implements the modal tag-import window. The constructor builds the form, the preview and the
 * problem list, and connects every option edit, both combos and the skip box to Refresh. Browse
 * picks a file, and Read_File loads its cells once into rows_ and keeps any read error in
 * file_error_. Refresh maps those cells to rules with the current options, and it fills rules_
 * only when nothing blocks the import. Ask resets rules_, runs the dialog, and reports whether
 * Import was chosen while rules_ was non-empty.
 */
#include "s7/ui/UImport_PLC_Tags.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QVBoxLayout>

#include <filesystem>

#include "points/Sheet.h"
#include "points/Tag_Project.h"
#include "points/Tag_Texts.h"
#include "s7/S7_Fields.h"
#include "s7/S7_Items.h"
#include "toolkit/File_Io.h"

namespace tessaro {

namespace {

QLineEdit* Make_Edit(QWidget* parent, const char* name, const char* text, int width) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(width);
    return edit;
}

// The preview: the tag as the file gives it, then the fields of the rule it becomes.
constexpr S7_Field Preview_Fields[] = {S7_Field::Data_Type, S7_Field::PLC_Area, S7_Field::Data_Identifier,
                                       S7_Field::DB_Number, S7_Field::PLC_Add,  S7_Field::PLC_Bit};
// The columns are name and address, then one per preview field, then a combined Position / Bit
// column. With six fields that makes 9.
constexpr int Preview_Columns = 2 + static_cast<int>(std::size(Preview_Fields)) + 1;

} // namespace

// All widgets must exist before Set_Lang runs at the end, because Set_Lang sets their texts and
// calls Refresh, which reads them.
TFImport_PLC_Tags::TFImport_PLC_Tags(const Text_Table& texts, Platform_Services& services,
                                     std::function<int(S7_List)> first_free_byte, QWidget* parent)
    : Language_Dialog(parent), texts_(texts), services_(services),
      first_free_byte_(std::move(first_free_byte)) {
    setObjectName("FImport_PLC_Tags");
    setModal(true);
    setSizeGripEnabled(true);

    E_File = new QLineEdit(this);
    E_File->setObjectName("E_File");
    E_File->setReadOnly(true);
    Btn_Browse = new QPushButton(this);
    Btn_Browse->setObjectName("Btn_Browse");
    Btn_Browse->setAutoDefault(false);
    E_PLC_Address = Make_Edit(this, "E_PLC_Address", "", 160);
    // These are the start values that Refresh checks through Check_Tag_Import_Options; PLC_Address
    // starts empty.
    E_PLC_Port = Make_Edit(this, "E_PLC_Port", "102", 80);
    CB_PLC_Type = new QComboBox(this);
    CB_PLC_Type->setObjectName("CB_PLC_Type");
    for (const char* item : S7_PLC_Type_Items)
        CB_PLC_Type->addItem(QString::fromUtf8(item));
    // Selects the S71200 entry of the fixed PLC type list.
    CB_PLC_Type->setCurrentText("S71200");
    E_Rack = Make_Edit(this, "E_Rack", "0", 60);
    E_Slot = Make_Edit(this, "E_Slot", "1", 60);
    CB_List = new QComboBox(this);
    CB_List->setObjectName("CB_List");
    // Two placeholder items: index 0 is Read and 1 is Write. Set_Lang gives them their texts, and
    // List() maps the index back to a list.
    CB_List->addItems({QString(), QString()});
    E_Poll_Time = Make_Edit(this, "E_Poll_Time", "1000", 100);
    CB_Skip_Unreadable = new QCheckBox(this);
    CB_Skip_Unreadable->setObjectName("CB_Skip_Unreadable");

    // The preview is read-only and has no selection; each Refresh rebuilds its rows.
    ACG_Preview = new QTableWidget(0, Preview_Columns, this);
    ACG_Preview->setObjectName("ACG_Preview");
    ACG_Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG_Preview->setSelectionMode(QAbstractItemView::NoSelection);
    ACG_Preview->horizontalHeader()->setStretchLastSection(true);
    ACG_Preview->verticalHeader()->setDefaultSectionSize(22);
    LB_Problems = new QListWidget(this);
    LB_Problems->setObjectName("LB_Problems");
    LB_Problems->setMaximumHeight(110);
    L_Count = new QLabel(this);
    L_Count->setObjectName("L_Count");
    Btn_Import = new QPushButton(this);
    Btn_Import->setObjectName("Btn_Import");
    Btn_Import->setDefault(true);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setAutoDefault(false);

    // labels_[0] captions the file row, and labels_[1] to labels_[7] caption the seven options.
    // Their order is that of fields below and of label_texts in Set_Lang.
    for (QLabel*& label : labels_)
        label = new QLabel(this);
    auto* file_row = new QHBoxLayout;
    file_row->addWidget(E_File, 1);
    file_row->addWidget(Btn_Browse);
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->addWidget(labels_[0], 0, 0);
    form->addLayout(file_row, 0, 1, 1, 5);
    const std::pair<QLabel*, QWidget*> fields[] = {
        {labels_[1], E_PLC_Address}, {labels_[2], E_PLC_Port}, {labels_[3], CB_PLC_Type},
        {labels_[4], E_Rack},        {labels_[5], E_Slot},     {labels_[6], CB_List},
        {labels_[7], E_Poll_Time},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // Each grid row below the file row holds three label/widget pairs. For example, i = 4
        // (E_Slot) lands in row 2, columns 2 and 3, and i = 6 (E_Poll_Time) lands in row 3,
        // columns 0 and 1.
        const int row = 1 + static_cast<int>(i) / 3;
        const int column = static_cast<int>(i) % 3 * 2;
        form->addWidget(fields[i].first, row, column);
        form->addWidget(fields[i].second, row, column + 1);
    }
    // The skip box sits in row 3 beside E_Poll_Time and spans columns 2 to 5.
    form->addWidget(CB_Skip_Unreadable, 3, 2, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(L_Count, 1);
    buttons->addWidget(Btn_Import);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ACG_Preview, 1);
    layout->addWidget(LB_Problems);
    layout->addLayout(buttons);

    connect(Btn_Browse, &QPushButton::clicked, this, &TFImport_PLC_Tags::Btn_BrowseClick);
    // Import only closes the dialog. rules_ was already filled by the last Refresh, and Ask reads
    // it after exec returns.
    connect(Btn_Import, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any option change redoes the whole mapping, so the preview and rules_ always match the
    // options as shown.
    for (QLineEdit* edit : {E_PLC_Address, E_PLC_Port, E_Rack, E_Slot, E_Poll_Time})
        connect(edit, &QLineEdit::textChanged, this, &TFImport_PLC_Tags::Refresh);
    for (QComboBox* combo : {CB_PLC_Type, CB_List})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFImport_PLC_Tags::Refresh);
    connect(CB_Skip_Unreadable, &QCheckBox::toggled, this, &TFImport_PLC_Tags::Refresh);
    resize(920, 520);
    // Set_Lang ends with a Refresh, which returns early while no file is chosen.
    Set_Lang();
}

// Sets every text for the current language, taking the preview headers from the fields' Read
// headers. It ends with a Refresh so the problem texts follow the language too.
void TFImport_PLC_Tags::Set_Lang() {
    setWindowTitle(Text(Tag_Text::Import_Caption));
    const int label_texts[] = {Tag_Text::File_Label, Tag_Text::PLC_Address, Tag_Text::PLC_Port,
                               Tag_Text::PLC_Type,   Tag_Text::Rack,        Tag_Text::Slot,
                               Tag_Text::List,       Tag_Text::Poll_Time};
    for (std::size_t i = 0; i < std::size(label_texts); ++i)
        labels_[i]->setText(Text(label_texts[i]));
    Btn_Browse->setText(Text(Tag_Text::Browse));
    CB_List->setItemText(0, Text(Tag_Text::Read_List));
    CB_List->setItemText(1, Text(Tag_Text::Write_List));
    CB_Skip_Unreadable->setText(Text(Tag_Text::Skip_Unreadable));
    QStringList headers = {Text(Tag_Text::Column_Name), Text(Tag_Text::Column_Address)};
    for (const S7_Field field : Preview_Fields)
        headers << Text(S7_Field_Of(field).read_texts.header);
    headers << Text(Tag_Text::Column_Position);
    ACG_Preview->setHorizontalHeaderLabels(headers);
    Btn_Import->setText(Text(Tag_Text::Import));
    Btn_Cancel->setText(Text(Tag_Text::Cancel));
    Refresh();
}

// Index 1 is Write; any other index, including -1 for no selection, counts as Read.
S7_List TFImport_PLC_Tags::List() const {
    return CB_List->currentIndex() == 1 ? S7_List::Write : S7_List::Read;
}

// rules_ is cleared before exec so that an earlier import's rules are never returned. The chosen
// file and options stay, and Refresh rebuilds the preview for the given list.
bool TFImport_PLC_Tags::Ask(S7_List list) {
    CB_List->setCurrentIndex(list == S7_List::Write ? 1 : 0);
    rules_.clear();
    Refresh();
    return exec() == QDialog::Accepted && !rules_.empty();
}

void TFImport_PLC_Tags::Btn_BrowseClick() {
    const std::optional<std::string> path = services_.open_dialog.Ask_Open_Path(
        folder_, texts_.Get_Text(Tag_Text::File_Filter) + "|*.csv;*.xlsx;*.txt|*|*");
    // A cancelled dialog leaves the file, folder and preview unchanged.
    if (!path)
        return;
    // Remembers the file's folder so the next Browse starts there.
    folder_ = Path_Text(std::filesystem::path(*path).parent_path());
    Read_File(*path);
}

// The file is read once per choice, and later option changes reuse rows_. A read error is stored
// as text, which Refresh shows in place of a preview.
void TFImport_PLC_Tags::Read_File(const std::string& path) {
    E_File->setText(QString::fromStdString(path));
    Sheet_Read_Result read = Read_Sheet(std::filesystem::path(path));
    rows_ = std::move(read.sheet.rows);
    file_error_ = read.status.ok() ? std::string() : read.status.Text(texts_);
    Refresh();
}

// Every run starts from a blocked state: rules_ empty, preview and problems cleared, Import
// disabled. Only a run that reaches the end enables Import.
void TFImport_PLC_Tags::Refresh() {
    rules_.clear();
    ACG_Preview->setRowCount(0);
    LB_Problems->clear();
    Btn_Import->setEnabled(false);
    L_Count->clear();
    // There is nothing to show until a file is chosen.
    if (E_File->text().isEmpty())
        return;
    if (!file_error_.empty()) {
        LB_Problems->addItem(QString::fromStdString(file_error_));
        return;
    }
    Tag_Import_Options options;
    options.plc_address = E_PLC_Address->text().toStdString();
    options.plc_port = E_PLC_Port->text().toStdString();
    options.plc_type = CB_PLC_Type->currentText().toStdString();
    options.rack = E_Rack->text().toStdString();
    options.slot = E_Slot->text().toStdString();
    options.list = List();
    options.poll_time = E_Poll_Time->text().toStdString();
    // Check_Tag_Import_Options gives the text id of a bad option, and that text is listed with the
    // other problems further down.
    const std::optional<int> bad_option = Check_Tag_Import_Options(options);
    if (bad_option)
        options.plc_address = "0.0.0.0"; // the preview still shows the mapping; Import waits
    // Positions start at the first free byte of the chosen list. The editor is asked for it on
    // every refresh, so it reflects the grid as it stands.
    const Tag_Import_Result result = Read_PLC_Tags(rows_, options, first_free_byte_(options.list));

    const std::string file_name = Path_Text(std::filesystem::path(E_File->text().toStdString()).filename());
    ACG_Preview->setRowCount(static_cast<int>(result.tags.size()));
    for (int i = 0; i < static_cast<int>(result.tags.size()); ++i) {
        const Imported_Tag& tag = result.tags[static_cast<std::size_t>(i)];
        std::vector<std::string> cells = {tag.name, tag.address};
        for (const S7_Field field : Preview_Fields)
            cells.push_back(tag.rule.Field(field));
        // Position and Bit share the last column, for example "12 / 3".
        cells.push_back(tag.rule.Position + " / " + tag.rule.Bit);
        for (int column = 0; column < Preview_Columns; ++column)
            ACG_Preview->setItem(
                i, column,
                new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(column)])));
    }
    ACG_Preview->resizeColumnsToContents();
    // Problems are listed in this order: the bad option, a refusal of the whole file, then each
    // unreadable row. File problems are prefixed with the file name.
    if (bad_option)
        LB_Problems->addItem(Text(*bad_option));
    if (result.refusal)
        LB_Problems->addItem(
            QString::fromStdString(file_name + ":" + Tag_Problem_Text(*result.refusal, texts_)));
    for (const Tag_Problem& problem : result.unreadable)
        LB_Problems->addItem(QString::fromStdString(file_name + ":" + Tag_Problem_Text(problem, texts_)));
    L_Count->setText(Text(Tag_Text::Preview_Count) + QString::number(result.tags.size()));
    // A bad option or a refusal always blocks Import. Unreadable rows block it unless the skip box
    // is ticked; when it is ticked, only the readable tags become rules.
    const bool blocked =
        bad_option || result.refusal || (!result.unreadable.empty() && !CB_Skip_Unreadable->isChecked());
    // An empty result also leaves Import disabled, so Ask cannot report success with no rules.
    if (blocked || result.tags.empty())
        return;
    for (const Imported_Tag& tag : result.tags)
        rules_.push_back(tag.rule);
    Btn_Import->setEnabled(true);
}

} // namespace tessaro
