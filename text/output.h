#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvana::text {

// Where the converted text goes, so that a run that fails writes nothing:
// the standard output gets the text only once it is all converted; a file
// is written beside its name and put in its place in one step at the end,
// so that an existing file stays untouched until then. A name that is no
// regular file (a device, a pipe) is written in place at the end, as the
// standard output is.
class Output
{
public:
    // An output to the file `path`, or to the standard output; null with
    // `error` set where the file cannot be written.
    static std::unique_ptr<Output> open(const std::optional<std::string> &path, std::string &error);

    // An output that is destroyed before commit() leaves no trace.
    virtual ~Output() = default;
    virtual bool write(std::string_view text, std::string &error) = 0;
    // Makes all that was written the output.
    virtual bool commit(std::string &error) = 0;
};

} // namespace orvana::text
