#pragma once
// The notification-area icon: a click brings the main window back (some notification areas
// never report a double click), its menu offers "显示主窗口" and "退出程序".

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace caskwell {

class MainWindow;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(MainWindow& window);

    QSystemTrayIcon& icon() { return icon_; }
    QMenu& menu() { return menu_; }

    // What a click does: the window shown and restored to its normal state.
    void restoreWindow();
    // A message beside the icon (the desktop's notification service where it has one); clicking
    // it brings the window back.
    void notify(const QString& title, const QString& text);

private:
    MainWindow& window_;
    QMenu menu_;
    QSystemTrayIcon icon_;
};

} // namespace caskwell
