#pragma once
// The path while it lives holds only a folder of its own: with an xdg-open that notes its
// arguments, one a line, and ends with the exit status it was given, or with no xdg-open at all
// (the toolkit's handlers then open addresses, as UrlRecorder records them).

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace caskwell::testing {

class XdgOpenStandIn {
public:
    explicit XdgOpenStandIn(std::optional<int> exitCode = std::nullopt)
        : savedPath_(qgetenv("PATH")) {
        if (exitCode) {
            QFile script(folder_.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; "
                                 "done\nexit %2\n")
                             .arg(argumentsFile(), QString::number(*exitCode))
                             .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", folder_.path().toUtf8());
    }
    ~XdgOpenStandIn() { qputenv("PATH", savedPath_); }
    XdgOpenStandIn(const XdgOpenStandIn&) = delete;
    XdgOpenStandIn& operator=(const XdgOpenStandIn&) = delete;

    // The arguments of every run so far.
    QStringList arguments() const {
        QFile file(argumentsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString argumentsFile() const { return folder_.filePath("arguments"); }

    QTemporaryDir folder_;
    QByteArray savedPath_;
};

} // namespace caskwell::testing
