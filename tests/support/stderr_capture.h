// The test process's stderr, caught in a file while a test runs: the engine's processes too.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTemporaryFile>

namespace pellandor::test {

/// Points file descriptor 2 at a file of its own until it goes. Processes
/// started meanwhile — the web engine's — inherit it, so what they write is
/// caught as well.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();

  /// Everything written to stderr since the capture began.
  QByteArray Written();

 private:
  QTemporaryFile file;
  int saved = -1;
};

}  // namespace pellandor::test
