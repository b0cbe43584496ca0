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
        // The current configuration takes its own reference.
        if (hasCacheDir && FcConfigBuildFonts(config))
            FcConfigSetCurrent(config);
    }
    FcConfigDestroy(config);
}

} // namespace orvana
