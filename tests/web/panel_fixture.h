// A shown main window with a hand-turned clock, and a watch on all its web panel's page does.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdint>
#include <functional>
#include <memory>

#include "desktop_opener.h"
#include "tests/support/clock.h"
#include "tests/support/shown_window.h"
#include "tests/support/stderr_capture.h"
#include "ui/unit1.h"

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
  static constexpr int kViewMilliseconds = 20'000;  // a first start of the engine can be slow
  static constexpr int kPageMilliseconds = 10'000;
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
  QList<QWebEnginePage::Feature> permissionsAsked;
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
    Watch(*View()->page());
    windowsBefore = TopLevelWindows();
    sentTo = address;
    form->WebBrowser1.Navigate(address);
  }

  /// Runs the event loop, as the game's own does, until `done` holds or time
  /// is up. QTest::qWaitFor sleeps between passes, which starves the engine's
  /// work on this thread when a page floods it.
  static bool RunUntil(const std::function<bool()>& done, int milliseconds) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    return done();
  }

  /// The panel's view, once it has one: it may come only after the window's first frame.
  QWebEngineView* View() const { return form->WebBrowser1.findChild<QWebEngineView*>(); }
  const cGame& Game() const { return *form->screen->game; }

  bool WaitForTitle(const QString& title, int milliseconds = kPageMilliseconds) {
    return QTest::qWaitFor([&] { return View()->title() == title; }, milliseconds);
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

  /// Nothing of the page got out of the panel: no window or dialog, no file,
  /// no permission, nothing of the game to call.
  void ExpectNothingEscaped() {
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
    EXPECT_EQ(Addresses(desktop.opened), Addresses(expectedOpens))
        << "what the desktop's browser was asked to open";
    EXPECT_EQ(stderrCapture.Written().toStdString(), "") << "written to stderr";
  }

 private:
  QSet<QWidget*> windowsBefore;
  QTimer dialogWatch;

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
    QObject::connect(
        &page, &QWebEnginePage::featurePermissionRequested, &page,
        [this](const QUrl&, QWebEnginePage::Feature feature) { permissionsAsked.append(feature); });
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
