// Every caption, check box, radio button, push button and group title of every window shows its whole
// text, at the window's own size, in English, in a pseudo-language longer than any real one, and in
// every language file shipped in lang/: no text cut, none in a smaller font than the program's.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/ui/Application_Windows.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/USoftOptions.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "shell/ui/Window_Set.h"
#include "support/Pseudo_Language.h"
#include "support/Test_Program.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Table_Editor_Dialog.h"
#include "update/ui/UBoot.h"

using namespace tessaro;
using tessaro::test::Test_Program;
namespace fs = std::filesystem;

namespace {

// Two levels above the test data directory; lang/ and examples/Demo are read from under it.
const fs::path Source_Root = fs::path(TESSARO_TEST_DATA).parent_path().parent_path();

std::string Read_Whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Used in every message: the object name, or the class name if the widget has none.
QString Name_Of(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty())
        name = widget->metaObject()->className();
    return name;
}

// Whether widget lies in the scrolled page of a scroll area (which may be larger than what is seen).
bool In_Scroll_Area(const QWidget* widget) {
    // Walks every ancestor up to the top, not only the direct parent.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QScrollArea*>(up))
            return true;
    return false;
}

// The width a button's text needs beside its indicator or icon, and the width its style gives it.
std::pair<int, int> Button_Text_Room(QAbstractButton* button) {
    const QFontMetrics metrics(button->font());
    // Every '&' is removed before measuring, since the mnemonic marker is not drawn as text.
    const int needed = metrics.horizontalAdvance(button->text().remove('&'));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Picks the content sub-element for the button's kind: check box, radio button, or push button
    // for any other button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    int room = button->style()->subElementRect(element, &option, button).width();
    if (element == QStyle::SE_PushButtonContents) {
        // The contents rectangle of a push button still holds the style's text margins.
        room -= 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
    }
    return {needed, room};
}

// What does not fit in window, one line each.
QStringList Misfits(QWidget* window) {
    QStringList problems;
    const QString where = Name_Of(window) + "/";
    // Every caption is compared with the application font's point size to find text made smaller.
    const qreal program_size = QApplication::font().pointSizeF();
    const QRect window_rect = window->rect();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Hidden widgets cannot be cut, and child windows are checked on their own, so both are
        // skipped.
        if (!widget->isVisibleTo(window) || widget->isWindow())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            // Blank labels and labels that show a pixmap have no text to fit.
            if (text.trimmed().isEmpty() || !label->pixmap().isNull())
                continue;
            const QRect contents = label->contentsRect();
            // A wrapping label must fit its height at its current width; any other label must fit
            // its size hint, with 2 px of height tolerance beyond its contents and margins.
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    problems << where + Name_Of(label) +
                                    QString(": \"%1\" needs %2 px of height, has %3")
                                        .arg(text)
                                        .arg(label->heightForWidth(label->width()))
                                        .arg(label->height());
            } else if (label->sizeHint().width() > label->width() ||
                       label->sizeHint().height() > contents.height() + label->margin() * 2 + 2) {
                problems << where + Name_Of(label) +
                                QString(": \"%1\" needs %2x%3 px, has %4x%5")
                                    .arg(text)
                                    .arg(label->sizeHint().width())
                                    .arg(label->sizeHint().height())
                                    .arg(label->width())
                                    .arg(label->height());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            // Blank buttons and buttons inside a tab bar are not checked.
            if (text.trimmed().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            if (button->hasHeightForWidth()) {
                // A check box whose text wraps: its whole text must fit its height.
                if (button->heightForWidth(button->width()) > button->height())
                    problems << where + Name_Of(button) +
                                    QString(": \"%1\" needs %2 px of height, has %3")
                                        .arg(text)
                                        .arg(button->heightForWidth(button->width()))
                                        .arg(button->height());
                // A wrapping button is done after its height check, so the font and window checks
                // below are not run for it.
                continue;
            }
            const auto [needed, room] = Button_Text_Room(button);
            if (needed > room)
                problems << where + Name_Of(button) +
                                QString(": \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room);
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            text = box->title();
            if (text.trimmed().isEmpty())
                continue;
            // The option is filled as the style would draw the box: label, frame and, for a
            // checkable box, its check box, which moves the label. The title fails if the label
            // passes the box's right edge or is narrower than the text.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = text;
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            if (box->isCheckable())
                option.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect label =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            const int needed = QFontMetrics(box->font()).horizontalAdvance(text);
            if (label.right() > box->width() || needed > label.width())
                problems << where + Name_Of(box) +
                                QString(": title \"%1\" needs %2 px, has %3")
                                    .arg(text)
                                    .arg(needed)
                                    .arg(box->width());
        } else {
            // Other widgets carry no caption of their own and are skipped before the common
            // checks.
            continue;
        }
        // No caption is made smaller to fit, and none reaches out of its window.
        if (widget->font().pointSizeF() + 0.01 < program_size)
            problems << where + Name_Of(widget) +
                            QString(": \"%1\" is shrunk to %2 pt").arg(text).arg(widget->font().pointSizeF());
        // A scroll area's page may be larger than the window on purpose, so its widgets are not
        // tested against the window edge.
        if (!In_Scroll_Area(widget)) {
            // The widget's rectangle in window coordinates, its top-left mapped through all its
            // parents.
            const QRect in_window(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (!window_rect.contains(in_window))
                problems << where + Name_Of(widget) + QString(": \"%1\" reaches out of the window").arg(text);
        }
    }
    return problems;
}

// Lets the layouts settle: a resize may ask for another layout pass (a text that wraps onto more lines).
void Settle() {
    // Four passes, each sending the pending layout requests and then handling the events, since
    // one resize may ask for another layout pass.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

} // namespace

class Layout_Fit_Test : public QObject {
    Q_OBJECT

private slots:
    // The program's own style and font, as the windows have them on a user's screen.
    void initTestCase() { Apply_Application_Style(*qApp); }

    // One row per language: English with no file, the pseudo-language built from a generated file,
    // and each .lng file in lang/ except English. Through the error code, a missing lang/
    // directory gives no further rows instead of throwing.
    void Every_Text_Fits_Its_Control_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << QString() << QString();
        QTest::newRow(test::Pseudo_Language_Name) << QString(test::Pseudo_Language_Name) << QString();
        const fs::path shipped = Source_Root / "lang";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(shipped, error))
            if (entry.path().extension() == ".lng" && entry.path().stem() != "English")
                QTest::newRow(entry.path().stem().string().c_str())
                    << QString::fromStdString(entry.path().stem().string())
                    << QString::fromStdString(entry.path().string());
    }

    void Every_Text_Fits_Its_Control() {
        QFETCH(QString, language);
        QFETCH(QString, file);
        Test_Program program;
        const fs::path demo = Source_Root / "examples" / "Demo";
        // Copies the three Demo project files into the program's PROJECTS/Demo.
        for (const char* name : {"ParGen.xml", "S7_Protocol.xml", "BACnet_Slave.xml"})
            program.Put_File(std::string("PROJECTS/Demo/") + name, Read_Whole(demo / name));
        std::string chosen = "English";
        if (!language.isEmpty()) {
            chosen = language.toStdString();
            // The pseudo-language row has no file path, so its text is generated; a shipped
            // language is copied from its .lng file.
            program.Put_File("LANGUAGE/" + chosen + ".lng",
                             file.isEmpty() ? test::Pseudo_Language_File() : Read_Whole(file.toStdString()));
        }
        // The settings file names Demo as the last project and the chosen language.
        program.Put_File("Tessaro.xml", "<Conf_Settings><lastproj><projectname>Demo</projectname></lastproj>"
                                        "<lastlang><language>" +
                                            chosen + "</language></lastlang></Conf_Settings>");
        program.Start();

        Window_Set& windows = program.windows->Windows();
        const std::vector<QWidget*> all = {&program.windows->Main_Window(),
                                           static_cast<QWidget*>(windows.about),
                                           static_cast<QWidget*>(windows.new_project),
                                           static_cast<QWidget*>(windows.open_conf),
                                           static_cast<QWidget*>(windows.soft_options),
                                           windows.par_gen,
                                           static_cast<QWidget*>(windows.boot),
                                           windows.s7_protocol_access,
                                           windows.bacnet_eng_unit,
                                           windows.bacnet_slave_access};
        QStringList problems;
        for (QWidget* window : all) {
            QVERIFY(window);
            // A table editor dialog gets Form_Show before it is shown.
            if (auto* editor = dynamic_cast<Table_Editor_Dialog*>(window))
                editor->Form_Show();
            window->show();
            Settle();
            problems << Misfits(window);
            // Every page of every tab row, each shown in turn.
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
                const int shown = tabs->currentIndex();
                for (int page = 0; page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    Settle();
                    problems << Misfits(window);
                }
                tabs->setCurrentIndex(shown);
            }
            window->hide();
        }
        program.message_box.answers.clear();
        // Each tab pass scans the whole window again, so the same misfit can be listed many times;
        // only one copy of each is kept.
        problems.removeDuplicates();
        // Every problem is printed on its own line, so a single failing check still names every
        // text that does not fit.
        for (const QString& problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QString("%1 texts do not fit (listed above)").arg(problems.size())));
    }
};

QTEST_MAIN(Layout_Fit_Test)
#include "layout_fit_test.moc"
