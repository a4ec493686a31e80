// What happens inside the panel's view: the engine's own windows refused, the player's clicks seen.
// SPDX-License-Identifier: MIT
#include "panel_watch.h"

#include <unistd.h>

#include <QChildEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include "panel_guard.h"

namespace {

// Marks a widget of the engine's that is refused when it is shown.
constexpr const char* kRefused = "pellandorRefused";

}  // namespace

TPanelWatch::TPanelWatch(QWidget& view) : QObject(&view) { WatchAllIn(view); }

// The engine makes its dialogs and popups as children of the view, and Qt's
// hover texts as children of the widget under the mouse: watching every
// object as it joins the view reaches them all before they are shown.
void TPanelWatch::WatchAllIn(QObject& object) {
  if (&object == this) return;
  object.installEventFilter(this);
  for (QObject* child : object.children()) WatchAllIn(*child);
}

bool TPanelWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      WatchAllIn(*static_cast<QChildEvent*>(event)->child());
      return false;
    case QEvent::ToolTip:
      return true;
    case QEvent::ParentChange:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && IsEnginePopup(*widget)) {
        KeepInside(*widget);
      }
      return false;
    case QEvent::Polish:
      // Before Qt makes the dialog's window: kept off the screen from the start.
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && IsWindowOfItsOwn(*widget)) {
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->setWindowModality(Qt::NonModal);
      }
      return false;
    case QEvent::Show:
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget && (widget->property(kRefused).toBool() || IsWindowOfItsOwn(*widget))) {
        Refuse(*widget);
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
        if (event->type() == QEvent::MouseButtonPress || lastClick.IsValid()) {
          lastClick.Start(ClickedEngine());
        }
      }
      return false;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
      lastClick.Invalidate();
      return false;
    default:
      return false;
  }
}

// The engine shows a page's popup — a list, a date picker, suggestions — in
// a QQuickWidget of its own that it turns into a popup window of the view's
// just before showing it. Turned back at once into a plain child of the
// view, it can neither leave the panel's rectangle nor take the pointer and
// the keyboard the way a popup does; it is then refused when it is shown.
bool TPanelWatch::IsEnginePopup(const QWidget& widget) {
  return widget.windowType() == Qt::Popup && widget.inherits("QQuickWidget");
}

bool TPanelWatch::IsWindowOfItsOwn(const QWidget& widget) {
  return widget.isWindow() && !qobject_cast<const QMenu*>(&widget);
}

void TPanelWatch::KeepInside(QWidget& popup) {
  popup.setProperty(kRefused, true);
  popup.setWindowFlags(Qt::Widget);
}

// Qt sends the show event before the window reaches the screen: kept off it,
// and without the modality that would lock the game's window, it is closed
// from the event loop, as if the player had closed it. Closing it tells the
// engine too: the page's control goes back to how it was.
void TPanelWatch::Refuse(QWidget& window) {
  qCInfo(lcPanelGuard, "a window of the page's own (%s) was refused",
         window.metaObject()->className());
  if (window.isWindow()) {
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setWindowModality(Qt::NonModal);
  }
  QTimer::singleShot(0, &window, [&window] { window.close(); });
}

bool TPanelWatch::TakeClick() {
  const bool clicked =
      lastClick.IsValid() && lastClick.Elapsed(ClickedEngine()) < kClickMilliseconds;
  if (!clicked) return false;
  if (lastOpen.isValid() && lastOpen.elapsed() < kOpenMilliseconds) return false;
  lastClick.Invalidate();
  lastOpen.start();
  return true;
}

// The click goes from the game's process to the page's renderer, which hands it on: the
// engine's other processes play no part, and are not looked for.
QList<qint64> TPanelWatch::ClickedEngine() const {
  const auto* view = qobject_cast<const QWebEngineView*>(parent());
  const qint64 renderer = view && view->page() ? view->page()->renderProcessPid() : 0;
  return {getpid(), renderer};
}
