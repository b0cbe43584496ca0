#include "text/output.h"

#include "text/systemfiles.h"

#include <cstdio>
#include <vector>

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
// into a file that cannot be replaced. The text is kept in the pieces it
// came in, which are never copied again; past a limit it goes on in an
// anonymous temporary file, where the system offers one, so that a long
// conversion does not hold all of it in memory.
class BufferedOutput : public Output
{
public:
    explicit BufferedOutput(std::optional<std::string> path) : m_path(std::move(path)) {}

    ~BufferedOutput() override
    {
        if (m_spill)
            std::fclose(m_spill);
    }

    bool write(std::string_view text, std::string &error) override
    {
        if (!m_spill && m_held + text.size() > heldInMemory)
            m_spill = std::tmpfile();
        if (m_spill)
            return writeAll(m_spill, text, error);
        m_pieces.emplace_back(text);
        m_held += text.size();
        return true;
    }

    bool commit(std::string &error) override
    {
        std::FILE *file = m_path ? system::openForWriting(*m_path) : stdout;
        if (!file) {
            error = system::lastError();
            return false;
        }
        bool written = true;
        for (const std::string &piece : m_pieces)
            written = written && writeAll(file, piece, error);
        if (written && m_spill)
            written = copySpill(file, error);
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
    static constexpr std::size_t heldInMemory = std::size_t(64) << 20;

    bool copySpill(std::FILE *file, std::string &error)
    {
        std::rewind(m_spill);
        std::string buffer(std::size_t(1) << 16, '\0');
        while (const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), m_spill)) {
            if (!writeAll(file, std::string_view(buffer).substr(0, size), error))
                return false;
        }
        if (std::ferror(m_spill)) {
            error = system::lastError();
            return false;
        }
        return true;
    }

    std::optional<std::string> m_path;
    std::vector<std::string> m_pieces;
    std::size_t m_held = 0;
    std::FILE *m_spill = nullptr;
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
