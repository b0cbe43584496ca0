#pragma once

#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "editions/edition.h"
#include "editions/editionlist.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

// Helpers shared by the window tests.
namespace testsupport {

// The edition of this name; a name no edition has stops the test program.
inline const orvana::Edition &editionNamed(const QString &name)
{
    for (const orvana::EditionEntry &entry : orvana::allEditions)
        if (name == QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())))
            return entry.edition();
    qFatal("no edition %s", qPrintable(name));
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

// The control of this name in a window or panel, found as the program names
// it. A name that is not there stops the test program: the test itself is wrong.
template <typename T> T *controlOf(const QWidget &container, const char *name)
{
    T *control = container.findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s in %s", name, qPrintable(container.objectName()));
    return control;
}

// Each edition's windows, made on first use and kept for all of a test's
// rows. A test drops them in its cleanupTestCase, while the application
// still exists.
class EditionWindows
{
public:
    orvana::ProgramWindows &of(const QString &edition)
    {
        auto &windows = m_windows[edition];
        if (!windows) {
            windows = std::make_unique<orvana::ProgramWindows>(editionNamed(edition),
                                                               [] { return false; });
            windows->mainWindow().load();
        }
        return *windows;
    }

    void clear() { m_windows.clear(); }

private:
    std::map<QString, std::unique_ptr<orvana::ProgramWindows>> m_windows;
};

// The "How to get it?" frame's panel, which holds its controls; the frame's
// document window has controls of the same names.
inline QWidget &contactPanelOf(const QWidget &frame)
{
    return *controlOf<QWidget>(frame, "Picture1");
}

// A control of one of the program's windows, named as the design tables name
// it: by its window ("orvana", "frmVersion", or "MDIhow_to_get" for the
// frame's panel) and its own name.
inline QWidget *windowControl(orvana::ProgramWindows &windows, const QString &window,
                              const QString &name)
{
    const QByteArray key = name.toLatin1();
    if (window == u"orvana")
        return controlOf<QWidget>(windows.mainWindow(), key.constData());
    if (window == u"frmVersion")
        return controlOf<QWidget>(windows.frmVersion(), key.constData());
    return controlOf<QWidget>(contactPanelOf(windows.MDIhow_to_get()), key.constData());
}

// The top-level window of this name, or none.
inline QWidget *topLevelNamed(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1StringView(name))
            return window;
    return nullptr;
}

// The program's windows for one edition, started as the program starts them.
struct Program
{
    explicit Program(const orvana::Edition &edition) : windows(edition, [this] { return pump(); })
    {
        // Before any window exists, as the program does.
        orvana::installReadableAccessibility();
        windows.start();
    }

    ScriptedPump pump;
    orvana::ProgramWindows windows;
};

} // namespace testsupport
