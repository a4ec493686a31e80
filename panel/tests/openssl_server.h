// An https server of the test's own, in a process of its own: openssl's test server.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// openssl's test server on 127.0.0.1 with a certificate made for the run,
/// which the engine, knowing no such authority, refuses at every handshake.
/// In a process of its own so its work is not the game's; it ends with the
/// test's process however that ends, a crash included.
class OpensslServer {
 public:
  OpensslServer() = default;
  OpensslServer(const OpensslServer&) = delete;
  OpensslServer& operator=(const OpensslServer&) = delete;
  ~OpensslServer();

  /// False when openssl is missing or its server never listened.
  bool Start();
  quint16 Port() const { return port; }
  qint64 Pid() const { return server.processId(); }

 private:
  QString File(const char* name) const;
  bool Listening() const;

  QTemporaryDir folder;
  QProcess server;
  quint16 port = 0;
};
