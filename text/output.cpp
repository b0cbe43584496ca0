#include "text/output.h"

#include "text/systemfiles.h"

#include <cstdio>

namespace orvana::text {

namespace {

bool writeAll(std::FILE *file, std::string_view text, std::string &error)
{
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size())
        return true;
    error = system::lastError();
    return false;
}

// Holds the whole text and writes it at the end: to the standard output, or
// into a file that cannot be replaced.
class BufferedOutput : public Output
{
public:
    explicit BufferedOutput(std::optional<std::string> path) : m_path(std::move(path)) {}

    bool write(std::string_view text, std::string &) override
    {
        m_text += text;
        return true;
    }

    bool commit(std::string &error) override
    {
        std::FILE *file = m_path ? system::openForWriting(*m_path) : stdout;
        if (!file) {
            error = system::lastError();
            return false;
        }
        bool written = writeAll(file, m_text, error);
        if (std::fflush(file) != 0 && written) {
            error = system::lastError();
            written = false;
        }
        if (m_path && std::fclose(file) != 0 && written) {
            error = system::lastError();
            written = false;
        }
        return written;
    }

private:
    std::optional<std::string> m_path;
    std::string m_text;
};

// Writes a temporary file beside the target and renames it over the target.
class ReplacingOutput : public Output
{
public:
    ReplacingOutput(system::TemporaryFile temporary, std::string target)
        : m_temporary(std::move(temporary)), m_target(std::move(target))
    {
    }

    ~ReplacingOutput() override
    {
        if (m_temporary.file)
            std::fclose(m_temporary.file);
        if (!m_committed)
            system::discard(m_temporary.path);
    }

    bool write(std::string_view text, std::string &error) override
    {
        return writeAll(m_temporary.file, text, error);
    }

    bool commit(std::string &error) override
    {
        const bool synced = system::syncToDisk(m_temporary.file);
        if (!synced)
            error = system::lastError();
        const bool closed = std::fclose(m_temporary.file) == 0;
        m_temporary.file = nullptr;
        if (synced && !closed)
            error = system::lastError();
        if (!synced || !closed)
            return false;
        m_committed = system::replace(m_temporary.path, m_target, error);
        return m_committed;
    }

private:
    system::TemporaryFile m_temporary;
    std::string m_target;
    bool m_committed = false;
};

} // namespace

std::unique_ptr<Output> Output::open(const std::optional<std::string> &path, std::string &error)
{
    if (!path)
        return std::make_unique<BufferedOutput>(std::nullopt);
    const std::string target = system::resolved(*path);
    if (system::kindOf(target) == system::FileKind::Special)
        return std::make_unique<BufferedOutput>(target);
    auto temporary = system::createBeside(target, error);
    if (!temporary)
        return nullptr;
    return std::make_unique<ReplacingOutput>(std::move(*temporary), target);
}

} // namespace orvana::text
