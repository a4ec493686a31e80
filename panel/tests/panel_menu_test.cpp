// The panel's right-click menu speaks the window's language and offers only what works.
// SPDX-License-Identifier: MIT
#include <QAction>
#include <QMenu>
#include <QWebEnginePage>

#include "panel_fixture.h"

using namespace pellandor::test;

namespace {

QMenu* ShownMenu(const QWidget& view) {
  for (QMenu* menu : view.findChildren<QMenu*>()) {
    if (menu->isVisible()) return menu;
  }
  return nullptr;
}

bool IsChinese(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
  }
  return false;
}

}  // namespace

TEST_F(PanelFixture, MenuSpeaksTheWindowsLanguage) {
  Open(QStringLiteral("about:blank"));
  for (const QWebEnginePage::WebAction action :
       {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload, QWebEnginePage::Copy,
        QWebEnginePage::Paste, QWebEnginePage::SelectAll, QWebEnginePage::CopyLinkToClipboard}) {
    const QString text = View()->pageAction(action)->text();
    EXPECT_TRUE(IsChinese(text)) << "menu item " << action << ": " << text.toStdString();
  }
}

// Saving and the page's source would do nothing in the panel (every download is cancelled,
// no window opens): the player's right click never offers them, on text or on a link.
TEST_F(PanelFixture, MenuOffersOnlyWhatWorks) {
  const struct {
    const char* what;
    const char* page;
    QWebEnginePage::WebAction kept;
  } cases[] = {
      {"text", "<p style='font-size:200px'>text</p>", QWebEnginePage::Reload},
      {"a link", "<a href='https://example.org/' style='display:block;height:100vh'>link</a>",
       QWebEnginePage::CopyLinkToClipboard},
  };
  for (const auto& shown : cases) {
    SCOPED_TRACE(shown.what);
    const QString title = QString::fromLatin1(shown.what);
    Open(QStringLiteral("data:text/html,<title>%1</title>%2")
             .arg(title, QString::fromLatin1(shown.page)));
    ASSERT_TRUE(WaitForTitle(title));
    QWidget* surface = View()->focusProxy();
    QMenu* menu = nullptr;
    // The engine asks for the menu once the page has answered the click; a click that
    // came before the page was ready to answer is made again.
    for (int click = 0; click < 5 && !menu; ++click) {
      QTest::mouseClick(surface, Qt::RightButton, {}, surface->rect().center());
      RunUntil([&] { return (menu = ShownMenu(*View())) != nullptr; }, kPageMilliseconds / 5);
    }
    ASSERT_NE(menu, nullptr) << "no menu came";
    const QList<QAction*> offered = menu->actions();
    for (const QWebEnginePage::WebAction refused :
         {QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::InspectElement}) {
      EXPECT_FALSE(offered.contains(View()->pageAction(refused)))
          << View()->pageAction(refused)->text().toStdString();
    }
    EXPECT_TRUE(offered.contains(View()->pageAction(shown.kept)))
        << "what works stays: " << View()->pageAction(shown.kept)->text().toStdString();
    EXPECT_FALSE(offered.isEmpty() || offered.first()->isSeparator() ||
                 offered.last()->isSeparator());
    menu->close();
    ASSERT_TRUE(RunUntil([&] { return ShownMenu(*View()) == nullptr; }, kPageMilliseconds));
  }
}
