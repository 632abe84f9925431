#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace caskwell {

namespace {

// What a later start sends; anything else is ignored.
constexpr char raiseRequest[] = "raise\n";
constexpr int answerWaitMs = 2000;

// The same name for every spelling of the same folder.
QString serverNameFor(const std::filesystem::path& home) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(home, error);
    if (error)
        canonical = home;
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha256);
    return QStringLiteral("caskwell-") + QString::fromLatin1(digest.toHex().left(24)) + "-" +
           QString::number(::getuid());
}

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& home, QObject* parent)
    : QObject(parent), lockFile_(home / "caskwell.lock"), serverName_(serverNameFor(home)) {}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool SingleInstance::claim() {
    if (lockFd_ >= 0)
        return true;
    // The lock goes with the process, also when it crashes; the file itself stays.
    const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // a home that takes no file cannot be guarded; the program runs all the same
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a program that crashed: the lock says nobody listens on it.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->canReadLine() && peer->readLine() == raiseRequest)
                    emit raiseRequested();
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::raiseFirst() const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(answerWaitMs))
        return false;
    socket.write(raiseRequest);
    const bool sent = socket.waitForBytesWritten(answerWaitMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace caskwell
