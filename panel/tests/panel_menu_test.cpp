// The panel's right-click menu speaks the window's language.
// SPDX-License-Identifier: MIT
#include <QAction>
#include <QWebEnginePage>

#include "panel_fixture.h"

using namespace pellandor::test;

namespace {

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
