// The game's process through a session of pages a player may meet: https, sound, workers, links.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <functional>

#include "app/process_setup.h"
#include "tests/support/clock.h"
#include "tests/support/local_server.h"
#include "tests/support/run_until.h"
#include "tls_server.h"
#include "ui/unit1.h"

using namespace pellandor::test;

namespace {

constexpr int kViewMilliseconds = 60'000;  // patience, as the tests' own
// A clicked scene may use this twice, first to become ready and then, lengthened by the https
// page's running time, to be done.
constexpr int kSceneMilliseconds = 60'000;

// Images of an https host with a bad certificate, asked for again and again for `seconds`.
QByteArray HttpsPage(const TlsServer& tls, int seconds) {
  // The page keeps its own deadline: with 3 seconds, end lies 3000 ms ahead, and a round of four
  // images about every 100 ms makes at most some thirty rounds. The random query gives each image
  // a new address, so none can come from the cache. The title changes only in the first round past
  // the deadline.
  return "<!doctype html><title>loading</title><script>var end = Date.now() + " +
         QByteArray::number(seconds * 1000) +
         "; (function load() { for (var i = 0; i < 4; ++i) new Image().src = '" +
         tls.Url(QStringLiteral("/image.png?")).toLatin1() +
         "' + Math.random(); if (Date.now() < end) setTimeout(load, 100);"
         " else document.title = 'https done'; })();</script>";
}

// Every way a page makes or asks for sound, on the player's click as a page would wait for it.
const QByteArray kSoundPage = R"(<!doctype html><title>loading</title><style>* { margin: 0 }
  div { position: fixed; inset: 0 }</style><div id=target></div><script>
  navigator.mediaDevices.enumerateDevices().then(function () {}, function () {});
  target.onclick = function () {
    var context = new AudioContext(), tone = context.createOscillator();
    tone.connect(context.destination); tone.start();
    var audio = new Audio('data:audio/wav;base64,' +
        'UklGRiQAAABXQVZFZm10IBAAAAABAAEAQB8AAEAfAAABAAgAZGF0YQAAAAA=');
    audio.loop = true; audio.play().catch(function () {});
    navigator.mediaDevices.getUserMedia({audio: true}).then(function () {}, function () {});
    setTimeout(function () { document.title = 'sound done ' + context.state; }, 500);
  };
  requestAnimationFrame(function () { requestAnimationFrame(function () {
    document.title = 'sound ready'; }); });
</script>)";

// A worker's IndexedDB, which the page itself may not have.
const QByteArray kWorkerPage = R"(<!doctype html><title>loading</title><script>
  var source = "var open = indexedDB.open('stored', 1);" +
    "open.onupgradeneeded = function () { open.result.createObjectStore('s'); };" +
    "open.onsuccess = function () { var t = open.result.transaction('s', 'readwrite');" +
    "  t.objectStore('s').put('x'.repeat(100000), 'k'); t.oncomplete = function () { postMessage('stored'); };" +
    "  t.onerror = function () { postMessage('refused'); }; };" +
    "open.onerror = function () { postMessage('refused'); };";
  var worker = new Worker(URL.createObjectURL(new Blob([source])));
  worker.onmessage = function (event) { document.title = 'worker done ' + event.data; };
</script>)";

// One big link to click, ready once it has been drawn.
const QByteArray kLinkPage =
    "<!doctype html><title>loading</title><style>* { margin: 0 } a { display: block;"
    " position: fixed; inset: 0 }</style><a href=/elsewhere.htm target=_blank"
    " onclick=\"document.title = 'clicked';"
    " setTimeout(function () { document.title = 'link done'; }, 1500)\">more</a>"
    "<script>requestAnimationFrame(function () { requestAnimationFrame(function () {"
    " document.title = 'link ready'; }); });</script>";

}  // namespace

// Takes an optional "--seconds N" first, then scene names, as in "--seconds 5 https link". Returns
// 3 if no view appeared, 4 if a scene did not finish, else the event loop's status.
int main(int argc, char** argv) {
  PrepareProcess();
  QApplication application(argc, argv);
  QStringList scenes = QApplication::arguments().mid(1);
  int seconds = 3;
  if (scenes.size() >= 2 && scenes.first() == QLatin1String("--seconds")) {
    // Text that is not a number gives 0, and the https page is then done after a single round.
    seconds = scenes.at(1).toInt();
    scenes = scenes.mid(2);
  }
  // Made before the pages, since the https page has this server's address written into it.
  TlsServer tls;
  // A scene's name is its path without the slash and ".htm", and its page must end with a title
  // that starts with the name and " done".
  LocalServer server({{QStringLiteral("/https.htm"), HtmlPage(HttpsPage(tls, seconds))},
                      {QStringLiteral("/sound.htm"), HtmlPage(kSoundPage)},
                      {QStringLiteral("/worker.htm"), HtmlPage(kWorkerPage)},
                      {QStringLiteral("/link.htm"), HtmlPage(kLinkPage)}});
  TForm1 form([] { return kT0; });
  form.FormCreate();
  form.show();
  form.WebBrowser1.Navigate(QStringLiteral("about:blank"));
  QWebEngineView* view = nullptr;
  // The condition also stores what it finds: view stays null until the browser has a view as its
  // child.
  if (!RunUntil([&] { return (view = form.WebBrowser1.findChild<QWebEngineView*>()); },
                kViewMilliseconds)) {
    std::puts("no view");
    return 3;
  }
  int failed = 0;
  for (const QString& scene : scenes) {
    const QString path = QStringLiteral("/%1.htm").arg(scene);
    form.WebBrowser1.Navigate(server.Address(path));
    if (scene == QLatin1String("link") || scene == QLatin1String("sound")) {
      const QString ready = scene + QStringLiteral(" ready");
      // The result is not needed: a page that never got ready skips the clicks, and the wait for
      // its end decides.
      RunUntil([&] { return view->title() == ready; }, kSceneMilliseconds);
      // Clicked again until the page sees it: the engine may drop a click on a page just drawn.
      for (int click = 0; click < 5 && view->title() == ready; ++click) {
        // The engine takes mouse input through the view's focus proxy. Its centre hits the target,
        // which fills the page.
        QWidget* surface = view->focusProxy();
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
        // A second is enough for a click that landed to show: the link's title changes at once,
        // the sound's after 500 ms.
        RunUntil([&] { return view->title() != ready; }, 1000);
      }
    }
    const QString finished = scene + QStringLiteral(" done");
    // Only the start is compared, as pages add their outcome: "worker done refused" counts as
    // finished too. With 3 seconds the limit is 63,000 ms.
    const bool done = RunUntil([&] { return view->title().startsWith(finished); },
                               kSceneMilliseconds + seconds * 1000);
    std::printf("%s: %s\n", qPrintable(scene), qPrintable(view->title()));
    if (!done) ++failed;
  }
  std::printf("handshakes: %d\n", tls.Connections());
  std::fflush(stdout);
  // Queued, so that the window closes inside exec(), where closing the last one ends the loop.
  QTimer::singleShot(0, &form, &QWidget::close);
  const int status = application.exec();
  return failed > 0 ? 4 : status;
}
