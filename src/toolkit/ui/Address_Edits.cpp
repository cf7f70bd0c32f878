#include "toolkit/ui/Address_Edits.h"

#include <QFocusEvent>
#include <QKeyEvent>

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
    // A click places the cursor where it lands; returning to the window keeps the selection.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason)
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
