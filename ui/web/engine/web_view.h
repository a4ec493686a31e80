// The web panel's view, with the page it shows, the profile the page lives in, and their guard.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEngineView>
#include <memory>

class QWebEngineProfile;
class TPanelGuard;
class TWebPage;

/// The view in its own off-the-record profile: no cache, cookies or history
/// ever reach the disk, and nothing the page stores outlives the profile.
/// Its guard keeps the page within budget and brings it back when its
/// renderer dies.
///
/// The budgets can be made smaller for a test through the view's properties
/// `pellandorGameBudgetMiB` and `pellandorRendererBudgetMiB`, from inside the
/// process only: nothing outside it changes them.
class TWebView : public QWebEngineView {
 public:
  explicit TWebView(QWidget* parent);
  ~TWebView() override;

 protected:
  bool event(QEvent* event) override;

 private:
  void MakePage();
  void Renew();
  void ReadBudget();

  // Released in reverse order: the guard, the page, then the profile it lives in.
  std::unique_ptr<QWebEngineProfile> profile;
  std::unique_ptr<TWebPage> page;
  std::unique_ptr<TPanelGuard> guard;
};
