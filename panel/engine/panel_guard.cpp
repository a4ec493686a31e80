// Keeps the web panel's page within its budget, and brings it back when its renderer dies.
// SPDX-License-Identifier: MIT
#include "panel_guard.h"

#include <sys/resource.h>

#include <algorithm>

#include "process_costs.h"
#include "web_page.h"

Q_LOGGING_CATEGORY(lcPanelGuard, "pellandor.web.guard", QtWarningMsg)

namespace {

constexpr int kMaxNiceness = 19;

int RendererNiceness() {
  return std::min(kMaxNiceness, getpriority(PRIO_PROCESS, 0) + TPanelGuard::kRendererNiceness);
}

}  // namespace

TPanelGuard::TPanelGuard(const cPanelBudget& budget, std::function<void()> renew)
    : budget(budget), renew(std::move(renew)), gameBaseline(OwnResidentBytes()) {
  clock.start();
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
  const qint64 game = OwnResidentBytes() - gameBaseline;
  if (sinceRenewed.isValid()) {
    sinceRenewed.invalidate();
    // What the engine keeps after the page and its profile have gone, no
    // renewal can free: the next page's budget starts from there.
    if (game > budget.gameBytes) gameBaseline += game;
    return;
  }
  const qint64 rendered = renderer > 0 ? ResidentBytes(renderer) : 0;
  if (game > budget.gameBytes || rendered > budget.rendererBytes) {
    qCInfo(lcPanelGuard, "the page cost the game %lld MB and its renderer %lld MB: started afresh",
           static_cast<long long>(game >> 20), static_cast<long long>(rendered >> 20));
    Renew();
  } else if (OverCpuBudget()) {
    qCInfo(lcPanelGuard, "the page held the game's process over %d%% of a core for %d s: stopped",
           budget.gameCpuPercent, budget.cpuSeconds);
    Renew();
  }
}

// What the game's process used in the last cpuSeconds, any part of them
// before the first look counted as idle: a busy page is stopped as soon as it
// has used up the window's budget, not a whole window later.
bool TPanelGuard::OverCpuBudget() {
  const qint64 now = clock.elapsed();
  cpu.push_back({now, OwnCpuNanoseconds()});
  const qint64 window = qint64{budget.cpuSeconds} * 1000;
  while (cpu.size() > 2 && now - cpu[1].wallMilliseconds >= window) cpu.pop_front();
  const qint64 used = cpu.back().cpuNanoseconds - cpu.front().cpuNanoseconds;
  return used * 100 > qint64{budget.gameCpuPercent} * window * 1'000'000;
}

void TPanelGuard::Renew() {
  sinceRenewed.start();
  cpu.clear();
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
