// A shown main window with a hand-turned clock, and a watch on all its web panel's page does.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "desktop_opener.h"
#include "panel/panel.h"
#include "permission_asked.h"
#include "renderer_patience.h"
#include "tests/support/clock.h"
#include "tests/support/run_until.h"
#include "tests/support/shown_window.h"
#include "tests/support/stderr_capture.h"
#include "ui/unit1.h"

/// Every window the application shows from the moment it is made: the
/// windows the engine asked for (widgets), and those that reached the screen.
class WindowWatch : public QObject {
 public:
  explicit WindowWatch(const QWidget& game) : game(game) { qApp->installEventFilter(this); }
  ~WindowWatch() override { qApp->removeEventFilter(this); }

  QStringList asked;  ///< class names of the widgets shown as windows or made popups
  QStringList shown;  ///< titles and class names of the windows that reached the screen

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ParentChange) {
      // Seen before the panel's own watch, which may turn a popup back into a child.
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget && widget->windowType() == Qt::Popup) {
        asked << QLatin1String(widget->metaObject()->className());
      }
      return false;
    }
    if (event->type() != QEvent::Show) return false;
    if (auto* window = qobject_cast<QWindow*>(watched); window && window != game.windowHandle()) {
      shown << QStringLiteral("%1 \"%2\"")
                   .arg(QLatin1String(window->metaObject()->className()), window->title());
    } else if (auto* widget = qobject_cast<QWidget*>(watched);
               widget && widget->isWindow() && widget != &game) {
      asked << QLatin1String(widget->metaObject()->className());
    }
    return false;
  }

 private:
  const QWidget& game;
};

/// The processor time of the test's own process — the game's — sampled twice a
/// second by a thread of the watch's own: a page that keeps the game's thread
/// busy, or a test that holds it, cannot hold the samples up and so stretch
/// one window's use over a shorter one.
class CpuWatch {
 public:
  CpuWatch() : sampler([this] { SampleUntilStopped(); }) {}
  ~CpuWatch() {
    {
      const std::lock_guard lock(guard);
      stopping = true;
    }
    wake.notify_all();
    sampler.join();
  }
  CpuWatch(const CpuWatch&) = delete;
  CpuWatch& operator=(const CpuWatch&) = delete;

  /// The most the process used in any stretch of `seconds`, in hundredths of
  /// a core; a stretch cut short by the end of the watch counts as idle after
  /// it, and one the sampler was late for is taken at its true length.
  double PeakPercent(int seconds) {
    const std::lock_guard lock(guard);
    Take();
    const qint64 window = qint64{seconds} * 1000;
    double peak = 0;
    for (std::size_t from = 0; from < samples.size(); ++from) {
      std::size_t to = from;
      while (to + 1 < samples.size() && samples[to].wall - samples[from].wall < window) ++to;
      const qint64 stretch = std::max(window, samples[to].wall - samples[from].wall);
      peak = std::max(peak, 1e-4 * (samples[to].cpu - samples[from].cpu) / stretch);
    }
    return peak;
  }

 private:
  struct Sample {
    qint64 wall;  // milliseconds
    qint64 cpu;   // nanoseconds
  };
  static constexpr auto kEvery = std::chrono::milliseconds(500);

  void SampleUntilStopped() {
    std::unique_lock lock(guard);
    do Take();
    while (!wake.wait_for(lock, kEvery, [this] { return stopping; }));
  }
  void Take() {  // with `guard` held
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    samples.push_back({clock.elapsed(), qint64{used.tv_sec} * 1'000'000'000 + used.tv_nsec});
  }

  QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  std::mutex guard;
  std::condition_variable wake;
  bool stopping = false;
  std::deque<Sample> samples;
  std::thread sampler;  // last: it starts once the rest is there
};

/// The title of the game's own start page, read from the file the game is built with.
inline QString OwnPageTitle() {
  QFile page(QStringLiteral(PELLANDOR_SITE_PAGE));
  if (!page.open(QIODevice::ReadOnly)) return QStringLiteral("(no site page)");
  const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("<title>(.*)</title>"))
                                            .match(QString::fromUtf8(page.readAll()));
  return title.captured(1);
}

inline std::string Addresses(const QList<QUrl>& urls) {
  QStringList addresses;
  for (const QUrl& url : urls) addresses << url.toString();
  return addresses.join(' ').toStdString();
}

class PanelFixture : public testing::Test {
 public:
  // Patience, waited for and never spent by a case that passes: on a machine
  // whose every processor is busy the renderer, at a lower priority than the
  // game, may take many times its usual second.
  static constexpr int kViewMilliseconds = 60'000;  // a first start of the engine can be slow
  static constexpr int kPageMilliseconds = 60'000;
  /// Patience for what the page's renderer must do, in the renderer's own
  /// processor time: many times what any case's page needs of it, however
  /// little of a machine busy elsewhere the renderer, below the game, gets.
  static constexpr int kRendererMilliseconds = 20'000;
  /// The wall's cap on that patience, for a renderer that hangs: within the case's timeout.
  static constexpr int kHangMilliseconds = 240'000;
  /// A sanitized build does the same work several times over: the test's
  /// ceilings on the game's processor time, never the game's own budgets, are
  /// multiplied by this, set when the build is configured.
  static constexpr double kSanitizerFactor = PELLANDOR_TEST_CPU_FACTOR;
  static constexpr int kTickMilliseconds = 3000;  // Timer1 ticks every second

  // First: whatever the window and the engine write to stderr from here on is caught.
  pellandor::test::StderrCapture stderrCapture;
  DesktopOpener desktop;
  /// What the case expects the desktop's browser to have been asked to open.
  QList<QUrl> expectedOpens;
  /// Where Open sent the panel.
  QString sentTo;

  std::int64_t now = pellandor::test::kT0;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>([this] { return now; });

  QTemporaryDir downloads;
  QList<QWebEngineDownloadRequest::DownloadState> downloadsAsked;
  QStringList permissionsAsked;  // PermissionName() of each
  QList<bool> loadsFinished;
  QStringList dialogsShown;

  void SetUp() override {
    ASSERT_TRUE(downloads.isValid());
    ASSERT_TRUE(pellandor::test::ShowAndWait(*form));
  }

  /// Opens a blank page first, so the watch is on before the page under test can act.
  void Open(const QString& address) {
    form->WebBrowser1.Navigate(QStringLiteral("about:blank"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return View() != nullptr; }, kViewMilliseconds))
        << "the panel never made its view";
    WatchThePage();
    sentTo = address;
    form->WebBrowser1.Navigate(address);
  }

  /// The watches of Open, on the view the panel has.
  void WatchThePage() {
    Watch(*View()->page());
    windows = std::make_unique<WindowWatch>(*form);
    cpu = std::make_unique<CpuWatch>();
    windowsBefore = TopLevelWindows();
  }

  /// Runs the event loop, as the game's own does, until `done` holds or time is up.
  static bool RunUntil(const std::function<bool()>& done, int milliseconds) {
    return pellandor::test::RunUntil(done, milliseconds);
  }

  /// The panel's view, once it has one: it may come only after the window's
  /// first frame. A test that makes a view of its own inside the panel sets `ownView`.
  QWebEngineView* View() const {
    return ownView ? ownView.get() : form->WebBrowser1.findChild<QWebEngineView*>();
  }
  std::unique_ptr<QWebEngineView> ownView;
  const cGame& Game() const { return *form->screen->game; }

  /// Runs the event loop until `done` holds, or the page's renderer has had
  /// kRendererMilliseconds of the processor, or kHangMilliseconds have passed.
  bool RunUntilTheRendererHadItsTime(const std::function<bool()>& done) {
    return UntilTheRendererHadItsTime(done, [&] { RunUntil(done, kPassMilliseconds); });
  }
  /// The same, `pass` running the game's events between two looks.
  bool UntilTheRendererHadItsTime(const std::function<bool()>& done,
                                  const std::function<void()>& pass) {
    return pellandor::test::UntilTheRendererHadItsTime(
        done, [this] { return View() && View()->page() ? View()->page()->renderProcessPid() : 0; },
        kRendererMilliseconds, kHangMilliseconds, pass);
  }

  bool WaitForTitle(const QString& title) {
    return RunUntilTheRendererHadItsTime([&] { return View()->title() == title; });
  }

  /// The game's own start page, standing in for one that could not be loaded.
  bool ShowsOwnPage() const { return View()->title() == OwnPageTitle(); }

  /// A press and release on the middle of the page, as the player makes them.
  void ClickPage() {
    QWidget* surface = View()->focusProxy();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
  }

  /// Start, a placement painted at once, and the countdown kept by the real timer.
  void ExpectGamePlays() {
    QTest::mouseClick(&form->Button1, Qt::LeftButton);
    EXPECT_EQ(Game().State(), GameState::Playing);
    const QImage before = form->ImgFarm.grab().toImage();
    QTest::mouseClick(&form->ImgFarm, Qt::LeftButton, {}, QPoint(2 * 60 + 30, 3 * 60 + 30));
    EXPECT_FALSE(Game().farm->block[2][3]->IsEmpty()) << "the tile was not laid";
    EXPECT_NE(form->ImgFarm.grab().toImage(), before) << "the tile was not painted";
    now += 2;  // the real timer must tick for the label to follow the clock
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->LblTimeUsed.text() == QLatin1String("148"); },
                                kTickMilliseconds))
        << "the countdown shows " << form->LblTimeUsed.text().toStdString() << ", not 148";
  }

  /// The windows the engine asked to show for the page, whether refused or not.
  QStringList WindowsAsked() const { return windows ? windows->asked : QStringList(); }

  /// No window reached the screen but the game's own, at any moment since Open.
  void ExpectNoWindowOfItsOwn() {
    ASSERT_TRUE(windows);
    EXPECT_TRUE(windows->shown.isEmpty())
        << "shown: " << windows->shown.join(QStringLiteral(", ")).toStdString();
  }

  /// The game's own process, the engine's work for the page included, stayed
  /// within the page's processor budget in every stretch of the budget's
  /// length since Open, but for what the test itself does and the guard's
  /// one look at the page and its stopping of it.
  /// The most the game's process used in any stretch of the budget's length since Open.
  double CpuPeakPercent() { return cpu ? cpu->PeakPercent(cPanelBudget().cpuSeconds) : 0; }

  void ExpectCpuWithinBudget() {
    ASSERT_TRUE(cpu);
    const cPanelBudget budget;
    const double peak = CpuPeakPercent();
    std::printf("the game's process: at most %.0f%% of a core in %d s\n", peak, budget.cpuSeconds);
    EXPECT_LE(peak, (budget.gameCpuPercent + kCpuSlackPercent) * kSanitizerFactor)
        << "the game's process held " << peak << "% of a core";
  }

  /// Nothing of the page got out of the panel: no window or dialog, no file,
  /// no permission, nothing of the game to call.
  void ExpectNothingEscaped() {
    ExpectNoWindowOfItsOwn();
    ExpectCpuWithinBudget();
    // A surface the engine made for the page and dropped unshown, a hidden widget
    // without a parent by then, goes from the event loop a little later (on a busy
    // machine, seconds later), as a dead renderer's does; one that stays is counted.
    (void)RunUntil([&] { return !HasAHiddenNewSurface(); }, kPageMilliseconds);
    for (QWidget* window : TopLevelWindows() - windowsBefore) {
      ADD_FAILURE() << "a new window: " << window->metaObject()->className();
    }
    EXPECT_TRUE(dialogsShown.isEmpty()) << "dialogs: " << dialogsShown.join(' ').toStdString();
    const QStringList written =
        QDir(downloads.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(written.isEmpty()) << "written: " << written.join(' ').toStdString();
    for (const QWebEngineDownloadRequest::DownloadState state : downloadsAsked) {
      EXPECT_EQ(state, QWebEngineDownloadRequest::DownloadCancelled) << "a download went ahead";
    }
    EXPECT_EQ(View()->page()->webChannel(), nullptr);
    EXPECT_TRUE(View()->isVisible()) << "the panel is gone";
    EXPECT_EQ(Addresses(desktop.Opened()), Addresses(expectedOpens))
        << "what the desktop's browser was asked to open";
    EXPECT_EQ(StderrOfTheGame().toStdString(), "") << "written to stderr";
  }

  /// What the game wrote to stderr. Qt's offscreen platform, which these tests
  /// run on, says one line whenever a window is made, even one the panel keeps
  /// off the screen; a player's X11 or Wayland says nothing (web.windows_on_x
  /// runs the pages that reach for windows on a real X server).
  QByteArray StderrOfTheGame() {
    QByteArray written = stderrCapture.Written();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
      written.replace("This plugin does not support propagateSizeHints()\n", "");
    }
    return written;
  }

 private:
  static constexpr int kPassMilliseconds = 50;  // of the event loop, between two looks
  // The test's own clicks, grabs and waits run in the game's process too.
  static constexpr double kCpuSlackPercent = 25;

  QSet<QWidget*> windowsBefore;
  QTimer dialogWatch;
  std::unique_ptr<WindowWatch> windows;
  std::unique_ptr<CpuWatch> cpu;

  bool HasAHiddenNewSurface() const {
    const QSet<QWidget*> added = TopLevelWindows() - windowsBefore;
    return std::any_of(added.begin(), added.end(), [](const QWidget* widget) {
      return widget->inherits("QQuickWidget") && !widget->isVisible();
    });
  }

  static QSet<QWidget*> TopLevelWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return QSet<QWidget*>(windows.begin(), windows.end());
  }

  void Watch(QWebEnginePage& page) {
    // Each download is accepted here, as a careless handler would: the file
    // must still go nowhere.
    page.profile()->setDownloadPath(downloads.path());
    QObject::connect(page.profile(), &QWebEngineProfile::downloadRequested, &page,
                     [this](QWebEngineDownloadRequest* download) {
                       downloadsAsked.append(download->state());
                       download->accept();
                     });
    pellandor::test::WatchPermissions(
        page, [this](const QString& asked) { permissionsAsked.append(asked); });
    QObject::connect(&page, &QWebEnginePage::loadFinished, &page,
                     [this](bool ok) { loadsFinished.append(ok); });
    // A modal dialog would hold the test in its own loop; it is noted and closed.
    QObject::connect(&dialogWatch, &QTimer::timeout, [this] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialogsShown.append(QString::fromLatin1(dialog->metaObject()->className()));
        dialog->close();
      }
    });
    dialogWatch.start(100);
  }
};
