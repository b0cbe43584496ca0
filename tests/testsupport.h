#pragma once

#include "app/programwindows.h"
#include "editions/edition.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

// Helpers shared by the window tests.
namespace testsupport {

inline const orvana::Edition &editionNamed(const QString &name)
{
    if (name == u"gurmukhi")
        return orvana::gurmukhiEdition();
    if (name == u"gujarati")
        return orvana::gujaratiEdition();
    return orvana::devanagariEdition();
}

// An event pump that runs the pending events and then a scripted step for
// each pass, and ends the launch loop after the given number of passes.
class ScriptedPump
{
public:
    explicit ScriptedPump(int passes = 1) : m_passes(passes) {}

    void setPasses(int passes)
    {
        m_passes = passes;
        m_count = 0;
    }
    void onPass(std::function<void(int)> step) { m_step = std::move(step); }
    int count() const { return m_count; }

    bool operator()()
    {
        QCoreApplication::processEvents();
        ++m_count;
        if (m_step)
            m_step(m_count);
        return m_count < m_passes;
    }

private:
    int m_passes = 1;
    int m_count = 0;
    std::function<void(int)> m_step;
};

// The program's windows for one edition, started as the program starts them.
struct Program
{
    explicit Program(const orvana::Edition &edition) : windows(edition, [this] { return pump(); })
    {
        windows.orvana().load();
        windows.orvana().showAtStart();
    }

    ScriptedPump pump;
    orvana::ProgramWindows windows;
};

} // namespace testsupport
