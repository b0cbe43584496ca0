#include "platform/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

namespace orvana {

void loadFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    // Without a cache folder fontconfig's own start-up would add a fallback
    // one; leave such a configuration to it.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        FcStrList *cacheDirs = FcConfigGetCacheDirs(config);
        const bool hasCacheDir = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs)
            FcStrListDone(cacheDirs);
        // Kept for the life of the process: older fontconfig releases take
        // no reference of their own to the current configuration.
        if (hasCacheDir && FcConfigBuildFonts(config) && FcConfigSetCurrent(config))
            return;
    }
    FcConfigDestroy(config);
}

} // namespace orvana
