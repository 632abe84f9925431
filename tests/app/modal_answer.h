#pragma once
// Answering the modal windows a command opens: the action is armed before the command runs and
// acts once the window named `objectName` is the active modal window.

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace caskwell::testing {

// Returns the watch, which a test that expects no window deletes.
QPointer<QTimer> whenModal(const QString& objectName, std::function<void(QWidget&)> act);

// Clicks the push button with `caption` inside `window`.
void clickButton(QWidget& window, const QString& caption);

// Waits until `condition` holds, handling events; false after `timeoutMs`.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);

} // namespace caskwell::testing
