/*
 * Opens an address with xdg-open run as a child process when it is found on the path, else with
 * QDesktopServices. The child is owned by `owner`, its standard streams go to the null device, and
 * two handlers report on it. A failed start, a crash or a nonzero exit calls `failed` with a
 * reason in words; exit status 0 reports nothing.
 */
#include "app/desktop_open.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace caskwell {

namespace {

// What xdg-open's exit statuses mean.
QString exitWords(int code) {
    // Only codes 1 to 4 have words. Any other code gives an empty text, and the report then shows
    // the number alone.
    switch (code) {
    case 1:
        return QString::fromUtf8("命令行有误");
    case 2:
        return QString::fromUtf8("文件不存在");
    case 3:
        return QString::fromUtf8("找不到打开它的程序");
    case 4:
        return QString::fromUtf8("打开失败");
    default:
        return {};
    }
}

} // namespace

void openWithDesktop(const QUrl& address, QObject* owner,
                     std::function<void(const QString& why)> failed) {
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (xdgOpen.isEmpty()) {
        // When the toolkit cannot open the address, the reason given is empty.
        if (!QDesktopServices::openUrl(address))
            failed({});
        return;
    }
    auto* process = new QProcess(owner);
    process->setProgram(xdgOpen);
    process->setArguments(
        {address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // One report, whichever of the two signals comes: a start that fails gives no finished.
    QObject::connect(process, &QProcess::errorOccurred, owner,
                     [process, failed](QProcess::ProcessError error) {
                         // Errors other than a failed start are followed by finished, which
                         // reports them. Returning here keeps it to one report per run.
                         if (error != QProcess::FailedToStart)
                             return;
                         failed(QString::fromUtf8("xdg-open 无法启动"));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, owner,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         // The process is freed once it has ended, whether or not it succeeded.
                         // Both handlers hold their own copy of `failed`.
                         process->deleteLater();
                         if (status == QProcess::CrashExit) {
                             failed(QString::fromUtf8("xdg-open 异常结束"));
                             return;
                         }
                         if (code == 0)
                             return;
                         const QString meaning = exitWords(code);
                         // E.g. code 3 gives "xdg-open 退出码 3：找不到打开它的程序", and code 7 gives
                         // "xdg-open 退出码 7".
                         failed(
                             QString::fromUtf8("xdg-open 退出码 %1").arg(code) +
                             (meaning.isEmpty() ? QString() : QString::fromUtf8("：") + meaning));
                     });
    process->start();
}

} // namespace caskwell
