// The game's own start page, shown in the panel whenever the maker's page cannot be.
// SPDX-License-Identifier: MIT
#include "own_page.h"

#include <QFile>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "process_costs.h"
#include "web_schemes.h"

Q_LOGGING_CATEGORY(lcOwnPage, "pellandor.web.own_page", QtWarningMsg)

namespace {

// The site's page, compiled into the module from site/cn/index4prog.htm.
constexpr const char* kOwnPagePath = ":/pellandor/site/cn/index4prog.htm";

// A load cancelled on purpose — stopped, refused by the panel or the engine,
// turned into a download, or replaced by the next address — leaves the panel
// as it is, unless that is blank.
constexpr int kAbortedError = -3;

// How soon the panel looks again at an engine the machine may be holding up.
constexpr int kLookMilliseconds = 250;

// However long the machine holds the engine up, an address that has shown nothing for
// this long on the wall is stood in for.
constexpr qint64 kMostWaitMilliseconds =
    qint64{TOwnPage::kAnswerSeconds} * 1000 * cEngineClock::kMostHeldUp;

QString OwnPageHtml() {
  QFile file(QString::fromLatin1(kOwnPagePath));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

bool IsPlaceholderHost(const QUrl& url) {
  const QString host = url.host().toLower();
  return host == QLatin1String("example") || host.endsWith(QLatin1String(".example"));
}

TOwnPage::TOwnPage(QWebEnginePage& page) : page(page) {
  answerTimer.setSingleShot(true);
  connect(&answerTimer, &QTimer::timeout, this, &TOwnPage::GiveUpWaiting);
  connect(&page, &QWebEnginePage::loadingChanged, this, &TOwnPage::Follow);
}

void TOwnPage::ShowSoon(const QUrl& address) {
  QTimer::singleShot(0, this, [this, address] { Show(address); });
}

// Only web addresses are waited for and stood in for: the own page itself
// arrives as inline data, and never fails.
void TOwnPage::Follow(const QWebEngineLoadingInfo& loading) {
  answerTimer.stop();
  if (!IsHttpAddress(loading.url())) return;
  switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      awaited = loading.url();
      qCDebug(lcOwnPage, "waiting for an answer from %s", qUtf8Printable(awaited.toString()));
      waited.Start(EngineProcesses());
      hold.Forget();
      held = false;
      answerTimer.start(kAnswerSeconds * 1000);
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (loading.errorCode() != kAbortedError || LeftBlank(loading.url())) {
        qCInfo(lcOwnPage, "the load failed (%d, %s): stood in", loading.errorCode(),
               qUtf8Printable(loading.errorString()));
        ShowSoon(loading.url());
      }
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (LeftBlank(loading.url())) {
        qCInfo(lcOwnPage, "the load stopped with nothing shown: stood in");
        ShowSoon(loading.url());
      }
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      break;
  }
}

// The engine stops a redirect to an address it will not show (its own
// `view-source:`, say) as if on purpose; if the address was the last one
// asked for and nothing of the web was shown before it, the panel is blank.
bool TOwnPage::LeftBlank(const QUrl& cancelled) const {
  return cancelled == awaited && !IsHttpAddress(page.history()->currentItem().url());
}

// A page that has begun to arrive is the page's, however slowly the rest
// comes: the history holds only what has been shown, by the address asked for
// (the site may have sent it on, say to https). While the machine holds the
// engine up, the answer may be in it: the panel looks again a moment later.
void TOwnPage::GiveUpWaiting() {
  if (page.history()->currentItem().originalUrl() == awaited) return;
  const bool wasHeld = held;
  held = waited.WallElapsed() < kMostWaitMilliseconds && hold.Look();
  if (held) {
    if (!wasHeld) qCInfo(lcOwnPage, "the machine may be holding the engine up: looking again");
    answerTimer.start(kLookMilliseconds);
    return;
  }
  const qint64 left = kAnswerSeconds * 1000 - waited.Elapsed(EngineProcesses());
  if (left > 0) {
    qCInfo(lcOwnPage, "the engine was held up by the machine: %lld ms more for an answer",
           static_cast<long long>(left));
    hold.Forget();
    answerTimer.start(static_cast<int>(left));
    return;
  }
  qCInfo(lcOwnPage, "no answer in %d s of the engine's time: stood in", kAnswerSeconds);
  page.triggerAction(QWebEnginePage::Stop);
  ShowSoon(awaited);
}

// Shown as if it were at the address, so the panel still says where it was
// sent; the page has no scripts and asks for nothing.
void TOwnPage::Show(const QUrl& address) { page.setHtml(OwnPageHtml(), address); }
