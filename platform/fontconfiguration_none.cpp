#include "platform/fontconfiguration.h"

// Builds whose Qt draws with the system's own font machinery (Windows).
namespace orvana {

void loadFontConfiguration() {}

} // namespace orvana
