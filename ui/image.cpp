// A widget that shows one of the game's canvases pixel for pixel.
// SPDX-License-Identifier: MIT
#include "image.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "canvas_image.h"
#include "paint/cell_pixels.h"

namespace {

// The cursor is a ring inside the cell's face, clear of its outline.
constexpr int kCursorInset = 2;
constexpr int kCursorThickness = 3;
const QColor kCursorColor(255, 215, 0);

bool Same(cGridCell a, cGridCell b) { return a.column == b.column && a.row == b.row; }

// The keys the farm answers to; every other key goes on to the window. A letter
// counts with Shift or Caps Lock too, but not with Ctrl, Alt or the logo key.
std::optional<FarmKey> FarmKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Left:
      return FarmKey::Left;
    case Qt::Key_Right:
      return FarmKey::Right;
    case Qt::Key_Up:
      return FarmKey::Up;
    case Qt::Key_Down:
      return FarmKey::Down;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return FarmKey::Lay;
    default:
      break;
  }
  const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (key < Qt::Key_A || key > Qt::Key_Z || (event.modifiers() & chords)) return std::nullopt;
  return FarmLetter(static_cast<char>('a' + (key - Qt::Key_A)));
}

// Shift, Ctrl, Alt, the logo keys and the locks, pressed on their own.
bool IsModifierAlone(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
      return true;
    default:
      return false;
  }
}

}  // namespace

TImage::TImage(const cCanvas& canvas, QWidget* parent) : QWidget(parent), canvas(canvas) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is ours; Qt need not clear first
  resize(canvas.Width(), canvas.Height());
}

// The canvas is drawn at its own device pixels, one to one, never scaled.
void TImage::paintEvent(QPaintEvent*) {
  const double ratio = devicePixelRatioF();
  // Asked once for each new ratio: should the repainting fail, the board is shown as it
  // was, scaled, rather than failing again on every paint.
  if (ratio != canvas.Ratio() && ratio != askedRatio && OnRatioChange) {
    askedRatio = ratio;
    OnRatioChange(ratio);
  }
  QPainter painter(this);
  QImage image = ImageOf(canvas);
  image.setDevicePixelRatio(canvas.Ratio());
  painter.drawImage(QPointF(0, 0), image);
  if (hasFocus() && cursor.shown && cursor.size > 0) PaintCursor(painter, ratio);
}

// Drawn in device pixels with the same edge rule as the board, so it is as crisp.
void TImage::PaintCursor(QPainter& painter, double ratio) const {
  const int left = cursor.cell.column * kCellPixels + kCursorInset;
  const int top = cursor.cell.row * kCellPixels + kCursorInset;
  const int right = left + kCellPixels - 1 - 2 * kCursorInset;
  const int bottom = top + kCellPixels - 1 - 2 * kCursorInset;
  auto edge = [ratio](int e) { return DeviceEdge(e, ratio); };
  const QRect outer(QPoint(edge(left), edge(top)), QPoint(edge(right) - 1, edge(bottom) - 1));
  const int band = std::max(1, edge(left + kCursorThickness) - edge(left));
  painter.save();
  painter.scale(1 / ratio, 1 / ratio);
  painter.fillRect(outer.x(), outer.y(), outer.width(), band, kCursorColor);
  painter.fillRect(outer.x(), outer.bottom() + 1 - band, outer.width(), band, kCursorColor);
  painter.fillRect(outer.x(), outer.y(), band, outer.height(), kCursorColor);
  painter.fillRect(outer.right() + 1 - band, outer.y(), band, outer.height(), kCursorColor);
  painter.restore();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (OnMouseUp) {
    OnMouseUp(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  }
}

void TImage::CursorChanged(cGridCell before, bool wasShown) {
  if (wasShown != cursor.shown) update();
  if (Same(before, cursor.cell)) return;
  update();
  if (OnCursorMove) OnCursorMove();
}

void TImage::SetCursorCells(int count) {
  const cGridCell before = cursor.cell;
  cursor.Fit(count);
  CursorChanged(before, cursor.shown);
}

void TImage::SetCursor(cGridCell cell) {
  const cGridCell before = cursor.cell;
  cursor.MoveTo(cell);
  CursorChanged(before, cursor.shown);
}

void TImage::LayAt(cGridCell cell) {
  cursor.MoveTo(cell);
  cursor.shown = true;
  update();
  if (OnLay) OnLay(cursor.cell);
}

void TImage::HomeCursor(const cFarm& farm) {
  const cGridCell before = cursor.cell;
  cursor.Home(farm);
  CursorChanged(before, cursor.shown);
}

void TImage::HideCursorUntilKey() {
  cursor.shown = false;
  update();
}

void TImage::ShowCursor() {
  if (std::exchange(cursor.shown, true)) return;
  update();
}

void TImage::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    cursor.shown = true;
  }
  QWidget::focusInEvent(event);
}

void TImage::keyPressEvent(QKeyEvent* event) {
  if (cursor.size == 0) return QWidget::keyPressEvent(event);
  const cGridCell before = cursor.cell;
  const bool wasShown = cursor.shown;
  // A modifier alone is the start of a chord, not a key the player meant for the farm.
  if (IsModifierAlone(event->key())) return QWidget::keyPressEvent(event);
  const std::optional<FarmKey> key = FarmKeyOf(*event);
  if (!key) {
    cursor.shown = true;  // any key brings a hidden cursor back
    CursorChanged(before, wasShown);
    return QWidget::keyPressEvent(event);
  }
  const bool bumps = cursor.Bumps(*key);
  const std::optional<cGridCell> lay = cursor.Press(*key);
  CursorChanged(before, wasShown);
  if (lay && OnLay) return OnLay(*lay);
  if (bumps && OnEdge) return OnEdge();
  // A jump would start from a cell never shown; the other questions play nothing.
  const bool jump = *key == FarmKey::JumpJoin || *key == FarmKey::JumpEmpty;
  if (IsQuestion(*key) && (wasShown || !jump) && OnAsk) OnAsk(*key);
}
