// The web panel beside the game: an embedded browser that the game never talks to.
// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QTimer>

#include "page_lines.h"
#include "pane_entry.h"
#include "panel/panel.h"
#include "panel_fault.h"
#include "panel_keys.h"
#include "panel_pane.h"
#include "panel_view.h"

QUrl AddressToUrl(const QString& address) {
  QString slashed = address;
  slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QUrl::fromUserInput(slashed);
}

TWebBrowser::TWebBrowser(QWidget* parent, const QString& modulePath)
    : QWidget(parent), modulePath(modulePath) {
  ReadAsPane(*this);
  AnnounceEntries(*this);
  ReadPageByLines(*this);
}

TWebBrowser::~TWebBrowser() { ForgetPane(*this); }

QString TWebBrowser::FaultText() { return QStringLiteral("网页无法显示：浏览器组件缺失或损坏。"); }

QString TWebBrowser::Fault() const { return fault ? fault->text() : QString(); }

void TWebBrowser::Navigate(const QString& address) {
  lastAddress = address;
  if (panel) {
    Open(address);
  } else if (painted) {
    StartEngineSoon();
  }
}

void TWebBrowser::SetFocusHome(QWidget& home) { keys = std::make_unique<TPanelKeys>(*this, home); }

// The view's `url` property is the engine's own way in: setting it opens the
// address, and the window needs to know nothing more of the view.
void TWebBrowser::Open(const QString& address) { panel->setProperty("url", AddressToUrl(address)); }

// The panel's first paint is part of the window's first frame; the engine
// starts once that frame has gone out, from the event loop.
void TWebBrowser::paintEvent(QPaintEvent*) {
  if (painted) return;
  painted = true;
  if (!lastAddress.isEmpty()) StartEngineSoon();
}

void TWebBrowser::StartEngineSoon() {
  if (engineStarting) return;
  engineStarting = true;
  QTimer::singleShot(0, this, [this] { CreatePanel(); });
}

// The panel is the maker's page, not part of the game: when it cannot start,
// the game plays on without it.
void TWebBrowser::CreatePanel() {
  cPanelView made = MakePanelView(*this, modulePath);
  if (!made.view) {
    fault = ShowPanelFault(*this, FaultText(), made.fault);
    return;
  }
  panel = std::move(made.view);
  Open(lastAddress);
}

void TWebBrowser::resizeEvent(QResizeEvent*) {
  if (panel) panel->setGeometry(rect());
  if (fault) fault->setGeometry(rect());
}
