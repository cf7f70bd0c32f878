// A check box whose text wraps onto more lines when it is wider than the box, so that a long caption
// (or a long translation) is shown whole instead of cut or shrunk. Its height for a width says how tall
// the wrapped text is; the window gives it that height.
#pragma once

#include <QCheckBox>

namespace tessaro {

class Wrap_Check_Box : public QCheckBox {
    Q_OBJECT
public:
    explicit Wrap_Check_Box(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    // The room beside the indicator that the text takes, in a box of the given width.
    int Text_Width(int width) const;
    void Keep_Text_Height();

    int fitted_height_ = -1; // the height the text needed at the last width, to notice a change
};

} // namespace tessaro
