// The web panel opens the maker's start page, as an address bar would read its address.
// SPDX-License-Identifier: MIT
#include <QSignalSpy>

#include "panel/panel.h"
#include "panel_fixture.h"
#include "tests/support/local_server.h"

using namespace pellandor::test;

TEST(StartPageAddress, IsTheBuildHostAndItsPathWithBackslashes) {
  EXPECT_EQ(TForm1::StartPageAddress(),
            QStringLiteral(PELLANDOR_START_HOST "\\cn\\index4prog.htm"));
  EXPECT_EQ(AddressToUrl(TForm1::StartPageAddress()),
            QUrl(QStringLiteral("http://" PELLANDOR_START_HOST "/cn/index4prog.htm")));
}

TEST(AddressToUrl, ReadsAnAddressAsAnAddressBarWould) {
  const struct {
    const char* address;
    const char* url;
  } cases[] = {
      {"pellandor.example\\cn\\index4prog.htm", "http://pellandor.example/cn/index4prog.htm"},
      {"127.0.0.1:8080\\cn\\index4prog.htm", "http://127.0.0.1:8080/cn/index4prog.htm"},
      {"www.example.org/cn/index4prog.htm", "http://www.example.org/cn/index4prog.htm"},
      {"https://www.example.org\\cn\\index4prog.htm", "https://www.example.org/cn/index4prog.htm"},
      {"pellandor.example", "http://pellandor.example"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddressToUrl(QString::fromLatin1(c.address)), QUrl(QString::fromLatin1(c.url)))
        << c.address;
  }
}

class StartPage : public PanelFixture {};

TEST_F(StartPage, FormCreateSendsThePanelThere) {
  form->FormCreate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return View() != nullptr; }, kViewMilliseconds));
  // The panel says where it was sent, whether the maker's page or the game's own stands there.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return View()->url() == AddressToUrl(TForm1::StartPageAddress()); }, kPageMilliseconds))
      << "the panel went to " << View()->url().toString().toStdString();
}

// The page arrives by the path the maker's site serves, and its links are the player's to follow.
TEST_F(StartPage, ComesFromItsPathAndItsLinksAreFollowedInThePanel) {
  LocalServer server({
      {QStringLiteral("/cn/index4prog.htm"),
       HtmlPage("<!doctype html><title>Pellandor's maker</title><style>* { margin: 0 }</style>"
                "<a href=next.htm style='display: block; height: 100vh'>more games</a>"
                "<script>requestAnimationFrame(function () { requestAnimationFrame(function () {"
                " document.title += ', drawn'; }); });</script>")},
      {QStringLiteral("/cn/next.htm"), HtmlPage("<!doctype html><title>More games</title>")},
  });
  form->WebBrowser1.Navigate(server.Address(QStringLiteral("/cn/index4prog.htm")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return View() != nullptr; }, kViewMilliseconds));
  // Qt 6.8's engine drops a click on a page that is not drawn yet.
  ASSERT_TRUE(WaitForTitle(QStringLiteral("Pellandor's maker, drawn")))
      << "titled \"" << View()->title().toStdString() << "\"";
  EXPECT_EQ(server.Requests().value(0), QStringLiteral("/cn/index4prog.htm"));

  ClickPage();
  EXPECT_TRUE(WaitForTitle(QStringLiteral("More games")))
      << "titled \"" << View()->title().toStdString() << "\"";
  // The address may come a pass of the event loop after the title (Qt 6.8).
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return View()->url() == server.Url(QStringLiteral("/cn/next.htm")); },
                      kPageMilliseconds))
      << "the panel is at " << View()->url().toString().toStdString();
}
