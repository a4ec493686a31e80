// What a screen reader meets in the window, and the game's news told to it.
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "accessible_text.h"
#include "farm_accessible.h"
#include "focus_ring.h"
#include "form_view.h"
#include "model/reach.h"
#include "screen_extents.h"
#include "time_marks.h"

namespace {

/// A control of the window as Qt's own accessible widget is, but placed where the
/// screen shows it (ScreenExtents), for each of the game's own objects below.
class TPlacedWidget : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QRect rect() const override { return ScreenExtents(*widget(), QAccessibleWidget::rect()); }
};

/// A push button as Qt speaks one: its name, its description, and Press.
class TPlacedButton : public TPlacedWidget {
 public:
  explicit TPlacedButton(QAbstractButton* button) : TPlacedWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList(pressAction()) + TPlacedWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != pressAction()) return TPlacedWidget::doAction(action);
    auto* button = static_cast<QAbstractButton*>(widget());
    if (button->isEnabled()) button->click();
  }
};

/// A control whose name or description is read from the game when the reader
/// asks, so a value that changes every second sends the reader nothing.
class TSpokenWidget : public TPlacedWidget {
 public:
  TSpokenWidget(QWidget* widget, QAccessible::Role role, std::function<QString()> name,
                std::function<QString()> description = {})
      : TPlacedWidget(widget, role), name(std::move(name)), description(std::move(description)) {}

  QString text(QAccessible::Text what) const override {
    if (what == QAccessible::Name && name) return name();
    if (what == QAccessible::Description && description) return description();
    return TPlacedWidget::text(what);
  }

 private:
  std::function<QString()> name, description;
};

/// The application lists only the windows a player can see: hidden helper
/// windows (the web engine's offscreen one) are no part of the game.
class TShownWindows : public QAccessibleApplication {
 public:
  int childCount() const override { return static_cast<int>(Windows().size()); }
  QAccessibleInterface* child(int index) const override {
    const QWidgetList windows = Windows();
    if (index < 0 || index >= windows.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(windows[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(Windows().indexOf(qobject_cast<QWidget*>(child->object())))
                 : -1;
  }

 private:
  static QWidgetList Windows() {
    QWidgetList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowType() != Qt::Popup &&
          widget->windowType() != Qt::Desktop) {
        shown << widget;
      }
    }
    return shown;
  }
};

/// A container whose children a reader meets, less the caption labels: the
/// number above each caption says the caption's words with the number, so a
/// reader hears each label once.
class TWithoutCaptions : public TPlacedWidget {
 public:
  TWithoutCaptions(QWidget* widget, QAccessible::Role role, std::vector<const QWidget*> captions)
      : TPlacedWidget(widget, role), captions(std::move(captions)) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> children = Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> children = Children();
    const auto found =
        child ? std::find(children.begin(), children.end(), child->object()) : children.end();
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
  }

 private:
  std::vector<const QWidget*> captions;

  // The child widgets as Qt's own containers list them: all but windows of their own,
  // and the rings that show the focus, which the reader hears as the control focused.
  std::vector<QWidget*> Children() const {
    std::vector<QWidget*> children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child->isWindow() || IsFocusRing(child)) continue;
      if (std::find(captions.begin(), captions.end(), child) != captions.end()) continue;
      children.push_back(child);
    }
    return children;
  }
};

/// The screen reader's side of one window: what each of its changes says.
class TFormReader : public QObject {
 public:
  explicit TFormReader(const cFormView& view)
      : QObject(&view.window), view(view), water(WaterMap(*view.Game().farm)) {
    cFormNews& news = this->view.news;
    news.farmFocused = [this] { FarmFocused(); };
    news.cursorMoved = [this] {
      if (!movingCursor) Tell({});
    };
    news.tileLaid = [this](cGridCell cell, bool byKey) { TileLaid(cell, byKey); };
    news.asked = [this](FarmKey key) { Tell(Answer(key)); };
    news.layRefused = [this](cGridCell cell) { Tell(DescribeRefusal(this->view.Game(), cell)); };
    news.edgeBumped = [this] { Tell(DescribeEdge()); };
    news.ticked = [this] { Ticked(); };
    news.farmReplaced = [this] {
      water = WaterMap(*this->view.Game().farm);
      if (TFarmAccessible* farm = Farm(false)) farm->ForgetCells();
    };
    markTimer.setSingleShot(true);
    connect(&markTimer, &QTimer::timeout, this, [this] { TellTimeMark(); });
  }

  const cFormView view;

 private:
  QString pending;  // news waiting for the farm to take the focus
  bool movingCursor = false;
  cWaterMap water;  // the water as the last placement left it
  // The countdown's marks, the one waiting to be said, and when the farm last spoke
  // and how much.
  cTimeMarks marks;
  int markSeconds = 0;
  QTimer markTimer;
  QElapsedTimer lastTold;
  qsizetype lastToldLength = 0;

  // Only a reader that has asked for the farm has a farm object to tell.
  TFarmAccessible* Farm(bool focused = true) const {
    if (!QAccessible::isActive() || (focused && !view.farm.hasFocus())) return nullptr;
    return dynamic_cast<TFarmAccessible*>(QAccessible::queryAccessibleInterface(&view.farm));
  }

  void Tell(const QString& news) {
    TFarmAccessible* farm = Farm();
    if (!farm) return;
    lastTold.start();
    lastToldLength = news.isEmpty() ? 12 : news.size();  // a cell's name is about 12 long
    farm->FocusCursorCell(news);
  }

  QString CursorCellText() const {
    const cGridCell cell = view.farm.CursorCell();
    return DescribeCell(*view.Game().farm, cell.column, cell.row);
  }

  QString Answer(FarmKey key) const {
    const cGame& game = view.Game();
    const cGridCell cursor = view.farm.CursorCell();
    switch (key) {
      case FarmKey::TimeScore:
        return DescribeTimeAndScore(game);
      case FarmKey::Summary:
        return DescribeSummary(game);
      case FarmKey::Neighbours:
        return DescribeNeighbours(*game.farm, cursor);
      case FarmKey::JumpJoin:
      case FarmKey::JumpEmpty:
        return DescribeJump(game, cursor, key == FarmKey::JumpJoin);
      default:
        return DescribeTilesToLay(game);
    }
  }

  // The reader hears the farm itself first, then its cell with the tiles to lay.
  void FarmFocused() {
    const QString news = pending.isEmpty() ? DescribeTilesToLay(view.Game()) +
                                                 QStringLiteral("。") + CursorCellText()
                                           : pending;
    pending.clear();
    Tell(news);
  }

  // A tile laid by the mouse is told as one laid by a key: the cursor and the
  // focus come to its cell, so the next key plays on from there.
  void TileLaid(cGridCell cell, bool byKey) {
    const cWaterMap before = std::exchange(water, WaterMap(*view.Game().farm));
    if (!QAccessible::isActive()) return;
    const QString news = DescribePlacement(view.Game(), cell, before);
    if (byKey) return Tell(news);
    movingCursor = true;
    view.farm.SetCursor(cell);
    movingCursor = false;
    if (view.farm.hasFocus()) return Tell(news);
    pending = news;
    view.farm.setFocus(Qt::MouseFocusReason);
  }

  void Ticked() {
    const cGame& game = view.Game();
    if (game.State() != GameState::Playing) return;
    const std::optional<int> mark = marks.Shown(game.startTime, game.lblTimeUsed);
    if (!mark) return;
    markSeconds = *mark;
    markTimer.start(std::max<qint64>(0, SpeakingLeftMs()));
  }

  // Every reader's events cut off what it is saying, and Qt 6.4 has no polite
  // announcement: the mark waits until the farm's last words have had time to be
  // heard, at ten characters a second, so it never cuts a placement short.
  qint64 SpeakingLeftMs() const {
    if (!lastTold.isValid()) return 0;
    return lastToldLength * kMsPerCharacter - lastTold.elapsed();
  }

  void TellTimeMark() {
    if (view.Game().State() != GameState::Playing) return;
    if (SpeakingLeftMs() > 0) return markTimer.start(SpeakingLeftMs());
    Tell(DescribeTimeMark(markSeconds));
  }

  static constexpr qint64 kMsPerCharacter = 100;
};

// The number labels are spoken with what they count.
QAccessibleInterface* NumberLabel(const cFormView& view, QObject* object) {
  const struct {
    QLabel* label;
    QString spoken;
  } numbers[] = {{&view.timeLeft, QStringLiteral("剩余时间：%1 秒")},
                 {&view.score, QStringLiteral("得分：%1")},
                 {&view.size, QStringLiteral("农地大小：%1")}};
  for (const auto& [label, spoken] : numbers) {
    if (object == label) {
      // Copied by name: clang before 16 cannot capture a structured binding.
      return new TSpokenWidget(label, QAccessible::StaticText, [shown = label, words = spoken] {
        return words.arg(shown->text());
      });
    }
  }
  return nullptr;
}

// The windows the factory serves. It is asked about every object a reader meets, the
// web engine's items among them, so it only compares addresses: calling into an
// object of a library it does not know is not its business.
std::vector<QPointer<TFormReader>>& Readers() {
  static std::vector<QPointer<TFormReader>> readers;
  return readers;
}

QAccessibleInterface* ObjectOf(const cFormView& view, QObject* object) {
  if (object == &view.window) {
    return new TWithoutCaptions(&view.window, QAccessible::Window, view.captions);
  }
  for (QWidget* box : view.boxes) {
    if (object == box) return new TWithoutCaptions(box, QAccessible::Grouping, view.captions);
  }
  if (object == &view.farm) return new TFarmAccessible(view);
  for (QAbstractButton* button : view.buttons) {
    if (object == button) return new TPlacedButton(button);
  }
  if (object == &view.preview) {
    QWidget* preview = &view.preview;
    return new TSpokenWidget(
        preview, QAccessible::Graphic, [preview] { return preview->accessibleName(); },
        [&view] { return DescribeTiles(view.Game()); });
  }
  return NumberLabel(view, object);
}

QAccessibleInterface* GameObjects(const QString&, QObject* object) {
  if (object == qApp) return new TShownWindows;
  for (const QPointer<TFormReader>& reader : Readers()) {
    if (!reader) continue;
    if (QAccessibleInterface* face = ObjectOf(reader->view, object)) return face;
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility(const cFormView& view) {
  static const bool installed = (QAccessible::installFactory(GameObjects), true);
  (void)installed;
  std::erase_if(Readers(), [](const QPointer<TFormReader>& gone) { return gone.isNull(); });
  Readers().emplace_back(new TFormReader(view));
}
