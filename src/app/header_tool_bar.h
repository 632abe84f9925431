#pragma once
// The header tool bar: seven picture buttons with captions, painted by the program itself, with
// a hover and a pressed look. A click (press and release on the same item) reports the item;
// a disabled item is drawn faded and reports nothing.

#include <QWidget>

#include <array>

namespace caskwell {

class HeaderToolBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemCount = 7;

    explicit HeaderToolBar(QWidget* parent = nullptr);

    // The area of item 1 to 7.
    QRect itemRect(int item) const;
    int hoveredItem() const { return hovered_; }
    int pressedItem() const { return pressed_; }

    void setItemEnabled(int item, bool enabled);
    bool isItemEnabled(int item) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void itemChosen(int item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int itemAt(const QPoint& position) const;
    void setHovered(int item);

    int hovered_ = 0; // 0: none
    int pressed_ = 0;
    std::array<bool, itemCount> enabled_;
};

} // namespace caskwell
