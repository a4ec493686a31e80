// A game that finds no display, or one it cannot draw on, says so in one line and ends.
// SPDX-License-Identifier: MIT
#include "display_fault.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QList>
#include <QMutex>
#include <QScreen>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>

#include "disk_traces.h"
#include "message_handler.h"

namespace {

struct cHeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

std::atomic<bool> watching = false;
QList<cHeldMessage> held;  // Qt may log from its event reader's thread as the start goes on
QBasicMutex heldLock;

QString Variable(const char* name) {
  return qEnvironmentVariableIsEmpty(name) ? QStringLiteral("unset") : qEnvironmentVariable(name);
}

// Qt's fatal note would blame the install; the display is what was missing.
[[noreturn]] void NoDisplay() {
  const QString line = QStringLiteral(
                           "pellandor: no display to open the window on (DISPLAY %1, "
                           "WAYLAND_DISPLAY %2): start the game inside a desktop session\n")
                           .arg(Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"));
  std::fputs(line.toLocal8Bit().constData(), stderr);
  ReturnDiskTraces();
  _exit(1);  // the half-built application object must not be torn down
}

// Qt names the display when that is what it could not reach ("could not connect to
// display", no Wayland display); any other fault is Qt's own to describe.
bool BlamesTheDisplay(const QString& fatal) {
  if (fatal.contains(QLatin1String("display"), Qt::CaseInsensitive)) return true;
  for (const cHeldMessage& message : held) {
    if (message.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) return true;
  }
  return false;
}

void PassOn(QtMsgType type, const QByteArray& category, const QString& text) {
  const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
  PassOnMessage(type, context, text);
}

}  // namespace

// Held until the start is known to have worked: when it has not for want of a
// display, only the one line above is written; otherwise Qt's own words are.
bool HoldForTheDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!watching) return false;
  const QMutexLocker lock(&heldLock);
  const QByteArray category(context.category ? context.category : "default");
  if (type != QtFatalMsg) {
    held.append({type, category, text});
    return true;
  }
  if (BlamesTheDisplay(text)) NoDisplay();
  for (const cHeldMessage& message : held) PassOn(message.type, message.category, message.text);
  std::fprintf(stderr, "pellandor: %s\n", text.toLocal8Bit().constData());
  ReturnDiskTraces();
  _exit(1);
}

void WatchForNoDisplay() {
  InstallMessageHandler();
  watching = true;
}

void DisplayFound() {
  watching = false;
  const QMutexLocker lock(&heldLock);
  for (const cHeldMessage& message : held) PassOn(message.type, message.category, message.text);
  held.clear();
}

bool DisplayCanShowTheGame() {
  constexpr int kFewestBits = 16;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || screen->depth() >= kFewestBits) return true;
  std::fprintf(stderr,
               "pellandor: the display has %d bits a pixel (%s), and the game needs at least %d: "
               "start it on a display of more colours\n",
               screen->depth(), qPrintable(Variable("DISPLAY")), kFewestBits);
  return false;
}
