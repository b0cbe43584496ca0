#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvana::text::system {

// The little the command needs of the operating system, with file names in
// UTF-8 on every system: on Windows the arguments and file names go through
// the wide functions, so that a name outside the code page works, and the
// standard streams carry bytes, never translated line ends. One file per
// system implements it (systemfiles_posix.cpp, systemfiles_windows.cpp).

// The arguments after the program's name, in UTF-8.
std::vector<std::string> arguments(int argc, char **argv);

// Sets the standard input and output to carry bytes unchanged.
void useBinaryStandardStreams();

// Writes a message to the standard error: UTF-8, or on a Windows console its
// characters.
void writeMessage(std::string_view message);

// The system's description of the last error of a C library call.
std::string lastError();

// Opens a file to read bytes from, or to write bytes to from its start;
// null on failure (see lastError).
std::FILE *openForReading(const std::string &path);
std::FILE *openForWriting(const std::string &path);

// What a name for output is now.
enum class FileKind
{
    Missing,
    Regular,
    // A device, a pipe or the like: written in place, as it cannot be
    // replaced.
    Special,
};
FileKind kindOf(const std::string &path);

// The file a name stands for: a symbolic link's target, so that replacing it
// keeps the link; other names as they are.
std::string resolved(const std::string &path);

// A new, empty file in the folder of `target`, to be renamed over it; its
// name is removed again if the command is interrupted before that. It gets
// the permissions `target` has, or those a new file gets.
struct TemporaryFile
{
    std::FILE *file = nullptr;
    std::string path;
};
std::optional<TemporaryFile> createBeside(const std::string &target, std::string &error);

// Writes what is buffered through to the disk, so that a rename after it
// never leaves an empty file behind a crash.
bool syncToDisk(std::FILE *file);

// Puts `temporary` in place of `target` in one step.
bool replace(const std::string &temporary, const std::string &target, std::string &error);

// Removes a temporary file that will not be used.
void discard(const std::string &temporary);

} // namespace orvana::text::system
