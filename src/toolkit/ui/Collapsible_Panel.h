// A titled panel that folds away: a header with the title and an expand/collapse mark over a content
// area. The content's controls are placed by the owner at fixed positions; Fit_Height sizes the area
// to its lowest visible control. Used by the communication window's panel group.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace tessaro {

// The clickable header of a Collapsible_Panel: the mark (pointing down when expanded, right when
// collapsed) and the title, in bold, on a tinted band.
class Collapsible_Panel_Header : public QAbstractButton {
    Q_OBJECT
public:
    explicit Collapsible_Panel_Header(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

class Collapsible_Panel : public QWidget {
    Q_OBJECT
public:
    explicit Collapsible_Panel(QWidget* parent = nullptr);

    // The title shown in the header.
    void Set_Title(const QString& title);
    QString Title() const;

    // The area that holds the panel's controls, placed with fixed geometry by the owner.
    QWidget* Content() const { return content_; }
    // The header (a button: a click folds or unfolds the panel).
    Collapsible_Panel_Header* Header() const { return header_; }

    bool Is_Expanded() const { return header_->isChecked(); }
    void Set_Expanded(bool expanded);

    // Makes the content as tall as the bottom of its lowest control that is not hidden, plus
    // bottom_margin pixels.
    void Fit_Height(int bottom_margin);

signals:
    void Expanded_Changed(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Collapsible_Panel_Header* header_ = nullptr;
    QWidget* content_ = nullptr;
};

} // namespace tessaro
