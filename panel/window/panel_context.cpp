// The run's context, which every panel's view is made in.
// SPDX-License-Identifier: MIT
#include "panel/panel.h"

namespace {

cPanelContext& Context() {
  static cPanelContext context;
  return context;
}

}  // namespace

void SetPanelContext(const cPanelContext& context) { Context() = context; }

const cPanelContext& PanelContext() { return Context(); }
