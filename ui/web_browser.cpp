// The web panel beside the game: an embedded browser that the game never talks to.
#include "web_browser.h"

#include <unistd.h>

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "disk_traces.h"
#include "web_page.h"

QUrl AddressToUrl(const QString& address) {
  QString slashed = address;
  slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QUrl::fromUserInput(slashed);
}

void PrepareWebEngine() {
  PreventDiskTraces();
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

TWebBrowser::TWebBrowser(QWidget* parent) : QWidget(parent) {}

TWebBrowser::~TWebBrowser() = default;

void TWebBrowser::Navigate(const QString& address) {
  if (!view) {
    profile = std::make_unique<QWebEngineProfile>();  // no storage name: off the record
    page = std::make_unique<TWebPage>(profile.get());
    view = std::make_unique<QWebEngineView>(this);
    view->setPage(page.get());
    view->setGeometry(rect());
    view->show();
  }
  view->load(AddressToUrl(address));
}

void TWebBrowser::resizeEvent(QResizeEvent*) {
  if (view) view->setGeometry(rect());
}
