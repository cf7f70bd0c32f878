// The edit fields of addresses and names that several windows share.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <vector>

namespace tessaro {

// An octet of a dotted address: "." never enters the text but moves the focus to the next edit of the
// chain when that edit can take it. Focus from the keyboard or the program selects the whole text, so
// typing replaces the octet.
class Octet_Edit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // The edit a "." moves on to; none for the last octet.
    void Set_Next(QLineEdit* next) { next_ = next; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QLineEdit* next_ = nullptr;
};

// Links the edits so that "." in each moves on to the one after it.
void Chain_Octets(const std::vector<QLineEdit*>& chain);

// An edit whose typed (or pasted) letters become lower case. Text put in by the program, such as a
// name loaded from the file, is shown as it stands.
class Lower_Case_Edit : public QLineEdit {
public:
    explicit Lower_Case_Edit(QWidget* parent);

    // Shows text unchanged, upper-case letters included.
    void Set_Stored_Text(const QString& text);

private:
    // Every change of the text passes here before it is shown. The part that differs from the text
    // shown before is what was just typed or pasted; its letters are lower-cased. Lengths do not
    // change, so the cursor stays where it is.
    class Lower_Typed : public QValidator {
    public:
        State validate(QString& input, int&) const override;
        bool stored = false;   // the program is putting in a stored text
        mutable QString shown; // the text as last accepted
    };

    Lower_Typed validator_;
};

} // namespace tessaro
