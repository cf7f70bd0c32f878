#include "toolkit/ui/Grid_View.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <limits>
#include <utility>

#include "toolkit/Grid_Rows.h"

namespace tessaro {

namespace {

// The drop-down editor. It remembers whether its popup has just closed, so a choice made in the
// list (which closes the editor) can be told from a choice made with the keyboard on the closed box
// (which keeps it open while the user types on).
class Grid_Combo final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void hidePopup() override {
        QComboBox::hidePopup();
        // QComboBox emits activated right after hiding the popup, in the same call.
        popup_just_closed = true;
        QTimer::singleShot(0, this, [this] { popup_just_closed = false; });
    }

    bool popup_just_closed = false;
    bool chosen = false; // the user picked an item since the editor was filled
};

// The width a drop-down list needs to show its longest item whole: the text, the item's margins and a
// vertical scroll bar.
int Popup_Width(const QComboBox& combo, const QStringListModel& items) {
    const QFontMetrics metrics(combo.view()->font());
    int widest = 0;
    for (const QString& item : items.stringList())
        widest = std::max(widest, metrics.horizontalAdvance(item));
    const int margins = 2 * combo.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &combo) + 16;
    return widest + margins + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
}

bool Is_Mouse_Event(const QEvent* event) {
    if (event == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// One undoable edit of a grid: the cells it changed. It is made after the edit was done, so the first
// redo, which the undo stack asks for on push, does nothing.
class Grid_Edit_Command final : public QUndoCommand {
public:
    Grid_Edit_Command(Grid_View* view, std::vector<Cell_Change> changes, bool merge_with_previous)
        : view_(view), changes_(std::move(changes)), merge_with_previous_(merge_with_previous) {}

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Grid_Edit_Command*>(other);
        // Only a follow-up of an edit of the same row (a Length filled on a type choice) joins it.
        if (!next->merge_with_previous_ || next->view_ != view_ || changes_.empty() ||
            next->changes_.empty() || changes_.back().row != next->changes_.front().row)
            return false;
        changes_.insert(changes_.end(), next->changes_.begin(), next->changes_.end());
        return true;
    }
    void undo() override {
        if (!view_)
            return;
        // The later changes of a merged step come off first.
        std::vector<Cell_Change> reversed(changes_.rbegin(), changes_.rend());
        view_->Apply(reversed, true);
    }
    void redo() override {
        if (std::exchange(first_redo_, false) || !view_)
            return;
        view_->Apply(changes_, false);
    }

private:
    QPointer<Grid_View> view_;
    std::vector<Cell_Change> changes_;
    bool merge_with_previous_;
    bool first_redo_ = true;
};

} // namespace

// ---- Grid_View ------------------------------------------------------------------------------------

Grid_View::Grid_View(const Grid_Options& options, QWidget* parent)
    : QTableView(parent), options_(options), model_(new Grid_Model(this)) {
    setModel(model_);
    setItemDelegate(new Grid_Delegate(this));
    setAlternatingRowColors(true);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Cells and rows are selected as in a spreadsheet (drag, Shift, Ctrl); a click on a row number
    // selects the row.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(Grid_Row_Height);
    rows->setDefaultSectionSize(Grid_Row_Height);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(true); // a click on a row number selects the row
    rows->setDefaultAlignment(Qt::AlignCenter);

    QHeaderView* columns = horizontalHeader();
    // Headers a little smaller than the cells, so the many columns of a table fit the window.
    QFont header_font = columns->font();
    header_font.setPointSizeF(header_font.pointSizeF() * 0.9);
    columns->setFont(header_font);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // A click on a column header selects nothing: it would move the current cell, and with it the
    // row the row buttons act on, to whatever row is at the top.
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignCenter);

    // The corner above the row numbers shows the heading of column 0 ("N").
    setCornerButtonEnabled(false);
    for (QAbstractButton* corner : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { Sync_Current(current); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit Cell_Double_Clicked(Grid_Model::Grid_Column(index), Grid_Model::Grid_Row(index));
    });
    connect(columns, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        const int column = section + 1;
        emit Cell_Double_Clicked(column, 0);
        Auto_Size_On_Double_Click(0, column);
    });
    connect(rows, &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit Cell_Double_Clicked(0, section + 1); });
}

void Grid_View::Set_Filter(const std::string& text) {
    filter_ = text;
    Apply_Filter();
}

void Grid_View::Apply_Filter() {
    const Grid* shown = grid();
    if (shown == nullptr)
        return;
    for (int row = 1; row < shown->Row_Count(); ++row) {
        const bool hide = !Row_Contains(*shown, row, filter_);
        if (isRowHidden(row - 1) != hide)
            setRowHidden(row - 1, hide);
    }
}

void Grid_View::Set_Undo_Stack(QUndoStack* stack) {
    undo_stack_ = stack;
    model_->on_cell_set = [this](int column, int row, const std::string& before) {
        if (undo_stack_ != nullptr && grid() != nullptr)
            undo_stack_->push(
                new Grid_Edit_Command(this, {{column, row, before, grid()->Cell(column, row)}}, false));
    };
}

void Grid_View::Record_Edit(int first_row, int last_row, const std::function<void()>& edit, bool merge) {
    Grid* shown = grid();
    if (shown == nullptr)
        return;
    const Grid_Rows_Copy before = Copy_Grid_Rows(*shown, first_row, last_row);
    edit();
    std::vector<Cell_Change> changes = Changes_Since(before, *shown);
    model_->Rows_Changed(first_row, last_row);
    if (!filter_.empty())
        Apply_Filter();
    if (undo_stack_ != nullptr && !changes.empty())
        undo_stack_->push(new Grid_Edit_Command(this, std::move(changes), merge));
}

void Grid_View::Apply(const std::vector<Cell_Change>& changes, bool undo) {
    Grid* shown = grid();
    if (shown == nullptr || changes.empty())
        return;
    Commit_Editor();
    const auto [first, last] = Apply_Changes(*shown, changes, undo);
    model_->Rows_Changed(first, last);
    if (!filter_.empty())
        Apply_Filter();
    Set_Current_Cell(changes.front().column, changes.front().row);
}

void Grid_View::Set_Grid(Grid* grid) {
    model_->Set_Grid(grid);
    Apply_Hidden_Columns();
    if (grid != nullptr && grid->Row_Count() > 1 && grid->Column_Count() > 1)
        Set_Current_Cell(1, 1);
}

void Grid_View::Apply_Hidden_Columns() {
    const Grid* shown = grid();
    if (shown == nullptr)
        return;
    for (int column = 1; column < shown->Column_Count(); ++column)
        setColumnHidden(column - 1, shown->Is_Hidden(column));
}

void Grid_View::Commit_Editor() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void Grid_View::Set_Column_Width(int column, int width) {
    if (column == 0)
        verticalHeader()->setMinimumWidth(width);
    else
        setColumnWidth(column - 1, width);
}

void Grid_View::Set_Double_Click_Edits(int column, bool edits) {
    std::erase(no_double_click_edit_, column);
    if (!edits)
        no_double_click_edit_.push_back(column);
}

void Grid_View::Set_Current_Cell(int column, int row) {
    const QModelIndex index = model_->Cell_Index(column, row);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    Sync_Current(index);
}

int Grid_View::Current_Row() const {
    const Grid* shown = grid();
    return shown != nullptr ? shown->current_row : 0;
}

int Grid_View::Current_Column() const {
    const Grid* shown = grid();
    return shown != nullptr ? shown->current_column : 0;
}

void Grid_View::Sync_Current(const QModelIndex& current) {
    Grid* shown = grid();
    if (shown == nullptr || !current.isValid())
        return;
    shown->current_column = Grid_Model::Grid_Column(current);
    shown->current_row = Grid_Model::Grid_Row(current);
}

void Grid_View::Headers_Changed() {
    model_->Headers_Changed();
    for (QAbstractButton* corner : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        corner->update();
}

bool Grid_View::Enter_Key_Jump() {
    Grid* shown = grid();
    if (shown == nullptr)
        return false;
    Sync_Current(currentIndex());
    const bool swallow = tessaro::Enter_Key_Jump(*shown, options_.enter_key_jump, true);
    if (swallow)
        Set_Current_Cell(shown->current_column, shown->current_row);
    return swallow;
}

void Grid_View::Auto_Size_On_Double_Click(int row, int column) {
    if (!options_.double_click_auto_size || row != 0 || column < 1)
        return;
    resizeColumnToContents(column - 1);
}

bool Grid_View::Selected_Rectangle(int& first_column, int& last_column, int& first_row, int& last_row) const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return false;
    first_column = first_row = std::numeric_limits<int>::max();
    last_column = last_row = 0;
    for (const QModelIndex& index : selected) {
        first_column = std::min(first_column, Grid_Model::Grid_Column(index));
        last_column = std::max(last_column, Grid_Model::Grid_Column(index));
        first_row = std::min(first_row, Grid_Model::Grid_Row(index));
        last_row = std::max(last_row, Grid_Model::Grid_Row(index));
    }
    return true;
}

void Grid_View::Copy_Selection(bool cut) {
    const Grid* shown = grid();
    int first_column = 0, last_column = 0, first_row = 0, last_row = 0;
    if (shown == nullptr || !Selected_Rectangle(first_column, last_column, first_row, last_row))
        return;
    std::vector<int> columns;
    for (int column = first_column; column <= last_column; ++column)
        if (!shown->Is_Hidden(column))
            columns.push_back(column);
    QApplication::clipboard()->setText(
        QString::fromStdString(To_Tab_Separated(*shown, first_row, last_row, columns)));
    if (cut)
        Clear_Selection();
}

std::vector<Paste_Column_Rule> Grid_View::Paste_Rules() const {
    std::vector<Paste_Column_Rule> rules(1); // column 0, the row numbers, is never written
    for (int column = 1; grid() != nullptr && column < grid()->Column_Count(); ++column) {
        Paste_Column_Rule& rule = rules.emplace_back();
        switch (model_->Column_Editor(column)) {
        case Grid_Cell_Editor::None:
            rule.kind = Paste_Column_Rule::Kind::Read_Only;
            break;
        case Grid_Cell_Editor::Free_Text:
            rule.kind = Paste_Column_Rule::Kind::Free_Text;
            break;
        case Grid_Cell_Editor::Check_Box:
            rule.kind = Paste_Column_Rule::Kind::Check_Box;
            break;
        case Grid_Cell_Editor::Drop_Down:
            rule.kind = Paste_Column_Rule::Kind::Items;
            if (const QStringListModel* items = model_->Column_Items(column))
                for (const QString& item : items->stringList())
                    rule.items.push_back(item.toStdString());
            break;
        }
    }
    return rules;
}

Paste_Plan Grid_View::Paste_Text(const std::string& text) {
    Grid* shown = grid();
    if (shown == nullptr)
        return {};
    const Paste_Plan plan =
        Plan_Paste(*shown, Current_Column(), Current_Row(), Parse_Tab_Separated(text), Paste_Rules());
    if (!plan.Can_Paste()) {
        emit Paste_Refused(plan);
        return plan;
    }
    int last_row = Current_Row();
    for (const Paste_Plan::Cell& cell : plan.cells)
        last_row = std::max(last_row, cell.row);
    Record_Edit(Current_Row(), last_row, [&] {
        for (const Paste_Plan::Cell& cell : plan.cells)
            shown->Set_Cell(cell.column, cell.row, cell.value);
    });
    return plan;
}

void Grid_View::Clear_Selection() {
    Grid* shown = grid();
    int first_column = 0, last_column = 0, first_row = 0, last_row = 0;
    if (shown == nullptr || !Selected_Rectangle(first_column, last_column, first_row, last_row))
        return;
    Record_Edit(first_row, last_row, [&] {
        for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
            const int column = Grid_Model::Grid_Column(index);
            if (model_->Column_Editor(column) != Grid_Cell_Editor::None && !shown->Is_Hidden(column))
                shown->Set_Cell(column, Grid_Model::Grid_Row(index), "");
        }
    });
}

void Grid_View::keyPressEvent(QKeyEvent* event) {
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
            Copy_Selection(event->matches(QKeySequence::Cut));
            event->accept();
            return;
        }
        if (undo_stack_ != nullptr &&
            (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
             (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier))) {
            Commit_Editor();
            if (event->matches(QKeySequence::Undo))
                undo_stack_->undo();
            else
                undo_stack_->redo();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
            emit Fill_Down_Requested();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            Paste_Text(QApplication::clipboard()->text().toStdString());
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            Clear_Selection();
            event->accept();
            return;
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a cell is being edited, Enter belongs to the editor; the walk follows in closeEditor.
    if (enter && state() != QAbstractItemView::EditingState) {
        if (!Enter_Key_Jump())
            QTableView::keyPressEvent(event);
        // Enter never leaves the table: in a dialog it would press the default button.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool Grid_View::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == QAbstractItemView::DoubleClicked &&
        std::find(no_double_click_edit_.begin(), no_double_click_edit_.end(),
                  Grid_Model::Grid_Column(index)) != no_double_click_edit_.end())
        return false;
    // A click on the selected cell opens its editor from the view's delayed-edit timer, which asks
    // with every trigger and no event; the keyboard always comes with its key event.
    opened_by_mouse_ = trigger == QAbstractItemView::DoubleClicked ||
                       trigger == QAbstractItemView::SelectedClicked || Is_Mouse_Event(event) ||
                       (trigger == QAbstractItemView::AllEditTriggers && event == nullptr);
    const bool editing = QTableView::edit(index, trigger, event);
    opened_by_mouse_ = false;
    return editing;
}

void Grid_View::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // The delegate ends an edit with SubmitModelCache when Enter was pressed in the editor.
    if (hint == QAbstractItemDelegate::SubmitModelCache && options_.enter_key_jump)
        Enter_Key_Jump();
}

bool Grid_View::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (auto* corner = qobject_cast<QAbstractButton*>(watched);
            corner != nullptr && corner->parent() == this) {
            Paint_Corner(corner);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void Grid_View::Paint_Corner(QWidget* corner) {
    QStyleOptionHeader option;
    option.initFrom(corner);
    // The corner button is disabled (it would select everything); its heading is drawn as enabled.
    option.state |= QStyle::State_Enabled;
    option.palette = horizontalHeader()->palette();
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.fontMetrics = horizontalHeader()->fontMetrics();
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.textAlignment = Qt::AlignCenter;
    if (const Grid* shown = grid(); shown != nullptr && shown->Row_Count() > 0 && shown->Column_Count() > 0)
        option.text = QString::fromStdString(shown->Cell(0, 0));
    QPainter painter(corner);
    painter.setFont(horizontalHeader()->font());
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

// ---- Grid_Delegate --------------------------------------------------------------------------------

Grid_Delegate::Grid_Delegate(Grid_View* view) : QStyledItemDelegate(view), view_(view) {}

Grid_Cell_Editor Grid_Delegate::Editor_Of(const QModelIndex& index) const {
    return view_->Model()->Column_Editor(Grid_Model::Grid_Column(index));
}

QWidget* Grid_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    switch (Editor_Of(index)) {
    case Grid_Cell_Editor::Free_Text:
        return QStyledItemDelegate::createEditor(parent, option, index);
    case Grid_Cell_Editor::Drop_Down: {
        QStringListModel* items = view_->Model()->Column_Items(Grid_Model::Grid_Column(index));
        if (items == nullptr)
            return nullptr;
        auto* combo = new Grid_Combo(parent);
        combo->setEditable(false); // selection only
        // The column's one item model is shared, not copied: 1500 positions cost nothing to open.
        combo->setModel(items);
        // A list that drops down below the cell with 16 rows visible, whatever the style: the
        // styles that open it over the box would make 1500 positions a list as tall as the screen.
        combo->setStyleSheet("QComboBox { combobox-popup: 0; }");
        combo->setMaxVisibleItems(16);
        // Do not measure every item for the box's own width: the view gives it the cell's width.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (auto* list = qobject_cast<QListView*>(combo->view()))
            list->setUniformItemSizes(true);
        // The list that drops down is as wide as its longest item (a column narrower than its items
        // would show "S…0" five times), and never narrower than the cell.
        combo->view()->setMinimumWidth(Popup_Width(*combo, *items));
        auto* self = const_cast<Grid_Delegate*>(this);
        QPointer<Grid_Combo> guarded(combo);
        connect(combo, &QComboBox::activated, self, [self, guarded](int) {
            if (!guarded)
                return;
            guarded->chosen = true;
            const bool from_list = guarded->popup_just_closed;
            // Commit after the combo box has finished its own handling of the choice.
            QMetaObject::invokeMethod(
                self,
                [self, guarded, from_list] {
                    if (!guarded)
                        return;
                    emit self->commitData(guarded);
                    if (from_list)
                        emit self->closeEditor(guarded, QAbstractItemDelegate::NoHint);
                },
                Qt::QueuedConnection);
        });
        // Opened with the mouse: drop the list down at once, so one click less picks a value.
        if (view_->opened_by_mouse_)
            QTimer::singleShot(0, combo, [guarded] {
                if (guarded && guarded->isVisible())
                    guarded->showPopup();
            });
        return combo;
    }
    case Grid_Cell_Editor::Check_Box:
    case Grid_Cell_Editor::None:
        return nullptr;
    }
    return nullptr;
}

void Grid_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = dynamic_cast<Grid_Combo*>(editor)) {
        // A text that is none of the items (from a hand-edited file) shows no choice and stays as it
        // is unless the user picks an item.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
        combo->chosen = false;
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void Grid_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = dynamic_cast<Grid_Combo*>(editor)) {
        if (combo->chosen && combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
        combo->chosen = false;
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

QRect Grid_Delegate::Check_Rect(const QStyleOptionViewItem& option) const {
    QStyleOptionViewItem probe = option;
    probe.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    const QSize size =
        style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &probe, option.widget).size();
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(option.rect.center());
    return rect;
}

void Grid_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    if (Editor_Of(index) != Grid_Cell_Editor::Check_Box) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background and focus as for any cell, then the check box in the middle of the cell.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool checked = cell.checkState == Qt::Checked;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionViewItem box = option;
    box.rect = Check_Rect(option);
    box.state = (option.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

bool Grid_Delegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    if (Editor_Of(index) != Grid_Cell_Editor::Check_Box)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !Check_Rect(option).contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // The second click of a double click is a click of its own for the box; eat the double
        // click itself so it starts nothing else.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return Check_Rect(option).contains(mouse->position().toPoint());
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace tessaro
