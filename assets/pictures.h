#pragma once

#include <QIcon>

namespace orvana {

// The handshake as the program's window and taskbar icon. It holds both
// drawings, so title bars and menus get the one drawn for 16 pixels rather
// than the 32-pixel one shrunk, which loses the fingers.
QIcon applicationIcon();

} // namespace orvana
