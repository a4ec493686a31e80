// Release to paint beside a page keeping 32 Web Workers looping, the renderer lowered or not.
// SPDX-License-Identifier: MIT
//
// Usage: pellandor_guest_bench [--same-priority] [games]
//   --same-priority  holds the renderer's threads at the game's own priority instead of below
//                    it, as a panel that did not lower it would (needs root, to raise a
//                    priority back)
// Run it pinned, e.g. `taskset -c 0 pellandor_guest_bench`; panel/bench/guest_bench.sh runs all
// four.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/process_setup.h"
#include "bench/timed_application.h"
#include "paint/cell_pixels.h"
#include "tests/support/local_server.h"
#include "ui/unit1.h"

using namespace pellandor::test;

namespace {

constexpr int kWorkers = 32;

const char kWorkersPage[] = R"(<!doctype html><title>loading</title><script>
  var source = 'for (;;) {}';
  for (var i = 0; i < %1; ++i)
    new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
  document.title = 'working';
</script>)";

// The renderer's threads, set back to the game's priority as often as the guard lowers it.
// Raising a priority again needs root: without it the comparison would measure the lowered
// renderer twice, so the bench stops instead.
void HoldAtGamePriority(qint64 pid) {
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (setpriority(PRIO_PROCESS, task.toUInt(), getpriority(PRIO_PROCESS, 0)) != 0 &&
        errno != ESRCH) {
      std::perror("pellandor_guest_bench: --same-priority needs root");
      std::exit(2);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareProcess();
  TTimedApplication app(argc, argv);
  app.clock.start();
  const bool samePriority = app.arguments().contains(QStringLiteral("--same-priority"));
  int games = 5;
  for (const QString& argument : app.arguments().mid(1)) {
    if (argument.toInt() > 0) games = argument.toInt();
  }

  LocalServer server({{QStringLiteral("/cn/index4prog.htm"),
                       HtmlPage(QString::fromLatin1(kWorkersPage).arg(kWorkers).toLatin1())}});
  std::int64_t now = 1'800'000'000;
  TForm1 form([&] { return now; });
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.WebBrowser1.Navigate(server.Address(QStringLiteral("/cn/index4prog.htm")));
  QWebEngineView* view = nullptr;
  if (!QTest::qWaitFor([&] { return (view = form.findChild<QWebEngineView*>()) != nullptr; },
                       20'000) ||
      !QTest::qWaitFor([&] { return view->title() == QLatin1String("working"); }, 20'000)) {
    std::fprintf(stderr, "the page never started its workers\n");
    return 1;
  }
  QTimer hold;
  if (samePriority) {
    QObject::connect(&hold, &QTimer::timeout,
                     [&] { HoldAtGamePriority(view->page()->renderProcessPid()); });
    hold.start(20);
  }
  QTest::qWait(1000);  // the workers are all running
  app.window = &form;

  std::vector<qint64> latencies;
  for (int game = 0; game < games; ++game) {
    form.Button2Click();
    form.Button1Click();
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 9; ++column) {
        if (!form.screen->game->farm->block[column][row]->IsEmpty()) continue;
        QTest::qWait(5);  // the player's pace, and the guard's turn to run
        app.Arm(QStringLiteral("ImgFarm"));
        const qint64 began = app.clock.nsecsElapsed();
        QTest::mouseRelease(&form.ImgFarm, Qt::LeftButton, {},
                            QPoint(CellCentre(column), CellCentre(row)));
        for (int pass = 0; pass < 2 && app.shownAt < 0; ++pass) QCoreApplication::processEvents();
        if (app.shownAt < 0) {
          std::fprintf(stderr, "a placement was not painted\n");
          return 1;
        }
        latencies.push_back(app.shownAt - began);
      }
    }
  }
  std::printf("%d workers, renderer %s: %zu placements, median %.2f ms, worst %.2f ms\n", kWorkers,
              samePriority ? "at the game's priority" : "lowered", latencies.size(),
              Percentile(latencies, 0.5) / 1e6, Percentile(latencies, 1.0) / 1e6);
  return 0;
}
