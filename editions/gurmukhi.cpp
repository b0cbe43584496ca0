/*
 * Gives the Gurmukhi edition as changes to the reference design, and gurmukhiEdition returns one
 * constant-initialised Edition whose spans refer to the three tables here, all of static storage,
 * so the reference and its spans stay valid for the whole run. Unlike the Gujarati and Devanagari
 * editions, it gives its own Info menu captions and sets a font on the contact panel itself.
 */
#include "editions/edition.h"

#include <array>

// The Gurmukhi edition (Punjabi): how it differs from the reference design.
namespace orvana {

namespace {

// Tables keep one control to a row, as their columns read.
// clang-format off
constexpr auto mainWindowChanges = std::to_array<ControlChange>({
    {"cmdStart", {}, display(14.25), "Su$ kr{DD}"},
    {"cmdLaunch", {}, display(14.25), "]Dan Bar{DC}"},
    {"cmdQuit", {}, display(14.25), "Ktm"},
    {"lblPrompt", {}, display(12), "kRpya gait doM tqa ]Dan Bro."},
    {"lblName", TwipRect{240, 2400, 3390, 495}, display(15.75), "rmoS A{DD}r sunIta"},
    {"lblMessage", TwipRect{3120, 1320, 6255, 1365}, {}, {}},
    {"lblMessageHindi", TwipRect{2880, 2760, 6375, 1095}, display(20.25),
     "hun tuvanU kmpyuTr  to kam krn vasto AMg{60}ojI sIKn dI kao[ laoN nhI "},
    {"Label2", {}, display(21.75), "Aorv da Aaram"},
    {"Label3", TwipRect{2520, 3840, 5055, 495}, display(18), "Aaram nal pMjabI ivc Ta[p kr{DC}. "},
    {"Label4", {}, display(14.25), "gtI"},
});

// Each version-window control gets a new box and a larger font, and the window is 2835 twips tall
// rather than 2535, 189 pixels rather than 169 at 96 dots per inch.
constexpr auto versionWindowChanges = std::to_array<ControlChange>({
    {"frmVersion", TwipRect{480, 840, 5775, 1095}, display(15.75),
     "i[h r{DD}mn [iDyn issTm t{DD} ihMdI{CA} mrazI, pMjabI to gajratI ivc ilKn da ZMg hO."},
    {"Command1", TwipRect{2760, 2160, 1335, 495}, display(15.75, FontWeight::Bold), "A{DD}ko"},
    {"Label1", TwipRect{1560, 120, 3615, 615}, display(18), "Aorv saskrN 1{B7}5 ."},
});

constexpr auto contactPanelChanges = std::to_array<ControlChange>({
    {"lblHow_to_get", {}, display(12), "gl kr{DC}"},
    {"cmdChield_out", {}, display(14.25), "A{DD}ko"},
});
// clang-format on

} // namespace

const Edition &gurmukhiEdition()
{
    // The main window is 6360 twips tall, 424 pixels at 96 dots per inch against the reference's
    // 282.
    static constexpr Edition edition{
        .script = Script::Gurmukhi,
        .displayFamily = ORVANA_DISPLAY_FAMILY,
        .mainWindowRestored = {675, 1905, 7920, 6360},
        .mainWindow = mainWindowChanges,
        .menu = {"sUcna", "sMskrN", "iks trM l[yo"},
        .versionWindow = {1830, 1830, 6810, 2835},
        .versionWindowControls = versionWindowChanges,
        .contactPanel = contactPanelChanges,
        .contactPanelFont = display(12),
    };
    return edition;
}

} // namespace orvana
