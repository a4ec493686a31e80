// The game's own start page, shown in the panel whenever the maker's page cannot be.
// SPDX-License-Identifier: MIT
#include "own_page.h"

#include <QFile>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "web_schemes.h"

namespace {

// The site's page, compiled into the module from site/cn/index4prog.htm.
constexpr const char* kOwnPagePath = ":/pellandor/site/cn/index4prog.htm";

// A load cancelled on purpose — stopped, refused by the panel, turned into a
// download, or replaced by the next address — leaves the panel as it is.
constexpr int kAbortedError = -3;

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
  answerTimer.setInterval(kAnswerSeconds * 1000);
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
      answerTimer.start();
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (loading.errorCode() != kAbortedError) ShowSoon(loading.url());
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      break;
  }
}

// A page that has begun to arrive is the page's, however slowly the rest
// comes: the history holds only what has been shown, by the address asked for
// (the site may have sent it on, say to https).
void TOwnPage::GiveUpWaiting() {
  if (page.history()->currentItem().originalUrl() == awaited) return;
  page.triggerAction(QWebEnginePage::Stop);
  ShowSoon(awaited);
}

// Shown as if it were at the address, so the panel still says where it was
// sent; the page has no scripts and asks for nothing.
void TOwnPage::Show(const QUrl& address) { page.setHtml(OwnPageHtml(), address); }
