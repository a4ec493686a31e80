// The web panel beside the game: an embedded browser that the game never talks to.
// SPDX-License-Identifier: MIT
#include "web_browser.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "engine_check.h"
#include "panel_keys.h"

namespace {

std::vector<const QObject*>& Panels() {
  static std::vector<const QObject*> panels;
  return panels;
}

// To a screen reader the panel is a pane of its own, so a reader entering the page
// says the panel's name before the page's title; a plain widget is a filler that
// readers pass over in silence. Only the panels' addresses are compared: every
// object a reader meets comes through here, the engine's among them.
QAccessibleInterface* PanelPane(const QString&, QObject* object) {
  if (std::find(Panels().begin(), Panels().end(), object) == Panels().end()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
}

}  // namespace

QUrl AddressToUrl(const QString& address) {
  QString slashed = address;
  slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QUrl::fromUserInput(slashed);
}

TWebBrowser::TWebBrowser(QWidget* parent, const QString& modulePath)
    : QWidget(parent), modulePath(modulePath) {
  static const bool installed = (QAccessible::installFactory(PanelPane), true);
  (void)installed;
  Panels().push_back(this);
}

TWebBrowser::~TWebBrowser() { std::erase(Panels(), this); }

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
  const QString reason = MakeView();
  if (!reason.isEmpty()) {
    ShowFault(reason);
    return;
  }
  Open(lastAddress);
}

// Why the view could not be made, or nothing. A broken engine install is
// looked for first: the engine itself would abort the process over it.
QString TWebBrowser::MakeView() {
  const QString missing = MissingEnginePart();
  if (!missing.isEmpty()) return QStringLiteral("the web engine's %1 is missing").arg(missing);
  const cWebPanelModule module = LoadWebPanelModule(modulePath);
  if (!module.factory) return QStringLiteral("module %1: %2").arg(modulePath, module.fault);
  try {
    panel.reset(module.factory(this, nullptr));  // its view, held to the game's own budget
  } catch (const std::exception& error) {
    return QStringLiteral("module %1: its panel failed: %2")
        .arg(modulePath, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    return QStringLiteral("module %1: its panel failed").arg(modulePath);
  }
  if (!panel) return QStringLiteral("module %1: made no panel").arg(modulePath);
  return {};
}

void TWebBrowser::ShowFault(const QString& reason) {
  std::fprintf(stderr, "pellandor: web panel: %s\n", reason.toLocal8Bit().constData());
  fault = std::make_unique<QLabel>(FaultText(), this);
  fault->setWordWrap(true);
  fault->setAlignment(Qt::AlignCenter);
  fault->setGeometry(rect());
  fault->show();
}

void TWebBrowser::resizeEvent(QResizeEvent*) {
  if (panel) panel->setGeometry(rect());
  if (fault) fault->setGeometry(rect());
}
