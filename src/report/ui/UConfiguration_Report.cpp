/*
 * Builds and drives the configuration report dialog. A source function makes a
 * Configuration_Review kept in review_; Show_Review hands its map to the two Exchange_Map_View
 * tabs and its findings to Findings_Model, then rebuilds summary and legend. The views call back
 * through lambdas bound to their area, filling the hover line and the list of a selected byte's
 * rules and objects; choosing a finding draws its byte span on its area's map. A double click or
 * Enter ends in Open_Location, which either moves the host editor and closes, or calls the opener
 * and remakes the review.
 */
#include "report/ui/UConfiguration_Report.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "report/Report_Window_Texts.h"
#include "report/ui/Exchange_Map_View.h"
#include "report/ui/Findings_Model.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Table_Editor_Dialog.h"
#include "toolkit/ui/Title_Band.h"
#include "toolkit/ui/Window_Geometry.h"

namespace tessaro {

namespace {

constexpr int Window_Width = 1240;
constexpr int Window_Height = 760;

// The key to the map's colours and marks, painted as swatches with their texts, wrapped to the width.
class Map_Legend : public QWidget {
public:
    // Connection swatches take the colour of a connection index; the other kinds draw fixed
    // samples of the map's marks.
    enum class Swatch { Connection, Object, No_Rule, Error, Warning };
    struct Entry {
        Swatch swatch;
        // Read only for Connection swatches, as an index into the connection colours.
        int connection = 0;
        QString text;
    };

    explicit Map_Legend(QWidget* parent) : QWidget(parent) {
        setObjectName("P_Legend");
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The legend's height depends on its entries through heightForWidth, so the layout is told to
    // ask again before the repaint.
    void Set_Entries(std::vector<Entry> entries) {
        entries_ = std::move(entries);
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Lay_Out(width).back().bottom() + 2; }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    // Places come from the same Lay_Out at the current width, so the painted lines match the
    // height the layout was given.
    void paintEvent(QPaintEvent*) override {
        const Map_Colours& colours = Exchange_Map_Colours();
        QPainter painter(this);
        const std::vector<QRect> places = Lay_Out(width());
        const int side = Swatch_Side();
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            const Entry& entry = entries_[k];
            const QRect place = places[k];
            // The swatch is centred vertically within its line.
            const QRect swatch(place.left(), place.top() + (place.height() - side) / 2, side, side);
            switch (entry.swatch) {
            case Swatch::Connection:
                // The modulo wraps indices past the palette: with eight connection colours,
                // connection 9 would use colour 1.
                painter.fillRect(swatch, colours.connections[static_cast<std::size_t>(entry.connection) %
                                                             colours.connections.size()]);
                break;
            case Swatch::Object: {
                painter.fillRect(swatch, colours.empty_cell);
                // The object dot is a third of the swatch side, but never less than 2 pixels.
                const int dot = std::max(2, side / 3);
                painter.fillRect(
                    QRect(swatch.center().x() - dot / 2, swatch.center().y() - dot / 2, dot, dot),
                    colours.object_mark);
                break;
            }
            case Swatch::No_Rule:
                painter.fillRect(swatch, colours.no_rule);
                break;
            case Swatch::Error:
            case Swatch::Warning:
                painter.fillRect(swatch, colours.empty_cell);
                // A 2-pixel outline, drawn one pixel inside the swatch so the pen stays within it.
                painter.setPen(QPen(entry.swatch == Swatch::Error ? colours.error : colours.warning, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(swatch.adjusted(1, 1, -1, -1));
                break;
            }
            // The pen is set again because the Error and Warning cases changed it.
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(place.adjusted(side + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        }
    }

private:
    // Four pixels shorter than the font height, while a line is four pixels taller, leaving four
    // pixels above and below the swatch.
    int Swatch_Side() const { return fontMetrics().height() - 4; }

    // Each entry's place; the last element is a rectangle whose bottom is the legend's height.
    std::vector<QRect> Lay_Out(int width) const {
        const QFontMetrics metrics = fontMetrics();
        const int line_height = metrics.height() + 4;
        std::vector<QRect> places;
        int x = 0, y = 0;
        for (const Entry& entry : entries_) {
            // An entry's width is swatch, a 6-pixel gap, its text and 18 pixels before the next
            // entry: a 12-pixel swatch and 80-pixel text take 116.
            const int w = Swatch_Side() + 6 + metrics.horizontalAdvance(entry.text) + 18;
            // An entry wraps only when the line already holds one, so an entry wider than the
            // legend still goes on a line of its own rather than leaving an empty line.
            if (x > 0 && x + w > width) {
                x = 0;
                y += line_height;
            }
            places.emplace_back(x, y, w, line_height);
            x += w;
        }
        // The closing rectangle sits on the last line and is as high as a line, or 0 high when
        // there are no entries.
        places.emplace_back(0, y, 0, entries_.empty() ? 0 : line_height);
        return places;
    }

    std::vector<Entry> entries_;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Builds the whole widget tree before Set_Lang, which sets the text of each widget, so every
// widget must exist by then.
TFConfiguration_Report::TFConfiguration_Report(Program_State& state, Platform_Services& services,
                                               QWidget* parent)
    : Language_Dialog(parent), state_(state), services_(services) {
    setObjectName("FConfiguration_Report");
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    title_ = new Title_Band(this);
    L_Summary = new QLabel(this);
    L_Summary->setObjectName("L_Summary");
    L_Summary->setProperty("summary", true);
    L_Summary->setWordWrap(true);
    L_Unsaved = new QLabel(this);
    L_Unsaved->setObjectName("L_Unsaved");
    L_Unsaved->setProperty("subtitle", true);
    L_Unsaved->setWordWrap(true);
    // Stays hidden until Set_Source is given a host editor.
    L_Unsaved->hide();
    auto* summary_line = new QHBoxLayout;
    summary_line->addWidget(L_Summary, 1);
    summary_line->addWidget(L_Unsaved, 1, Qt::AlignRight);

    // Left: the two areas, the line naming the byte under the pointer, the legend, the chosen byte's
    // rules and objects.
    auto* left = new QWidget(this);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 6, 0);
    left_layout->setSpacing(6);
    TS_Areas = new QTabWidget(left);
    TS_Areas->setObjectName("TS_Areas");
    // The views are created without a parent; addTab below makes the tab widget their parent.
    input_view_ = new Exchange_Map_View(Exchange_Area::Input);
    input_view_->setObjectName("P_Map_Input");
    output_view_ = new Exchange_Map_View(Exchange_Area::Output);
    output_view_->setObjectName("P_Map_Output");
    // Tab texts are left empty here and set in Set_Lang.
    TS_Areas->addTab(input_view_, QString());
    TS_Areas->addTab(output_view_, QString());
    left_layout->addWidget(TS_Areas, 1);
    L_Hover = new QLabel(left);
    L_Hover->setObjectName("L_Hover");
    L_Hover->setWordWrap(true);
    // Two lines of height keep the layout from moving when a byte description wraps onto a second
    // line.
    L_Hover->setMinimumHeight(2 * L_Hover->fontMetrics().height() + 4);
    L_Hover->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left_layout->addWidget(L_Hover);
    auto* legend = new Map_Legend(left);
    left_layout->addWidget(legend);
    L_Selected = new QLabel(left);
    L_Selected->setObjectName("L_Selected");
    L_Selected->setProperty("sectionLabel", true);
    L_Selected->setWordWrap(true);
    left_layout->addWidget(L_Selected);
    LB_Selected = new QListWidget(left);
    LB_Selected->setObjectName("LB_Selected");
    // A fixed height of about five lines, so a byte with many users scrolls instead of taking
    // space from the map.
    LB_Selected->setFixedHeight(5 * LB_Selected->fontMetrics().height() + 8);
    left_layout->addWidget(LB_Selected);

    // Right: the findings.
    auto* right = new QWidget(this);
    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(6, 0, 0, 0);
    right_layout->setSpacing(6);
    L_Findings = new QLabel(right);
    L_Findings->setObjectName("L_Findings");
    L_Findings->setProperty("sectionLabel", true);
    right_layout->addWidget(L_Findings);
    G_Findings = new QTableView(right);
    G_Findings->setObjectName("G_Findings");
    // The model is parented to the view, which deletes it, and keeps a reference to the program's
    // text table.
    findings_model_ = new Findings_Model(state_.texts, G_Findings);
    G_Findings->setModel(findings_model_);
    G_Findings->setSelectionBehavior(QAbstractItemView::SelectRows);
    G_Findings->setSelectionMode(QAbstractItemView::SingleSelection);
    G_Findings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Findings->setWordWrap(false);
    G_Findings->setAlternatingRowColors(true);
    G_Findings->verticalHeader()->hide();
    G_Findings->verticalHeader()->setDefaultSectionSize(G_Findings->fontMetrics().height() + 6);
    // The message column takes the rest of the width; the others can be resized by the user.
    G_Findings->horizontalHeader()->setStretchLastSection(true);
    G_Findings->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    right_layout->addWidget(G_Findings, 1);
    L_Finding = new QLabel(right);
    L_Finding->setObjectName("L_Finding");
    L_Finding->setWordWrap(true);
    L_Finding->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Finding->setMinimumHeight(2 * L_Finding->fontMetrics().height() + 4);
    L_Finding->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    right_layout->addWidget(L_Finding);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("P_Split");
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width when the window grows goes to the findings side only.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    Btn_Refresh = new QPushButton(this);
    Btn_Refresh->setObjectName("Btn_Refresh");
    // Close is the default button; Refresh must not take Enter for itself.
    Btn_Refresh->setAutoDefault(false);
    Btn_Refresh->setMinimumWidth(96);
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName("Btn_Close");
    Btn_Close->setDefault(true);
    Btn_Close->setMinimumWidth(96);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Refresh);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(title_);
    layout->addLayout(summary_line);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // One set of handlers serves both views, each lambda capturing its view's area.
    for (auto [view, area] :
         {std::pair{input_view_, Exchange_Area::Input}, std::pair{output_view_, Exchange_Area::Output}}) {
        view->Set_Describer([this, area](int byte) { return Describe_Byte(area, byte); });
        connect(view, &Exchange_Map_View::Byte_Hovered, this, [this, area](int byte) {
            // A hover of -1, the pointer leaving the cells, brings back the hint text.
            L_Hover->setText(byte >= 0 ? Describe_Byte(area, byte)
                                       : Q(state_.texts.Get_Text(Report_Window_Text::Map_Hint)));
        });
        connect(view, &Exchange_Map_View::Byte_Clicked, this,
                [this, area](int byte) { Select_Byte(area, byte); });
    }
    // Current-row changes, not just clicks, so moving through the list with the keys also shows
    // each finding's bytes.
    connect(G_Findings->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Finding_Chosen(current.row()); });
    connect(G_Findings, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Open_Finding(index.row()); });
    connect(LB_Selected, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int line = LB_Selected->row(item);
        // LB_Selected's items and selected_locations_ are filled in the same order, so a list line
        // indexes the location directly.
        if (line >= 0 && line < static_cast<int>(selected_locations_.size()))
            Open_Location(selected_locations_[static_cast<std::size_t>(line)]);
    });
    // Enter in either list opens the current line, as a double click does (and does not press Close).
    G_Findings->installEventFilter(this);
    LB_Selected->installEventFilter(this);
    connect(Btn_Refresh, &QPushButton::clicked, this, &TFConfiguration_Report::Refresh);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    // Must be set before Set_Lang, whose Fill_Legend casts legend_ and fills it.
    legend_ = legend;
    resize(Window_Width, Window_Height);
    splitter->setSizes({Window_Width / 2, Window_Width / 2});
    Set_Lang();
}

TFConfiguration_Report::~TFConfiguration_Report() = default;

// Return or Enter in either list is consumed (true), so it does not reach the dialog and press
// Close; every other event goes on to Language_Dialog.
bool TFConfiguration_Report::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == G_Findings || watched == LB_Selected)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == G_Findings) {
                // With no current line the row is -1, which Open_Finding ignores.
                Open_Finding(G_Findings->currentIndex().row());
            } else if (const int line = LB_Selected->currentRow();
                       line >= 0 && line < static_cast<int>(selected_locations_.size())) {
                Open_Location(selected_locations_[static_cast<std::size_t>(line)]);
            }
            return true;
        }
    }
    return Language_Dialog::eventFilter(watched, event);
}

// Puts every text in the current language; the summary and legend are built again because they
// contain texts, and the hover line falls back to the hint.
void TFConfiguration_Report::Set_Lang() {
    const auto text = [this](int id) { return Q(state_.texts.Get_Text(id)); };
    setWindowTitle(text(Report_Window_Text::Caption));
    title_->L_SW_Desc->setText(text(Report_Window_Text::Title));
    // indexOf finds each view's tab, so the texts follow the views whatever the tab order.
    TS_Areas->setTabText(TS_Areas->indexOf(input_view_), text(Report_Window_Text::Input_Tab));
    TS_Areas->setTabText(TS_Areas->indexOf(output_view_), text(Report_Window_Text::Output_Tab));
    L_Findings->setText(text(Report_Window_Text::Findings));
    G_Findings->setToolTip(text(Report_Window_Text::Findings_Hint));
    L_Selected->setText(text(Report_Window_Text::Selected));
    L_Unsaved->setText(text(Report_Window_Text::Unsaved_Tables));
    Btn_Refresh->setText(text(Report_Window_Text::Refresh));
    Btn_Refresh->setToolTip(text(Report_Window_Text::Refresh_Hint));
    Btn_Close->setText(text(Report_Window_Text::Close));
    Btn_Close->setToolTip(text(Report_Window_Text::Close_Hint));
    L_Hover->setText(text(Report_Window_Text::Map_Hint));
    findings_model_->Texts_Changed();
    Show_Summary();
    Fill_Legend();
}

Exchange_Map_View* TFConfiguration_Report::Map_View(Exchange_Area area) const {
    // Any area other than Input gives the output view.
    return area == Exchange_Area::Input ? input_view_ : output_view_;
}

void TFConfiguration_Report::Set_Source(std::function<Configuration_Review()> source,
                                        Table_Editor_Dialog* host) {
    source_ = std::move(source);
    host_ = host;
    // The note on unsaved tables shows only when the review is of a host editor's tables.
    L_Unsaved->setVisible(host_ != nullptr);
    TS_Areas->setCurrentWidget(input_view_);
    // Makes the first review at once, so the window has content before it is shown.
    Refresh();
}

int TFConfiguration_Report::Show_Report(std::function<Configuration_Review()> source,
                                        Table_Editor_Dialog* host) {
    Set_Source(std::move(source), host);
    // At most the screen's available area, centred on it.
    if (const QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Keeps the size within the screen's available area less 16 and 40 pixels: 1240×760 on a
        // 1280×720 area becomes 1240×680.
        resize(std::min(width(), available.width() - 16), std::min(height(), available.height() - 40));
    }
    Center_On_Screen(*this);
    const int result = exec();
    // Cleared after exec returns, so a later Open_Location from outside the modal run is never
    // sent to that editor.
    host_ = nullptr;
    return result;
}

void TFConfiguration_Report::Set_Active_Configuration() {
    const std::filesystem::path folder = state_.active.folder;
    // The folder is copied now, so Refresh keeps reviewing this configuration even if the active
    // one changes; the texts are read at each review.
    Set_Source([this, folder] { return Review_Configuration(folder, state_.texts); });
}

int TFConfiguration_Report::Show_Active_Configuration() {
    const std::filesystem::path folder = state_.active.folder;
    return Show_Report([this, folder] { return Review_Configuration(folder, state_.texts); });
}

void TFConfiguration_Report::Refresh() {
    // Without a source, the current review_ is kept and only shown again.
    if (source_)
        review_ = source_();
    Show_Review();
}

void TFConfiguration_Report::Show_Review() {
    // Each area's marks cover as many bytes as the map's entries of that area.
    input_view_->Set_Map(&review_.map, Byte_Marks(review_.report, Exchange_Area::Input,
                                                  static_cast<int>(review_.map.input.size())));
    output_view_->Set_Map(&review_.map, Byte_Marks(review_.report, Exchange_Area::Output,
                                                   static_cast<int>(review_.map.output.size())));
    findings_model_->Set_Findings(review_.report.findings);
    L_Finding->clear();
    // The short columns as wide as their values (a long header is cut rather than pushing the message
    // out of sight), the message the rest. The first lines stand for the rest of a long list.
    const QFontMetrics metrics = G_Findings->fontMetrics();
    // Only the first 500 lines are measured, which keeps the work bounded on a long list.
    const int lines = std::min(findings_model_->rowCount(), 500);
    // Every column before Message: severity, file, list, row and field.
    for (int column = 0; column < Findings_Model::Message; ++column) {
        int width = metrics.horizontalAdvance(QStringLiteral("00000"));
        for (int line = 0; line < lines; ++line)
            width =
                std::max(width, metrics.horizontalAdvance(
                                    findings_model_->index(line, column).data(Qt::DisplayRole).toString()));
        // Each width is its widest value plus 16, at least the width of "00000" and at most 170: a
        // 60-pixel value gives 76, a 300-pixel one 170.
        G_Findings->setColumnWidth(column, std::min(width + 16, 170));
    }
    // The byte list belonged to the old review, so it is emptied along with its locations.
    LB_Selected->clear();
    selected_locations_.clear();
    L_Hover->setText(Q(state_.texts.Get_Text(Report_Window_Text::Map_Hint)));
    Show_Summary();
    Fill_Legend();
}

void TFConfiguration_Report::Show_Summary() {
    const Configuration_Report& report = review_.report;
    if (report.findings.empty()) {
        L_Summary->setText(Q(state_.texts.Get_Text(Report_Window_Text::No_Findings)));
        return;
    }
    // Each count is its text followed directly by the number, so the text itself must carry any
    // separator; the three counts are joined with four spaces.
    const auto count = [this](int id, int number) {
        return Q(state_.texts.Get_Text(id)) + QString::number(number);
    };
    L_Summary->setText(count(Report_Window_Text::Count_Errors, report.errors) + QStringLiteral("    ") +
                       count(Report_Window_Text::Count_Warnings, report.warnings) + QStringLiteral("    ") +
                       count(Report_Window_Text::Count_Notes, report.notes));
}

void TFConfiguration_Report::Fill_Legend() {
    const auto text = [this](int id) { return Q(state_.texts.Get_Text(id)); };
    std::vector<Map_Legend::Entry> entries;
    // One entry per connection in the map's order; the index k picks the swatch colour.
    for (std::size_t k = 0; k < review_.map.connections.size(); ++k)
        entries.push_back({Map_Legend::Swatch::Connection, static_cast<int>(k),
                           text(Report_Window_Text::Legend_Connection) + Q(review_.map.connections[k])});
    entries.push_back({Map_Legend::Swatch::Object, 0, text(Report_Window_Text::Legend_Object)});
    entries.push_back({Map_Legend::Swatch::No_Rule, 0, text(Report_Window_Text::Legend_No_Rule)});
    entries.push_back({Map_Legend::Swatch::Error, 0, text(Report_Window_Text::Legend_Error)});
    entries.push_back({Map_Legend::Swatch::Warning, 0, text(Report_Window_Text::Legend_Warning)});
    // The cast holds because the constructor sets legend_ to a Map_Legend.
    static_cast<Map_Legend*>(legend_)->Set_Entries(std::move(entries));
}

// Gives the list name and row, then address, port, data type and mnemonic in brackets only when
// Rule_Of finds the rule in the review; an empty mnemonic is left out.
QString TFConfiguration_Report::Rule_Text(const Rule_Ref& rule) const {
    QString text = Q(Rule_List_Name(rule.list)) + QLatin1Char(' ') +
                   Q(state_.texts.Get_Text(Report_Window_Text::Row)) + QString::number(rule.row);
    if (const TS7_Rule* found = Rule_Of(review_, rule)) {
        text += QStringLiteral(" (") + Q(found->PLC_Address) + QLatin1Char(':') + Q(found->PLC_Port) +
                QStringLiteral(", ") + Q(found->Data_Type);
        if (!found->Mnemonic.empty())
            text += QStringLiteral(", ") + Q(found->Mnemonic);
        text += QLatin1Char(')');
    }
    return text;
}

QString TFConfiguration_Report::Object_Text(const Object_Ref& object) const {
    QString text = Q(Object_List_Name(object.list)) + QLatin1Char(' ') +
                   Q(state_.texts.Get_Text(Report_Window_Text::Row)) + QString::number(object.row);
    // Details are added only when Object_Of finds the object; otherwise the text is the list name
    // and row alone.
    if (const TBACnet_Object* found = Object_Of(review_, object)) {
        text += QStringLiteral(" (") + Q(found->Data_Type);
        if (!found->Mnemonic.empty())
            text += QStringLiteral(", ") + Q(found->Mnemonic);
        text += QLatin1Char(')');
    }
    return text;
}

// Names the users in the order data moves through the area: input bytes are filled by rules and
// read by objects, output bytes written by objects and sent by rules. A group with no users reads
// as the Nobody text.
QString TFConfiguration_Report::Describe_Byte(Exchange_Area area, int byte) const {
    const Byte_Use& use = Users_Of(review_.map, area, byte);
    const auto text = [this](int id) { return Q(state_.texts.Get_Text(id)); };
    const auto join_rules = [&] {
        QStringList parts;
        for (const Rule_Ref& rule : use.rules)
            parts << Rule_Text(rule);
        return parts.isEmpty() ? text(Report_Window_Text::Nobody) : parts.join(QStringLiteral("; "));
    };
    const auto join_objects = [&] {
        QStringList parts;
        for (const Object_Ref& object : use.objects)
            parts << Object_Text(object);
        return parts.isEmpty() ? text(Report_Window_Text::Nobody) : parts.join(QStringLiteral("; "));
    };
    QString line = text(Report_Window_Text::Byte) + QString::number(byte);
    if (area == Exchange_Area::Input)
        line += text(Report_Window_Text::Filled_By) + join_rules() + text(Report_Window_Text::Read_By) +
                join_objects();
    else
        line += text(Report_Window_Text::Written_By) + join_objects() + text(Report_Window_Text::Sent_By) +
                join_rules();
    return line;
}

void TFConfiguration_Report::Select_Byte(Exchange_Area area, int byte) {
    Exchange_Map_View* view = Map_View(area);
    // The view is told only when its selection differs, so a call that matches the view's own
    // state leaves it as it is.
    if (view->Selected_Byte() != byte)
        view->Select_Byte(byte);
    LB_Selected->clear();
    selected_locations_.clear();
    // A byte of -1 only clears the list.
    if (byte < 0)
        return;
    const Byte_Use& use = Users_Of(review_.map, area, byte);
    // Rules come first, then objects, each item paired with its location at the same index of
    // selected_locations_.
    for (const Rule_Ref& rule : use.rules) {
        LB_Selected->addItem(Rule_Text(rule));
        selected_locations_.push_back(Location_Of(rule));
    }
    for (const Object_Ref& object : use.objects) {
        LB_Selected->addItem(Object_Text(object));
        selected_locations_.push_back(Location_Of(object));
    }
}

void TFConfiguration_Report::Finding_Chosen(int line) {
    const Finding* finding = findings_model_->Finding_At(line);
    L_Finding->setText(finding != nullptr ? Q(finding->message) : QString());
    // Both spans are cleared first, so only the chosen finding's span is shown, and a finding
    // without bytes shows none.
    input_view_->Show_Span(-1, -1);
    output_view_->Show_Span(-1, -1);
    if (finding == nullptr || !finding->bytes)
        return;
    Exchange_Map_View* view = Map_View(finding->bytes->area);
    view->Show_Span(finding->bytes->first, finding->bytes->last);
    // Switches to the tab of the finding's area so its span is in view.
    TS_Areas->setCurrentWidget(view);
}

void TFConfiguration_Report::Open_Finding(int line) {
    if (const Finding* finding = findings_model_->Finding_At(line))
        Open_Location(Location_Of(*finding));
}

void TFConfiguration_Report::Open_Location(const Table_Location& location) {
    // A location in the tables of the editor the report was asked from: there, and the report closes.
    if (host_ != nullptr && location.row > 0 && host_->Go_To(location.list, location.row, location.column)) {
        accept();
        return;
    }
    if (!open_)
        return;
    // The current line is remembered before Refresh resets the model and drops it.
    const int line = G_Findings->currentIndex().row();
    open_(location);
    // The opened window may have changed its file: the review is made again, and the list stays near
    // the line the user was at.
    Refresh();
    if (line >= 0 && findings_model_->rowCount() > 0) {
        const QModelIndex again = findings_model_->index(std::min(line, findings_model_->rowCount() - 1), 0);
        G_Findings->setCurrentIndex(again);
        G_Findings->scrollTo(again, QAbstractItemView::PositionAtCenter);
    }
}

} // namespace tessaro
