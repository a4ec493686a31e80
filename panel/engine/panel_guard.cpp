// Keeps the web panel's page within its budget, and brings it back when its renderer dies.
// SPDX-License-Identifier: MIT
#include "panel_guard.h"

#include <signal.h>
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <algorithm>

#include "bus_thread.h"
#include "guard_backstop.h"
#include "process_costs.h"
#include "web_page.h"

Q_LOGGING_CATEGORY(lcPanelGuard, "pellandor.web.guard", QtWarningMsg)

namespace {

constexpr int kMaxNiceness = 19;
// The game's thread looks again once most of a watch has passed: woken on
// time, it is never a few milliseconds short of one.
constexpr int kLookAgainMilliseconds = TPanelGuard::kWatchMilliseconds * 9 / 10;

int RendererNiceness() {
  return std::min(kMaxNiceness, getpriority(PRIO_PROCESS, 0) + TPanelGuard::kRendererNiceness);
}

bool UsedLittle(qint64 nanoseconds, qint64 wallMilliseconds) {
  return nanoseconds >= 0 &&
         nanoseconds * 100 <= qint64{TPanelGuard::kQuietPercent} * wallMilliseconds * 1'000'000;
}

}  // namespace

TPanelGuard::TPanelGuard(const cPanelBudget& budget, std::function<void()> renew,
                         std::function<void()> giveUp)
    : budget(budget),
      renew(std::move(renew)),
      giveUp(std::move(giveUp)),
      gameBaseline(OwnResidentBytes()) {
  clock.start();
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &TPanelGuard::LookBeforeSleeping);
  backstop = std::make_unique<cGuardBackstop>([this] { LookInstead(); });
  backstop->Push(kBackstopMilliseconds);
}

// The backstop's thread may be looking at this moment, and its look pushes the next
// deadline through `backstop`: it is stopped while `backstop` still points at it (a
// reset() forgets the pointer before it destroys what it pointed at).
TPanelGuard::~TPanelGuard() { backstop->Stop(); }

// The engine names the page's renderer only when asked, on the game's
// thread (it does not signal a new one): asked as the page loads, which a
// renderer of its own starts, and at each look there.
void TPanelGuard::Follow(TWebPage& followed) {
  page = &followed;
  NoteRenderer();
  connect(page, &QWebEnginePage::loadStarted, this, &TPanelGuard::NoteRenderer);
  connect(page, &QWebEnginePage::loadProgress, this, &TPanelGuard::NoteRenderer);
  connect(page, &QWebEnginePage::loadFinished, this, &TPanelGuard::NoteRenderer);
  connect(page, &QWebEnginePage::renderProcessTerminated, this, &TPanelGuard::RendererEnded);
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (ok) endsInARow = 0;
  });
}

void TPanelGuard::NoteRenderer() {
  const qint64 pid = page ? page->renderProcessPid() : 0;
  if (renderer.exchange(pid) != pid) LowerPriority(pid, RendererNiceness());
}

// On the game's thread, each time its event loop is about to sleep.
void TPanelGuard::LookBeforeSleeping() {
  if (clock.elapsed() - lastLook < kLookAgainMilliseconds) return;
  NoteRenderer();
  const cLook look = Look();
  // A quiet look of the game's thread leaves the backstop's longer wait as it was.
  backstop->Push(look.quiet ? std::max(kBackstopMilliseconds, quietLook.load())
                            : kBackstopMilliseconds);
  if (look.verdict != cVerdict::kWithin) Renew();
}

// On the backstop's thread, when the game's thread was too busy to look: the
// page is stopped at once, and renewed once the game's thread is free.
void TPanelGuard::LookInstead() {
  const cLook look = Look();
  if (look.quiet) {
    const std::lock_guard lock(looking);
    quietLook = std::min(2 * quietLook.load(), kQuietLookMilliseconds);
  }
  backstop->Push(look.busy ? kWatchMilliseconds : quietLook.load());
  if (look.verdict == cVerdict::kWithin) return;
  const qint64 stopped = renderer.exchange(0);
  if (stopped > 0) kill(static_cast<pid_t>(stopped), SIGKILL);
  QMetaObject::invokeMethod(this, &TPanelGuard::Renew, Qt::QueuedConnection);
}

// The renderer's threads are set again each time: those it made meanwhile
// from a thread not yet set would otherwise run at the game's priority.
TPanelGuard::cLook TPanelGuard::Look() {
  const std::lock_guard lock(looking);
  const qint64 now = clock.elapsed();
  lastLook = now;
  const qint64 rendererPid = renderer;
  LowerPriority(rendererPid, RendererNiceness());
  // The D-Bus thread's time is left out: see OverCpuBudget.
  const qint64 gameCpu = OwnCpuNanoseconds() - OwnBusThreadCpuNanoseconds();
  const bool quiet = QuietSinceLastLook(now, gameCpu, rendererPid);
  if (!quiet) quietLook = kIdleLookMilliseconds;
  if (renewalDue) return {cVerdict::kWithin, false, false};  // already being renewed
  if (renewedAt >= 0 && now - renewedAt < kSettleMilliseconds) {
    return {cVerdict::kWithin, false, false};
  }
  const qint64 game = OwnResidentBytes() - gameBaseline;
  if (renewedAt >= 0) {
    renewedAt = -1;
    // What the engine keeps after the page and its profile have gone, no
    // renewal can free: the next page's budget starts from there.
    if (game > budget.gameBytes) gameBaseline += game;
    return {cVerdict::kWithin, false, false};
  }
  const qint64 rendered = rendererPid > 0 ? ResidentBytes(rendererPid) : 0;
  if (game > budget.gameBytes || rendered > budget.rendererBytes) {
    qCInfo(lcPanelGuard, "the page cost the game %lld MB and its renderer %lld MB: started afresh",
           static_cast<long long>(game >> 20), static_cast<long long>(rendered >> 20));
    renewalDue = true;
    return {cVerdict::kOverMemory, true, false};
  }
  if (OverCpuBudget(now, gameCpu)) {
    qCInfo(lcPanelGuard, "the page held the game's process over %d%% of a core for %d s: stopped",
           budget.gameCpuPercent, budget.cpuSeconds);
    renewalDue = true;
    return {cVerdict::kOverCpu, true, false};
  }
  return {cVerdict::kWithin, BusySinceLastLook(), quiet};
}

// Both the game's process and the page's renderer next to idle since the last look, and
// the same renderer: a page that does nothing grows nothing, so it may be looked at less.
bool TPanelGuard::QuietSinceLastLook(qint64 now, qint64 game, qint64 rendererPid) {
  const qint64 rendered = CpuNanosecondsOf(rendererPid);
  const qint64 wall = now - quietSince.wallMilliseconds;
  const bool quiet = rendererPid == quietSince.renderer && wall > 0 &&
                     UsedLittle(game - quietSince.gameNanoseconds, wall) &&
                     UsedLittle(rendered - quietSince.rendererNanoseconds, wall);
  quietSince = {now, game, rendererPid, rendered};
  return quiet;
}

// What the game's process used in the last cpuSeconds, any part of them
// before the first look counted as idle: a busy page is stopped as soon as it
// has used up the window's budget, not a whole window later. The D-Bus thread's
// time is left out: it carries a screen reader's questions about the game's own
// news (a quarter of a core while a tile is laid every tenth of a second), and
// a page that floods a reader still pays on the game's thread, where its events
// are made.
bool TPanelGuard::OverCpuBudget(qint64 now, qint64 gameCpu) {
  cpu.push_back({now, gameCpu});
  const qint64 window = qint64{budget.cpuSeconds} * 1000;
  while (cpu.size() > 2 && now - cpu[1].wallMilliseconds >= window) cpu.pop_front();
  const qint64 used = cpu.back().cpuNanoseconds - cpu.front().cpuNanoseconds;
  return used * 100 > qint64{budget.gameCpuPercent} * window * 1'000'000;
}

bool TPanelGuard::BusySinceLastLook() const {
  if (cpu.size() < 2) return false;
  const cCpuSample& last = cpu.back();
  const cCpuSample& before = cpu[cpu.size() - 2];
  const qint64 used = last.cpuNanoseconds - before.cpuNanoseconds;
  return used * 100 > qint64{budget.gameCpuPercent} *
                          (last.wallMilliseconds - before.wallMilliseconds) * 1'000'000;
}

void TPanelGuard::Renew() {
  {
    const std::lock_guard lock(looking);
    renewedAt = clock.elapsed();
    cpu.clear();
  }
  renew();
  renewalDue = false;
}

// From the engine's signal: the page itself may go with the renderer's end.
// A renderer the guard ended is followed by the renewal, not a reload.
void TPanelGuard::RendererEnded() {
  renderer = 0;
  if (!page || renewalDue || endsInARow > kReloads + 1) return;
  if (++endsInARow > kReloads + 1) {
    giveUp();
    return;
  }
  const QUrl address = page->url();
  const int delay = kFirstReloadMilliseconds << std::min(reloads, kReloads - 1);
  QTimer::singleShot(delay, page.data(), [this, address] { Reload(address); });
}

void TPanelGuard::Reload(const QUrl& address) {
  if (reloads < kReloads) {
    ++reloads;
    page->setUrl(address);
  } else {
    qCInfo(lcPanelGuard, "the renderer ended %d times: the own page stands in", kReloads + 1);
    page->ShowOwnPage(address);
  }
}
