#pragma once
// The address box of the collect tab. It reports the mouse and focus events the collector's
// placeholder handling reacts to; a double click opens the multi-address window instead of
// selecting a word.

#include <QLineEdit>

namespace caskwell {

class AddressBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AddressBox(QWidget* parent = nullptr);

signals:
    void leftPressed();
    void leftReleased();
    void focusLost();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace caskwell
