// The web panel's view, with the page it shows, the profile the page lives in, and their guard.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEngineView>
#include <memory>

#include "panel/panel.h"

class QWebEngineProfile;
class TPanelGuard;
class TPanelWatch;
class TRendererRestart;
class TWebPage;

/// The view in its own off-the-record profile: no cache, cookies or history
/// ever reach the disk, and nothing the page stores outlives the profile.
/// Its guard keeps the page within `budget` and brings it back when its
/// renderer dies, without the player's keys; its watch keeps the engine's
/// windows off the screen. A renderer that will not start gives way to a
/// line in the panel that says so.
/// What it must write goes to the run's folder named in `context`.
/// Its right-click menu offers only what works in the panel.
class TWebView : public QWebEngineView {
 public:
  TWebView(QWidget* parent, const cPanelBudget& budget, const cPanelContext& context);
  ~TWebView() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void MakePage();
  void Renew();
  void GiveUp();

  const cPanelContext context;
  TPanelWatch* watch;  // children of the view, so they outlive every page
  TRendererRestart* restart;
  // Released in reverse order: the guard, the page, then the profile it lives in.
  std::unique_ptr<QWebEngineProfile> profile;
  std::unique_ptr<TWebPage> page;
  std::unique_ptr<TPanelGuard> guard;
};
