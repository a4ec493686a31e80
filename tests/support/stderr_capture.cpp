// The test process's stderr, caught in a file while a test runs: the engine's processes too.
// SPDX-License-Identifier: MIT
#include "stderr_capture.h"

#include <unistd.h>

#include <cstdio>

namespace pellandor::test {

StderrCapture::StderrCapture() {
  if (!file.open()) return;
  std::fflush(stderr);
  saved = dup(STDERR_FILENO);
  dup2(file.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture() {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

QByteArray StderrCapture::Written() {
  std::fflush(stderr);
  QFile written(file.fileName());
  return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

}  // namespace pellandor::test
