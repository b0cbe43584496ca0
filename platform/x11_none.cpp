#include "platform/x11.h"

// Builds without the X11 client library: there is no X11 display to talk to.
namespace orvana::x11 {

void setSkipTaskbar(QWidget *) {}

void activateAtUserRequest(QWidget *, const QByteArray &) {}

bool windowManagerRunning()
{
    return false;
}

} // namespace orvana::x11
