// The application the window benchmarks run in: it knows when a repaint reached the screen.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <set>
#include <vector>

/// Knows when the window has finished a repaint: Qt paints every dirty widget
/// and hands the frame to the screen inside the top-level's update request, so
/// the moment that event returns is the moment the player could see it.
class TTimedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  QWidget* window = nullptr;
  QElapsedTimer clock;
  std::set<QString> painted;  // the widgets painted since Arm()
  qint64 shownAt = -1;        // the end of the first repaint since Arm()

  /// Starts a measurement; with `awaited`, only a frame that painted that widget ends it.
  void Arm(const QString& awaited = QString()) {
    painted.clear();
    shownAt = -1;
    this->awaited = awaited;
  }

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool result = QApplication::notify(receiver, event);
    if (type == QEvent::Paint) {
      const QString name = receiver->objectName();
      painted.insert(name.isEmpty() ? QString::fromLatin1(receiver->metaObject()->className())
                                    : name);
    }
    if (receiver == window && type == QEvent::UpdateRequest && shownAt < 0 &&
        (awaited.isEmpty() ? !painted.empty() : painted.count(awaited) > 0)) {
      shownAt = clock.nsecsElapsed();
    }
    return result;
  }

 private:
  QString awaited;
};

/// The value at `share` (0 the least, 1 the most) of `values`.
inline double Percentile(std::vector<qint64> values, double share) {
  std::sort(values.begin(), values.end());
  return static_cast<double>(values[static_cast<std::size_t>(share * (values.size() - 1))]);
}
