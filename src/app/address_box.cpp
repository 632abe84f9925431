/*
 * Turns left-button presses, releases and double clicks, and the loss of focus, into signals.
 * Presses are signalled before the line edit handles them; releases and focus loss are signalled
 * after it.
 */
#include "app/address_box.h"

#include <QMouseEvent>

namespace caskwell {

AddressBox::AddressBox(QWidget* parent) : QLineEdit(parent) {}

void AddressBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit leftPressed();
    QLineEdit::mousePressEvent(event);
}

void AddressBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
}

void AddressBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        // Returning here skips the base handler, so a left double click never selects a word.
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void AddressBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}

} // namespace caskwell
