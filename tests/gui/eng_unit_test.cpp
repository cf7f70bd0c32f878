// The engineering unit picker: choosing by group and unit, the description label, what OK and
// Cancel give back, and the group kept between showings.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "bacnet/ui/UBACnet_Eng_Unit.h"
#include "support/Editor_Test_Support.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Runs the picker modally on unit_text; while it is open, act(picker) plays the user.
template <typename Act>
std::optional<std::string> Pick(TFBACnet_Eng_Unit& picker, const std::string& unit_text, Act act) {
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<TFBACnet_Eng_Unit*>(QApplication::activeModalWidget());
        if (open != &picker) {
            QTest::qFail("the picker is not the modal window", __FILE__, __LINE__);
            picker.reject();
            return;
        }
        act(picker);
        // A failed comparison leaves act early: close the window so the test ends.
        if (picker.isVisible())
            picker.reject();
    });
    return picker.Pick_Unit(unit_text);
}

} // namespace

class Eng_Unit_Test : public QObject {
    Q_OBJECT
private slots:
    void controls_and_texts() {
        Editor_Test_State t;
        TFBACnet_Eng_Unit picker(t.state, t.services);
        QCOMPARE(picker.windowTitle(), QString("Select the BACnet Engineering Unit"));
        QCOMPARE(picker.size(), QSize(548, 340));
        QCOMPARE(picker.minimumSize(), picker.maximumSize()); // fixed size
        QCOMPARE(picker.Btn_Select_Eng_Unit->text(), QString("Select Engineering Unit"));
        QCOMPARE(picker.Label5->text(), QString("-> unknown"));
        QCOMPARE(picker.CB_Select_Type->count(), 23);
        QCOMPARE(picker.CB_Select_Type->currentText(), QString("Acceleration"));
        QCOMPARE(picker.findChild<QLineEdit*>("E_Selected_EU"), picker.E_Selected_EU);
    }

    void choosing_a_unit_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("per-mille") << "Other"
                                   << "per-mille"
                                   << "207"
                                   << "-> per-mille";
        QTest::newRow("label and description differ") << "Electrical"
                                                      << "ohms-meters"
                                                      << "172"
                                                      << "-> ohm-meters";
        QTest::newRow("unit 0") << "Area"
                                << "square-meters"
                                << "0"
                                << "-> square-meters";
    }
    void choosing_a_unit() {
        QFETCH(QString, group);
        QFETCH(QString, unit);
        QFETCH(QString, code);
        QFETCH(QString, label);
        Editor_Test_State t;
        TFBACnet_Eng_Unit picker(t.state, t.services);
        const auto result = Pick(picker, "62", [&](TFBACnet_Eng_Unit& p) {
            QCOMPARE(p.E_Selected_EU->text(), QString("62"));
            QCOMPARE(p.Label5->text(), QString("-> degrees-Celsius"));
            p.CB_Select_Type->setCurrentText(group);
            QCOMPARE(p.CB_Select_Unit->currentIndex(), 0); // a new group starts at its first unit
            p.CB_Select_Unit->setCurrentText(unit);
            p.Btn_Select_Eng_Unit->click();
            QCOMPARE(p.E_Selected_EU->text(), code);
            QCOMPARE(p.Label5->text(), label);
            p.Btn_OK->click();
        });
        QCOMPARE(result, std::optional<std::string>(code.toStdString()));
    }

    void typed_code_and_cancel() {
        Editor_Test_State t;
        TFBACnet_Eng_Unit picker(t.state, t.services);
        // An empty cell: empty code, "-> unknown"; a typed code comes back as typed, label untouched.
        auto result = Pick(picker, "", [](TFBACnet_Eng_Unit& p) {
            QCOMPARE(p.E_Selected_EU->text(), QString());
            QCOMPARE(p.Label5->text(), QString("-> unknown"));
            QTest::keyClicks(p.E_Selected_EU, "95");
            QCOMPARE(p.Label5->text(), QString("-> unknown"));
            p.Btn_OK->click();
        });
        QCOMPARE(result, std::optional<std::string>("95"));
        // Text that is no number is returned as it stands (the editor's check refuses it later).
        result = Pick(picker, "300", [](TFBACnet_Eng_Unit& p) {
            QCOMPARE(p.Label5->text(), QString("-> unknown"));
            p.E_Selected_EU->setText("abc");
            p.Btn_OK->click();
        });
        QCOMPARE(result, std::optional<std::string>("abc"));
        // Cancel after picking gives nothing back.
        result = Pick(picker, "62", [](TFBACnet_Eng_Unit& p) {
            p.Btn_Select_Eng_Unit->click();
            p.Btn_Cancel->click();
        });
        QCOMPARE(result, std::nullopt);
    }

    void group_is_kept_between_showings() {
        Editor_Test_State t;
        TFBACnet_Eng_Unit picker(t.state, t.services);
        Pick(picker, "", [](TFBACnet_Eng_Unit& p) {
            p.CB_Select_Type->setCurrentText("Temperature");
            p.CB_Select_Unit->setCurrentIndex(3);
            p.Btn_Cancel->click();
        });
        Pick(picker, "", [](TFBACnet_Eng_Unit& p) {
            QCOMPARE(p.CB_Select_Type->currentText(), QString("Temperature"));
            QCOMPARE(p.CB_Select_Unit->currentText(), QString("degrees-Celsius")); // first unit again
            p.close();
        });
        QCOMPARE(picker.result(), int(QDialog::Rejected));
    }

    // The picker opens on the cell's own unit, and the search field finds a unit by number, name or
    // description.
    void opens_on_the_cells_unit_and_searches() {
        Editor_Test_State t;
        TFBACnet_Eng_Unit picker(t.state, t.services);
        Pick(picker, "19", [](TFBACnet_Eng_Unit& p) {
            QCOMPARE(p.CB_Select_Type->currentText(), QString("Energy"));
            QCOMPARE(p.CB_Select_Unit->currentText(), QString("kilowatt-hours"));
            QTest::keyClicks(p.E_Search, "CELSIUS");
            QCOMPARE(p.CB_Select_Type->currentText(), QString("Temperature"));
            QCOMPARE(p.CB_Select_Unit->currentText(), QString("degrees-Celsius"));
            p.E_Search->setText("98");
            QCOMPARE(p.CB_Select_Unit->currentText(), QString("percent"));
            p.E_Search->setText("no such unit"); // nothing found: the lists stay
            QCOMPARE(p.CB_Select_Unit->currentText(), QString("percent"));
            p.Btn_Select_Eng_Unit->click();
            p.Btn_OK->click();
        });
        QCOMPARE(picker.Unit_Text(), std::string("98"));
    }
};

QTEST_MAIN(Eng_Unit_Test)
#include "eng_unit_test.moc"
