// The window's own focus keys, kept from the page in the web panel.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

/// Watches every key on its way to the panel, before the page sees it. Tab
/// and Shift+Tab always leave the panel for the window's next or previous
/// control, and F6 and Esc always take the focus back to `home` (the farm),
/// whatever the page's own key handlers do with them.
class TPanelKeys : public QObject {
 public:
  TPanelKeys(QWidget& panel, QWidget& home);
  ~TPanelKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InPanel(QObject* watched) const;
  bool Handle(const QKeyEvent& key);
  QWidget* Neighbour(bool forward) const;

  QWidget& panel;
  QWidget& home;
};
