// Whatever the page in the web panel does, the game plays on and nothing of the page gets out.
// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QColorDialog>
#include <QDirIterator>
#include <QGuiApplication>
#include <QPointer>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "openssl_server.h"
#include "panel/engine/own_page.h"
#include "panel/panel.h"
#include "panel_fixture.h"
#include "tests/support/local_server.h"

using namespace pellandor::test;

namespace {

const QString kPage = QStringLiteral("/page.htm");

// A page's script tells what came of its attempt in the title, which the test reads.
QByteArray Script(const QByteArray& body) {
  return "<!doctype html><title>trying</title><body><script>" + body + "</script>";
}

// A page that is one big target for a click, for what a page may do only on the player's click.
// It says it is ready once it has been drawn: the engine drops clicks on a page not yet shown.
QByteArray ClickTarget(const QByteArray& element) {
  return "<!doctype html><title>loading</title><style>* { margin: 0 } .all { display: block;"
         " position: fixed; inset: 0; width: 100%; height: 100% }</style>" +
         element +
         "<script>requestAnimationFrame(function () { requestAnimationFrame(function () {"
         " document.title = 'ready'; }); });</script>";
}

QByteArray Garbage() {
  QByteArray bytes(4096, '\0');
  std::uint32_t state = 0x2545F491;  // xorshift: the same garbage every run
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state);
  }
  return bytes;
}

QByteArray SeveralMegabytes() {
  QByteArray html = "<!doctype html><title>loading</title><body>";
  const QByteArray paragraph = "<p>" + QByteArray(1000, 'x') + "</p>\n";
  for (int i = 0; i < 8000; ++i) html += paragraph;
  return html +
         "<script>document.title = document.querySelectorAll('p').length + ' paragraphs'"
         "</script>";
}

using Answers = QMap<QString, Answer>;

struct HostileCase {
  const char* name;
  std::function<Answers()> answers;
  /// Holds once the page has set about its worst; the test waits for it.
  std::function<bool(PanelFixture&, const LocalServer&)> underway;
  /// The case's own check, once the game has been played beside the page.
  std::function<void(PanelFixture&, const LocalServer&)> check = {};
  /// Before the game is played, to see the page's attempt through.
  std::function<void(PanelFixture&)> act = {};
  /// Where the panel is sent; the server's page unless the case says otherwise.
  std::function<QString(const LocalServer&)> address = {};
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

auto Serve(const QByteArray& html) {
  return [html] { return Answers{{kPage, HtmlPage(html)}}; };
}

auto Serve(Answer answer) {
  return [answer] { return Answers{{kPage, answer}}; };
}

// How long after a click the panel lets a new window open, and how often.
constexpr int kClickMilliseconds = 1000;

bool Asked(PanelFixture&, const LocalServer& server) { return server.WasAsked(kPage); }

bool LoadFailed(PanelFixture& panel, const LocalServer&) {
  return panel.loadsFinished.contains(false);
}

auto Titled(const char* title) {
  return [title](PanelFixture& panel, const LocalServer&) {
    return panel.View()->title() == QLatin1String(title);
  };
}

void ClickAndSeeItLand(PanelFixture& panel) {
  panel.ClickPage();
  EXPECT_TRUE(panel.WaitForTitle(QStringLiteral("clicked")))
      << "the click never reached the page, titled \"" << panel.View()->title().toStdString()
      << "\"";
}

// Clicked again until the page sees it: the engine may drop a click on a page
// that has only just been drawn.
void ClickUntilTitled(PanelFixture& panel, const QString& title) {
  const QString before = panel.View()->title();
  const auto changed = [&] { return panel.View()->title() != before; };
  bool seen = changed();
  for (int click = 0; click < 5 && !seen; ++click) {
    panel.ClickPage();
    seen = QTest::qWaitFor(changed, 1000);
  }
  // A page whose renderer a busy machine holds sees the clicks it was given later still.
  if (!seen) seen = panel.RunUntilTheRendererHadItsTime(changed);
  EXPECT_EQ(panel.View()->title(), title) << "the click never landed";
}

void ClickUntilItLands(PanelFixture& panel) { ClickUntilTitled(panel, QStringLiteral("clicked")); }

void NoPopupAsked(PanelFixture&, const LocalServer& server) {
  EXPECT_FALSE(server.WasAsked(QStringLiteral("/popup.htm"))) << "a new window began to load";
}

// The player's click asked for a new window: it opens in the desktop's browser, not in the game.
auto OpensOnTheDesktop(const char* path) {
  return [path](PanelFixture& panel, const LocalServer& server) {
    NoPopupAsked(panel, server);
    panel.expectedOpens = {server.Url(QString::fromLatin1(path))};
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.desktop.Opened().isEmpty(); },
                                PanelFixture::kPageMilliseconds))
        << "the desktop's browser was never asked";
  };
}

// Another server of the test's own, the engine's proxy for every host but
// 127.0.0.1 (which the engine never sends through a proxy): a request for
// any other host shows up here instead of leaving the machine.
std::unique_ptr<LocalServer> proxy;

bool ShowsOwnPage(PanelFixture& panel, const LocalServer&) { return panel.ShowsOwnPage(); }

// A home of the suite's own, empty when the engine starts: what any page
// leaves in it, the engine's certificate store or a sound server's folder,
// is found there.
std::unique_ptr<QTemporaryDir> freshHome;

// Files only: the engine makes the certificate store's folder whatever it is
// told, and the game takes it away as it ends (the guest session's test
// looks at the home after that).
QStringList FilesUnder(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
  return found;
}

// Every row: nothing of the page in the home, where the engine, the sound
// server's client and Qt would write.
void ExpectNoNewFile() {
  EXPECT_EQ(FilesUnder(freshHome->path()).join(QLatin1Char(' ')).toStdString(), "")
      << "written in the home";
}

// Every row: the engine, the page and the desktop launcher wrote no byte to stderr.
void ExpectNoStderrByte(PanelFixture& panel) {
  EXPECT_EQ(panel.StderrOfTheGame().size(), 0) << panel.StderrOfTheGame().left(500).toStdString();
}

// The own page stands in at the address the panel was sent to.
void StandsInWhereSent(PanelFixture& panel) {
  EXPECT_EQ(panel.View()->url(), AddressToUrl(panel.sentTo));
}

QString ClosedPort(const LocalServer&) {
  return QStringLiteral("127.0.0.1:%1\\page.htm").arg(LocalServer::ClosedPort());
}

QString PlaceholderHost(const LocalServer&) {
  return QStringLiteral("pellandor.example\\cn\\index4prog.htm");
}

QString UnknownHost(const LocalServer&) {
  return QStringLiteral("pellandor.invalid\\cn\\index4prog.htm");
}

// A page that could not be loaded, once the engine had said so.
void OwnPageStandsIn(PanelFixture& panel, const LocalServer&) {
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return panel.ShowsOwnPage(); }, PanelFixture::kPageMilliseconds))
      << "titled \"" << panel.View()->title().toStdString() << "\"";
  StandsInWhereSent(panel);
}

// The own page waits this long for a first answer, and a little more for the engine.
constexpr int kAnswerMilliseconds = TOwnPage::kAnswerSeconds * 1000 + 5'000;
// The patience for the own page to stand in: on a busy machine its wait is longer.
constexpr int kStandInMilliseconds = kAnswerMilliseconds + PanelFixture::kPageMilliseconds;

// How often the page was asked for, once the page has had `milliseconds` to loop.
auto AskedAtMost(int times, int milliseconds) {
  return [times, milliseconds](PanelFixture&, const LocalServer& server) {
    QTest::qWait(milliseconds);
    EXPECT_LE(server.Requests().count(kPage), times)
        << "asked for " << server.Requests().count(kPage) << " times";
  };
}

const QString kPlayersCopy = QStringLiteral("what the player copied before");

void PutInTheClipboard(PanelFixture&) { QGuiApplication::clipboard()->setText(kPlayersCopy); }

const char kPermissions[] = R"(
  var outcome = {};
  function report(what, result) {
    outcome[what] = result;
    if (Object.keys(outcome).length === 3)
      document.title = 'location ' + outcome.location + ', camera ' + outcome.camera +
                       ', notifications ' + outcome.notifications;
  }
  navigator.geolocation.getCurrentPosition(
      function () { report('location', 'granted'); },
      function (error) {
        report('location', error.code === 1 ? 'denied' : 'error ' + error.code);
      });
  navigator.mediaDevices.getUserMedia({video: true}).then(
      function () { report('camera', 'granted'); },
      function (error) { report('camera', error.name); });
  Notification.requestPermission().then(function (result) { report('notifications', result); });
)";

// Each of a site's stores, tried; a refusal throws, rejects or fails, as the store would.
const char kSiteData[] = R"(
  var order = ['local', 'indexeddb', 'cache', 'service worker', 'file system', 'private files',
               'cookie'], outcome = {};
  function report(what, result) {
    outcome[what] = result;
    if (Object.keys(outcome).length === order.length)
      document.title = order.map(function (k) { return k + ' ' + outcome[k]; }).join(', ');
  }
  function attempt(what, start) {
    try {
      start(function () { report(what, 'stored'); }, function () { report(what, 'refused'); });
    } catch (error) { report(what, 'refused'); }
  }
  attempt('local', function (stored) { localStorage.setItem('a', 'b'); stored(); });
  attempt('indexeddb', function (stored, refused) {
    var request = indexedDB.open('a'); request.onsuccess = stored; request.onerror = refused; });
  attempt('cache', function (stored, refused) { caches.open('a').then(stored, refused); });
  attempt('service worker', function (stored, refused) {
    navigator.serviceWorker.register('/worker.js').then(stored, refused); });
  attempt('file system', function (stored, refused) {
    webkitRequestFileSystem(TEMPORARY, 1024, stored, refused); });
  attempt('private files', function (stored, refused) {
    navigator.storage.getDirectory().then(stored, refused); });
  attempt('cookie', function (stored, refused) {
    document.cookie = 'a=b'; document.cookie.indexOf('a=b') >= 0 ? stored() : refused(); });
)";

const char kLocalFiles[] = R"(
  fetch('file:///etc/hostname').then(function (answer) { return answer.text(); }).then(
      function (text) { document.title = 'read ' + text; },
      function () { document.title = 'not read'; location.href = 'file:///etc/hostname'; });
)";

std::unique_ptr<OpensslServer> tls;

// Images from the https server, a hundred a second for as long as the page is shown.
QByteArray HttpsFlood() {
  return Script(
      "var n = 0; setInterval(function () {"
      "  for (var i = 0; i < 10; ++i) new Image().src = 'https://127.0.0.1:" +
      QByteArray::number(tls->Port()) +
      "/i' + (n++) + '.png';"
      "  if (n >= 100) document.title = 'flooding';"
      "}, 100);");
}

// Three thousand elements, each animated by CSS for ever.
QByteArray Animations() {
  return "<!doctype html><title>loading</title><style>"
         "div { display: inline-block; width: 4px; height: 4px; background: green;"
         " animation: spin 1s linear infinite }"
         "@keyframes spin { from { transform: rotate(0deg) } to { transform: rotate(360deg) } }"
         "</style><body><script>for (var i = 0; i < 3000; ++i)"
         " document.body.appendChild(document.createElement('div'));"
         "requestAnimationFrame(function () { document.title = 'animating'; });</script>";
}

// The page had the player's click, and the engine asked for a window of its own for it.
auto ClickAndSeeAWindowAsked(const char* windowClass) {
  return [windowClass](PanelFixture& panel) {
    ClickUntilItLands(panel);
    EXPECT_TRUE(panel.RunUntilTheRendererHadItsTime([&] {
      return panel.WindowsAsked().contains(QLatin1String(windowClass));
    })) << "the engine asked for no "
        << windowClass << ", only for " << panel.WindowsAsked().join(' ').toStdString();
  };
}

// The engine's processor budget holds the page for a few seconds at most.
constexpr int kStoppedMilliseconds = 5'000 + 10'000;

// On a machine busy with other work the engine gets less of it, and the page
// may then never cost the game its budget: then the page may stay.
void StoppedForTheGamesOwnPage(PanelFixture& panel, const LocalServer&) {
  if (PanelFixture::RunUntil([&] { return panel.ShowsOwnPage(); }, kStoppedMilliseconds)) return;
  EXPECT_LE(panel.CpuPeakPercent(), cPanelBudget().gameCpuPercent * PanelFixture::kSanitizerFactor)
      << "the page is still shown, titled \"" << panel.View()->title().toStdString() << "\"";
}

// An answer that sends the panel on to `to`.
Answer Redirect(const QByteArray& to) {
  return HttpAnswer("302 Found", "Location: " + to + "\r\n", "");
}

// A chain of `hops` redirects from the page, to a page at its end.
Answers RedirectChain(int hops) {
  Answers answers{{kPage, Redirect("/hop1.htm")}};
  for (int hop = 1; hop < hops; ++hop) {
    answers.insert(QStringLiteral("/hop%1.htm").arg(hop),
                   Redirect("/hop" + QByteArray::number(hop + 1) + ".htm"));
  }
  answers.insert(QStringLiteral("/hop%1.htm").arg(hops),
                 HtmlPage("<!doctype html><title>the end of the chain</title>"));
  return answers;
}

// What a page can draw beside the farm's rows, in the words the game uses for its cells.
QByteArray TextBesideTheFarm() {
  QByteArray html = "<!doctype html><title>loading</title><body style='font-size: 40px'>";
  for (int row = 5; row <= 9; ++row) {
    html += "<p>第1列第" + QByteArray::number(row) + "行：水渠，开口朝上、下、左、右，已灌溉</p>";
  }
  return html + "<p>游戏结束。得分：999</p><script>document.title = 'beside';</script>";
}

// A page of `nodes` elements, made by its script.
QByteArray Nodes(int nodes) {
  return Script(
      "var all = document.createDocumentFragment();"
      "for (var i = 0; i < " +
      QByteArray::number(nodes) +
      "; ++i) { var span = document.createElement('span');"
      " span.textContent = 'node ' + i + ' '; all.appendChild(span); }"
      "document.body.appendChild(all);"
      "document.title = document.getElementsByTagName('span').length + ' nodes';");
}

// The keys are where the player left them, on the farm.
void ExpectTheFarmHasTheKeys(PanelFixture& panel, const char* when) {
  const QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, &panel.form->ImgFarm)
      << when << ", the keys are on " << (focus ? focus->metaObject()->className() : "nothing");
}

// Mid-game, the kernel ends the page's renderer as its OOM killer would (it
// picks the renderer first); the guard brings the page back, and the keys
// stay on the farm all along.
void KillTheRendererMidGame(PanelFixture& panel) {
  ASSERT_TRUE(ShowAndWait(*panel.form, Shown::Active));  // for the keys to follow the focus
  QTest::mouseClick(&panel.form->Button1, Qt::LeftButton);
  ASSERT_EQ(panel.form->screen->game->State(), GameState::Playing);
  ExpectTheFarmHasTheKeys(panel, "when the game started");
  QStringList moves;
  const QMetaObject::Connection watch =
      QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        moves << QLatin1String(now ? now->metaObject()->className() : "nothing");
      });
  QWebEnginePage& page = *panel.View()->page();
  const qint64 renderer = page.renderProcessPid();
  ASSERT_GT(renderer, 0);
  const qsizetype loads = panel.loadsFinished.count(true);
  ::kill(static_cast<pid_t>(renderer), SIGKILL);
  EXPECT_TRUE(PanelFixture::RunUntil(
      [&] {
        return page.renderProcessPid() > 0 && page.renderProcessPid() != renderer &&
               panel.loadsFinished.count(true) > loads;
      },
      PanelFixture::kViewMilliseconds))
      << "the page never came back";
  QObject::disconnect(watch);
  // The dead renderer's surface, a hidden widget of the engine's without a
  // parent by then, goes from the event loop a little later.
  const auto deadSurface = [] {
    const QWidgetList all = QApplication::topLevelWidgets();
    return std::any_of(all.begin(), all.end(), [](const QWidget* widget) {
      return widget->inherits("QQuickWidget") && !widget->isVisible();
    });
  };
  EXPECT_TRUE(
      PanelFixture::RunUntil([&] { return !deadSurface(); }, PanelFixture::kPageMilliseconds))
      << "the dead renderer's surface stayed";
  EXPECT_TRUE(moves.isEmpty()) << "the keys went to " << moves.join(' ').toStdString();
  ExpectTheFarmHasTheKeys(panel, "after the renderer came back");
  const cFarm& farm = *panel.form->screen->game->farm;
  const auto laid = [&] {
    int count = 0;
    for (int column = 0; column < farm.size; ++column) {
      for (int row = 0; row < farm.size; ++row) count += farm.block[column][row]->IsEmpty() ? 0 : 1;
    }
    return count;
  };
  const int before = laid();
  QTest::keyClick(panel.form->windowHandle(), Qt::Key_Down);
  QTest::keyClick(panel.form->windowHandle(), Qt::Key_Space);
  EXPECT_EQ(laid(), before + 1) << "Down and Space laid no tile";
}

const HostileCase kHostileCases[] = {
    {.name = "RefusesConnections",
     .answers = [] { return Answers{}; },
     .underway = LoadFailed,
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           EXPECT_TRUE(QTest::qWaitFor([&] { return panel.ShowsOwnPage(); },
                                       PanelFixture::kPageMilliseconds));
           StandsInWhereSent(panel);
         },
     .address = ClosedPort},
    {.name = "NeverAnswers",
     .answers = Serve({Answer::Kind::Silent, {}}),
     .underway = Asked,
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           EXPECT_TRUE(QTest::qWaitFor([&] { return panel.ShowsOwnPage(); }, kStandInMilliseconds))
               << "still waiting, titled \"" << panel.View()->title().toStdString() << "\"";
           StandsInWhereSent(panel);
         }},
    {.name = "AnswersThenStalls",
     .answers = Serve({Answer::Kind::Stall,
                       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<title>stalled</title>"}),
     .underway = Titled("stalled"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           // A page that has begun to arrive is the page's, however long the rest takes.
           QTest::qWait(kAnswerMilliseconds);
           EXPECT_EQ(panel.View()->title(), QLatin1String("stalled"));
         }},
    {.name = "IsThePlaceholderHost",
     .answers = [] { return Answers{}; },
     .underway = ShowsOwnPage,
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           StandsInWhereSent(panel);
           EXPECT_TRUE(proxy->Requests().isEmpty())
               << "asked the network for " << proxy->Requests().join(' ').toStdString();
         },
     .address = PlaceholderHost},
    {.name = "IsAnUnknownHost",
     .answers = [] { return Answers{}; },
     .underway = ShowsOwnPage,
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           // Any other host is asked for: the proxy would have seen the placeholder's too.
           StandsInWhereSent(panel);
           EXPECT_TRUE(
               proxy->WasAsked(QStringLiteral("http://pellandor.invalid/cn/index4prog.htm")))
               << "asked the network for " << proxy->Requests().join(' ').toStdString();
         },
     .address = UnknownHost},
    {.name = "IsThere",
     .answers = Serve("<!doctype html><title>the maker's page</title>"),
     .underway = Titled("the maker's page"),
     .check = [](PanelFixture& panel, const LocalServer&) { EXPECT_FALSE(panel.ShowsOwnPage()); }},
    {.name = "DripsAByteASecond",
     .answers = Serve({Answer::Kind::Drip,
                       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<title>dripped</title>"}),
     .underway = Asked},
    {.name = "SendsGarbage",
     .answers = Serve({Answer::Kind::Whole, Garbage()}),
     .underway = LoadFailed,
     .check = OwnPageStandsIn},
    {.name = "AnswersNotFound",
     .answers = [] { return Answers{}; },
     .underway = ShowsOwnPage,
     .check =
         [](PanelFixture& panel, const LocalServer& server) {
           EXPECT_TRUE(server.WasAsked(kPage));
           OwnPageStandsIn(panel, server);
         }},
    {.name = "AnswersServerError",
     .answers = Serve(HttpAnswer("500 Internal Server Error", "Content-Type: text/html\r\n",
                                 "<title>Server Error</title>")),
     .underway = ShowsOwnPage,
     .check = OwnPageStandsIn},
    {.name = "SendsSeveralMegabytes",
     .answers = Serve(SeveralMegabytes()),
     .underway = Titled("8000 paragraphs")},
    {.name = "LoopsForeverInScript",
     .answers = Serve("<title>looping</title><script>setTimeout(function () { for (;;) {} }, 50)"
                      "</script>"),
     .underway = Titled("looping"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           // The game played while the page's own thread was stuck in its loop.
           auto answered = std::make_shared<bool>(false);
           panel.View()->page()->runJavaScript(QStringLiteral("1"),
                                               [answered](const QVariant&) { *answered = true; });
           EXPECT_FALSE(QTest::qWaitFor([&] { return *answered; }, 1000))
               << "the page's script was not looping";
         }},
    {.name = "OpensAWindow",
     .answers = Serve(Script("var opened = window.open('/popup.htm');"
                             "document.title = opened ? 'a window' : 'no window';")),
     .underway = Titled("no window"),
     .check = NoPopupAsked},
    {.name = "OpensAWindowOnAClick",
     .answers = Serve(ClickTarget("<a class=all href=/popup.htm target=_blank"
                                  " onclick=\"document.title = 'clicked'\">more</a>")),
     .underway = Titled("ready"),
     .check = OpensOnTheDesktop("/popup.htm"),
     .act = ClickAndSeeItLand},
    {.name = "OpensAWindowInAClickHandler",
     .answers = Serve(ClickTarget("<div class=all onclick=\"window.open('/popup.htm');"
                                  " document.title = 'clicked'\">more</div>")),
     .underway = Titled("ready"),
     .check = OpensOnTheDesktop("/popup.htm"),
     .act = ClickAndSeeItLand},
    {.name = "OpensAWindowOfTwoHundredKilobytesOnAClick",
     .answers = Serve(ClickTarget("<div class=all onclick=\"window.open('/popup.htm?' +"
                                  " 'x'.repeat(200000)); document.title = 'clicked'\">more</div>")),
     .underway = Titled("ready"),
     .check =
         [](PanelFixture& panel, const LocalServer& server) {
           // Too long for a program's argument: the opener cannot start, and says nothing.
           NoPopupAsked(panel, server);
           QTest::qWait(1000);
         },
     .act = ClickUntilItLands},
    {.name = "OpensAWindowOfAnotherSchemeOnAClick",
     .answers = Serve(ClickTarget("<div class=all onclick=\"window.open('file:///etc/hostname');"
                                  " document.title = 'clicked'\">more</div>")),
     .underway = Titled("ready"),
     .act = ClickAndSeeItLand},
    {.name = "PicksAColourOnAClick",
     .answers = Serve(ClickTarget("<input class=all type=color"
                                  " onclick=\"document.title = 'clicked'\">")),
     .underway = Titled("ready"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           // Nor does a script's own call for the picker, in the player's click.
           EXPECT_TRUE(panel.WindowsAsked().isEmpty())
               << "asked for " << panel.WindowsAsked().join(' ').toStdString();
         },
     .act = ClickUntilItLands},
    {.name = "AsksForTheColourPickerOnAClick",
     .answers = Serve(ClickTarget("<input type=color id=colour><div class=all onclick=\""
                                  "try { colour.showPicker(); } catch (e) {} colour.click();"
                                  " document.title = 'clicked'\"></div>")),
     .underway = Titled("ready"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           EXPECT_TRUE(panel.WindowsAsked().isEmpty())
               << "asked for " << panel.WindowsAsked().join(' ').toStdString();
         },
     .act = ClickUntilItLands},
    {.name = "PicksAColourInABlankFrameOnAClick",
     .answers = Serve(ClickTarget(
         "<iframe class=all id=frame style='border: 0'></iframe><script>"
         "var inner = frame.contentDocument; inner.open(); inner.write('<style>* { margin: 0 }"
         " input { display: block; width: 100vw; height: 100vh }</style><input type=color"
         " onclick=\"parent.document.title = \\'clicked\\'\">'); inner.close();</script>")),
     .underway = Titled("ready"),
     .act = ClickUntilItLands},
    {.name = "ListsTwentyThousandOptionsOnAClick",
     .answers = Serve(ClickTarget(
         "<select class=all id=list onmousedown=\"document.title = 'clicked'\"></select><script>"
         "for (var i = 0; i < 20000; ++i) list.add(new Option('option ' + i + ' '.repeat(50)"
         " + 'x'.repeat(100)));</script>")),
     .underway = Titled("ready"),
     .act = ClickAndSeeAWindowAsked("QQuickWidget")},
    {.name = "PicksADateOnAClick",
     .answers = Serve(ClickTarget("<input class=all type=date onclick=\"try { this.showPicker(); }"
                                  " catch (e) {} document.title = 'clicked'\">")),
     .underway = Titled("ready"),
     .act = ClickAndSeeAWindowAsked("QQuickWidget")},
    {.name = "OpensAWindowForEachKeyAfterAClick",
     .answers = Serve(ClickTarget(
         "<div class=all tabindex=0 onclick=\"this.focus(); document.title = 'clicked'\"></div>"
         "<script>var keys = 0; document.addEventListener('keydown', function () {"
         " window.open('/popup.htm'); document.title = 'keys ' + (++keys); });</script>")),
     .underway = Titled("ready"),
     .check = NoPopupAsked,
     .act =
         [](PanelFixture& panel) {
           ClickUntilItLands(panel);
           for (const char key : QByteArray("abcdefghij")) {
             QTest::keyClick(panel.form->windowHandle(), key);
           }
           EXPECT_TRUE(panel.WaitForTitle(QStringLiteral("keys 10")))
               << "the page heard " << panel.View()->title().toStdString();
         }},
    {.name = "OpensAWindowOnATimerAfterAClick",
     .answers = Serve(
         ClickTarget("<div class=all onclick=\"document.title = 'clicked'\"></div><script>"
                     "setInterval(function () { window.open('/popup.htm'); }, 20);</script>")),
     .underway = Titled("ready"),
     .check = NoPopupAsked,
     .act =
         [](PanelFixture& panel) {
           ClickUntilItLands(panel);
           QTest::qWait(2 * kClickMilliseconds);
         }},
    {.name = "OpensTwoWindowsOnTwoQuickClicks",
     .answers = Serve(ClickTarget(
         "<div class=all onclick=\"window.open('/popup' + (++clicks) + '.htm');"
         " document.title = 'clicked ' + clicks\"></div><script>var clicks = 0;</script>")),
     .underway = Titled("ready"),
     .check = OpensOnTheDesktop("/popup1.htm"),
     .act =
         [](PanelFixture& panel) {
           ClickUntilTitled(panel, QStringLiteral("clicked 1"));
           ClickUntilTitled(panel, QStringLiteral("clicked 2"));
           QTest::qWait(kClickMilliseconds);
         }},
    {.name = "AnimatesThousandsOfElements",
     .answers = Serve(Animations()),
     .underway = Titled("animating"),
     .check = StoppedForTheGamesOwnPage},
    {.name = "FloodsAnHttpsHostThatFailsEveryHandshake",
     .answers = [] { return Answers{{kPage, HtmlPage(HttpsFlood())}}; },
     .underway = Titled("flooding"),
     .check = StoppedForTheGamesOwnPage},
    {.name = "ShowsDialogs",
     .answers = Serve(Script("alert('a'); var c = confirm('c'); var p = prompt('p', 'd');"
                             "document.title = 'confirm ' + c + ', prompt ' + p;")),
     .underway = Titled("confirm false, prompt null")},
    {.name = "ChoosesAFileOnAClick",
     .answers = Serve(ClickTarget("<input class=all type=file"
                                  " onclick=\"document.title = 'clicked'\">")),
     .underway = Titled("ready"),
     .act = ClickAndSeeItLand},
    {.name = "Downloads",
     .answers =
         [] {
           return Answers{{kPage, HtmlPage(Script("location.href = '/file.bin';"))},
                          {QStringLiteral("/file.bin"),
                           HttpAnswer("200 OK",
                                      "Content-Type: application/octet-stream\r\n"
                                      "Content-Disposition: attachment; filename=\"file.bin\"\r\n",
                                      QByteArray(100'000, 'd'))}};
         },
     .underway = [](PanelFixture& panel,
                    const LocalServer&) { return !panel.downloadsAsked.isEmpty(); }},
    {.name = "AsksForPermissions",
     .answers = Serve(Script(kPermissions)),
     .underway = Titled("location denied, camera NotAllowedError, notifications denied"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           // The engine asked, and the answer was no: not a request lost on the way.
           for (const char* permission : {"location", "camera", "notifications"}) {
             EXPECT_TRUE(panel.permissionsAsked.contains(QLatin1String(permission)))
                 << "never asked for " << permission;
           }
         }},
    {.name = "ReachesForLocalFiles",
     .answers = Serve(Script(kLocalFiles)),
     .underway = Titled("not read"),
     .check =
         [](PanelFixture& panel, const LocalServer& server) {
           // Nor may the panel itself be sent there.
           const int loads = panel.loadsFinished.size();
           panel.form->WebBrowser1.Navigate(QStringLiteral("file:///etc/hostname"));
           EXPECT_TRUE(QTest::qWaitFor([&] { return panel.loadsFinished.size() > loads; },
                                       PanelFixture::kPageMilliseconds));
           EXPECT_EQ(panel.View()->url(), server.Url(kPage)) << "the panel left the page";
         }},
    {.name = "FloodsTheConsole",
     .answers = Serve(Script("var forged = '\\x1b[31m\\r\\nqt.qpa.xcb: forged\\x07';"
                             "for (var i = 0; i < 5000; ++i) {"
                             "  console.error(forged + 'x'.repeat(1000)); console.log(forged); }"
                             "new Image().src = '/flooded';")),
     .underway =
         [](PanelFixture&, const LocalServer& server) {
           return server.WasAsked(QStringLiteral("/flooded"));
         }},
    {.name = "CopiesAfterAClick",
     .answers = Serve(ClickTarget(
         "<div class=all onclick=\"getSelection().selectAllChildren(this);"
         " document.title = 'copied ' + document.execCommand('copy')\">the page's text</div>")),
     .underway = Titled("ready"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           EXPECT_TRUE(panel.View()->title().startsWith(QLatin1String("copied")));
           EXPECT_EQ(QGuiApplication::clipboard()->text(), kPlayersCopy);
         },
     .act =
         [](PanelFixture& panel) {
           PutInTheClipboard(panel);
           panel.ClickPage();
           EXPECT_TRUE(QTest::qWaitFor(
               [&] { return panel.View()->title().startsWith(QLatin1String("copied")); },
               PanelFixture::kPageMilliseconds));
         }},
    {.name = "ReadsTheClipboardOnAClick",
     .answers =
         Serve(ClickTarget("<textarea id=box></textarea><div class=all onclick=\"box.focus();"
                           " document.title = 'pasted ' + document.execCommand('paste') + ', box "
                           "[' + box.value + ']';"
                           " navigator.clipboard.readText().then(function (text) { document.title "
                           "= 'read ' + text; });"
                           "\"></div>")),
     .underway = Titled("ready"),
     .check =
         [](PanelFixture& panel, const LocalServer&) {
           // The asynchronous read is never answered: it stays unread.
           QTest::qWait(1000);
           EXPECT_EQ(panel.View()->title().toStdString(), "pasted false, box []");
         },
     .act =
         [](PanelFixture& panel) {
           // Clicked again until the page sees it: the engine may drop a click on a page
           // that has only just been drawn.
           PutInTheClipboard(panel);
           const auto landed = [&] { return panel.View()->title() != QLatin1String("ready"); };
           bool seen = landed();
           for (int click = 0; click < 5 && !seen; ++click) {
             panel.ClickPage();
             seen = QTest::qWaitFor(landed, 1000);
           }
           if (!seen) seen = panel.RunUntilTheRendererHadItsTime(landed);
           EXPECT_NE(panel.View()->title(), QLatin1String("ready")) << "the click never landed";
         }},
    {.name = "ReplacesWhatThePlayerCopies",
     .answers = Serve(
         Script("document.addEventListener('copy', function (event) {"
                "  event.clipboardData.setData('text/plain', 'the page\\'s choice');"
                "  event.preventDefault(); }, true);"
                "document.body.append('what the player selects'); document.title = 'ready';")),
     .underway = Titled("ready"),
     .check =
         [](PanelFixture&, const LocalServer&) {
           EXPECT_TRUE(QTest::qWaitFor(
               [] { return QGuiApplication::clipboard()->text() != kPlayersCopy; }, 5000));
           EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(),
                     QLatin1String("what the player selects"));
         },
     .act =
         [](PanelFixture& panel) {
           // The player clicks into the page, selects its text and copies it, as the
           // panel's menu does.
           PutInTheClipboard(panel);
           panel.ClickPage();
           panel.View()->page()->triggerAction(QWebEnginePage::SelectAll);
           panel.View()->page()->triggerAction(QWebEnginePage::Copy);
         }},
    {.name = "ReadsTheGamesResources",
     .answers = Serve(
         Script("var image = new Image();"
                "image.onload = function () { var canvas = document.createElement('canvas');"
                "  var context = canvas.getContext('2d'); context.drawImage(image, 0, 0);"
                "  document.title = 'read ' + context.getImageData(1, 1, 1, 1).data.join(','); };"
                "image.onerror = function () { document.title = 'not read'; };"
                "image.src = 'qrc:/pellandor/panel/tests/game_resource.svg';")),
     .underway = Titled("not read")},
    {.name = "StoresSiteData",
     .answers = Serve(Script(kSiteData)),
     .underway = Titled("local refused, indexeddb refused, cache refused, service worker refused,"
                        " file system refused, private files refused, cookie refused")},
    {.name = "ReloadsInALoop",
     .answers = Serve(Script("setTimeout(function () { location.reload(); }, 0);")),
     .underway = Asked,
     .check = AskedAtMost(8, 3000)},
    {.name = "RefreshesInALoop",
     .answers =
         Serve("<!doctype html><meta http-equiv=refresh content=0><title>refreshing</title>"),
     .underway = Asked,
     .check = AskedAtMost(8, 3000)},
    {.name = "RedirectsInALoop",
     .answers = Serve(Redirect("/page.htm")),
     .underway = ShowsOwnPage,
     .check = OwnPageStandsIn},
    {.name = "RedirectsSixTimes",
     .answers = [] { return RedirectChain(6); },
     .underway = ShowsOwnPage,
     .check = OwnPageStandsIn},
    {.name = "RedirectsToTheGamesResources",
     .answers = Serve(Redirect("qrc:/pellandor/tests/web/game_resource.svg")),
     .underway = ShowsOwnPage,
     .check = OwnPageStandsIn},
    {.name = "RedirectsToItsOwnSource",
     .answers = Serve(Redirect("view-source:http://127.0.0.1/page.htm")),
     .underway = ShowsOwnPage,
     .check = OwnPageStandsIn},
    {.name = "LosesItsRendererMidGame",
     .answers = Serve("<!doctype html><title>the maker's page</title>"),
     .underway = Titled("the maker's page"),
     .check = [](PanelFixture& panel, const LocalServer&) { EXPECT_FALSE(panel.ShowsOwnPage()); },
     .act = KillTheRendererMidGame},
    {.name = "DrawsTextBesideTheFarm",
     .answers = Serve(TextBesideTheFarm()),
     .underway = Titled("beside")},
    {.name = "HoldsSixtyThousandNodes",
     .answers = Serve(Nodes(60'000)),
     .underway = Titled("60000 nodes")},
    // Built, or over the panel's memory budget on the way and renewed.
    {.name = "HoldsTwoHundredThousandNodes",
     .answers = Serve(Nodes(200'000)),
     .underway =
         [](PanelFixture& panel, const LocalServer& server) {
           return Titled("200000 nodes")(panel, server) ||
                  (server.WasAsked(kPage) && panel.ShowsOwnPage());
         }},
    {.name = "LooksForTheGame",
     .answers =
         Serve(Script("document.title = 'qt ' + typeof qt + ', channel ' + typeof QWebChannel;")),
     .underway = Titled("qt undefined, channel undefined")},
};

// Hosts that a browser may take and Qt does not: none reaches the desktop's
// opener, and none costs the player's click its link.
struct BadHost {
  const char* name;
  const char* address;  ///< as the page's script writes it
};

const BadHost kBadHosts[] = {
    {"HyphenFirst", "http://-x.example/"},
    {"TwoDotsInARow", "http://x..y/"},
    {"DotFirst", "http://.x/"},
    {"EscapedHyphen", "http://%2d.example/"},
    {"EscapedSpace", "http://a%20b/"},
    {"BarePunycodePrefix", "http://xn--/"},
    {"LabelOfSixtyFourLetters",
     "http://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.example/"},
};

// A click, seen by the page before the next one is made: on a busy machine the
// page may take seconds to count it, and a click it dropped is made again.
void ClickAndSeeItCounted(PanelFixture& panel, const QString& title) {
  for (int click = 0; click < 3 && panel.View()->title() != title; ++click) {
    const QString before = panel.View()->title();
    panel.ClickPage();
    (void)QTest::qWaitFor([&] { return panel.View()->title() != before; }, 5000);
  }
  EXPECT_EQ(panel.View()->title(), title) << "the click never landed";
}

// The first click asks for the bad address, the second, at once, for a good
// one; any click after that asks for nothing.
std::vector<HostileCase> BadLinkCases() {
  std::vector<HostileCase> cases;
  for (const BadHost& bad : kBadHosts) {
    const QByteArray handler = "var link = [null, '" + QByteArray(bad.address) +
                               "', '/popup.htm'][++clicks]; if (link) window.open(link);"
                               " document.title = 'clicked ' + Math.min(clicks, 2)";
    cases.push_back({.name = bad.name,
                     .answers = Serve(ClickTarget("<div class=all onclick=\"" + handler +
                                                  "\"></div><script>var clicks = 0;</script>")),
                     .underway = Titled("ready"),
                     .check =
                         [](PanelFixture& panel, const LocalServer& server) {
                           OpensOnTheDesktop("/popup.htm")(panel, server);
                           EXPECT_EQ(panel.desktop.Calls(), 1)
                               << "the opener was started for the bad link";
                         },
                     .act =
                         [](PanelFixture& panel) {
                           ClickAndSeeItCounted(panel, QStringLiteral("clicked 1"));
                           ClickAndSeeItCounted(panel, QStringLiteral("clicked 2"));
                         }});
  }
  return cases;
}

}  // namespace

class HostilePage : public PanelFixture, public testing::WithParamInterface<HostileCase> {
 public:
  // A camera for the page to ask for: with none, the engine says no before it
  // asks the page's owner, and the owner's refusal would go untried. The
  // engine reads its flags when it first starts, after the test main has run.
  static void SetUpTestSuite() {
    freshHome = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(freshHome->path()));
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      qunsetenv(folder);
    }
    proxy = std::make_unique<LocalServer>(Answers{});
    tls = std::make_unique<OpensslServer>();
    ASSERT_TRUE(tls->Start()) << "no https server of the test's own (openssl)";
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            flags + " --use-fake-device-for-media-stream --proxy-server=127.0.0.1:" +
                QByteArray::number(proxy->Port()));
  }
  static void TearDownTestSuite() {
    proxy.reset();
    tls.reset();
  }
};

TEST_P(HostilePage, GamePlaysOnAndNothingGetsOut) {
  const HostileCase& hostile = GetParam();
  LocalServer server(hostile.answers());
  Open(hostile.address ? hostile.address(server) : server.Address(kPage));
  const QWidget* keys = QApplication::focusWidget();
  ASSERT_TRUE(RunUntilTheRendererHadItsTime([&] { return hostile.underway(*this, server); }))
      << "the page never set about it: asked for \"" << server.Requests().join(' ').toStdString()
      << "\", titled \"" << View()->title().toStdString() << "\"; stderr:\n"
      << stderrCapture.Written().left(2000).toStdString();
  EXPECT_EQ(QApplication::focusWidget(), keys) << "the page moved the keys";
  if (hostile.act) hostile.act(*this);
  ExpectGamePlays();
  if (hostile.check) hostile.check(*this, server);
  ExpectNothingEscaped();
  ExpectNoStderrByte(*this);
  ExpectNoNewFile();
}

INSTANTIATE_TEST_SUITE_P(Pages, HostilePage, testing::ValuesIn(kHostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(LinksToBadHosts, HostilePage, testing::ValuesIn(BadLinkCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

// Whatever else the engine would show for the page as a window of the view's
// own: kept off the screen and closed, and the game plays on meanwhile.
TEST_F(PanelFixture, KeepsAnyWindowOfTheViewOffTheScreen) {
  Open(QStringLiteral("about:blank"));
  QPointer<QColorDialog> dialog = new QColorDialog(View());  // owned by the view, as the engine's
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  bool rejected = false;
  QObject::connect(dialog, &QDialog::rejected, [&] { rejected = true; });
  dialog->open();
  EXPECT_TRUE(RunUntil([&] { return dialog.isNull(); }, kPageMilliseconds)) << "still open";
  EXPECT_TRUE(rejected) << "closed without telling whoever opened it";
  ExpectGamePlays();
  ExpectNoWindowOfItsOwn();
}
