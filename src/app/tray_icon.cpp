/*
 * Puts the main window's icon in the notification area with a two-entry menu, and sends clicks on
 * the icon or on its messages back to the window; the exit entry goes straight to the window's own
 * exit question.
 */
#include "app/tray_icon.h"

#include "app/app_texts.h"
#include "app/main_window.h"

namespace caskwell {

TrayIcon::TrayIcon(MainWindow& window) : window_(window), icon_(window.windowIcon()) {
    menu_.setObjectName("trayMenu");
    menu_.setTitle(QString::fromUtf8(apptext::trayMenuTitle));
    menu_.addAction(QString::fromUtf8(apptext::trayShow), this, &TrayIcon::restoreWindow);
    menu_.addAction(QString::fromUtf8(apptext::trayExit), &window_, &MainWindow::askExit);
    icon_.setContextMenu(&menu_);
    icon_.setToolTip(window_.windowTitle());
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A single click works as well as a double click; other reasons, such as a
                // context-menu request, do nothing here.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    restoreWindow();
            });
    connect(&icon_, &QSystemTrayIcon::messageClicked, this, &TrayIcon::restoreWindow);
    icon_.show();
}

void TrayIcon::notify(const QString& title, const QString& text) {
    icon_.showMessage(title, text, QSystemTrayIcon::Warning);
}

void TrayIcon::restoreWindow() {
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

} // namespace caskwell
