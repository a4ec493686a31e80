// An https server of the test's own on 127.0.0.1 whose certificate no browser trusts.
// SPDX-License-Identifier: MIT
#include "tls_server.h"

#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace {

constexpr int kOpensslMilliseconds = 20'000;

// Key and certificate on openssl's stdout, PEM one after the other: nothing is written to disk.
QByteArray MadeByOpenssl() {
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-batch"),
                 QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"),
                 QStringLiteral("1"), QStringLiteral("-keyout"), QStringLiteral("-"),
                 QStringLiteral("-out"), QStringLiteral("-")});
  if (!openssl.waitForFinished(kOpensslMilliseconds)) return {};
  return openssl.readAllStandardOutput();
}

}  // namespace

TlsServer::TlsServer() {
  const QByteArray pem = MadeByOpenssl();
  const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem);
  const QSslKey key(pem, QSsl::Ec);
  if (certificates.isEmpty() || key.isNull()) return;
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(certificates.first());
  configuration.setPrivateKey(key);
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  server.setSslConfiguration(configuration);
  // Handshakes are all the engine gets: its side gives up on the certificate.
  QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [this] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  // A connection whose handshake fails never becomes a pending one: counted as it begins.
  QObject::connect(&server, &QSslServer::startedEncryptionHandshake, &server,
                   [this] { ++connections; });
  server.listen(QHostAddress::LocalHost, 0);
}

QString TlsServer::Url(const QString& path) const {
  return QStringLiteral("https://127.0.0.1:%1").arg(Port()) + path;
}
