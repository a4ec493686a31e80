// The real window's input to screen, and what a hundred games leave behind in memory.
// SPDX-License-Identifier: MIT
// Input to screen: a release on the farm until the laid tile is painted, and an idle tick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/process_setup.h"
#include "paint/cell_pixels.h"
#include "timed_application.h"
#include "ui/unit1.h"

namespace {

constexpr std::int64_t kT0 = 1'800'000'000;

TTimedApplication& App() { return *static_cast<TTimedApplication*>(QCoreApplication::instance()); }

std::int64_t now = kT0;  // the window's clock, turned by hand

// The window as the game shows it, the web panel up with a page in it.
std::unique_ptr<TForm1> ShowForm() {
  auto form = std::make_unique<TForm1>([] { return now; });
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) throw std::runtime_error("no window shown");
  form->WebBrowser1.Navigate(QStringLiteral("about:blank"));
  QWebEngineView* shown = nullptr;
  if (!QTest::qWaitFor(
          [&] { return (shown = form->WebBrowser1.findChild<QWebEngineView*>()) != nullptr; },
          20'000)) {
    throw std::runtime_error("the web panel never made its view");
  }
  QWebEngineView& view = *shown;
  if (!QTest::qWaitFor([&] { return view.url() == QUrl(QStringLiteral("about:blank")); }, 5'000)) {
    throw std::runtime_error("the web panel never opened its page");
  }
  App().window = form.get();
  // The panel paints its page's late frames by itself; measure once it has gone quiet,
  // so each figure holds only what its input painted.
  for (int quiet = 0, tries = 0; quiet < 3 && tries < 50; ++tries) {
    App().Arm();
    QTest::qWait(200);
    quiet = App().painted.empty() ? quiet + 1 : 0;
  }
  return form;
}

TForm1* shownForm = nullptr;

// Nanoseconds from the start of `input` to the end of the repaint it causes.
template <typename Input>
qint64 ToScreen(Input&& input, bool& repainted) {
  TTimedApplication& app = App();
  QCoreApplication::processEvents();  // nothing of the last input left waiting
  app.Arm();
  const qint64 began = app.clock.nsecsElapsed();
  input();
  // Whatever the input left to paint is posted by now; a pass of the loop
  // delivers it, and a second one finds nothing more.
  for (int pass = 0; pass < 2 && app.shownAt < 0; ++pass) QCoreApplication::processEvents();
  repainted = app.shownAt >= 0;
  return (repainted ? app.shownAt : app.clock.nsecsElapsed()) - began;
}

// Each iteration is a whole 9 x 9 game, Start to score, one release per cell.
void BM_ReleaseToScreen(benchmark::State& state) {
  TForm1& form = *shownForm;
  std::vector<qint64> latencies;
  for (auto _ : state) {
    form.Button2Click();
    form.Button1Click();
    qint64 game = 0;
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 9; ++column) {
        if (!form.screen->game->farm->block[column][row]->IsEmpty()) continue;
        bool repainted = false;
        const QPoint at(CellCentre(column), CellCentre(row));
        const qint64 ns = ToScreen(
            [&] { QTest::mouseRelease(&form.ImgFarm, Qt::LeftButton, {}, at); }, repainted);
        if (!repainted || !App().painted.count(QStringLiteral("ImgFarm"))) {
          state.SkipWithError("a placement was not painted");
        }
        latencies.push_back(ns);
        game += ns;
      }
    }
    if (form.screen->game->State() != GameState::Finished) state.SkipWithError("game unfinished");
    state.SetIterationTime(static_cast<double>(game) / 1e9);
  }
  state.counters["placements"] = static_cast<double>(latencies.size());
  state.counters["median_ms"] = Percentile(latencies, 0.5) / 1e6;
  state.counters["worst_ms"] = Percentile(latencies, 1.0) / 1e6;
}
BENCHMARK(BM_ReleaseToScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// A second of an idle game: the countdown's tick and its repaint. The label
// names every widget the ticks painted; only the time left should be there.
void BM_IdleTick(benchmark::State& state) {
  TForm1& form = *shownForm;
  form.Button2Click();
  form.Button1Click();
  std::set<QString> painted;
  for (auto _ : state) {
    if (form.screen->game->lblTimeUsed <= 1) {  // keep the countdown running
      form.Button2Click();
      form.Button1Click();
    }
    ++now;
    bool repainted = false;
    const qint64 ns = ToScreen([&] { form.Timer1Timer(); }, repainted);
    painted.insert(App().painted.begin(), App().painted.end());
    state.SetIterationTime(static_cast<double>(ns) / 1e9);
  }
  const std::string state_label =
      QStringList(painted.begin(), painted.end()).join(QLatin1Char(' ')).toStdString();
  state.SetLabel(state_label);
  state.counters["widgets_painted"] = static_cast<double>(painted.size());
  if (painted != std::set<QString>{QStringLiteral("LblTimeUsed")}) {
    state.SkipWithError(("an idle tick painted more than the time left: " + state_label).c_str());
  }
}
BENCHMARK(BM_IdleTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The process's resident memory in MiB, from the kernel's summary of its mappings.
double ResidentMiB() {
  QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
  if (!rollup.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    if (line.startsWith("Rss:")) return line.mid(4).trimmed().split(' ').first().toDouble() / 1024;
  }
  return -1;
}

// One whole 9 x 9 game through the window, Start to score, every cell released on.
void PlayOneGame(TForm1& form) {
  form.Button2Click();
  form.Button1Click();
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      if (!form.screen->game->farm->block[column][row]->IsEmpty()) continue;
      QTest::mouseRelease(&form.ImgFarm, Qt::LeftButton, {},
                          QPoint(CellCentre(column), CellCentre(row)));
    }
  }
  QCoreApplication::processEvents();  // the last repaint
}

// A hundred games after ten played first (caches and the allocator settle in them):
// the resident memory they add, which should be none.
void BM_HundredGames(benchmark::State& state) {
  TForm1& form = *shownForm;
  for (int game = 0; game < 10; ++game) PlayOneGame(form);
  double growth = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    for (int game = 0; game < 100; ++game) PlayOneGame(form);
    if (form.screen->game->State() != GameState::Finished) state.SkipWithError("game unfinished");
    growth = ResidentMiB() - before;
  }
  state.counters["rss_growth_mib"] = growth;
}
BENCHMARK(BM_HundredGames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareProcess();  // as the game itself starts
  TTimedApplication application(argc, argv);
  application.clock.start();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::unique_ptr<TForm1> form = ShowForm();
  shownForm = form.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
