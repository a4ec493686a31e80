// The web panel's view, with the page it shows, the profile the page lives in, and their guard.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEngineView>
#include <memory>

#include "ui/web/panel_budget.h"

class QWebEngineProfile;
class TPanelGuard;
class TPanelWatch;
class TWebPage;

/// The view in its own off-the-record profile: no cache, cookies or history
/// ever reach the disk, and nothing the page stores outlives the profile.
/// Its guard keeps the page within `budget` and brings it back when its
/// renderer dies; its watch keeps the engine's windows off the screen.
class TWebView : public QWebEngineView {
 public:
  TWebView(QWidget* parent, const cPanelBudget& budget);
  ~TWebView() override;

 private:
  void MakePage();
  void Renew();

  TPanelWatch* watch;  // a child of the view, so it outlives every page
  // Released in reverse order: the guard, the page, then the profile it lives in.
  std::unique_ptr<QWebEngineProfile> profile;
  std::unique_ptr<TWebPage> page;
  std::unique_ptr<TPanelGuard> guard;
};
