// What a screen reader hears: every control's Chinese name and description, and the farm's cell.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAccessible>

#include "form_fixture.h"
#include "ui/accessible_text.h"

using namespace pellandor::test;

namespace {

QString Spoken(QWidget& control, QAccessible::Text what) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
  return face ? face->text(what) : QString();
}

bool HasChinese(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.script() == QChar::Script_Han; });
}

cBlock Opening(bool up, bool down, bool left, bool right) {
  cBlock b;
  b.up = up, b.down = down, b.left = left, b.right = right;
  return b;
}

}  // namespace

TEST(AccessibleText, OpeningsAreNamedUpDownLeftRight) {
  const struct {
    cBlock block;
    const char* text;
  } cases[] = {
      {Opening(1, 1, 0, 0), "上、下"}, {Opening(0, 1, 1, 1), "下、左、右"},
      {Opening(1, 0, 0, 1), "上、右"}, {Opening(1, 1, 1, 1), "上、下、左、右"},
      {Opening(0, 0, 0, 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OpeningsText(c.block), QString::fromUtf8(c.text)) << c.text;
}

class Accessibility : public ShownForm<Shown::Active> {
 protected:
  QAccessibleInterface* Farm() { return QAccessible::queryAccessibleInterface(&form->ImgFarm); }
  /// What the reader hears of the cell under the cursor.
  QString FarmSays() { return Farm()->focusChild()->text(QAccessible::Name); }
  void Press(Qt::Key key) { QTest::keyClick(&form->ImgFarm, key); }
};

TEST_F(Accessibility, EveryControlHasAChineseNameAndDescription) {
  const struct {
    const char* control;
    const char* name;
  } cases[] = {
      {"ImgFarm", "农地"},        {"ImgSeq", "待铺的水渠"},          {"Label1", "DIG"},
      {"Label2", "剩余时间"},     {"LblTimeUsed", "剩余时间：0 秒"}, {"Button1", "开始"},
      {"Label3", "得分"},         {"LblScore", "得分：0"},           {"GroupBox1", "设定"},
      {"Label4", "农地大小"},     {"TrackBar1", "农地大小"},         {"Button2", "重设农地"},
      {"LblSize", "农地大小：9"}, {"WebBrowser1", "网页"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    auto* control = form->findChild<QWidget*>(QString::fromUtf8(c.control));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Spoken(*control, QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_TRUE(HasChinese(Spoken(*control, QAccessible::Description)))
        << Spoken(*control, QAccessible::Description).toStdString();
  }
}

TEST_F(Accessibility, NumbersAreSpokenAsTheyChange) {
  QTest::keyClick(&form->TrackBar1, Qt::Key_Home);
  EXPECT_EQ(Spoken(form->LblSize, QAccessible::Name), QStringLiteral("农地大小：5"));
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  now += 3;
  form->Timer1Timer();
  EXPECT_EQ(Spoken(form->LblTimeUsed, QAccessible::Name), QStringLiteral("剩余时间：147 秒"));
}

TEST_F(Accessibility, FarmDescribesTheCellUnderTheCursorAsItMovesAndAfterEachTile) {
  EXPECT_EQ(FarmSays(), QStringLiteral("第5列第2行：空地，可以铺水渠"));
  Press(Qt::Key_Up);
  EXPECT_EQ(FarmSays(), QStringLiteral("第5列第1行：水源，开口朝上、下，已灌溉"));
  Press(Qt::Key_Left);
  EXPECT_EQ(FarmSays(), QStringLiteral("第4列第1行：空地，可以铺水渠"));
  EXPECT_EQ(Spoken(form->ImgSeq, QAccessible::Description),
            QStringLiteral("还没有发牌，按开始发牌"));

  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  Press(Qt::Key_Right);  // shows the cursor a mouse Start left hidden
  Press(Qt::Key_Right);
  Press(Qt::Key_Down);
  const cBlock tile = *Game().seq[0];
  EXPECT_TRUE(Spoken(form->ImgSeq, QAccessible::Description)
                  .startsWith(QStringLiteral("当前水渠开口朝") + OpeningsText(tile) +
                              QStringLiteral("；之后依次为：")));
  Press(Qt::Key_Space);
  EXPECT_TRUE(Farm()->focusChild()->text(QAccessible::Description).isEmpty())
      << "no reader listens: nothing is told";
  // Under the source, the tile takes the water exactly when it opens up toward it.
  EXPECT_EQ(FarmSays(), QStringLiteral("第5列第2行：水渠，开口朝") + OpeningsText(tile) +
                            (tile.up ? QStringLiteral("，已灌溉") : QStringLiteral("，未灌溉")));
  EXPECT_TRUE(Spoken(form->ImgSeq, QAccessible::Description)
                  .startsWith(QStringLiteral("当前水渠开口朝") + OpeningsText(*Game().seq[1])));
}

// The farm as a reader walks it; the events a reader hears are checked over AT-SPI (tests/a11y).
// A reader reads a whole row of a table on every Up or Down, so the farm is a grid of
// cells that is no table: each cell says its own column and row.
TEST_F(Accessibility, TheWindowIsAFrameAndTheFarmAGridOfCells) {
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
  EXPECT_EQ(Farm()->tableInterface(), nullptr);
  EXPECT_EQ(Farm()->childCount(), 81);
  QAccessibleInterface* source = Farm()->child(4);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->role(), QAccessible::Cell);
  EXPECT_EQ(source->text(QAccessible::Name),
            QStringLiteral("第5列第1行：水源，开口朝上、下，已灌溉"));
  EXPECT_EQ(std::pair(source->tableCellInterface()->columnIndex(),
                      source->tableCellInterface()->rowIndex()),
            std::pair(4, 0));
  EXPECT_EQ(Farm()->indexOfChild(source), 4);
  EXPECT_EQ(source->parent(), Farm());
  form->TrackBar1Change(5);
  form->Button2Click();
  EXPECT_EQ(Farm()->childCount(), 25);
  EXPECT_EQ(Farm()->child(2)->text(QAccessible::Name),
            QStringLiteral("第3列第1行：水源，开口朝上、下，已灌溉"));
}

// The number over each caption says the caption's words with it ("得分：0"), so a reader
// walking the window meets each label once.
TEST_F(Accessibility, EachCaptionIsReadOnceWithItsNumber) {
  const auto children = [](QWidget& parent) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&parent);
    QList<QObject*> objects;
    for (int i = 0; i < face->childCount(); ++i) {
      objects << face->child(i)->object();
      EXPECT_EQ(face->indexOfChild(face->child(i)), i);
    }
    return objects;
  };
  const QList<QObject*> window = children(*form);
  const QList<QObject*> group = children(form->GroupBox1);
  for (QWidget* caption : {&form->Label2, &form->Label3}) {
    EXPECT_FALSE(window.contains(caption)) << caption->objectName().toStdString();
  }
  EXPECT_FALSE(group.contains(&form->Label4));
  for (QWidget* shown :
       {static_cast<QWidget*>(&form->LblTimeUsed), static_cast<QWidget*>(&form->LblScore),
        static_cast<QWidget*>(&form->Label1), static_cast<QWidget*>(&form->ImgFarm),
        static_cast<QWidget*>(&form->Button1), static_cast<QWidget*>(&form->GroupBox1)}) {
    EXPECT_TRUE(window.contains(shown)) << shown->objectName().toStdString();
  }
  for (QWidget* shown :
       {static_cast<QWidget*>(&form->LblSize), static_cast<QWidget*>(&form->TrackBar1),
        static_cast<QWidget*>(&form->Button2)}) {
    EXPECT_TRUE(group.contains(shown)) << shown->objectName().toStdString();
  }
}

TEST(AccessibleText, TheFarmSaysTheTilesWhilePlayingAndTheEndWithHowToGoOn) {
  cGame game(kT0);
  EXPECT_EQ(DescribeTilesToLay(game), QStringLiteral("还没有发牌，按开始发牌"));
  game.TrackBar1Change(5);
  game.Reset();
  game.Start(kT0);
  EXPECT_TRUE(DescribeTilesToLay(game).startsWith(QStringLiteral("当前水渠开口朝")));
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) game.Place({c, r});
  }
  ASSERT_EQ(game.State(), GameState::Finished);
  const QString end = DescribeTilesToLay(game);
  EXPECT_TRUE(end.contains(QStringLiteral("得分：%1").arg(game.lblScore))) << end.toStdString();
  EXPECT_TRUE(end.contains(QStringLiteral("Shift+Tab 到重设农地"))) << end.toStdString();
  const QString last = DescribePlacement(game, 4, 4);
  EXPECT_TRUE(last.startsWith(QStringLiteral("铺下开口朝"))) << last.toStdString();
  EXPECT_TRUE(last.endsWith(end)) << "the last tile tells the end";
  EXPECT_FALSE(last.contains(QStringLiteral("下一块"))) << "no tile comes after the last";
}

TEST_F(Accessibility, TheCountdownReadsItsSecondsWhenAsked) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  for (int second = 1; second <= 3; ++second) {
    now += 1;
    form->Timer1Timer();
    EXPECT_EQ(Spoken(form->LblTimeUsed, QAccessible::Name),
              QStringLiteral("剩余时间：%1 秒").arg(150 - second));
  }
  EXPECT_EQ(form->LblTimeUsed.accessibleName(), QStringLiteral("剩余时间"))
      << "the label's own name stays, so no second is sent to a reader";
}
