#pragma once
// Stands in for the desktop's default handlers: records the addresses the program asks to open.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace caskwell::testing {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(QStringList schemes) : schemes_(std::move(schemes)) {
        for (const QString& scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        for (const QString& scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    Q_INVOKABLE void open(const QUrl& url) { opened << url; }

    QList<QUrl> opened;

private:
    QStringList schemes_;
};

} // namespace caskwell::testing
