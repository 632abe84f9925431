/*
 * Switches the application to the Fusion style and installs a palette in which four colour roles
 * are replaced.
 */
#include "app/style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace caskwell {

void applyProgramStyle(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Starting from the style's standard palette keeps every role not set below as Fusion has it.
    QPalette palette = application.style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xee, 0xf3, 0xf4));
    palette.setColor(QPalette::Button, QColor(0xe4, 0xee, 0xf0));
    palette.setColor(QPalette::Highlight, QColor(0x1f, 0x7a, 0x8c));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    application.setPalette(palette);
}

} // namespace caskwell
