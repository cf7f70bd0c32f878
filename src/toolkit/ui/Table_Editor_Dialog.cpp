/*
 * Builds the frame shared by both table editors and runs its buttons, menus and showing steps,
 * leaving the table-specific work to the derived editor through pure virtual calls. The
 * constructor creates the title band, a hidden filter field, two tabs each wrapping a Grid_View,
 * the point-list corner menu and the row of buttons, and wires every signal to a slot here. Each
 * edit a slot makes goes through the visible view's Record_Edit, so it lands on the one undo stack
 * both views share. exec and Open_At run Form_Show, fit the window to the screen and centre it
 * before the modal loop. OK, Cancel, Check all, Import and Export first commit any cell editor
 * still open, so they see the tables as typed.
 */
#include "toolkit/ui/Table_Editor_Dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "points/Points_Texts.h"
#include "toolkit/Editor_Texts.h"
#include "toolkit/File_Io.h"
#include "toolkit/Grid_Rows.h"
#include "toolkit/Legacy_String.h"
#include "toolkit/ui/Tab_Corner.h"
#include "toolkit/ui/Window_Geometry.h"

namespace tessaro {

namespace {

// The narrowest a button of the row below the tables gets, so that short captions line up.
constexpr int Button_Min_Width = 96;

// The parent is the dialog until a layout takes the button. Set_Frame_Lang later raises the
// minimum width when a caption needs more room.
QPushButton* Make_Button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Enter belongs to the tables (the Enter walk); it must never press OK by the back door.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumWidth(Button_Min_Width);
    return button;
}

// The view is built without a parent in the constructor's initialiser list; setParent here makes
// the page own it. The zero margins let the grid fill the tab, and the tab is added with an empty
// caption.
QWidget* Make_Tab(QTabWidget* tabs, const char* name, Grid_View* view) {
    auto* page = new QWidget(tabs);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    view->setParent(page);
    layout->addWidget(view);
    tabs->addTab(page, QString());
    return page;
}

} // namespace

// Both views get the same undo stack, so Undo in either tab takes back the latest edit of either
// table.
Table_Editor_Dialog::Table_Editor_Dialog(const Table_Editor_Context& context, Platform_Services& services,
                                         const Table_Editor_Names& names, QWidget* parent)
    : Language_Dialog(parent), context_(context), services_(services), message_box_(services.message_box),
      title_(new Title_Band(this)), tabs_(new QTabWidget(this)), read_view_(new Grid_View(context.grid)),
      write_view_(new Grid_View(context.grid)) {
    setModal(true);
    setSizeGripEnabled(true);
    undo_stack_ = new QUndoStack(this);
    E_Filter = new QLineEdit(this);
    E_Filter->setObjectName("E_Filter");
    E_Filter->setClearButtonEnabled(true);
    E_Filter->hide();
    E_Filter->installEventFilter(this);
    // A filter typed once applies to both tables, so switching tabs keeps the same rows hidden or
    // shown.
    connect(E_Filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (Grid_View* view : {read_view_, write_view_})
            view->Set_Filter(text.toStdString());
    });
    // The placeholder is set at each Ctrl+F rather than once, so it always comes from the current
    // text table. selectAll makes new typing replace the previous filter.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        E_Filter->setPlaceholderText(
            QString::fromStdString(context_.texts.Get_Text(Editor_Text::Filter_Hint)));
        E_Filter->show();
        E_Filter->setFocus(Qt::ShortcutFocusReason);
        E_Filter->selectAll();
    });
    read_view_->Set_Undo_Stack(undo_stack_);
    write_view_->Set_Undo_Stack(undo_stack_);
    read_view_->setObjectName(names.read_grid);
    write_view_->setObjectName(names.write_grid);
    read_tab_ = Make_Tab(tabs_, names.read_tab, read_view_);
    write_tab_ = Make_Tab(tabs_, names.write_tab, write_view_);
    tabs_->setDocumentMode(false);

    Btn_DelRow = Make_Button(this, "Btn_DelRow");
    Btn_InsRow = Make_Button(this, "Btn_InsRow");
    Btn_CopyRow = Make_Button(this, "Btn_CopyRow");
    Btn_PasteRow = Make_Button(this, "Btn_PasteRow");
    // The point-list menu sits in the tab bar's corner, so the row of buttons keeps its width; the
    // editors put their own actions of this kind beside it.
    Btn_Points = new QToolButton(tabs_);
    Btn_Points->setObjectName("Btn_Points");
    Btn_Points->setPopupMode(QToolButton::InstantPopup);
    Btn_Points->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Btn_Points->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Btn_Points->setAutoRaise(true);
    points_menu_ = new QMenu(Btn_Points);
    points_menu_->setToolTipsVisible(true);
    Act_Import = points_menu_->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    Act_Import->setObjectName("Act_Import");
    Act_Export = points_menu_->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString());
    Act_Export->setObjectName("Act_Export");
    Btn_Points->setMenu(points_menu_);
    Add_Tab_Corner_Widget(tabs_, Btn_Points);
    // Stays hidden until Set_Check_All hands it a callback.
    Btn_Check_All = Make_Button(this, "Btn_Check_All");
    Btn_Check_All->hide();
    Btn_OK = Make_Button(this, "Btn_OK");
    Btn_Cancel = Make_Button(this, "Btn_Cancel");
    Btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Btn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(Btn_DelRow);
    buttons->addWidget(Btn_InsRow);
    buttons->addSpacing(12);
    buttons->addWidget(Btn_CopyRow);
    buttons->addWidget(Btn_PasteRow);
    buttons->addSpacing(12);
    buttons->addWidget(Btn_Check_All);
    // The stretch pushes OK and Cancel to the right edge; the 12-pixel gaps set Delete/Insert and
    // Copy/Paste apart as groups.
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(title_);
    layout->addWidget(E_Filter);
    // Stretch factor 1 gives the tabs all the height a resize adds; the title band and the buttons
    // keep theirs.
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    connect(Btn_DelRow, &QPushButton::clicked, this, &Table_Editor_Dialog::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &Table_Editor_Dialog::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &Table_Editor_Dialog::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &Table_Editor_Dialog::Btn_PasteRowClick);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Act_Import, &QAction::triggered, this, [this] { Btn_ImportClick(); });
    connect(Act_Export, &QAction::triggered, this, [this] { Btn_ExportClick(); });
    connect(Btn_Check_All, &QPushButton::clicked, this, [this] {
        // The report looks at the tables as they stand, an edit still open in a cell included.
        for (Grid_View* view : {read_view_, write_view_})
            view->Commit_Editor();
        if (check_all_)
            check_all_();
    });
    for (Grid_View* view : {read_view_, write_view_}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { Show_Grid_Menu(view, at); });
        connect(view, &Grid_View::Fill_Down_Requested, this, [this, view] { Fill_Selected_Rows(view); });
    }
    // The refusal message is built from the plan and the grid of the view that refused it.
    for (Grid_View* view : {read_view_, write_view_})
        connect(view, &Grid_View::Paste_Refused, this, [this, view](const Paste_Plan& plan) {
            Message(Message_Kind::Error, Message_Buttons::Ok,
                    Paste_Refusal_Message(plan, *view->grid(), context_.texts));
        });
    // Cancel goes through the overridden reject, which asks before discarding edits.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fitting comes before centring, so the window is centred at its final size.
int Table_Editor_Dialog::exec() {
    if (!Form_Show())
        return QDialog::Rejected;
    Fit_On_Screen();
    Center_On_Screen(*this);
    return QDialog::exec();
}

// Go_To's result is ignored: for a list or row it refuses, the editor simply opens as exec()
// would.
int Table_Editor_Dialog::Open_At(const std::string& list, int row, const std::string& column) {
    if (!Form_Show())
        return QDialog::Rejected;
    Fit_On_Screen();
    Center_On_Screen(*this);
    Go_To(list, row, column);
    return QDialog::exec();
}

// Rows 1 to Row_Count()-1 are accepted; with Row_Count() 51 that is 1 to 50, and row 0 is refused.
// Column 0 (no such attribute) falls back to column 1. The open editor is committed before the
// current cell moves, so a value typed in the old cell is kept.
bool Table_Editor_Dialog::Go_To(const std::string& list, int row, const std::string& column) {
    const std::optional<Table_Cell_Place> place = Place_Of(list, column);
    if (!place)
        return false;
    Grid_View* view = place->write ? write_view_ : read_view_;
    if (row < 1 || row >= view->grid()->Row_Count())
        return false;
    // A filter could hide the row: every row shows again.
    E_Filter->clear();
    E_Filter->hide();
    tabs_->setCurrentWidget(place->write ? write_tab_ : read_tab_);
    view->Commit_Editor();
    view->Set_Current_Cell(place->column > 0 ? place->column : 1, row);
    view->scrollTo(view->currentIndex(), QAbstractItemView::PositionAtCenter);
    view->setFocus(Qt::OtherFocusReason);
    return true;
}

// An empty function hides the button again.
void Table_Editor_Dialog::Set_Check_All(std::function<void()> check_all) {
    check_all_ = std::move(check_all);
    Btn_Check_All->setVisible(static_cast<bool>(check_all_));
}

// Any current tab other than the read page counts as the write tab for Visible_View.
bool Table_Editor_Dialog::Read_Tab_Visible() const {
    return tabs_->currentWidget() == read_tab_;
}

Message_Answer Table_Editor_Dialog::Message(Message_Kind kind, Message_Buttons buttons,
                                            const std::string& text) {
    return message_box_.Message_Box(kind, buttons, text);
}

// The order matters. A failed check shows its message and saves nothing; a failed save shows its
// error. In both cases the window stays open with the tables untouched.
void Table_Editor_Dialog::Btn_OKClick() {
    // An edit still open in a cell belongs to the table being checked.
    for (Grid_View* view : {read_view_, write_view_})
        view->Commit_Editor();
    if (const std::optional<std::string> refused = Controllo_dati()) {
        Message(Message_Kind::Error, Message_Buttons::Ok, *refused);
        return;
    }
    if (const Status saved = Save_Tables(); !saved.ok()) {
        Message(Message_Kind::Error, Message_Buttons::Ok, saved.Text(context_.texts));
        return;
    }
    accept();
}

// The menu is built anew at each request, so the Undo and Redo enabled states reflect the stack at
// that moment. Paste reads the clipboard only when chosen.
void Table_Editor_Dialog::Show_Grid_Menu(Grid_View* view, const QPoint& at) {
    const auto text = [this](int id) { return QString::fromStdString(context_.texts.Get_Text(id)); };
    QMenu menu(view);
    QAction* undo = menu.addAction(text(Editor_Text::Menu_Undo), undo_stack_, &QUndoStack::undo);
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(undo_stack_->canUndo());
    QAction* redo = menu.addAction(text(Editor_Text::Menu_Redo), undo_stack_, &QUndoStack::redo);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setEnabled(undo_stack_->canRedo());
    menu.addSeparator();
    menu.addAction(text(Editor_Text::Menu_Cut), view, [view] { view->Copy_Selection(true); })
        ->setShortcut(QKeySequence::Cut);
    menu.addAction(text(Editor_Text::Menu_Copy), view, [view] { view->Copy_Selection(false); })
        ->setShortcut(QKeySequence::Copy);
    menu.addAction(text(Editor_Text::Menu_Paste), view,
                   [view] { view->Paste_Text(QApplication::clipboard()->text().toStdString()); })
        ->setShortcut(QKeySequence::Paste);
    menu.addAction(text(Editor_Text::Menu_Clear), view, [view] { view->Clear_Selection(); })
        ->setShortcut(QKeySequence::Delete);
    menu.addSeparator();
    menu.addAction(text(Editor_Text::Menu_Fill_Down), view, [this, view] { Fill_Selected_Rows(view); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    menu.exec(view->viewport()->mapToGlobal(at));
}

// At least two selected rows are needed: a selection of rows 3 to 3 does nothing, while 3 to 7
// copies row 3 into rows 4 to 7. The recorded range covers exactly those rows, so one Undo
// restores them. The column bounds are read but not used.
void Table_Editor_Dialog::Fill_Selected_Rows(Grid_View* view) {
    int first_column = 0, last_column = 0, first_row = 0, last_row = 0;
    if (!view->Selected_Rectangle(first_column, last_column, first_row, last_row) || last_row <= first_row)
        return;
    Grid& grid = *view->grid();
    view->Record_Edit(first_row, last_row, [&] { Fill_Down(grid, first_row, last_row); });
}

// The question ends with the row number; for row 5 it is the editor's text followed by "5". The
// recorded range runs to the last row because the delete shifts every row below it up.
void Table_Editor_Dialog::Btn_DelRowClick() {
    Grid_View* view = Visible_View();
    Grid* grid = view->grid();
    const int row = view->Current_Row();
    if (Message(Message_Kind::Confirmation, Message_Buttons::Yes_No,
                context_.texts.Get_Text(Delete_Question_Text()) + std::to_string(row)) != Message_Answer::Yes)
        return;
    view->Record_Edit(row, grid->Row_Count() - 1, [&] { Delete_Grid_Row(*grid, row); });
}

// Returning true consumes the Escape, so it never reaches the dialog, where it would start a
// reject. Focus goes back to the table on the visible tab.
bool Table_Editor_Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E_Filter && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        E_Filter->clear();
        E_Filter->hide();
        Visible_View()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Language_Dialog::eventFilter(watched, event);
}

// The copies are the baseline Has_Unsaved_Edits compares against. Clearing the undo stack keeps
// Undo from reaching past the freshly loaded tables.
void Table_Editor_Dialog::Remember_Opened_Tables() {
    opened_read_ = *read_view_->grid();
    opened_write_ = *write_view_->grid();
    undo_stack_->clear();
    E_Filter->clear(); // every row shows again
    E_Filter->hide();
}

// The comparison is on data, not on the undo stack, so edits undone back to the loaded state count
// as no edits.
bool Table_Editor_Dialog::Has_Unsaved_Edits() const {
    return !read_view_->grid()->Same_Data(opened_read_) || !write_view_->grid()->Same_Data(opened_write_);
}

// An edit still open in a cell is committed first so it counts as a change. Without changes the
// window closes at once; with changes, any answer but Yes keeps it open.
void Table_Editor_Dialog::reject() {
    for (Grid_View* view : {read_view_, write_view_})
        view->Commit_Editor();
    if (Has_Unsaved_Edits() &&
        Message(Message_Kind::Confirmation, Message_Buttons::Yes_No,
                context_.texts.Get_Text(Editor_Text::Discard_Changes)) != Message_Answer::Yes)
        return;
    Language_Dialog::reject();
}

// Inserting shifts every row from the current one down by one, and the last row drops off. So the
// insert is allowed only when that last row is empty, and the recorded range reaches the last row.
void Table_Editor_Dialog::Btn_InsRowClick() {
    Grid_View* view = Visible_View();
    Grid* grid = view->grid();
    const int row = view->Current_Row();
    // The last row would be pushed out of the table: refuse rather than lose it.
    if (!Row_Is_Empty(*grid, grid->Row_Count() - 1)) {
        Message(Message_Kind::Warning, Message_Buttons::Ok, context_.texts.Get_Text(Editor_Text::Table_Full));
        return;
    }
    view->Record_Edit(row, grid->Row_Count() - 1, [&] { Insert_Grid_Row(*grid, row, Insert_Mark()); });
}

// The buffer is shared with the other editor through the context, while the two flags belong to
// this dialog. Exactly one flag is true after a copy, naming the table the row came from.
void Table_Editor_Dialog::Btn_CopyRowClick() {
    Grid_View* view = Visible_View();
    Copy_Grid_Row(*view->grid(), view->Current_Row(), context_.row_copy_buffer);
    copied_read_ = view == read_view_;
    copied_write_ = view == write_view_;
}

// Only the flag of the visible table is passed, and the recorded range is the single target row.
void Table_Editor_Dialog::Btn_PasteRowClick() {
    Grid_View* view = Visible_View();
    const int row = view->Current_Row();
    const bool copied = view == read_view_ ? copied_read_ : copied_write_;
    view->Record_Edit(row, row, [&] {
        Paste_Grid_Row(*view->grid(), row, copied, context_.row_copy_buffer, message_box_, context_.texts);
    });
}

// Setting a null grid on both views must happen before the grids they show are destroyed.
void Table_Editor_Dialog::Detach_Grids() {
    read_view_->Set_Grid(nullptr);
    write_view_->Set_Grid(nullptr);
}

// The requested size is clamped at once, so it is never larger than the screen's available area.
void Table_Editor_Dialog::Set_Client_Size(int width, int height) {
    resize(width, height);
    Fit_On_Screen();
}

// The parent's screen is used when there is a parent, else the primary screen; with no screen the
// size is left alone. Example: an available area of 1920x1040 and a frame of 16x39 allow at most
// 1904x1001, so a 1200x1100 window becomes 1200x1001. A window that already fits keeps its size.
void Table_Editor_Dialog::Fit_On_Screen() {
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The window frame (title bar and borders) comes on top of the client area.
    const QRect available = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize most(available.width() - frame.width(), available.height() - frame.height());
    if (width() > most.width() || height() > most.height())
        resize(std::min(width(), most.width()), std::min(height(), most.height()));
}

// The widths come from sizeHint, so the button captions must already be set when this runs. A hint
// of 80 gives 96; a hint of 130 gives 130.
void Table_Editor_Dialog::Set_Frame_Lang() {
    const auto text = [this](int id) { return QString::fromStdString(context_.texts.Get_Text(id)); };
    // A caption longer than the narrowest width widens its button (and so the window's least width)
    // instead of being cut.
    for (QPushButton* button :
         {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow, Btn_Check_All, Btn_OK, Btn_Cancel})
        button->setMinimumWidth(std::max(Button_Min_Width, button->sizeHint().width()));
    Btn_Points->setText(text(Points_Text::Menu_Button));
    Act_Import->setText(text(Points_Text::Import_Button));
    Act_Import->setToolTip(text(Points_Text::Import_Hint));
    Act_Export->setText(text(Points_Text::Export_Button));
    Act_Export->setToolTip(text(Points_Text::Export_Hint));
}

// The macro is named after the Import caption, and both loads sit inside it, so one Undo restores
// both tables. Each recorded range covers every row after row 0.
void Table_Editor_Dialog::Replace_Tables(const std::function<void()>& load_read,
                                         const std::function<void()>& load_write) {
    undo_stack_->beginMacro(Act_Import->text());
    read_view_->Record_Edit(1, read_view_->grid()->Row_Count() - 1, load_read);
    write_view_->Record_Edit(1, write_view_->grid()->Row_Count() - 1, load_write);
    undo_stack_->endMacro();
}

namespace {

// The folder a chosen file lies in, to open the next dialog there.
std::string Folder_Of(const std::string& file) {
    // For a bare file name the parent path is empty, and so is the folder remembered.
    return Path_Text(std::filesystem::path(file).parent_path());
}

} // namespace

// The filter alternates caption and pattern with '|'. The append question is asked only when some
// row after row 0 holds data by the editor's Row_Is_Empty; Cancel or closing the box ends the
// import, Yes appends and No replaces. When any problem is reported, only the problems are listed.
// Otherwise the count shown is read plus write rows, e.g. 12 + 3 gives "15", and notes list the
// column names.
void Table_Editor_Dialog::Btn_ImportClick() {
    const Text_Table& texts = context_.texts;
    const std::string filter = texts.Get_Text(Points_Text::Filter_Point_Lists) + "|*.csv *.xlsx *.txt|" +
                               texts.Get_Text(Points_Text::Filter_All) + "|*";
    const std::optional<std::string> chosen =
        services_.open_dialog.Ask_Open_Path(Point_List_Folder(), filter);
    if (!chosen)
        return;
    Remember_Point_List_Folder(Folder_Of(*chosen));
    for (Grid_View* view : {read_view_, write_view_})
        view->Commit_Editor();
    // Tables that hold rows: add the list's rows after them, or replace them.
    bool append = false;
    const auto holds_rows = [this](const Grid& grid) {
        for (int row = 1; row < grid.Row_Count(); ++row)
            if (!Row_Is_Empty(grid, row))
                return true;
        return false;
    };
    if (holds_rows(*read_view_->grid()) || holds_rows(*write_view_->grid())) {
        const Message_Answer answer = Message(Message_Kind::Confirmation, Message_Buttons::Yes_No_Cancel,
                                              texts.Get_Text(Points_Text::Append_Question));
        if (answer != Message_Answer::Yes && answer != Message_Answer::No)
            return;
        append = answer == Message_Answer::Yes;
    }
    const Sheet_Read_Result read = Read_Sheet(std::filesystem::path(*chosen));
    if (!read.status) {
        Message(Message_Kind::Error, Message_Buttons::Ok,
                texts.Get_Text(Points_Text::Read_Failed) + read.status.Text(texts));
        return;
    }
    const Point_List_Report report = Import_Into_Tables(read.sheet, append);
    const std::string file_name = Path_Text(std::filesystem::path(*chosen).filename());
    std::vector<std::string> lines;
    for (const Import_Problem& problem : report.problems)
        lines.push_back(Import_Problem_Line(file_name, Table_Kind(), problem));
    if (!lines.empty()) {
        message_box_.Message_List(Message_Kind::Error, texts.Get_Text(Points_Text::Refused), lines);
        return;
    }
    const std::string done =
        std::to_string(report.read_rows + report.write_rows) + texts.Get_Text(Points_Text::Imported);
    if (report.notes.empty()) {
        Message(Message_Kind::Information, Message_Buttons::Ok, done);
        return;
    }
    for (const Import_Problem& note : report.notes)
        lines.push_back(note.column);
    message_box_.Message_List(Message_Kind::Information,
                              done + " " + texts.Get_Text(Points_Text::Unknown_Columns_Note), lines);
}

// The filter index selects the extension: 1 takes ".xlsx", any other value ".csv". The check runs
// on a lowercased copy, so "Points.CSV" is kept as it is, while "points" with index 1 becomes
// "points.xlsx". If the existence test fails with an error, it counts as no file and the write
// goes ahead. For an existing file, any answer but Yes stops. The count shown is one less than the
// sheet's rows, so 11 rows report 10.
void Table_Editor_Dialog::Btn_ExportClick() {
    const Text_Table& texts = context_.texts;
    const std::string filter = texts.Get_Text(Points_Text::Filter_Csv) + "|*.csv|" +
                               texts.Get_Text(Points_Text::Filter_Xlsx) + "|*.xlsx";
    int file_type = 0;
    const std::optional<std::string> chosen =
        services_.save_dialog.Ask_Save_Path(Point_List_Folder(), filter, &file_type);
    if (!chosen)
        return;
    Remember_Point_List_Folder(Folder_Of(*chosen));
    // A name without either extension takes the one of the file type chosen.
    std::string path = *chosen;
    const std::string lower = Lower_Ascii(path);
    const auto ends_with = [&lower](std::string_view end) {
        return lower.size() >= end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
    };
    if (!ends_with(".csv") && !ends_with(".xlsx"))
        path += file_type == 1 ? ".xlsx" : ".csv";
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(path), error) &&
        Message(Message_Kind::Confirmation, Message_Buttons::Yes_No_Cancel,
                texts.Get_Text(Points_Text::File_Exists)) != Message_Answer::Yes)
        return;
    for (Grid_View* view : {read_view_, write_view_})
        view->Commit_Editor();
    const Sheet sheet = Tables_Point_List();
    if (const Status written = Write_Sheet(std::filesystem::path(path), sheet); !written) {
        Message(Message_Kind::Error, Message_Buttons::Ok, written.Text(context_.texts));
        return;
    }
    Message(Message_Kind::Information, Message_Buttons::Ok,
            std::to_string(sheet.rows.size() - 1) + texts.Get_Text(Points_Text::Exported) + path);
}

} // namespace tessaro
