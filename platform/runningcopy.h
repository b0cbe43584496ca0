#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace orvana {

// Keeps one copy of a program running per user (and, on X11 or Wayland, per
// display). The first copy to start claims the program's name and holds the
// claim for as long as it runs; a later start hands the running copy its
// request to come to the front and ends. A claim dies with its process,
// however the process ends, so a copy that crashed or was killed never
// blocks the next start.
//
// It only carries the request: what coming to the front means is the
// caller's business, and it shows no window itself. Where the running copy
// does not answer in time, or the platform offers no safe place for the
// claim, the new start runs as a copy of its own rather than not at all.
class RunningCopy
{
public:
    // Called in the running copy, from its event loop, for each later start,
    // with the launcher's startup id of that start (empty where it had none).
    using StartRequest = std::function<void(const QByteArray &startupId)>;

    // Claims the name, or hands this start over to the copy that holds it.
    // Needs no QApplication yet, so that a start that is handed over ends
    // before it opens a display or loads a font.
    explicit RunningCopy(const char *applicationId);
    ~RunningCopy();

    RunningCopy(const RunningCopy &) = delete;
    RunningCopy &operator=(const RunningCopy &) = delete;

    // Whether another copy runs and has taken this start's request.
    bool handedOver() const;

    // Answers later starts from now on; needs the running event loop's
    // thread, and a QCoreApplication.
    void answerLaterStarts(StartRequest request);

    struct Claim;

private:
    std::unique_ptr<Claim> m_claim;
};

} // namespace orvana
