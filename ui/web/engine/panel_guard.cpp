// Keeps the web panel's page within its budget, and brings it back when its renderer dies.
// SPDX-License-Identifier: MIT
#include "panel_guard.h"

#include <sys/resource.h>

#include <QLoggingCategory>
#include <algorithm>

#include "process_costs.h"
#include "web_page.h"

namespace {

Q_LOGGING_CATEGORY(lcGuard, "pellandor.web.guard", QtWarningMsg)

constexpr int kMaxNiceness = 19;

#if defined(__SANITIZE_ADDRESS__)
// A game built with AddressSanitizer holds up to 256 MB of freed memory in
// its quarantine, and redzones around every block: room the page never used.
constexpr qint64 kSanitizerAllowance = 512LL << 20;
#else
constexpr qint64 kSanitizerAllowance = 0;
#endif

int RendererNiceness() {
  return std::min(kMaxNiceness, getpriority(PRIO_PROCESS, 0) + TPanelGuard::kRendererNiceness);
}

}  // namespace

TPanelGuard::TPanelGuard(std::function<void()> renew)
    : renew(std::move(renew)), gameBaseline(OwnResidentBytes()) {
  connect(&watch, &QTimer::timeout, this, &TPanelGuard::Watch);
  watch.start(kWatchMilliseconds);
}

void TPanelGuard::Follow(TWebPage& followed) {
  page = &followed;
  connect(page, &QWebEnginePage::renderProcessPidChanged, page,
          [](qint64 pid) { LowerPriority(pid, RendererNiceness()); });
  connect(page, &QWebEnginePage::renderProcessTerminated, this, &TPanelGuard::RendererEnded);
}

// The renderer's threads are set again each time: those it made meanwhile
// from a thread not yet set would otherwise run at the game's priority.
void TPanelGuard::Watch() {
  if (!page) return;
  const qint64 renderer = page->renderProcessPid();
  LowerPriority(renderer, RendererNiceness());
  if (sinceRenewed.isValid() && sinceRenewed.elapsed() < kSettleMilliseconds) return;
  const qint64 game = OwnResidentBytes() - gameBaseline - kSanitizerAllowance;
  if (sinceRenewed.isValid()) {
    sinceRenewed.invalidate();
    // What the engine keeps after the page and its profile have gone, no
    // renewal can free: the next page's budget starts from there.
    if (game > budget.gameBytes) gameBaseline += game;
    return;
  }
  const qint64 rendered = renderer > 0 ? ResidentBytes(renderer) : 0;
  if (game > budget.gameBytes || rendered > budget.rendererBytes) Renew(game, rendered);
}

void TPanelGuard::Renew(qint64 game, qint64 renderer) {
  qCInfo(lcGuard, "the page cost the game %lld MB and its renderer %lld MB: started afresh",
         game >> 20, renderer >> 20);
  sinceRenewed.start();
  renew();
}

// From the engine's signal: the page itself may go with the renderer's end.
void TPanelGuard::RendererEnded() {
  if (!page) return;
  const QUrl address = page->url();
  const int delay = kFirstReloadMilliseconds << std::min(reloads, kReloads - 1);
  QTimer::singleShot(delay, page.data(), [this, address] { Reload(address); });
}

void TPanelGuard::Reload(const QUrl& address) {
  if (reloads < kReloads) {
    ++reloads;
    page->setUrl(address);
  } else {
    page->ShowOwnPage(address);
  }
}
