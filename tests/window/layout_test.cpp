// The main window's controls: where they stand, what they say, how they look.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFontInfo>

#include "form_fixture.h"

using namespace pellandor::test;

namespace {

struct ControlCase {
  const char* name;
  const char* parent;
  int left, top, width, height;  // a width of 0: a label that sizes itself to its text
  const char* text;
};

const ControlCase kControls[] = {
    {"ImgFarm", "", 380, 8, 540, 540, ""},
    {"ImgSeq", "", 112, 56, 240, 64, ""},
    {"Label1", "", 296, 24, 0, 0, "DIG"},
    {"Label2", "", 8, 16, 0, 0, "剩余时间：     "},
    {"LblTimeUsed", "", 135, 13, 0, 0, "0"},
    {"Label3", "", 112, 132, 0, 0, "得分："},
    {"LblScore", "", 216, 132, 0, 0, "0"},
    {"Button1", "", 272, 188, 97, 49, "开始"},
    {"GroupBox1", "", 8, 164, 241, 89, "设定"},
    {"Label4", "GroupBox1", 16, 20, 0, 0, "农地大小：     "},
    {"LblSize", "GroupBox1", 121, 18, 0, 0, "9"},
    {"TrackBar1", "GroupBox1", 8, 48, 129, 33, ""},
    {"Button2", "GroupBox1", 152, 24, 81, 49, "重设农地"},
    {"WebBrowser1", "", 8, 264, 360, 281, ""},
};

QString TextOf(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

}  // namespace

class WindowLayout : public testing::Test, public FormFixture {};

TEST_F(WindowLayout, EveryControlStandsAtItsPlaceWithItsCaption) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    const auto* control = form->findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(control, nullptr);
    const QString parent = QString::fromUtf8(c.parent);
    EXPECT_EQ(control->parentWidget(),
              parent.isEmpty() ? form.get() : form->findChild<QWidget*>(parent));
    EXPECT_EQ(control->pos(), QPoint(c.left, c.top));
    if (c.width) {
      EXPECT_EQ(control->size(), QSize(c.width, c.height));
    } else {
      EXPECT_EQ(control->size(), control->sizeHint()) << "a label fits its text";
    }
    EXPECT_EQ(TextOf(control), QString::fromUtf8(c.text));
  }
}

TEST_F(WindowLayout, WindowIsThePlayingFieldWithAnEightPixelMargin) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Pellandor"));
  EXPECT_EQ(form->size(), QSize(928, 556));
  QRect extent;
  for (const ControlCase& c : kControls) {
    if (*c.parent || !c.width) continue;
    extent |= QRect(c.left, c.top, c.width, c.height);
  }
  EXPECT_EQ(extent.adjusted(-8, -8, 8, 8), form->rect());
  EXPECT_FALSE(form->windowIcon().isNull());
  EXPECT_EQ(form->windowIcon().availableSizes().value(0), QSize(16, 16));
}

using ShownWindow = ShownForm<>;

TEST_F(ShownWindow, TheIconGainsEverySizeItIsPaintedAtOnceTheBoardIsShown) {
  QList<QSize> painted;
  for (int size : {16, 32, 48, 64, 128, 256}) painted << QSize(size, size);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->windowIcon().availableSizes() == painted; }))
      << "the icon has only " << form->windowIcon().availableSizes().size() << " sizes";
}

TEST_F(WindowLayout, WindowNeverShrinksBelowItsControls) {
  EXPECT_EQ(form->minimumSize(), QSize(928, 556));
  form->resize(60, 40);
  EXPECT_EQ(form->size(), QSize(928, 556));
}

// The offscreen screen is 800 × 600: narrower than the window, a little taller.
TEST_F(WindowLayout, OpensCentredWhereItFitsAndNeverAboveOrLeftOfTheWorkArea) {
  const QRect area = form->QWidget::screen()->availableGeometry();
  ASSERT_LT(area.width(), form->width());
  ASSERT_GT(area.height(), form->height());
  EXPECT_EQ(form->frameGeometry().left(), area.left()) << "too wide: its left edge shows";
  EXPECT_EQ(form->frameGeometry().center().y(), area.center().y()) << "high enough: centred";
}

TEST_F(WindowLayout, ControlsKeepTheirPlacesWhenTheWindowIsResized) {
  form->resize(1200, 700);
  EXPECT_EQ(form->ImgFarm.geometry(), QRect(380, 8, 540, 540));
  EXPECT_EQ(form->Button1.geometry(), QRect(272, 188, 97, 49));
  form->resize(500, 300);
  EXPECT_EQ(form->WebBrowser1.geometry(), QRect(8, 264, 360, 281));
}

TEST_F(WindowLayout, KaiLabelsUseAKaiFaceAndTheScoreIsBoldGreen) {
  EXPECT_TRUE(QFontInfo(form->Label2.font()).family().contains(QStringLiteral("UKai")))
      << QFontInfo(form->Label2.font()).family().toStdString();
  EXPECT_EQ(QFontInfo(form->Label2.font()).pixelSize(), 24);
  EXPECT_EQ(QFontInfo(form->Label4.font()).pixelSize(), 19);
  EXPECT_EQ(QFontInfo(form->Button2.font()).pixelSize(), 16);
  EXPECT_EQ(QFontInfo(form->LblTimeUsed.font()).pixelSize(), 24);
  EXPECT_FALSE(QFontInfo(form->LblTimeUsed.font()).family().contains(QStringLiteral("UKai")));
  for (const QLabel* green : {&form->Label3, &form->LblScore}) {
    EXPECT_TRUE(green->font().bold());
    EXPECT_EQ(green->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  }
  EXPECT_EQ(form->font().pixelSize(), 11);
}

TEST_F(WindowLayout, TrackBarOffersFiveToNineWithATickForEach) {
  const QSlider& bar = form->TrackBar1;
  EXPECT_EQ(bar.orientation(), Qt::Horizontal);
  EXPECT_EQ(std::tuple(bar.minimum(), bar.maximum(), bar.value()), std::tuple(5, 9, 9));
  EXPECT_EQ(bar.tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(std::pair(bar.tickInterval(), bar.pageStep()), std::pair(1, 1));
  EXPECT_EQ(form->Timer1.interval(), 1000);
}

// The widgets that Tab reaches, in order, from Start on round to Start again.
std::vector<QWidget*> TabOrder(QWidget* first) {
  std::vector<QWidget*> order{first};
  for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
  }
  return order;
}

TEST_F(WindowLayout, TabGoesFromStartThroughTheSettingsToTheWebPanel) {
  const std::vector<QWidget*> order = TabOrder(&form->Button1);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[1], &form->TrackBar1);
  EXPECT_EQ(order[2], &form->Button2);
  bool webPanelFollows = false;
  for (QWidget* w = form->Button2.nextInFocusChain(); w != &form->Button1;
       w = w->nextInFocusChain()) {
    if (w == &form->WebBrowser1) webPanelFollows = true;
  }
  EXPECT_TRUE(webPanelFollows) << "the web panel comes after the settings, before Start again";
}
