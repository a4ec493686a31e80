// A web server of the test's own on 127.0.0.1, answering each path as the test tells it to.
// SPDX-License-Identifier: MIT
#include "local_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace pellandor::test {

namespace {

constexpr int kLifetimeMilliseconds = 600'000;
constexpr int kMaxConnections = 200;
constexpr int kDripMilliseconds = 1000;
constexpr qsizetype kMaxRequestBytes = 64 * 1024;

}  // namespace

Answer HttpAnswer(const QByteArray& status, const QByteArray& headers, const QByteArray& body) {
  return {Answer::Kind::Whole, "HTTP/1.1 " + status + "\r\n" + headers +
                                   "Content-Length: " + QByteArray::number(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body};
}

Answer HtmlPage(const QByteArray& html) {
  return HttpAnswer("200 OK", "Content-Type: text/html; charset=utf-8\r\n", html);
}

LocalServer::LocalServer(QMap<QString, Answer> answers) : answers(std::move(answers)) {
  connect(&server, &QTcpServer::newConnection, this, &LocalServer::Accept);
  server.listen(QHostAddress::LocalHost, 0);
  lifetime.setSingleShot(true);
  connect(&lifetime, &QTimer::timeout, this, &LocalServer::Stop);
  lifetime.start(kLifetimeMilliseconds);
}

LocalServer::~LocalServer() { Stop(); }

QString LocalServer::Address(const QString& path) const {
  QString backslashed = path;
  backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return QStringLiteral("127.0.0.1:%1").arg(Port()) + backslashed;
}

QUrl LocalServer::Url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(Port()) + path);
}

quint16 LocalServer::ClosedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;  // port 0 refuses every connection
  return probe.serverPort();                                // closed again as the probe goes
}

void LocalServer::Accept() {
  while (QTcpSocket* socket = server.nextPendingConnection()) {
    if (++connections >= kMaxConnections) server.close();
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

// One request per connection: every answer says "Connection: close".
void LocalServer::Read(QTcpSocket* socket) {
  if (socket->property("answered").toBool()) return;
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  if (!request.contains("\r\n\r\n")) {
    if (request.size() > kMaxRequestBytes)
      socket->abort();
    else
      socket->setProperty("request", request);
    return;
  }
  socket->setProperty("answered", true);
  const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
  const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
  requests.append(path);
  Reply(socket, answers.value(path, HttpAnswer("404 Not Found", "Content-Type: text/html\r\n",
                                               "<title>Not Found</title>")));
}

void LocalServer::Reply(QTcpSocket* socket, const Answer& answer) {
  switch (answer.kind) {
    case Answer::Kind::Whole:
      socket->write(answer.bytes);
      socket->disconnectFromHost();
      break;
    case Answer::Kind::Silent:
      break;
    case Answer::Kind::Drip:
      Drip(socket, answer.bytes);
      break;
    case Answer::Kind::Stall:
      socket->write(answer.bytes);
      break;
  }
}

void LocalServer::Drip(QTcpSocket* socket, const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    socket->disconnectFromHost();
    return;
  }
  socket->write(bytes.left(1));
  QTimer::singleShot(kDripMilliseconds, socket,
                     [this, socket, rest = bytes.mid(1)] { Drip(socket, rest); });
}

void LocalServer::Stop() {
  lifetime.stop();
  server.close();
  for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->abort();
}

}  // namespace pellandor::test
