#pragma once
// Opening a web address or a file with the desktop's program for it. Where xdg-open is on the
// path it is run directly, its argument as a list (never through a shell): the toolkit counts a
// started xdg-open as opened, so a desktop with no program for the address would otherwise say
// nothing. Elsewhere the toolkit's handler opens it.

#include <QString>

#include <functional>

class QObject;
class QUrl;

namespace caskwell {

// Opens `address`. When it did not open, `failed` is called once with why in words
// ("xdg-open 退出码 3：找不到打开它的程序"), or with an empty text when the toolkit knows no
// handler; when xdg-open runs, that is later, on the thread of `owner`, which keeps it.
void openWithDesktop(const QUrl& address, QObject* owner,
                     std::function<void(const QString& why)> failed);

} // namespace caskwell
