// Stand-ins for a broken web panel module: one per way its factory can fail the window.
// SPDX-License-Identifier: MIT
#include <stdexcept>

class QWidget;
struct cPanelBudget;
struct cPanelContext;

#define PELLANDOR_EXPORT extern "C" __attribute__((visibility("default")))

#if defined(PELLANDOR_FAULT_NULL)
PELLANDOR_EXPORT QWidget* PellandorCreateWebPanel(QWidget*, const cPanelBudget*,
                                                  const cPanelContext*) {
  return nullptr;
}
#elif defined(PELLANDOR_FAULT_THROWS)
PELLANDOR_EXPORT QWidget* PellandorCreateWebPanel(QWidget*, const cPanelBudget*,
                                                  const cPanelContext*) {
  throw std::runtime_error("the engine would not start");
}
#else
// The factory under a name the window does not look for.
PELLANDOR_EXPORT QWidget* PellandorCreatesNoPanel(QWidget*, const cPanelBudget*) { return nullptr; }
#endif
