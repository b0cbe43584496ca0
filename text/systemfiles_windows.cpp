/*
 * Implements the system layer for Windows. Every name is UTF-8 inside the program and becomes
 * UTF-16 at each wide API call, which is what wide() and narrow() convert between. Arguments come
 * from the wide command line instead of argv. The standard streams are switched to binary, and
 * messages to a console go through WriteConsoleW. createBeside tries random-looking names until
 * CREATE_NEW succeeds, and replace moves the file over the target with MoveFileExW. Nothing here
 * removes a temporary on interruption; only discard deletes it.
 */
#include "text/systemfiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace orvana::text::system {

namespace {

// Empty input returns early. Otherwise the first call measures the result in UTF-16 units and the
// second fills a buffer of exactly that size.
std::wstring wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

// The same two-call pattern, measuring in UTF-8 bytes.
std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

// The last error of a Windows call, as lastError() tells it.
std::string windowsError()
{
    wchar_t *text = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // FormatMessageW's size excludes the terminator. Trailing line ends, periods and spaces are
    // trimmed so the text fits after "name: ".
    std::wstring message(text ? text : L"", size);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' '))
        message.pop_back();
    return narrow(message);
}

} // namespace

std::vector<std::string> arguments(int, char **)
{
    // The arguments main() gets are in the ANSI code page, which cannot
    // hold every file name; the wide command line can.
    int count = 0;
    wchar_t **wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    // Index 0, the program's name, is skipped.
    for (int index = 1; index < count; ++index)
        result.push_back(narrow(wideArguments[index]));
    LocalFree(wideArguments);
    return result;
}

void useBinaryStandardStreams()
{
    // Binary mode stops the C runtime from turning line ends into CR LF and back, so bytes pass
    // unchanged.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

void writeMessage(std::string_view message)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console. There, UTF-16 text shows correctly whatever the
    // code page, while redirected error output gets the UTF-8 bytes.
    if (error != INVALID_HANDLE_VALUE && GetConsoleMode(error, &mode)) {
        const std::wstring text = wide(message);
        DWORD written = 0;
        WriteConsoleW(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
}

std::string lastError()
{
    // This reads errno, so it describes C runtime failures; failures of Windows calls use
    // windowsError instead.
    return std::strerror(errno);
}

std::FILE *openForReading(const std::string &path)
{
    return _wfopen(wide(path).c_str(), L"rb");
}

std::FILE *openForWriting(const std::string &path)
{
    return _wfopen(wide(path).c_str(), L"wb");
}

FileKind kindOf(const std::string &path)
{
    // Zero access with backup semantics lets devices and directories be opened just to inspect
    // them; a failed open counts as Missing.
    const HANDLE file =
        CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileKind::Missing;
    BY_HANDLE_FILE_INFORMATION information{};
    // Only a disk file that is not a directory is Regular. Pipes, consoles and directories are
    // Special.
    const bool regular = GetFileType(file) == FILE_TYPE_DISK &&
                         GetFileInformationByHandle(file, &information) &&
                         !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(file);
    return regular ? FileKind::Regular : FileKind::Special;
}

std::string resolved(const std::string &path)
{
    // Names are used as given; links are not followed.
    return path;
}

std::optional<TemporaryFile> createBeside(const std::string &target, std::string &error)
{
    // Both slash and backslash end the folder part.
    const std::size_t slash = target.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Up to 100 names are tried. Each mixes the tick count, the process id and the attempt number,
    // keeping the low 32 bits as eight hex digits, as in ".notes.txt.0000abcd.tmp".
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long mark =
            GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
            (attempt * 0x9E3779B9ull);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", mark & 0xFFFFFFFFull);
        const std::string path = folder + "." + name + suffix;
        // CREATE_NEW fails when the name exists, which alone leads to another attempt; any other
        // error ends the search. Share mode 0 keeps other processes from opening the file while it
        // is written.
        const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            error = windowsError();
            return std::nullopt;
        }
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
        std::FILE *file = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
        if (!file) {
            error = lastError();
            // After _open_osfhandle succeeds the descriptor owns the handle, so it is closed with
            // _close; otherwise the handle is closed directly.
            if (descriptor >= 0)
                _close(descriptor);
            else
                CloseHandle(handle);
            discard(path);
            return std::nullopt;
        }
        return TemporaryFile{file, path};
    }
    error = "no free name for a temporary file";
    return std::nullopt;
}

bool syncToDisk(std::FILE *file)
{
    // The stdio buffer is flushed first, then _commit writes the descriptor's data through to the
    // disk.
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool replace(const std::string &temporary, const std::string &target, std::string &error)
{
    // REPLACE_EXISTING allows an existing target to be overwritten, and WRITE_THROUGH returns only
    // once the move is on the disk.
    if (!MoveFileExW(wide(temporary).c_str(), wide(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = windowsError();
        return false;
    }
    return true;
}

void discard(const std::string &temporary)
{
    // The result is ignored, since a temporary that cannot be deleted changes nothing for the
    // output.
    DeleteFileW(wide(temporary).c_str());
}

} // namespace orvana::text::system
