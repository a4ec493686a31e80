// While the panel's page comes back in a new renderer, the player's keys stay where they were.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWebEnginePage;
class QWidget;

/// A page whose renderer has died comes back in a new one (the guard reloads
/// it), and the engine then focuses the page, as a browser does a tab that
/// crashed: the keys would move from the farm into the panel unasked. From
/// the renderer's end until the page has loaded again the view takes no
/// focus, unless the player had left it there. A screen reader is then told,
/// in one short line, that the panel was restarted; the same for a panel the
/// guard renewed.
class TRendererRestart : public QObject {
 public:
  explicit TRendererRestart(QWidget& view);

  /// Follows the view's page, and again each page that replaces it.
  void Follow(QWebEnginePage& page);
  /// The guard gave the view a fresh page: it is told as a restart.
  void Renewed();

 private:
  void Ended();
  void Loaded(bool ok);

  QWidget& view;
  bool restarting = false;
};
