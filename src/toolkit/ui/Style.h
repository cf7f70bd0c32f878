// The shared look of the configurator's windows: the application style, the software-code heading
// every window shows at its top, the rules, the link-styled labels and the painted button glyphs.
#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QString>

#include <array>

class QApplication;
class QFrame;

namespace tessaro {

// The application-wide style: Fusion with a light palette and one style sheet, so the windows look the
// same on every desktop. Every colour of the windows is set here: a window marks its controls with
// properties ("heading", "subtitle", "rule", "stepLabel", ...) or object names, never with colours.
void Apply_Application_Style(QApplication& application);

// The software code as large grey text (top left of every window).
QLabel* Make_Software_Code_Label(QWidget* parent);

// The thin horizontal line that parts a window's heading or button bar from its content (1 pixel
// high; a fixed geometry may be set on it).
QFrame* Make_Rule(QWidget* parent);

// A label that shows text as a link and opens nothing itself: its linkActivated signal is connected
// by the window, which opens the address through the URL service.
QLabel* Make_Link_Label(QWidget* parent, const char* object_name);

// Sets a link label's text as an anchor with the link colour.
void Set_Link_Text(QLabel* label, const QString& text, const QString& target);

// The glyphs of the main window's three image buttons.
enum class Glyph { Info, Options, Close };
QIcon Paint_Glyph(Glyph glyph, int size);

// The maker's logo, drawn (the About window's picture).
QPixmap Paint_Maker_Logo(int size);

// The colours of the exchange-memory map and of the report's severities.
struct Map_Colours {
    QColor background;  // behind the cells
    QColor label;       // line and column numbers
    QColor empty_cell;  // a byte nothing uses
    QColor no_rule;     // a byte objects use but no rule serves
    QColor object_mark; // the dot of a byte an object uses
    QColor error;       // outline of a byte an error names, and the error severity
    QColor warning;     // outline of a byte a warning names, and the warning severity
    QColor note;        // the note severity
    QColor selection;   // bytes of the clicked byte's rules and objects
    QColor span;        // bytes of the finding chosen in the list
    QColor hover;       // the byte under the pointer
    int unused_lighter; // a byte a rule serves but no object uses: its connection's colour made lighter
    std::array<QColor, 10> connections; // one per PLC connection, in table order
};
const Map_Colours& Exchange_Map_Colours();

} // namespace tessaro
