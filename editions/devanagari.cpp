#include "editions/edition.h"

// The Devanagari edition (Hindi and Marathi) is the reference design itself.
namespace orvana {

const Edition &devanagariEdition()
{
    static constexpr Edition edition{
        .script = Script::Devanagari,
        .displayFamily = ORVANA_DISPLAY_FAMILY,
        .mainWindowRestored = {1125, 1905, 7920, 4230},
        .mainWindow = {},
        .menu = {"saUcanaa", "saMsakrNa", "kovaI rIto"},
        .versionWindow = {1860, 2790, 6810, 2535},
        .versionWindowControls = {},
        .contactPanel = {},
        .contactPanelFont = std::nullopt,
    };
    return edition;
}

} // namespace orvana
