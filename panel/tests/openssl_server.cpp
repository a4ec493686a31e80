// An https server of the test's own, in a process of its own: openssl's test server.
// SPDX-License-Identifier: MIT
#include "openssl_server.h"

#include <QTcpSocket>
#include <QTest>

#include "tests/support/ends_with_test.h"
#include "tests/support/local_server.h"

namespace {

// Patience for openssl to make a key and to listen, on a machine busy elsewhere.
constexpr int kOpensslMilliseconds = 60'000;

}  // namespace

// Two runs of openssl in turn: the first writes the key and the self-signed certificate into the
// folder, the second serves with them.
bool OpensslServer::Start() {
  if (!folder.isValid()) return false;
  QProcess made;
  pellandor::test::EndWithTheTest(made);
  made.start(QStringLiteral("openssl"),
             {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
              QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
              QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
              QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
              QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), File("key.pem"),
              QStringLiteral("-out"), File("cert.pem")});
  // A missing openssl fails the wait itself; after a timeout, QProcess's destructor kills the run
  // still going.
  if (!made.waitForFinished(kOpensslMilliseconds) || made.exitCode() != 0) return false;
  port = pellandor::test::LocalServer::ClosedPort();
  // Nobody reads the server's output, so it is dropped and not left to pile up in QProcess's
  // buffers.
  server.setStandardOutputFile(QProcess::nullDevice());
  server.setStandardErrorFile(QProcess::nullDevice());
  pellandor::test::EndWithTheTest(server);
  server.start(QStringLiteral("openssl"),
               {QStringLiteral("s_server"), QStringLiteral("-quiet"), QStringLiteral("-accept"),
                QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-cert"), File("cert.pem"),
                QStringLiteral("-key"), File("key.pem"), QStringLiteral("-www")});
  // A started process may not have bound its port yet, so the port is probed until it answers;
  // each wait has its own 60 seconds.
  return server.waitForStarted(kOpensslMilliseconds) &&
         QTest::qWaitFor([&] { return Listening(); }, kOpensslMilliseconds);
}

// The server is gone before its folder is removed; if it was never started, both calls return at
// once.
OpensslServer::~OpensslServer() {
  server.kill();
  server.waitForFinished(kOpensslMilliseconds);
}

QString OpensslServer::File(const char* name) const { return folder.filePath(QLatin1String(name)); }

// A bare TCP connection, with no TLS handshake, dropped on return; one try blocks for 200 ms at
// most.
bool OpensslServer::Listening() const {
  QTcpSocket probe;
  probe.connectToHost(QStringLiteral("127.0.0.1"), port);
  return probe.waitForConnected(200);
}
