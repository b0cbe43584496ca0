/*
 * Gives the Gujarati edition as changes to the reference design, one table a window, each row
 * naming a reference control and giving it a new geometry, font or caption. Rows with an empty
 * geometry or font give none. gujaratiEdition returns one constant-initialised Edition whose spans
 * refer to these tables, which have static storage, so the reference and its spans stay valid for
 * the whole run. The menu captions are the same as the Devanagari edition's.
 */
#include "editions/edition.h"

#include <array>

// The Gujarati edition: how it differs from the reference design.
namespace orvana {

namespace {

// The English message names only Gujarati in its third sentence.
constexpr std::string_view englishMessage =
    "This programme is just to demonstrate that we can prepare software in indian languages for "
    "easy use by the common people. The user does not have to learn English to be able to work "
    "on computers. Please feel free to take advantage of this for use in Gujarati. This is "
    "available free of cost.";

// Tables keep one control to a row, as their columns read.
// clang-format off
constexpr auto mainWindowChanges = std::to_array<ControlChange>({
    {"cmdStart", TwipRect{240, 4320, 1695, 495}, display(14.25, FontWeight::Bold), "Sa$ krIe"},
    {"cmdLaunch", TwipRect{240, 5040, 1695, 495}, display(14.25, FontWeight::Bold), "]DIyao"},
    {"cmdQuit", TwipRect{240, 5760, 1695, 495}, display(14.25, FontWeight::Bold), "samaaPt"},
    {"lblPrompt", TwipRect{360, 3000, 1575, 615}, display(9.75),
     "kRpyaa gait doM tqaa ]Dana BaroM."},
    {"lblName", TwipRect{120, 2400, 3150, 855}, display(14.25), "rmaoSa Anao saunaIta"},
    {"lblMessage", {}, {}, englishMessage},
    {"lblMessageHindi", TwipRect{3120, 2520, 6375, 1215}, display(14.25),
     "hvao tmao Aarama qaI gaujaratI maaM kama krI SakSaao. kmaPyaUTr ]pr kama krvaamaaTo "
     "AMga{60}oja,I Ainavaaya- naqaI."},
    {"Label2", {}, display(20.25), "Aaorvaa naI sauivaQaa"},
    {"Label3", TwipRect{2040, 3840, 6135, 495}, display(15.75),
     "maohrbaanaI krInao gaujaratI maaM Ta[p krao."},
    {"txtHindi", {}, display(14.25), {}},
});

// Every row here leaves its geometry empty and gives only a display font (14.25 or 20.25 points,
// bold on the button) and a caption.
constexpr auto versionWindowChanges = std::to_array<ControlChange>({
    {"frmVersion", {}, display(14.25),
     "A raomana [iDyana isasTma maa ihndI{CA} marazI va gaujratI laKnaavaa ZMga Co."},
    {"Command1", {}, display(14.25, FontWeight::Bold), "Aao{B7}ko{B7}"},
    {"Label1", {}, display(20.25), " Aaorvaa saMsakrNa 1{B7}5 ."},
});

// Only the heading label gets a new box, 1455 twips wide instead of the reference's 1335, 97
// pixels rather than 89 at 96 dots per inch.
constexpr auto contactPanelChanges = std::to_array<ControlChange>({
    {"lblHow_to_get", TwipRect{360, 1440, 1455, 495}, display(15.75), "saMpk- kroM"},
    {"cmdChield_out", {}, display(15.75), "pZ, ilayaa"},
});
// clang-format on

} // namespace

const Edition &gujaratiEdition()
{
    // The windows keep the reference sizes but start elsewhere: the main window, 7920 by 4230
    // twips (528 by 282 pixels at 96 dots per inch), at 885, 2250 rather than 1125, 1905, and the
    // version window at 1650, 1950. No font is set on the contact panel, as in the Devanagari
    // edition.
    static constexpr Edition edition{
        .script = Script::Gujarati,
        .displayFamily = ORVANA_DISPLAY_FAMILY,
        .mainWindowRestored = {885, 2250, 7920, 4230},
        .mainWindow = mainWindowChanges,
        .menu = {"saUcanaa", "saMsakrNa", "kovaI rIto"},
        .versionWindow = {1650, 1950, 6810, 2535},
        .versionWindowControls = versionWindowChanges,
        .contactPanel = contactPanelChanges,
        .contactPanelFont = std::nullopt,
    };
    return edition;
}

} // namespace orvana
