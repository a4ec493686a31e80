// The scale the window is shown at on each screen: the desktop's, or the largest that fits.
// SPDX-License-Identifier: MIT
#include "window_scale.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "window_size.h"
#include "x_screens.h"

namespace {

// Room left for what a window manager puts around the window: a title bar of up to 40
// pixels and thin side borders. The work area already leaves out the desktop's panels.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 40;
constexpr int kStepsPerUnit = 10;  // scales come in tenths: 1.8, not 1.87

bool FitsAt(double scale, const cScreenArea& area) {
  constexpr double kSlack = 1e-9;  // 928 × 1.3 may come out a hair over its true value
  return kClientWidth * scale + kFrameWidth <= area.width + kSlack &&
         kClientHeight * scale + kFrameHeight <= area.height + kSlack;
}

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Any of these and the player has told Qt how to scale the screens: their choice stands.
bool PlayerChoseScaling() {
  for (const char* name : {"QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI",
                           "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI"}) {
    if (qEnvironmentVariableIsSet(name)) return true;
  }
  return false;
}

// The X server is Qt's unless the player named another platform, or a Wayland session
// may have Qt choose its compositor, which scales the window itself.
bool QtWillUseX() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) return platform.startsWith("xcb");
  return !(qgetenv("XDG_SESSION_TYPE") == "wayland" &&
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
}

// The scale Qt 6 gives a screen of the X server: its process factor times Xft.dpi / 96,
// passed through unrounded and never below 1.
double WantedScale(int xftDpi) {
  bool ok = false;
  const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  const double process = ok && asked > 0 ? asked : 1.0;
  const bool screenScaling =
      qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING", QStringLiteral("1")).toInt() > 0;
  constexpr double kBaseDpi = 96;
  const double screen = screenScaling && xftDpi > 0 ? std::max(1.0, xftDpi / kBaseDpi) : 1.0;
  return process * screen;
}

}  // namespace

double FittingScale(double wanted, const cScreenArea& area) {
  if (FitsAt(wanted, area)) return wanted;
  const double across = static_cast<double>(area.width - kFrameWidth) / kClientWidth;
  const double down = static_cast<double>(area.height - kFrameHeight) / kClientHeight;
  double steps = std::floor(std::min(across, down) * kStepsPerUnit);
  while (steps > kStepsPerUnit && !FitsAt(steps / kStepsPerUnit, area)) --steps;
  return std::max(1.0, steps / kStepsPerUnit);
}

// Qt multiplies its process factor by each screen's, and takes a screen's factor from
// QT_SCREEN_SCALE_FACTORS over the one it works out from Xft.dpi; a list of factors
// that are all 1 it ignores, so that case switches the screens' factors off instead.
std::vector<std::pair<std::string, std::string>> FittingScaleVariables(
    double wanted, const std::vector<cScreenArea>& screens) {
  bool changed = false, allOne = true;
  std::string factors;
  for (const cScreenArea& screen : screens) {
    const double scale = FittingScale(wanted, screen);
    changed = changed || scale != wanted;
    allOne = allOne && scale == 1.0;
    if (!factors.empty()) factors += ';';
    factors += (screen.name.empty() ? "" : screen.name + "=") + Number(scale);
  }
  if (!changed) return {};
  if (allOne) {
    return {{"QT_SCALE_FACTOR", "1"}, {"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_FONT_DPI", "96"}};
  }
  return {{"QT_SCALE_FACTOR", "1"}, {"QT_SCREEN_SCALE_FACTORS", factors}};
}

cSavedVariables SetVariables(const std::vector<std::pair<std::string, std::string>>& variables) {
  cSavedVariables saved;
  for (const auto& [name, value] : variables) {
    std::optional<std::string> before;
    if (qEnvironmentVariableIsSet(name.c_str())) before = qgetenv(name.c_str()).toStdString();
    saved.emplace_back(name, before);
    qputenv(name.c_str(), QByteArray::fromStdString(value));
  }
  return saved;
}

void RestoreVariables(const cSavedVariables& saved) {
  for (const auto& [name, before] : saved) {
    if (before) {
      qputenv(name.c_str(), QByteArray::fromStdString(*before));
    } else {
      qunsetenv(name.c_str());
    }
  }
}

cSavedVariables FitScaleToScreens() {
  if (PlayerChoseScaling() || !QtWillUseX()) return {};
  const std::optional<cXScreens> x = ReadXScreens();
  if (!x) return {};
  return SetVariables(FittingScaleVariables(WantedScale(x->xftDpi), x->screens));
}
