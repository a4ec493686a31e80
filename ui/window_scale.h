// The scale the window is shown at on each screen: the desktop's, or the largest that fits.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A screen as the display server lists it: its name and the area windows may
/// take on it, in the screen's own pixels.
struct cScreenArea {
  std::string name;
  int width = 0;
  int height = 0;
};

/// The largest scale, in steps of a tenth, at which the window with a title bar fits
/// `area`; never above `wanted`, the scale the desktop asks for, nor below 1 (where
/// even that does not fit, the window opens at its top-left corner, title bar on screen).
double FittingScale(double wanted, const cScreenArea& area);

/// The variables Qt reads for its scale, as (name, value) pairs, that show the window
/// at its fitting scale on every screen; none when it fits at `wanted` everywhere.
/// `wanted` is the scale Qt would choose: the process's factor times the screen's.
std::vector<std::pair<std::string, std::string>> FittingScaleVariables(
    double wanted, const std::vector<cScreenArea>& screens);

/// Variables as they stood before they were set: each name and its value, or none.
using cSavedVariables = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// Sets `variables` in the process's environment; returns what they were.
cSavedVariables SetVariables(const std::vector<std::pair<std::string, std::string>>& variables);
/// Puts the variables back as they were, set or unset.
void RestoreVariables(const cSavedVariables& saved);

/// Reads the display server before Qt does and sets the variables of
/// FittingScaleVariables, so the window is built at the scale that fits; returns
/// what they were, for RestoreVariables once the application object has read them,
/// so a program the game opens (a link's browser) scales as the player set it. Does
/// nothing where the player set how Qt scales screens, or where no X server is used.
cSavedVariables FitScaleToScreens();
