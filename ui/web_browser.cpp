// The web panel beside the game: an embedded browser that the game never talks to.
#include "web_browser.h"

#include <unistd.h>

#include <QTimer>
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

namespace {

// What each of these saves is measured in README.md's Performance section.
constexpr const char* kLightEngineFlags = "--renderer-process-limit=1";

void SetUnlessSet(const char* name, const char* value) {
  if (!qEnvironmentVariableIsSet(name)) qputenv(name, value);
}

}  // namespace

// A panel drawn in software paints into the window's own raster surface, so the
// window needs no OpenGL at all: no context before the first frame, and no
// re-created native window when the view arrives. Should the user ask for a
// GPU-drawn panel, the window composes through the GPU from its first frame
// instead, which Qt needs to take the view in without re-creating the window.
void UseLightWebEngine() {
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
    qputenv("QT_QUICK_BACKEND", "software");
    SetUnlessSet("QT_XCB_GL_INTEGRATION", "none");
  } else if (qgetenv("QT_QUICK_BACKEND") != "software") {
    SetUnlessSet("QT_WIDGETS_RHI", "1");
  }
  SetUnlessSet("QTWEBENGINE_CHROMIUM_FLAGS", kLightEngineFlags);
}

TWebBrowser::TWebBrowser(QWidget* parent) : QWidget(parent) {}

TWebBrowser::~TWebBrowser() = default;

void TWebBrowser::Navigate(const QString& address) {
  lastAddress = address;
  if (view) {
    view->load(AddressToUrl(address));
  } else if (painted) {
    StartEngineSoon();
  }
}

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
  QTimer::singleShot(0, this, [this] {
    CreateView();
    view->load(AddressToUrl(lastAddress));
  });
}

void TWebBrowser::CreateView() {
  profile = std::make_unique<QWebEngineProfile>();  // no storage name: off the record
  page = std::make_unique<TWebPage>(profile.get());
  view = std::make_unique<QWebEngineView>(this);
  view->setPage(page.get());
  view->setGeometry(rect());
  view->show();
}

void TWebBrowser::resizeEvent(QResizeEvent*) {
  if (view) view->setGeometry(rect());
}
