#include "toolkit/ui/Address_Edits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <vector>

namespace tessaro {

void Octet_Edit::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QLatin1String(".")) {
        if (next_ && next_->isVisible() && next_->isEnabled()) {
            next_->setFocus(Qt::OtherFocusReason);
            next_->selectAll();
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Octet_Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Entering an octet selects it, so typing replaces it: by Tab, by "." and by a click alike. The
    // click's own press places the cursor after this, so its selection waits for that; returning to
    // the window keeps whatever was selected.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    else if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void Chain_Octets(const std::vector<QLineEdit*>& chain) {
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        static_cast<Octet_Edit*>(chain[i])->Set_Next(chain[i + 1]);
}

Lower_Case_Edit::Lower_Case_Edit(QWidget* parent) : QLineEdit(parent) {
    setValidator(&validator_);
}

void Lower_Case_Edit::Set_Stored_Text(const QString& text) {
    validator_.stored = true;
    setText(text);
    validator_.stored = false;
}

QValidator::State Lower_Case_Edit::Lower_Typed::validate(QString& input, int&) const {
    if (!stored) {
        qsizetype prefix = 0;
        while (prefix < input.size() && prefix < shown.size() && input[prefix] == shown[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < input.size() - prefix && suffix < shown.size() - prefix &&
               input[input.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
            ++suffix;
        for (qsizetype i = prefix; i < input.size() - suffix; ++i)
            input[i] = input[i].toLower();
    }
    shown = input;
    return Acceptable;
}

} // namespace tessaro
