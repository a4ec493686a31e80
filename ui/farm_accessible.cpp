// The farm as a screen reader sees it: a grid of cells that the cursor moves through.
// SPDX-License-Identifier: MIT
#include "farm_accessible.h"

#include <QAccessibleActionInterface>

#include "accessible_text.h"
#include "paint/cell_pixels.h"
#include "screen_extents.h"

namespace {

/// One cell of the farm, at `index` = row × N + column; what it says is read
/// from the game whenever the reader asks. Its name is all a reader needs: with
/// news, the news; without, what the cell holds and where it is. Every reader
/// presents a name, in speech and in braille, whatever its verbosity. Its one
/// action, 铺, is Space on the cell, for tools that press rather than type.
class TCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TCellAccessible(TFarmAccessible& farm, int index, int twin)
      : farm(farm), index(index), twin(twin) {}

  bool isValid() const override { return index < farm.Size() * farm.Size(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return farm.window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return &farm; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
  // An item a reader presents by its name alone, and whose role, name and state
  // the reader's library may keep: Qt marks every list or tree item transient,
  // which leaves Orca asking the game hundreds of times about each cell it
  // meets, and a table cell wants a table above it, whose whole row a reader
  // reads on every Up or Down.
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  QString localizedActionName(const QString& action) const override {
    return action == pressAction() ? QStringLiteral("铺") : QString();
  }
  QString localizedActionDescription(const QString& action) const override {
    return action == pressAction() ? QStringLiteral("在这一格铺上当前水渠") : QString();
  }
  // No key binding is offered: a reader would say it after every cell's name.
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid()) farm.Press(index);
  }

  QString text(QAccessible::Text what) const override {
    if (!isValid() || what != QAccessible::Name) return {};
    const QString news = farm.NewsFor(index, twin);
    return news.isEmpty() ? DescribeCell(*farm.view.Game().farm, columnIndex(), rowIndex()) : news;
  }

  // A reader takes two objects of the same role, name and place for one and the
  // same, and would not speak the second: the second object of a cell is its face
  // within the one-pixel outline.
  QRect rect() const override {
    const QRect cell(columnIndex() * kCellPixels, rowIndex() * kCellPixels, kCellPixels,
                     kCellPixels);
    const int inset = twin;
    const QWidget& image = farm.view.farm;
    return ScreenExtents(
        image,
        cell.adjusted(inset, inset, -inset, -inset).translated(image.mapToGlobal(QPoint(0, 0))));
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused =
        farm.view.farm.hasFocus() && index == farm.CursorIndex() && farm.IsCurrent(index, twin);
    state.invisible = !isValid();
    return state;
  }

  int columnIndex() const { return index % farm.Size(); }
  int rowIndex() const { return index / farm.Size(); }

 private:
  TFarmAccessible& farm;
  const int index;
  const int twin;  // which of the cell's two objects this is
};

}  // namespace

// A canvas, which a reader names on the way in and in Where Am I: a panel of
// items is to Orca a mere layout, never named.
TFarmAccessible::TFarmAccessible(const cFormView& view)
    : QAccessibleWidget(&view.farm, QAccessible::Canvas), view(view) {}

// The cells belong to Qt's cache once registered; like Qt's own tables, the farm lets them go.
TFarmAccessible::~TFarmAccessible() { ForgetCells(); }

int TFarmAccessible::Size() const { return view.Game().farm->size; }

int TFarmAccessible::CursorIndex() const {
  const cGridCell cursor = view.farm.CursorCell();
  return cursor.row * Size() + cursor.column;
}

bool TFarmAccessible::IsCurrent(int index, int twin) const {
  const auto found = cells.find(index);
  return found != cells.end() && found->second.current == twin;
}

QString TFarmAccessible::NewsFor(int index, int twin) const {
  return index == newsCell && IsCurrent(index, twin) ? news : QString();
}

void TFarmAccessible::Press(int index) const { view.farm.LayAt({index % Size(), index / Size()}); }

void TFarmAccessible::FocusCursorCell(const QString& placement) {
  const int index = CursorIndex();
  news = placement;
  newsCell = placement.isEmpty() ? -1 : index;
  if (!placement.isEmpty()) {
    cTwins& twins = cells[index];
    twins.current = 1 - twins.current;
  }
  QAccessibleEvent event(&view.farm, QAccessible::Focus);
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

void TFarmAccessible::ForgetCells() {
  for (const auto& [index, twins] : cells) {
    for (QAccessible::Id id : twins.ids) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
  }
  cells.clear();
  news.clear();
  newsCell = -1;
}

// The farm's name says what it is and its size; its description the tile that the next Space lays.
QString TFarmAccessible::text(QAccessible::Text what) const {
  if (what == QAccessible::Name) {
    return QAccessibleWidget::text(what) + QStringLiteral("，%1行%1列").arg(Size());
  }
  if (what == QAccessible::Description) return DescribeTiles(view.Game());
  return QAccessibleWidget::text(what);
}

QRect TFarmAccessible::rect() const { return ScreenExtents(view.farm, QAccessibleWidget::rect()); }

int TFarmAccessible::childCount() const { return Size() * Size(); }

QAccessibleInterface* TFarmAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  cTwins& twins = cells[index];
  QAccessible::Id& id = twins.ids[twins.current];
  if (!id) {
    auto* cell = new TCellAccessible(const_cast<TFarmAccessible&>(*this), index, twins.current);
    id = QAccessible::registerAccessibleInterface(cell);
  }
  return QAccessible::accessibleInterface(id);
}

// Either object of a cell stands at the cell's index.
int TFarmAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (const auto& [index, twins] : cells) {
    for (QAccessible::Id id : twins.ids) {
      if (id && QAccessible::accessibleInterface(id) == child) return index;
    }
  }
  return -1;
}

QAccessibleInterface* TFarmAccessible::childAt(int x, int y) const {
  const QPoint at = view.farm.mapFromGlobal(FromScreenPoint(view.farm, QPoint(x, y)));
  if (at.x() < 0 || at.y() < 0) return nullptr;
  const cGridCell cell = CellAt(at.x(), at.y());
  if (cell.column >= Size() || cell.row >= Size()) return nullptr;
  return child(cell.row * Size() + cell.column);
}

QAccessibleInterface* TFarmAccessible::focusChild() const { return child(CursorIndex()); }
