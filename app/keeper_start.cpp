// When the run's keeper starts: once the window's first frame is out.
// SPDX-License-Identifier: MIT
#include "keeper_start.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "crash_tidy.h"
#include "keeper.h"

namespace {

void (*tidying)() = nullptr;
bool started = false;

// A program that shows no window, or one whose frame is this late, gets its keeper anyway.
constexpr int kBackstopMilliseconds = 3000;

void StartNow() {
  if (started) return;
  started = true;
  // Without a keeper the game's own tidying on a crash stays on: it is all there is.
  if (StartKeeper(tidying)) StopTidyingOnCrash();
}

// Qt paints a window and hands the frame to the screen inside the event that exposes it or
// asks for its update; a call queued from there runs once that frame is out.
class TFirstFrameWatch : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && receiver->isWindowType() &&
        static_cast<QWindow*>(receiver)->isExposed()) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), StartNow);
      deleteLater();
    }
    return false;
  }
};

void WatchForTheFirstFrame() {
  if (started) return;
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new TFirstFrameWatch(application));
  QTimer::singleShot(kBackstopMilliseconds, application, StartNow);
}

}  // namespace

void StartKeeperAfterFirstFrame(void (*tidy)(), const char* folder) {
  tidying = tidy;
  TidyOnCrash(folder);
  qAddPreRoutine(WatchForTheFirstFrame);
}

bool KeeperStarted() { return started; }
