// The window as a reader reviews it: the game's controls, or the web page alone.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <vector>

#include "placed_widgets.h"

/// The window as a frame of the game's controls, less their captions. While the
/// keys are in `region` (the web panel), the frame holds the region and the
/// region's objects that it does not show itself (the page) instead: a reader's
/// review of the window then reads the page and no farm row between its lines,
/// and nothing of the page ever sits on a line with a cell or a label. The
/// moment the keys leave, the frame is the game's again.
class TWindowAccessible : public TWithoutCaptions {
 public:
  TWindowAccessible(QWidget* window, std::vector<const QWidget*> captions, QWidget& region);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QPointer<QWidget> region;

  bool RegionHoldsTheKeys() const;
  std::vector<QAccessibleInterface*> RegionAlone() const;
};
