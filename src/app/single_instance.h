#pragma once
// One program per application home, so that two never write the same files: the first start
// holds a lock file in the home and listens on a local socket named after the home; a later
// start finds the lock taken, asks the first to bring its window forward and ends.

#include <QObject>
#include <QString>

#include <filesystem>

class QLocalServer;

namespace caskwell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `home` is the folder the lock file goes in; it must exist.
    explicit SingleInstance(const std::filesystem::path& home, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the home: true when no other program holds it; this one then holds it until it ends
    // and hears later starts.
    bool claim();
    // Asks the program that holds the home to show its window; false when none answered.
    bool raiseFirst() const;

signals:
    // A later start asked for the window.
    void raiseRequested();

private:
    std::filesystem::path lockFile_;
    QString serverName_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
};

} // namespace caskwell
