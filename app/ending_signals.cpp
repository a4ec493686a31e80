// The signals that end a run end the game as if it were closed.
// SPDX-License-Identifier: MIT
#include "ending_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <initializer_list>

namespace {

int signalled[2] = {-1, -1};

void NoteEndingSignal(int) {
  const char byte = 1;
  // A full pipe already holds a note, which is all the loop needs.
  [[maybe_unused]] const ssize_t sent = write(signalled[1], &byte, 1);
}

}  // namespace

void EndOnSignals() {
  if (pipe2(signalled, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action = {};
  action.sa_handler = NoteEndingSignal;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int ending : {SIGHUP, SIGINT, SIGTERM}) sigaction(ending, &action, nullptr);
}

void QuitOnSignals() {
  if (signalled[0] < 0) return;
  auto* notifier =
      new QSocketNotifier(signalled[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
  });
}
