// The web panel's view, and the module's one entry point that makes it.
// SPDX-License-Identifier: MIT
#include "web_view.h"

#include <malloc.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <cstdio>
#include <type_traits>

#include "off_the_disk.h"
#include "panel_guard.h"
#include "panel_watch.h"
#include "renderer_restart.h"
#include "web_page.h"

namespace {

// The engine frees a dropped profile's storage from its own threads, a little later.
constexpr int kFreedMilliseconds = 1000;

// What the engine's menu offers and the panel refuses: every download is cancelled,
// and the page's source would open in a window, which the panel never opens.
constexpr QWebEnginePage::WebAction kRefusedActions[] = {
    QWebEnginePage::SavePage,
    QWebEnginePage::ViewSource,
    QWebEnginePage::DownloadLinkToDisk,
    QWebEnginePage::DownloadImageToDisk,
    QWebEnginePage::DownloadMediaToDisk,
    QWebEnginePage::InspectElement,
};

// A separator left at either end of the menu, or beside another, separates nothing.
void DropLooseSeparators(QMenu& menu) {
  QAction* previous = nullptr;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() && (!previous || previous->isSeparator())) {
      menu.removeAction(action);
    } else {
      previous = action;
    }
  }
  if (previous && previous->isSeparator()) menu.removeAction(previous);
}

// Said in the panel when the page's own process cannot start: the system
// allows the game too little memory or too few processes.
QString CannotStartText() {
  return QStringLiteral("网页无法显示：网页进程无法启动，系统给本游戏的内存或进程数不够。");
}

}  // namespace

TWebView::TWebView(QWidget* parent, const cPanelBudget& budget, const cPanelContext& context)
    : QWebEngineView(parent),
      context(context),
      watch(new TPanelWatch(*this)),
      restart(new TRendererRestart(*this)) {
  MakePage();
  guard = std::make_unique<TPanelGuard>(budget, [this] { Renew(); }, [this] { GiveUp(); });
  guard->Follow(*page);
  restart->Follow(*page);
  setGeometry(parent->rect());
  show();
}

TWebView::~TWebView() = default;

void TWebView::MakePage() {
  profile = std::make_unique<QWebEngineProfile>();  // no storage name: off the record
  KeepProfileOffTheDisk(*profile, context.scratchFolder);
  page = std::make_unique<TWebPage>(profile.get(), *watch, context.scratchFolder);
  setPage(page.get());
}

void TWebView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (const QWebEnginePage::WebAction refused : kRefusedActions) {
    menu->removeAction(pageAction(refused));
  }
  DropLooseSeparators(*menu);
  if (menu->isEmpty()) {
    menu->deleteLater();  // the view's child, made by the engine
    return;
  }
  menu->setAttribute(Qt::WA_DeleteOnClose, true);
  menu->popup(event->globalPos());
}

// Everything the page stored goes with its profile; a fresh page in a fresh
// profile shows the game's own page where the page was. What the engine gives
// back to the C library is then handed back to the system.
void TWebView::Renew() {
  const QUrl address = page->url();
  std::unique_ptr<QWebEngineProfile> oldProfile = std::move(profile);
  std::unique_ptr<TWebPage> oldPage = std::move(page);
  MakePage();
  oldPage.reset();
  oldProfile.reset();
  guard->Follow(*page);
  restart->Follow(*page);
  restart->Renewed();
  page->ShowOwnPage(address);
  QTimer::singleShot(kFreedMilliseconds, this, [] { malloc_trim(0); });
}

// The panel asks the engine for nothing more: its page goes, with its own
// page's stand-ins and the guard's reloads, so no renderer is started again.
// In the view's place, a line says why, where a screen reader finds it among
// the window's own. The engine is still inside the page's signal: the page
// goes from the event loop.
void TWebView::GiveUp() {
  std::fputs("pellandor: web panel: the page's process could not start\n", stderr);
  auto* said = new QLabel(CannotStartText());
  said->setWordWrap(true);
  said->setAlignment(Qt::AlignCenter);
  auto* filled = new QVBoxLayout(parentWidget());  // the line follows the panel's size
  filled->setContentsMargins(0, 0, 0, 0);
  filled->addWidget(said);
  hide();
  QTimer::singleShot(0, this, [this] {
    page.reset();
    profile.reset();
  });
}

// The one symbol the module exports (everything else is hidden), found by name.
// The caller takes ownership of the view at once. Nothing thrown may cross
// into the window's code: the panel is then simply not made.
extern "C" __attribute__((visibility("default"))) QWidget* PellandorCreateWebPanel(
    QWidget* parent, const cPanelBudget* budget, const cPanelContext* context) noexcept {
  if (!parent) return nullptr;
  try {
    return std::make_unique<TWebView>(parent, budget ? *budget : cPanelBudget(),
                                      context ? *context : cPanelContext())
        .release();
  } catch (...) {
    return nullptr;
  }
}

static_assert(std::is_convertible_v<decltype(&PellandorCreateWebPanel), cWebPanelFactory>,
              "the window loads the factory by this signature");
