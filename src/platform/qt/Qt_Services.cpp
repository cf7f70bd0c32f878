/*
 * Implements the platform services on Qt widgets: a message box and a scrolling message list shown
 * modally over the active window, file dialogs, a QTimer wrapper and a web-address opener. Both
 * file dialogs turn the program's "description|pattern" filter into Qt's form with Qt_File_Filter.
 * The save dialog relies on that function giving one Qt filter per pair, so a filter's place in
 * Qt's list is the caller's file-type index. Every dialog blocks in exec or in a static
 * QFileDialog call until the user answers.
 */
#include "platform/qt/Qt_Services.h"

#include <QAbstractButton>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "text/Message_Texts.h"
#include "text/Text_Message.h"

namespace tessaro {

Message_Answer Qt_Message_Box::Message_Box(Message_Kind kind, Message_Buttons buttons,
                                           const std::string& text) {
    // Until Set_Texts is called, the built-in English table supplies the title and the button
    // captions.
    const Text_Table& texts = texts_ ? *texts_ : English_Text_Table();
    const auto caption = [&texts](int id) { return QString::fromStdString(Text_Or_English(texts, id)); };
    // Parented to the active window so the box is modal over it; with no active window it opens as
    // a top-level window.
    QMessageBox box(QApplication::activeWindow());
    switch (kind) {
    case Message_Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(caption(Text_Box_Error));
        break;
    case Message_Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(caption(Text_Box_Warning));
        break;
    case Message_Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(caption(Text_Box_Information));
        break;
    case Message_Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(caption(Text_Box_Confirm));
        break;
    }
    box.setText(QString::fromStdString(text));
    switch (buttons) {
    case Message_Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Message_Buttons::Yes_No:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Message_Buttons::Yes_No_Cancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Only the buttons the box has are relabelled: button() gives null for the others, such as
    // Cancel in a Yes_No box, and the if skips them.
    const std::pair<QMessageBox::StandardButton, int> captions[] = {{QMessageBox::Ok, Text_Box_Ok},
                                                                    {QMessageBox::Yes, Text_Box_Yes},
                                                                    {QMessageBox::No, Text_Box_No},
                                                                    {QMessageBox::Cancel, Text_Box_Cancel}};
    for (const auto& [which, id] : captions)
        if (QAbstractButton* button = box.button(which))
            button->setText(caption(id));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Message_Answer::Yes;
    case QMessageBox::No:
        return Message_Answer::No;
    case QMessageBox::Cancel:
        return Message_Answer::Cancel;
    default:
        // Escape or the close box on a question means the safe answer.
        if (buttons == Message_Buttons::Yes_No)
            return Message_Answer::No;
        if (buttons == Message_Buttons::Yes_No_Cancel)
            return Message_Answer::Cancel;
        // An Ok box has a single answer, so any way of closing it counts as Ok.
        return Message_Answer::Ok;
    }
}

void Qt_Message_Box::Message_List(Message_Kind kind, const std::string& text,
                                  const std::vector<std::string>& lines) {
    // A hand-built dialog, so the lines can sit in a scrolling, read-only field under the text.
    QDialog box(QApplication::activeWindow());
    box.setObjectName("Message_List");
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case Message_Kind::Error:
        icon = QStyle::SP_MessageBoxCritical;
        box.setWindowTitle(QObject::tr("Error"));
        break;
    case Message_Kind::Warning:
        icon = QStyle::SP_MessageBoxWarning;
        box.setWindowTitle(QObject::tr("Warning"));
        break;
    case Message_Kind::Information:
        box.setWindowTitle(QObject::tr("Information"));
        break;
    case Message_Kind::Confirmation:
        icon = QStyle::SP_MessageBoxQuestion;
        box.setWindowTitle(QObject::tr("Confirm"));
        break;
    }
    // Each widget is created with &box as its parent or added to its layout, so the dialog owns it
    // and deletes it when box, a local, goes out of scope.
    auto* picture = new QLabel(&box);
    // The icon is drawn at the style's message-box icon size, so it matches a QMessageBox of the
    // same kind.
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(box.style()->standardIcon(icon, nullptr, &box).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(QString::fromStdString(text), &box);
    label->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(label, 1);
    QStringList all;
    for (const std::string& line : lines)
        all << QString::fromStdString(line);
    // The lines are joined with newlines into one text; NoWrap and a fixed-width font keep each
    // line on one row with its columns aligned.
    auto* list = new QPlainTextEdit(all.join('\n'), &box);
    list->setObjectName("E_Lines");
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    box.resize(760, 420);
    box.exec();
}

// Takes the parts two at a time: "CSV|*.csv|All files (*.*)|*.*" gives "CSV (*.csv);;All files
// (*.*)", because a description without "(" gets its pattern appended. A trailing part without a
// partner is dropped, and an empty filter gives an empty string.
QString Qt_File_Filter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (!description.contains('('))
            description += " (" + parts[i + 1] + ")";
        filters << description;
    }
    return filters.join(";;");
}

std::optional<std::string> Qt_Save_Dialog::Ask_Save_Path(const std::string& initial_folder,
                                                         const std::string& filter, int* file_type) {
    const QString filters = Qt_File_Filter(filter);
    // Splitting the joined filter again gives one entry per pair, so the entry at *file_type is
    // the pair the caller means.
    const QStringList types = filters.split(";;");
    // With no file_type, or an index outside the list, selected stays empty and no filter is
    // preselected.
    QString selected =
        file_type != nullptr && *file_type >= 0 && *file_type < types.size() ? types[*file_type] : QString();
    // The overwrite question is the caller's (with its own text), so Qt's own is switched off.
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                                      QString::fromStdString(initial_folder), filters,
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    // Qt gives an empty path on cancel, and *file_type is then left as it was.
    if (path.isEmpty())
        return std::nullopt;
    // The chosen filter is mapped back to its pair's index; for example, the second entry gives 1.
    if (file_type != nullptr && types.contains(selected))
        *file_type = static_cast<int>(types.indexOf(selected));
    return path.toStdString();
}

std::optional<std::string> Qt_Open_Dialog::Ask_Open_Path(const std::string& initial_folder,
                                                         const std::string& filter) {
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                     QString::fromStdString(initial_folder), Qt_File_Filter(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

Qt_Timer::Qt_Timer() {
    // Each timeout goes through handler_, so Set_Handler can replace the handler without
    // reconnecting, and a tick without a handler does nothing.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_)
            handler_();
    });
}

void Qt_Timer::Set_Handler(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void Qt_Timer::Set_Interval(int milliseconds) {
    // QTimer restarts a running timer when its interval changes; a classic timer does the same.
    timer_.setInterval(milliseconds);
}

int Qt_Timer::Interval() const {
    return timer_.interval();
}

// start() on an active QTimer would restart its wait; checking isActive first keeps a running
// timer's schedule, as the Timer interface requires.
void Qt_Timer::Set_Enabled(bool enabled) {
    if (enabled && !timer_.isActive())
        timer_.start();
    else if (!enabled)
        timer_.stop();
}

bool Qt_Timer::Enabled() const {
    return timer_.isActive();
}

void Qt_Url_Service::Open_Url(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace tessaro
