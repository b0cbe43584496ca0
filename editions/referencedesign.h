#pragma once

#include "design/controldesign.h"

#include <span>
#include <string_view>

// The reference design of every window: the Devanagari edition's controls in
// tab order, with their kinds, options, geometry in twips, fonts and captions.
// The other editions state only how they differ (see the edition sources).
namespace orvana::reference {

inline constexpr std::string_view mainWindowCaption = "Orvan 1.5";
std::span<const ControlDesign> mainWindow();
// The order the main window holds its controls in, back to front.
std::span<const std::string_view> mainWindowStacking();
// The captions that name the main window's boxes and photograph.
std::span<const ControlCaption> mainWindowCaptions();

inline constexpr std::string_view versionWindowCaption = "Version";
std::span<const ControlDesign> versionWindow();

inline constexpr std::string_view contactFrameCaption = "How to get it?";
inline constexpr TwipRect contactFrameGeometry{1830, 1635, 6405, 3990};
inline constexpr int contactPanelHeight = 4215;
std::span<const ControlDesign> contactPanel();
// The order the panel holds its controls in, back to front.
std::span<const std::string_view> contactPanelStacking();

inline constexpr std::string_view contactChildCaption = "How to get";
inline constexpr TwipRect contactChildGeometry{975, 1605, 6690, 4140};
std::span<const ControlDesign> contactChild();

} // namespace orvana::reference
