/*
 * Implements the system layer for POSIX, where arguments and file names are already bytes and the
 * standard streams need no setup. createBeside makes a hidden temporary next to the target with
 * mkstemp, gives it the target's mode, and records its name in a static buffer. Signal handlers
 * read that buffer to unlink the file if the command is interrupted. replace renames the file over
 * the target and discard unlinks it. Both clear the pending flag, so after either one a signal
 * removes nothing.
 */
#include "text/systemfiles.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvana::text::system {

namespace {

// The temporary file to remove if a signal ends the command, as a fixed
// buffer: a signal handler may only call async-signal-safe functions.
char pendingTemporary[4096];
// Set only between a successful mkstemp and the replace or discard that follows; it is volatile
// sig_atomic_t so the handler reads it whole.
volatile std::sig_atomic_t temporaryPending = 0;

void removeTemporaryAndDie(int signal)
{
    if (temporaryPending)
        ::unlink(pendingTemporary);
    // Restoring the default action and raising again ends the process the way the signal alone
    // would have.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(signal, removeTemporaryAndDie);
}

} // namespace

std::vector<std::string> arguments(int argc, char **argv)
{
    // argv[0], the program's name, is skipped.
    return std::vector<std::string>(argv + 1, argv + argc);
}

// POSIX streams never translate bytes, so there is nothing to set.
void useBinaryStandardStreams() {}

void writeMessage(std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
}

std::string lastError()
{
    return std::strerror(errno);
}

std::FILE *openForReading(const std::string &path)
{
    return std::fopen(path.c_str(), "rb");
}

std::FILE *openForWriting(const std::string &path)
{
    return std::fopen(path.c_str(), "wb");
}

FileKind kindOf(const std::string &path)
{
    struct stat status;
    // stat follows links, and any failure counts as a missing file.
    if (::stat(path.c_str(), &status) != 0)
        return FileKind::Missing;
    // Devices, FIFOs and directories are all Special, so they are written in place.
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Special;
}

std::string resolved(const std::string &path)
{
    struct stat status;
    // Only a symbolic link is resolved. realpath gives the final file, so the rename replaces that
    // file and leaves the link itself intact.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char *target = ::realpath(path.c_str(), nullptr);
    if (!target)
        return path;
    std::string result(target);
    std::free(target);
    return result;
}

std::optional<TemporaryFile> createBeside(const std::string &target, std::string &error)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // "out/notes.txt" becomes "out/.notes.txt.XXXXXX", in the target's folder, so the later rename
    // stays within one file system.
    std::string path = folder + "." + name + ".XXXXXX";
    // The size must leave room for the terminating NUL.
    if (path.size() >= sizeof pendingTemporary) {
        error = "the file name is too long";
        return std::nullopt;
    }
    std::memcpy(pendingTemporary, path.c_str(), path.size() + 1);
    // The handlers are in place before the file exists, so no signal can arrive after creation
    // without them.
    removeOnSignals();
    // The name is filled in by mkstemp in the buffer the handler reads, and
    // only marked pending once the file exists.
    const int descriptor = ::mkstemp(pendingTemporary);
    if (descriptor < 0) {
        error = lastError();
        return std::nullopt;
    }
    temporaryPending = 1;
    path = pendingTemporary;
    struct stat status;
    mode_t mode;
    // An existing target's permission bits, special bits included, carry over. Otherwise umask is
    // read by setting it and putting it back, so umask 022 gives 0644.
    if (::stat(target.c_str(), &status) == 0) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file with mode 0600, so fchmod is needed to apply the chosen mode.
    std::FILE *file = ::fchmod(descriptor, mode) == 0 ? ::fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        error = lastError();
        ::close(descriptor);
        discard(path);
        return std::nullopt;
    }
    return TemporaryFile{file, path};
}

bool syncToDisk(std::FILE *file)
{
    // The stdio buffer must reach the descriptor before fsync can push it to the disk.
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

bool replace(const std::string &temporary, const std::string &target, std::string &error)
{
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = lastError();
        return false;
    }
    // Once renamed, the name belongs to the output, so a later signal must not unlink it.
    temporaryPending = 0;
    return true;
}

void discard(const std::string &temporary)
{
    ::unlink(temporary.c_str());
    // Cleared after the unlink so that a signal arriving in between still finds the name.
    temporaryPending = 0;
}

} // namespace orvana::text::system
