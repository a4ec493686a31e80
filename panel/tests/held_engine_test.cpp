// A page that answered is shown however long the machine's other work holds its renderer up.
// SPDX-License-Identifier: MIT
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>
#include <memory>

#include "panel/engine/own_page.h"
#include "panel/engine/process_costs.h"
#include "panel_fixture.h"
#include "tests/support/ends_with_test.h"

using namespace pellandor::test;

namespace {

const QString kTitle = QStringLiteral("the maker's page");

/// The machine as it is when every processor is busy, for every process of the
/// engine's alone (the zygotes, the renderers they start): they are put on one
/// processor, at the scheduler's idle class, where a process of the test's own
/// spins at the highest priority it may take. The game's process, through
/// which the page's request and answer go, is left as it was (and the
/// spinning is not its own, which its guard would stop).
class cHeldEngine {
 public:
  cHeldEngine() {
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) held = cpu;
    }
    CPU_ZERO(&one);
    CPU_SET(held, &one);
    const pid_t test = getpid();
    spinner = fork();
    if (spinner == 0) Spin(test);
    Hold(true);
  }
  ~cHeldEngine() { Release(); }

  void Release() {
    if (spinner <= 0) return;
    Hold(false);
    kill(spinner, SIGKILL);
    waitpid(spinner, nullptr, 0);
    spinner = 0;
  }

 private:
  // In the child, only system calls: the parent's other threads are not there.
  // A test killed or crashed runs no destructor: the kernel ends the spinner with it.
  [[noreturn]] void Spin(pid_t test) const {
    if (!EndWhenTheParentEnds(test)) _exit(0);
    sched_setaffinity(0, sizeof one, &one);
    setpriority(PRIO_PROCESS, 0, -20);    // as root; else the idle class alone holds the renderer
    const volatile bool spinning = true;  // read on each turn, so the loop is not empty
    while (spinning) {
    }
    _exit(0);
  }

  void Hold(bool on) {
    cpu_set_t where = one;
    if (!on) sched_getaffinity(0, sizeof where, &where);
    const sched_param none{};
    for (const qint64 pid : EngineProcesses()) {
      if (pid == getpid()) continue;  // the game's own process is left as it was
      for (const qint64 thread : ThreadIds(pid)) {
        sched_setaffinity(static_cast<pid_t>(thread), sizeof where, &where);
        sched_setscheduler(static_cast<pid_t>(thread), on ? SCHED_IDLE : SCHED_OTHER, &none);
      }
    }
  }

  int held = 0;
  cpu_set_t one{};
  pid_t spinner = 0;
};

/// One page, answered only once the engine has been held: the renderer that
/// asked for it is not held before its request has gone.
class cHoldingServer : public QObject {
 public:
  explicit cHoldingServer(const QByteArray& html) : html(html) {
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(*socket); });
      }
    });
  }

  QString Address() const {
    return QStringLiteral("127.0.0.1:%1\\page.htm").arg(server.serverPort());
  }
  bool Answered() const { return engine != nullptr; }
  void Release() {
    if (engine) engine->Release();
  }

 private:
  void Answer(QTcpSocket& socket) {
    asked += socket.readAll();
    if (!asked.contains("\r\n\r\n") || engine) return;
    engine = std::make_unique<cHeldEngine>();
    socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + html);
    socket.disconnectFromHost();
  }

  QByteArray html;
  QByteArray asked;
  QTcpServer server;
  std::unique_ptr<cHeldEngine> engine;
};

}  // namespace

class HeldEngine : public PanelFixture {};

// The answer comes at once; only the renderer, starved, is slow to show it.
// Held past the own page's patience, the panel waits for it, and no stand-in
// takes its place.
TEST_F(HeldEngine, ShowsAPageThatAnsweredHoweverLongTheMachineHoldsItsRenderer) {
  cHoldingServer server("<!doctype html><title>" + kTitle.toUtf8() + "</title>");
  form->WebBrowser1.Navigate(QStringLiteral("about:blank"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return View() != nullptr; }, kViewMilliseconds));
  QStringList titles;
  const QObject listening;  // the titles are taken only while the case runs
  QObject::connect(View(), &QWebEngineView::titleChanged, &listening,
                   [&](const QString& title) { titles << title; });
  form->WebBrowser1.Navigate(server.Address());
  ASSERT_TRUE(RunUntil([&] { return server.Answered(); }, kPageMilliseconds))
      << "the page was never asked for";
  RunUntil([] { return false; }, (TOwnPage::kAnswerSeconds + 3) * 1000);  // past the patience
  ASSERT_NE(View()->title(), kTitle) << "the renderer was not held up: the case shows nothing";
  server.Release();
  EXPECT_TRUE(RunUntil([&] { return View()->title() == kTitle; }, kPageMilliseconds))
      << "titled \"" << View()->title().toStdString() << "\"";
  EXPECT_FALSE(titles.contains(OwnPageTitle())) << "the own page stood in for a page that answered";
  EXPECT_EQ(StderrOfTheGame().toStdString(), "");
}
