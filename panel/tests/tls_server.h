// An https server of the test's own on 127.0.0.1 whose certificate no browser trusts.
// SPDX-License-Identifier: MIT
#pragma once

#include <QSslServer>
#include <QString>

/// Listens on a port the system picks with a certificate made by openssl when
/// it starts (for 127.0.0.1, signed by itself), so every https load from it
/// fails in the engine's handshake, as a host with a bad certificate does.
class TlsServer {
 public:
  TlsServer();

  /// False when no certificate could be made (openssl missing) or nothing listens.
  bool IsListening() const { return server.isListening(); }
  quint16 Port() const { return server.serverPort(); }
  QString Url(const QString& path) const;
  /// The connections taken so far: each a handshake the engine then fails.
  int Connections() const { return connections; }

 private:
  QSslServer server;
  int connections = 0;
};
