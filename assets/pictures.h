#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace orvana {

// One of the program's pictures, by its resource path (":/orvana/rocket").
// The build prepares every picture as ready pixels, so this decodes nothing;
// a path it has no prepared picture for is read as an XPM resource. Saying
// so, and not letting the reader guess, spares Qt from loading every
// image-format plugin to ask each whether it knows a file without a suffix.
QPixmap picture(const QString &resourcePath);

// The handshake as the program's window and taskbar icon. It holds both
// drawings, so title bars and menus get the one drawn for 16 pixels rather
// than the 32-pixel one shrunk, which loses the fingers.
QIcon applicationIcon();

} // namespace orvana
