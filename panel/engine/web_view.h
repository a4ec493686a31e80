// The web panel's view, with the page it shows, the profile the page lives in, and their guard.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEngineView>
#include <memory>

#include "panel/panel.h"

class QWebEngineProfile;
class TPanelGuard;
class TPanelWatch;
class TWebPage;

/// The view in its own off-the-record profile: no cache, cookies or history
/// ever reach the disk, and nothing the page stores outlives the profile.
/// Its guard keeps the page within `budget` and brings it back when its
/// renderer dies; its watch keeps the engine's windows off the screen.
/// What it must write goes to the run's folder named in `context`.
class TWebView : public QWebEngineView {
 public:
  TWebView(QWidget* parent, const cPanelBudget& budget, const cPanelContext& context);
  ~TWebView() override;

 private:
  void MakePage();
  void Renew();

  const cPanelContext context;
  TPanelWatch* watch;  // a child of the view, so it outlives every page
  // Released in reverse order: the guard, the page, then the profile it lives in.
  std::unique_ptr<QWebEngineProfile> profile;
  std::unique_ptr<TWebPage> page;
  std::unique_ptr<TPanelGuard> guard;
};
