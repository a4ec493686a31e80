// A web server of the test's own on 127.0.0.1, answering each path as the test tells it to.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

namespace pellandor::test {

/// What the server does with one request.
struct Answer {
  enum class Kind {
    Whole,   ///< sends `bytes` and closes
    Silent,  ///< accepts and never says a word
    Drip,    ///< sends `bytes` one a second
    Stall,   ///< sends `bytes`, then never another and never closes
  };
  Kind kind = Kind::Whole;
  QByteArray bytes;  ///< everything sent, status line included
};

/// A complete HTTP answer: status line, `headers` (each ending in CRLF), then `body`.
Answer HttpAnswer(const QByteArray& status, const QByteArray& headers, const QByteArray& body);
/// An HTML page with status 200.
Answer HtmlPage(const QByteArray& html);

/// Listens on a port the system picks, and only for ten minutes, longer than a
/// web case may run: a test that forgets it leaves nothing serving. Paths it
/// was not told about get a 404.
class LocalServer : public QObject {
 public:
  explicit LocalServer(QMap<QString, Answer> answers);
  ~LocalServer() override;

  quint16 Port() const { return server.serverPort(); }
  /// "127.0.0.1:port" and the path, as the panel's address is written: backslashes, no scheme.
  QString Address(const QString& path) const;
  /// The same address as the panel reads it.
  QUrl Url(const QString& path) const;
  /// The paths asked for so far, in order.
  const QStringList& Requests() const { return requests; }
  bool WasAsked(const QString& path) const { return requests.contains(path); }

  /// A port on 127.0.0.1 where nothing listens: connections are refused.
  static quint16 ClosedPort();

 private:
  void Accept();
  void Read(QTcpSocket* socket);
  void Reply(QTcpSocket* socket, const Answer& answer);
  void Drip(QTcpSocket* socket, const QByteArray& bytes);
  void Stop();

  QMap<QString, Answer> answers;
  QStringList requests;
  int connections = 0;
  QTcpServer server;
  QTimer lifetime;
};

}  // namespace pellandor::test
