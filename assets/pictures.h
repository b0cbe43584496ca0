#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace orvana {

// One of the program's pictures by its name ("rocket"), as the ready pixels
// the build prepared from assets/<name>.xpm, so nothing is decoded; a null
// pixmap for a name it does not know.
QPixmap picture(const QString &name);

// The handshake as the program's window and taskbar icon. It holds both
// drawings, so title bars and menus get the one drawn for 16 pixels rather
// than the 32-pixel one shrunk, which loses the fingers.
QIcon applicationIcon();

} // namespace orvana
