#include "platform/runningcopy.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The claim is a lock file that the running copy holds locked, and beside it
// the socket it answers on. The kernel drops the lock when the process ends,
// however it ends, and the next copy to take the lock replaces whatever
// socket a dead one left behind. Both live in a folder only this user can
// enter, and each side checks that the other is the same user.

namespace orvana {

namespace {

using Clock = std::chrono::steady_clock;

// A copy that has only just started answers once its event loop runs,
// after it has built its windows.
constexpr auto answerTimeout = std::chrono::seconds(5);
constexpr auto retryInterval = std::chrono::milliseconds(20);
// A request is one short line; anything longer is not one of ours.
constexpr std::size_t requestLimit = 512;
constexpr std::size_t startupIdLimit = 256;
constexpr std::size_t openConnectionLimit = 8;
constexpr std::string_view requestWord = "show";
constexpr std::string_view answer = "ok\n";

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

bool privateToUs(const std::string &folder)
{
    struct stat info
    {
    };
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

// The session's runtime folder, or else one of our own in /tmp; empty where
// neither is private to this user.
std::string claimFolder()
{
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && runtime[0] == '/' && privateToUs(runtime))
        return runtime;
    const std::string folder = "/tmp/orvana-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return privateToUs(folder) ? folder : std::string();
}

// The display the program will show on, as part of a file name: a copy on
// another display is on a desktop the user does not see.
std::string displayKey()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display)
        return "nodisplay";
    std::string key;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const unsigned char c : std::string_view(display)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (plain) {
            key += char(c);
        } else {
            key += '%';
            key += hex[c >> 4];
            key += hex[c & 0xF];
        }
    }
    return key;
}

bool sameUser(int socket)
{
    struct ucred peer
    {
    };
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// A launcher's startup id is printable ASCII without blanks; anything else
// is dropped rather than passed on to the window manager.
bool plausibleStartupId(std::string_view id)
{
    if (id.size() > startupIdLimit)
        return false;
    for (const char c : id) {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

std::string startupIdOfThisStart()
{
    const char *id = std::getenv("DESKTOP_STARTUP_ID");
    return id && plausibleStartupId(id) ? std::string(id) : std::string();
}

sockaddr_un socketAddress(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

bool sendAll(int socket, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data.remove_prefix(std::size_t(sent));
    }
    return true;
}

// Waits for the running copy's answer to a request sent on the socket.
bool answered(int socket, Clock::time_point deadline)
{
    std::string received;
    while (received.size() < answer.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wanted{socket, POLLIN, 0};
        const int ready = poll(&wanted, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[8];
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        received.append(buffer, std::size_t(got));
    }
    return received == answer;
}

// Asks the copy that listens on the socket to come to the front; false if
// none answers in time.
bool handOver(const std::string &socketPath)
{
    const auto deadline = Clock::now() + answerTimeout;
    const sockaddr_un address = socketAddress(socketPath);
    std::string request(requestWord);
    if (const std::string id = startupIdOfThisStart(); !id.empty())
        request += ' ' + id;
    request += '\n';
    while (Clock::now() < deadline) {
        FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket.valid())
            return false;
        if (connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
            0)
            return sameUser(socket.get()) && sendAll(socket.get(), request) &&
                   answered(socket.get(), deadline);
        // The running copy may not listen yet, or its queue may be full.
        if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN && errno != EINTR)
            return false;
        std::this_thread::sleep_for(retryInterval);
    }
    return false;
}

// The startup id of a request line, or nothing where the line is not a
// request.
std::optional<QByteArray> requestedStartupId(std::string_view line)
{
    if (line == requestWord)
        return QByteArray();
    if (line.substr(0, requestWord.size() + 1) != std::string(requestWord) + ' ')
        return std::nullopt;
    const std::string_view id = line.substr(requestWord.size() + 1);
    if (!plausibleStartupId(id))
        return QByteArray();
    return QByteArray(id.data(), qsizetype(id.size()));
}

// One later start's connection, read as its bytes arrive.
struct Connection
{
    FileDescriptor socket;
    std::string received;
    QPointer<QSocketNotifier> notifier;
};

} // namespace

struct RunningCopy::Claim
{
    FileDescriptor lock;
    FileDescriptor listener;
    bool handedOver = false;
    StartRequest request;
    // Owned by the application object, which may end before the claim.
    QPointer<QSocketNotifier> listening;
    std::list<Connection> connections;

    bool listen(const std::string &socketPath);
    void acceptWaiting();
    void readFrom(std::list<Connection>::iterator connection);
    void close(std::list<Connection>::iterator connection);
};

bool RunningCopy::Claim::listen(const std::string &socketPath)
{
    // We hold the lock, so a socket already there is a dead copy's.
    unlink(socketPath.c_str());
    listener = FileDescriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const sockaddr_un address = socketAddress(socketPath);
    return listener.valid() &&
           bind(listener.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
               0 &&
           ::listen(listener.get(), int(openConnectionLimit)) == 0;
}

void RunningCopy::Claim::acceptWaiting()
{
    while (true) {
        FileDescriptor socket(
            accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.valid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!sameUser(socket.get()) || connections.size() >= openConnectionLimit)
            continue;
        auto connection =
            connections.insert(connections.end(), Connection{std::move(socket), {}, {}});
        connection->notifier = new QSocketNotifier(
            qintptr(connection->socket.get()), QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(connection->notifier, &QSocketNotifier::activated, connection->notifier,
                         [this, connection] { readFrom(connection); });
    }
}

void RunningCopy::Claim::readFrom(std::list<Connection>::iterator connection)
{
    char buffer[256];
    const ssize_t got = recv(connection->socket.get(), buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        close(connection);
        return;
    }
    connection->received.append(buffer, std::size_t(got));
    const std::size_t end = connection->received.find('\n');
    if (end == std::string::npos) {
        if (connection->received.size() > requestLimit)
            close(connection);
        return;
    }
    const std::optional<QByteArray> startupId =
        requestedStartupId(std::string_view(connection->received).substr(0, end));
    if (startupId)
        sendAll(connection->socket.get(), answer);
    close(connection);
    if (startupId && request)
        request(*startupId);
}

void RunningCopy::Claim::close(std::list<Connection>::iterator connection)
{
    // The notifier may be the sender of the signal being handled.
    if (connection->notifier) {
        connection->notifier->setEnabled(false);
        connection->notifier->deleteLater();
    }
    connections.erase(connection);
}

RunningCopy::RunningCopy(const char *applicationId) : m_claim(std::make_unique<Claim>())
{
    const std::string folder = claimFolder();
    if (folder.empty())
        return;
    const std::string base = folder + '/' + applicationId + '-' + displayKey();
    const std::string socketPath = base + ".socket";
    if (socketPath.size() >= sizeof(sockaddr_un::sun_path))
        return;
    FileDescriptor lock(
        open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid())
        return;
    if (flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
        if (m_claim->listen(socketPath))
            m_claim->lock = std::move(lock);
        else
            m_claim->listener.reset();
        return;
    }
    if (errno != EWOULDBLOCK)
        return;
    m_claim->handedOver = handOver(socketPath);
    if (!m_claim->handedOver)
        std::fprintf(stderr, "A copy of this program runs but did not answer; starting another.\n");
}

RunningCopy::~RunningCopy()
{
    for (Connection &connection : m_claim->connections)
        delete connection.notifier.data();
    delete m_claim->listening.data();
}

bool RunningCopy::handedOver() const
{
    return m_claim->handedOver;
}

void RunningCopy::answerLaterStarts(StartRequest request)
{
    if (!m_claim->listener.valid() || m_claim->listening)
        return;
    m_claim->request = std::move(request);
    m_claim->listening = new QSocketNotifier(qintptr(m_claim->listener.get()),
                                             QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(m_claim->listening, &QSocketNotifier::activated, m_claim->listening,
                     [claim = m_claim.get()] { claim->acceptWaiting(); });
}

} // namespace orvana
