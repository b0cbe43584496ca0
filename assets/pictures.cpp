#include "applicationicon.h"

namespace orvana {

QIcon applicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/orvana/handshake-32"));
    icon.addFile(QStringLiteral(":/orvana/handshake-16"));
    return icon;
}

} // namespace orvana
