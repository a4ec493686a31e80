// Running the event loop until a condition holds, as the game's own loop runs.
// SPDX-License-Identifier: MIT
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace pellandor::test {

/// Runs the event loop until `done` holds or `milliseconds` are up, and says
/// whether it holds. QTest::qWaitFor sleeps between passes, which starves the
/// engine's work on this thread when a page floods it.
inline bool RunUntil(const std::function<bool()>& done, int milliseconds) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  poll.start(20);
  loop.exec();
  return done();
}

}  // namespace pellandor::test
