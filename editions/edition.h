#pragma once

#include "design/controldesign.h"
#include "reading/script.h"

#include <optional>
#include <span>
#include <string_view>

namespace orvana {

// The Info menu's captions, display-font text shown in the system menu font.
struct MenuCaptions
{
    std::string_view info;
    std::string_view version;
    std::string_view howToGet;
};

// One language edition: its display font and how its windows differ from the
// reference design (the Devanagari edition's). Each program is built with
// exactly one edition; nothing here is chosen while the program runs.
struct Edition
{
    Script script = Script::Devanagari;
    // The family that editions/<edition>.json names, which the build hands
    // the edition's source as ORVANA_DISPLAY_FAMILY, so it is written once.
    std::string_view displayFamily;

    TwipRect mainWindowRestored;
    std::span<const ControlChange> mainWindow;
    MenuCaptions menu;

    TwipRect versionWindow;
    std::span<const ControlChange> versionWindowControls;

    std::span<const ControlChange> contactPanel;
    // A font set on the contact panel itself; it draws no text of its own.
    std::optional<FontSetting> contactPanelFont;
};

// The font families an edition's windows ask for.
inline FontFamilies fontFamiliesOf(const Edition &edition)
{
    return FontFamilies{.display = QString::fromLatin1(edition.displayFamily),
                        .script = edition.script};
}

} // namespace orvana
