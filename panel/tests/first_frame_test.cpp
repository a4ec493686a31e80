// The web panel waits for the window's first frame, then opens its page with nobody asking.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdint>

#include "renderer_patience.h"
#include "tests/support/local_server.h"
#include "tests/support/shown_window.h"
#include "ui/unit1.h"

using namespace pellandor::test;

// Patience, waited for and never spent by a case that passes, as the panel's other tests'.
constexpr int kViewMilliseconds = 60'000;
// For the page, in the processor time its renderer had, and a cap on the wall for a hang.
constexpr int kRendererMilliseconds = 20'000;
constexpr int kHangMilliseconds = 240'000;

// The game asks for its start page before the window is shown; the engine,
// which takes longer to start than the window to appear, must not hold it up.
TEST(WebPanelStart, WaitsForTheFirstFrameThenOpensThePageByItself) {
  const QString path = QStringLiteral("/cn/index4prog.htm");
  LocalServer server({{path, HtmlPage("<!doctype html><title>Start page</title>")}});
  TForm1 form([] { return std::int64_t{1'800'000'000}; });
  const auto view = [&] { return form.WebBrowser1.findChild<QWebEngineView*>(); };
  form.WebBrowser1.Navigate(server.Address(path));
  QCoreApplication::processEvents();
  EXPECT_EQ(view(), nullptr) << "the engine started before the window showed";

  ASSERT_TRUE(ShowAndWait(form));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view() != nullptr; }, kViewMilliseconds))
      << "the panel never made its view";
  // Waited for in the renderer's own processor time: below the game, a busy machine holds it.
  EXPECT_TRUE(UntilTheRendererHadItsTime(
      [&] { return view()->title() == QLatin1String("Start page"); },
      [&] { return view()->page() ? view()->page()->renderProcessPid() : 0; },
      kRendererMilliseconds, kHangMilliseconds, [] { QTest::qWait(50); }))
      << "titled \"" << view()->title().toStdString() << "\"";
  EXPECT_EQ(server.Requests().value(0), path);
}
