// The web floor: a bare window holding only a web view that opens the given page.
// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

namespace {

// The game's client size, and the view where the game has its web panel.
constexpr int kClientWidth = 928;
constexpr int kClientHeight = 556;
const QRect kPanel(8, 264, 360, 281);

}  // namespace

// Everything as a plain program would have it: the view made before the window
// is shown and the engine's own defaults, so it is the floor the game is held
// to. Only root, where the engine will not start otherwise, goes without the
// sandbox, as in the game.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: floor_webview URL\n");
    return 2;
  }
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor_webview"));
  window.resize(kClientWidth, kClientHeight);
  QWebEngineView view(&window);
  view.setGeometry(kPanel);
  view.load(QUrl(QString::fromLocal8Bit(argv[1])));
  window.show();
  return application.exec();
}
