// What a screen reader meets in the window: the factory of the game's own objects.
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "accessible_text.h"
#include "farm_accessible.h"
#include "form_reader.h"
#include "form_view.h"
#include "placed_widgets.h"
#include "shown_windows.h"
#include "window_accessible.h"

namespace {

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
    return new TWindowAccessible(&view.window, view.captions, view.panel);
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
