// The window's controls as a reader meets them, each placed where the screen shows it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <functional>
#include <vector>

class QAbstractButton;

/// A control of the window as Qt's own accessible widget is, but placed where the
/// screen shows it (ScreenExtents), for each of the game's own objects below.
class TPlacedWidget : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QRect rect() const override;
};

/// A push button as Qt speaks one: its name, its description, and Press.
class TPlacedButton : public TPlacedWidget {
 public:
  explicit TPlacedButton(QAbstractButton* button);

  QStringList actionNames() const override;
  void doAction(const QString& action) override;
};

/// A control whose name or description is read from the game when the reader
/// asks, so a value that changes every second sends the reader nothing.
class TSpokenWidget : public TPlacedWidget {
 public:
  TSpokenWidget(QWidget* widget, QAccessible::Role role, std::function<QString()> name,
                std::function<QString()> description = {});

  QString text(QAccessible::Text what) const override;

 private:
  std::function<QString()> name, description;
};

/// A container whose children a reader meets, less the caption labels: the
/// number above each caption says the caption's words with the number, so a
/// reader hears each label once.
class TWithoutCaptions : public TPlacedWidget {
 public:
  TWithoutCaptions(QWidget* widget, QAccessible::Role role, std::vector<const QWidget*> captions);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  std::vector<const QWidget*> captions;

  std::vector<QWidget*> Children() const;
};
