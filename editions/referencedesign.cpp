/*
 * Holds the reference design of each window as constant tables: every control's name, kind,
 * options, twip geometry, font and caption, in tab order, with the picture boxes naming their
 * images instead of a caption. The main window and the contact panel also have a back-to-front
 * stacking order that lists each of their controls once (16 and 11 names), and the main window has
 * a table pairing boxes with the labels that name them. The accessors hand out spans over these
 * arrays, which have static storage, so a span stays valid for the whole run. The edition sources
 * change rows of these tables by control name.
 */
#include "editions/referencedesign.h"

#include "editions/maker.h"

#include <array>

namespace orvana::reference {

namespace {

// The empty font setting, given to the rows that set no font of their own.
constexpr std::optional<FontSetting> defaultControlFont = std::nullopt;

// Names all four languages; the Gujarati edition replaces it with a message naming Gujarati alone.
constexpr std::string_view englishMessage =
    "This programme is just to demonstrate that we can prepare software in indian languages for "
    "easy use by the common people. The user does not have to learn English to be able to work "
    "on computers. Please feel free to take advantage of this for use in Hindi, Marathi, "
    "Gurmukhi and Gujarati. This is available free of cost.";

using K = ControlKind;

// Tables keep one control to a row, as their columns read.
// clang-format off
constexpr auto mainWindowControls = std::to_array<ControlDesign>({
    {"cmdStart", K::PushButton, {}, {240, 4320, 1455, 495}, display(15.75), "Sau$ kroM", {}},
    {"cmdLaunch", K::PushButton, {.disabled = true}, {240, 5040, 1455, 495}, display(15.75),
     "]Dana BaroM ", {}},
    {"cmdQuit", K::PushButton, {}, {240, 5760, 1455, 495}, display(15.75), "samaaPt", {}},
    {"txtSpeed", K::TextBox, {.rightAligned = true}, {960, 3720, 495, 375}, defaultControlFont,
     "0", {}},
    {"lblPrompt", K::Label, {.disabled = true, .hidden = true}, {360, 3000, 1935, 615},
     display(15.75), "kRpyaa gait doM tqaa ]Dana BaroM.", {}},
    {"imgRocket", K::PictureBox, {.singleBorder = true}, {7800, 5760, 1275, 660},
     defaultControlFont, {}, "rocket"},
    {"Picture1", K::PictureBox, {.singleBorder = true}, {240, 240, 2685, 2130},
     defaultControlFont, {}, "photograph"},
    {"lblName", K::Label, {}, {240, 2400, 2670, 465}, display(20.25), "rmaoSa tqaa saunaIta", {}},
    {"lblMessage", K::Label, {}, {3120, 1200, 6015, 1365}, english(9.75), englishMessage, {}},
    {"lblMessageHindi", K::Label, {}, {3120, 2760, 6375, 855}, display(20.25),
     "Aba kmpyaUTr pr kama krnao ko ilayao AMga{60}jaI saIKnaa Ainavaaya- nahIM hO. Aap Aarama sao "
     "ihndI maoM kama kr sakto hOM.",
     {}},
    {"Label1", K::Label, {.singleBorder = true}, {3120, 720, 2895, 375}, english(9.75),
     "Demonstration of ORVANA", {}},
    {"Label2", K::Label, {.singleBorder = true}, {3120, 120, 2895, 615}, display(21.75),
     "Aaorvaa kI sauivaQaa", {}},
    {"txtHindi", K::TextArea, {}, {2040, 4320, 4695, 2055}, display(15.75), "", {}},
    {"Label3", K::Label, {}, {2520, 3840, 4455, 495}, display(18),
     "{CC}pyaa marazI yaa ihndI maoM Ta[p kroM", {}},
    {"Label4", K::Label, {}, {360, 3720, 495, 375}, display(15.75), "gait", {}},
    {"Label5", K::Label, {}, {6240, 0, 2895, 975}, english(12, FontWeight::Bold),
     "Please load {22}Orvana{22} before running this programme.", {}},
});

// Back to front. The labels stand behind everything else, so that the rocket
// climbs in front of the captions it passes and no opaque label box covers
// part of the typing box. In the Gurmukhi and Gujarati layouts the caption
// line under the photograph overlaps both messages and, once shown, the speed
// prompt; it stands behind them so that its opaque box hides none of their
// text.
constexpr auto mainWindowOrder = std::to_array<std::string_view>({
    "Label5", "Label4", "Label3", "Label2", "Label1", "lblName", "lblMessageHindi", "lblMessage",
    "lblPrompt", "txtHindi", "Picture1", "imgRocket", "txtSpeed", "cmdQuit", "cmdLaunch",
    "cmdStart",
});

// Each pair is a control and the label that names it, placed beside or just above or below it:
// lblName starts at 2400 twips, 30 below the photograph's bottom edge at 240 + 2130 = 2370, and
// Label4 sits on the same line as txtSpeed, to its left.
constexpr auto mainWindowCaptionTable = std::to_array<ControlCaption>({
    {"Picture1", "lblName"},
    {"txtHindi", "Label3"},
    {"txtSpeed", "Label4"},
});

// The version window's text label, its button and its heading, all in bold or large display fonts.
constexpr auto versionWindowControls = std::to_array<ControlDesign>({
    {"frmVersion", K::Label, {}, {1080, 840, 4935, 975}, display(18, FontWeight::Bold),
     "yah raomana [iDyana isasTma maoM ihndI{CA} marazI, pMjabaI va gaujaratI maoM ilaKnao ka ZMga "
     "hO.",
     {}},
    {"Command1", K::PushButton, {}, {2640, 1920, 1335, 495}, display(18, FontWeight::Bold), "Aao ko", {}},
    {"Label1", K::Label, {}, {1560, 120, 3615, 615}, display(20.25), " Aaorvaa saMsakrNa 1{B7}5 .",
     {}},
});

// The contact details come from the maker constants rather than from this table, and the notice
// label is the only transparent control here.
constexpr auto contactPanelControls = std::to_array<ControlDesign>({
    {"lblHow_to_get", K::Label, {}, {480, 1440, 1335, 375}, display(12), "saMpk- kroM", {}},
    {"cmdChield_out", K::PushButton, {}, {2520, 3360, 1335, 495}, display(15.75), "pZ, ilayaa", {}},
    {"lblchild_eng", K::Label, {.singleBorder = true, .transparent = true}, {480, 120, 5415, 1215},
     english(9.75), maker::notice, {}},
    {"Label1", K::Label, {}, {960, 1920, 5175, 495}, defaultControlFont, maker::postalLine, {}},
    {"Label2", K::Label, {}, {960, 3000, 4815, 375}, defaultControlFont, maker::emailLine, {}},
    {"Label3", K::Label, {}, {840, 2520, 1455, 255}, defaultControlFont, maker::telephone, {}},
    {"Picture2", K::PictureBox, {.singleBorder = true}, {480, 2400, 375, 375}, defaultControlFont,
     {}, "telephone"},
    {"Picture3", K::PictureBox, {.singleBorder = true}, {480, 2880, 375, 375}, defaultControlFont,
     {}, "email"},
    {"Picture4", K::PictureBox, {.singleBorder = true}, {480, 1920, 375, 375}, defaultControlFont,
     {}, "letter"},
    {"Label4", K::Label, {}, {3240, 2520, 1575, 255}, defaultControlFont, maker::fax, {}},
    {"Picture5", K::PictureBox, {.singleBorder = true}, {2760, 2520, 375, 375}, defaultControlFont,
     {}, "fax"},
});

// Back to front, the labels behind the button and the icons: the e-mail line
// reaches a pixel into the button's box.
constexpr auto contactPanelOrder = std::to_array<std::string_view>({
    "lblHow_to_get", "lblchild_eng", "Label1", "Label2", "Label3", "Label4", "cmdChield_out",
    "Picture2", "Picture3", "Picture4", "Picture5",
});

// The contact child holds one label, 2175 by 1575 twips, 145 by 105 pixels at 96 dots per inch.
constexpr auto contactChildControls = std::to_array<ControlDesign>({
    {"Label1", K::Label, {}, {720, 240, 2175, 1575}, defaultControlFont, "gdgdgddgfd gf ", {}},
});
// clang-format on

} // namespace

// Each accessor returns a span over one of the arrays above without copying it.
std::span<const ControlDesign> mainWindow()
{
    return mainWindowControls;
}

std::span<const std::string_view> mainWindowStacking()
{
    return mainWindowOrder;
}

std::span<const ControlCaption> mainWindowCaptions()
{
    return mainWindowCaptionTable;
}

std::span<const ControlDesign> versionWindow()
{
    return versionWindowControls;
}

std::span<const ControlDesign> contactPanel()
{
    return contactPanelControls;
}

// Names every control of contactPanel once, so the panel can order all of them from this list
// alone.
std::span<const std::string_view> contactPanelStacking()
{
    return contactPanelOrder;
}

std::span<const ControlDesign> contactChild()
{
    return contactChildControls;
}

} // namespace orvana::reference
