// The web panel's view, and the module's one entry point that makes it.
// SPDX-License-Identifier: MIT
#include "web_view.h"

#include <malloc.h>

#include <QTimer>
#include <QWebEngineProfile>
#include <type_traits>

#include "off_the_disk.h"
#include "panel_guard.h"
#include "panel_watch.h"
#include "web_page.h"

namespace {

// The engine frees a dropped profile's storage from its own threads, a little later.
constexpr int kFreedMilliseconds = 1000;

}  // namespace

TWebView::TWebView(QWidget* parent, const cPanelBudget& budget, const cPanelContext& context)
    : QWebEngineView(parent), context(context), watch(new TPanelWatch(*this)) {
  MakePage();
  guard = std::make_unique<TPanelGuard>(budget, [this] { Renew(); });
  guard->Follow(*page);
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
  page->ShowOwnPage(address);
  QTimer::singleShot(kFreedMilliseconds, this, [] { malloc_trim(0); });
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
