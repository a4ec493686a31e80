// The web panel beside the game: an embedded browser that the game never talks to.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "web_module.h"

class QLabel;
class TPanelKeys;

/// Reads an address the way a browser's address bar would: backslashes as
/// slashes, http when no scheme is given.
QUrl AddressToUrl(const QString& address);

/// The window's web browser control. The engine starts only once the window
/// has shown its first frame, so the game never waits for it: its code is a
/// module next to the program, loaded then, which makes the panel's view.
/// Whatever keeps the panel from starting — a broken engine install, a
/// missing or broken module — is said once on stderr and in the panel, and
/// the game plays on.
class TWebBrowser : public QWidget {
 public:
  /// The view comes from the module at `modulePath`: the game's own, beside
  /// the program, unless the control is given another.
  explicit TWebBrowser(QWidget* parent, const QString& modulePath = WebPanelModulePath());
  ~TWebBrowser() override;

  /// Opens an address and returns at once; loading is the browser's business.
  /// Before the panel has been painted the address waits for the engine.
  void Navigate(const QString& address);

  /// Where the window's focus goes back to from the panel, on F6 or Esc.
  void SetFocusHome(QWidget& home);

  /// The engine's view, filling the control; null until the engine is up, and
  /// for good if it could not start.
  QWidget* Panel() const { return panel.get(); }
  /// What the panel says in place of the page when it could not start; empty
  /// while all is well.
  QString Fault() const;

  /// The panel's words for a panel that could not start.
  static QString FaultText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StartEngineSoon();
  void CreatePanel();
  QString MakeView();
  void ShowFault(const QString& reason);
  void Open(const QString& address);

  const QString modulePath;
  QString lastAddress;  // opened as soon as the view exists
  bool painted = false;
  bool engineStarting = false;
  std::unique_ptr<QWidget> panel;
  std::unique_ptr<QLabel> fault;
  std::unique_ptr<TPanelKeys> keys;
};
