// While the panel's page comes back in a new renderer, the player's keys stay where they were.
// SPDX-License-Identifier: MIT
#include "renderer_restart.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWidget>

#include "reader_notice.h"

namespace {

QString RestartedText() { return QStringLiteral("网页已重新启动"); }

bool HoldsTheFocus(const QWidget& view) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == &view || view.isAncestorOf(focus));
}

}  // namespace

TRendererRestart::TRendererRestart(QWidget& view) : QObject(&view), view(view) {}

void TRendererRestart::Follow(QWebEnginePage& page) {
  connect(&page, &QWebEnginePage::renderProcessTerminated, this, &TRendererRestart::Ended);
  connect(&page, &QWebEnginePage::loadFinished, this, &TRendererRestart::Loaded);
}

// A disabled widget takes no focus, whoever asks: the engine's own setFocus
// is then a no-op. A view the player was in keeps the keys, as before.
void TRendererRestart::Ended() {
  restarting = true;
  if (!HoldsTheFocus(view)) view.setEnabled(false);
}

// A load that failed may still be followed by the guard's next try; only a
// page shown again ends the restart.
void TRendererRestart::Loaded(bool ok) {
  if (!ok || !restarting) return;
  restarting = false;
  view.setEnabled(true);
  TellReaders(view, RestartedText());
}

void TRendererRestart::Renewed() { TellReaders(view, RestartedText()); }
