// What happens inside the panel's view: the engine's own windows refused, the player's clicks seen.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include "engine_clock.h"

class QWidget;

/// Watches the view and every widget that comes to live inside it.
///
/// No window of the page's own: whatever the engine would show as a window of
/// its own for the page — the colour dialog of `<input type=color>`, the
/// popups of `<select>`, date, time, month and week inputs and of suggestion
/// lists, the page's hover texts — never reaches the screen, so nothing of
/// the page covers the game or takes the player's next click from it. The
/// control simply does nothing. The panel's own right-click menu, which only
/// the player opens, is kept.
///
/// The player's clicks: a press or release of the mouse on the page, as
/// only the player makes them (a page's script makes no Qt event).
class TPanelWatch : public QObject {
 public:
  /// How soon after the player's click a new window it asks for may open, on
  /// the engine's clock: a page the machine's other work keeps waiting hands
  /// on the click later, and is not refused for it.
  static constexpr int kClickMilliseconds = 1000;
  /// The least time between two windows opened on the desktop.
  static constexpr int kOpenMilliseconds = 1000;

  explicit TPanelWatch(QWidget& view);

  /// True once for each click of the player's on the page: the click came
  /// less than kClickMilliseconds ago, no key was pressed on the page since,
  /// and nothing was opened in the last kOpenMilliseconds.
  bool TakeClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static bool IsEnginePopup(const QWidget& widget);
  static bool IsWindowOfItsOwn(const QWidget& widget);
  static void KeepInside(QWidget& popup);
  void WatchAllIn(QObject& object);
  void Refuse(QWidget& window);

  QList<qint64> ClickedEngine() const;

  cEngineClock lastClick;  // valid while a click may still open something
  QElapsedTimer lastOpen;
};
