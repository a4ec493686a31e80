// The web engine's own voice: off stderr, or for a developer cleaned, capped lines.
// SPDX-License-Identifier: MIT
#include "engine_voice.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <thread>

#include "panel/log_line.h"

namespace {

Q_LOGGING_CATEGORY(lcEngine, "pellandor.web.engine", QtWarningMsg)

constexpr int kMaxCharacters = 300;
constexpr int kLinesPerSecond = 10;
constexpr int kPipeBytes = 64 * 1024;

QtMessageHandler previousHandler = nullptr;
int playersStderr = -1;  // where the developer's lines go, once fd 2 is the engine's pipe

// Qt's notes about what the engine or the desktop did, each naming a whole
// address a page chose: the desktop launcher, and the runtime folder Qt makes
// for it outside a login session.
bool IsEngineNote(QtMsgType type, const QString& message) {
  if (type != QtWarningMsg) return false;
  return message.startsWith(QLatin1String("Unable to detect a web browser to launch")) ||
         message.startsWith(QLatin1String("Launch failed (")) ||
         message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

// The engine's log line: [pid:tid:MMDD/HHMMSS.micros:LEVEL:file.cc(N)] text.
bool IsEngineLine(const QString& line) {
  static const QRegularExpression format(
      QStringLiteral(R"(^\[\d+:\d+:\d{4}/\d{6}\.\d+:[A-Z0-9_]+:[^\]]+\(\d+\)\])"));
  return format.match(line).hasMatch();
}

// At most kLinesPerSecond in any second, from the engine's pipe and Qt's notes together.
class TLineBudget {
 public:
  /// The lines to write for one more: none, the line, or a count of those left out first.
  QStringList Take(const QString& line) {
    const QMutexLocker lock(&mutex);
    if (!second.isValid() || second.elapsed() >= 1000) {
      second.start();
      written = 0;
    }
    if (++written > kLinesPerSecond) {
      ++dropped;
      return {};
    }
    QStringList lines;
    if (dropped > 0) lines << QStringLiteral("(%1 lines of the engine left out)").arg(dropped);
    dropped = 0;
    return lines << CleanLogLine(line, kMaxCharacters).trimmed();
  }

 private:
  QMutex mutex;
  QElapsedTimer second;
  int written = 0;
  int dropped = 0;
};

TLineBudget budget;

void WriteAll(int fd, const QByteArray& bytes);

// Straight to the player's stderr: through fd 2 a line would come back into the pipe.
void WriteForTheDeveloper(const QString& line) {
  const int fd = playersStderr >= 0 ? playersStderr : STDERR_FILENO;
  for (const QString& kept : budget.Take(line)) {
    WriteAll(fd, (QLatin1String(lcEngine().categoryName()) + QLatin1String(": ") + kept +
                  QLatin1Char('\n'))
                     .toLocal8Bit());
  }
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (IsEngineNote(type, message)) {
    if (lcEngine().isInfoEnabled()) WriteForTheDeveloper(message);
    return;
  }
  previousHandler(type, context, message);
}

void WriteAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t wrote = write(fd, bytes.constData() + done, bytes.size() - done);
    if (wrote <= 0) return;
    done += wrote;
  }
}

// Reads what the engine's processes write to fd 2, line by line: the engine's
// own lines go to its category, anything else (the game's faults, the C
// library's) through unchanged.
void SortLines(int pipe) {
  QByteArray pending;
  char bytes[4096];
  for (ssize_t got; (got = read(pipe, bytes, sizeof bytes)) > 0;) {
    pending.append(bytes, got);
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
      const QByteArray line = pending.left(end + 1);
      pending.remove(0, end + 1);
      if (IsEngineLine(QString::fromLocal8Bit(line))) {
        WriteForTheDeveloper(QString::fromLocal8Bit(line));
      } else {
        WriteAll(playersStderr, line);
      }
    }
    if (pending.size() > kPipeBytes) {  // a line without end: the engine's, or nobody's
      WriteForTheDeveloper(QString::fromLocal8Bit(pending));
      pending.clear();
    }
  }
}

void ListenToTheEngine() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  playersStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (playersStderr < 0 || dup2(ends[1], STDERR_FILENO) < 0) return;  // fd 2 itself is inherited
  close(ends[1]);
  std::thread(SortLines, ends[0]).detach();
}

}  // namespace

bool EngineVoiceWanted() { return lcEngine().isInfoEnabled(); }

void QuietEngineVoice() {
  if (previousHandler != nullptr) return;
  if (lcEngine().isInfoEnabled()) ListenToTheEngine();
  previousHandler = qInstallMessageHandler(HandleMessage);
}
