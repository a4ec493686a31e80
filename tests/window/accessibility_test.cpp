// What a screen reader hears: every control's Chinese name and description, and the farm's cell.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "form_fixture.h"
#include "model/reach.h"
#include "ui/accessible_text.h"
#include "ui/time_marks.h"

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
      {"ImgFarm", "农地，9行9列"}, {"ImgSeq", "待铺的水渠"},          {"Label1", "DIG"},
      {"Label2", "剩余时间"},      {"LblTimeUsed", "剩余时间：0 秒"}, {"Button1", "开始"},
      {"Label3", "得分"},          {"LblScore", "得分：0"},           {"GroupBox1", "设定"},
      {"Label4", "农地大小"},      {"TrackBar1", "农地大小"},         {"Button2", "重设农地"},
      {"LblSize", "农地大小：9"},  {"WebBrowser1", "网页"},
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
  EXPECT_EQ(FarmSays(), QStringLiteral("空，5列2行"));
  Press(Qt::Key_Up);
  EXPECT_EQ(FarmSays(), QStringLiteral("水源，5列1行"));
  Press(Qt::Key_Left);
  EXPECT_EQ(FarmSays(), QStringLiteral("空，4列1行"));
  EXPECT_EQ(Spoken(form->ImgSeq, QAccessible::Description),
            QStringLiteral("还没有发牌，按开始发牌"));

  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  Press(Qt::Key_Right);  // shows the cursor a mouse Start left hidden
  Press(Qt::Key_Right);
  Press(Qt::Key_Down);
  const cBlock tile = *Game().seq[0];
  EXPECT_TRUE(
      Spoken(form->ImgSeq, QAccessible::Description)
          .startsWith(QStringLiteral("当前：") + OpeningsText(tile) + QStringLiteral("；之后：")));
  Press(Qt::Key_Space);
  // Under the source, the tile takes the water exactly when it opens up toward it.
  EXPECT_EQ(FarmSays(), OpeningsText(tile) +
                            (tile.up ? QStringLiteral("，有水") : QStringLiteral("，干")) +
                            QStringLiteral("，5列2行"))
      << "no reader listens: the cell says itself, no news";
  EXPECT_TRUE(Spoken(form->ImgSeq, QAccessible::Description)
                  .startsWith(QStringLiteral("当前：") + OpeningsText(*Game().seq[1])));
}

// The farm as a reader walks it; the events a reader hears are checked with Orca (tests/a11y).
// A reader reads a whole row of a table on every Up or Down, a table cell with no table
// above it leaves a braille display blank, a panel of items is a mere layout that Orca
// never names, and Qt marks every list or tree item transient, so that Orca asks the game
// again about each of them hundreds of times a key: the farm is a canvas of items, row by
// row, each of which says its own column and row, and the farm says its size.
TEST_F(Accessibility, TheWindowIsAFrameAndTheFarmACanvasOfCells) {
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
  EXPECT_EQ(Farm()->role(), QAccessible::Canvas);
  EXPECT_EQ(Farm()->tableInterface(), nullptr);
  EXPECT_EQ(Farm()->text(QAccessible::Name), QStringLiteral("农地，9行9列"));
  EXPECT_EQ(Farm()->childCount(), 81);
  for (int index : {0, 4, 40, 80}) {
    QAccessibleInterface* cell = Farm()->child(index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::MenuItem);
    EXPECT_EQ(cell->tableCellInterface(), nullptr) << "no table cell without a table";
    EXPECT_EQ(Farm()->indexOfChild(cell), index);
    EXPECT_EQ(cell->parent(), Farm());
    EXPECT_TRUE(cell->text(QAccessible::Name).endsWith(PlaceText({index % 9, index / 9})))
        << cell->text(QAccessible::Name).toStdString();
  }
  EXPECT_EQ(Farm()->child(4)->text(QAccessible::Name), QStringLiteral("水源，5列1行"));
  form->TrackBar1Change(5);
  form->Button2Click();
  EXPECT_EQ(Farm()->childCount(), 25);
  EXPECT_EQ(Farm()->text(QAccessible::Name), QStringLiteral("农地，5行5列"));
  EXPECT_EQ(Farm()->child(2)->text(QAccessible::Name), QStringLiteral("水源，3列1行"));
}

// While the keys are in the web panel, a reader's review of the window meets the page
// alone; from anywhere else it never meets the page, and the panel, named on the way
// in, holds none of it: nothing a page shows shares a line with a cell or a label.
TEST_F(Accessibility, TheWindowHoldsThePageAloneWhileThePanelHasTheKeys) {
  // Stands in for the engine's view, with words a page might draw beside the farm.
  auto* page = new QPushButton(QStringLiteral("得分：999"), &form->WebBrowser1);
  page->show();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
  QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&form->WebBrowser1);
  QAccessibleInterface* pageFace = QAccessible::queryAccessibleInterface(page);
  const auto children = [window] {
    std::vector<QObject*> objects;
    for (int i = 0; i < window->childCount(); ++i) {
      objects.push_back(window->child(i)->object());
      EXPECT_EQ(window->indexOfChild(window->child(i)), i);
    }
    return objects;
  };
  const auto holds = [](const std::vector<QObject*>& objects, const QObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  };
  for (QWidget* keys : {static_cast<QWidget*>(&form->ImgFarm), static_cast<QWidget*>(page),
                        static_cast<QWidget*>(&form->Button1)}) {
    keys->setFocus();
    const std::vector<QObject*> shown = children();
    const bool inPanel = keys == page;
    EXPECT_EQ(holds(shown, page), inPanel) << keys->objectName().toStdString();
    EXPECT_NE(holds(shown, &form->ImgFarm), inPanel);
    EXPECT_NE(holds(shown, &form->LblScore), inPanel);
    EXPECT_NE(holds(shown, &form->Button1), inPanel);
    EXPECT_TRUE(holds(shown, &form->WebBrowser1)) << "the panel is named on the way in";
    EXPECT_EQ(pane->indexOfChild(pageFace), -1) << "the panel holds none of the page";
    if (inPanel) {
      EXPECT_EQ(shown.front(), &form->WebBrowser1);
      for (QObject* object : shown) {
        EXPECT_TRUE(object == &form->WebBrowser1 || object->parent() == &form->WebBrowser1);
      }
    }
  }
}

// A tool that presses rather than types lays a tile with a cell's one action, 铺, as
// Space on that cell would, refusals and all; it offers no key for a reader to say.
TEST_F(Accessibility, EachCellIsPressedAsSpaceOnIt) {
  const auto press = [this](int column, int row) {
    QAccessibleActionInterface* action = Farm()->child(row * 9 + column)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(action->localizedActionName(QAccessibleActionInterface::pressAction()),
              QStringLiteral("铺"));
    EXPECT_TRUE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());
    action->doAction(QAccessibleActionInterface::pressAction());
  };
  const auto laid = [this] { return Game().seqIndex; };
  press(2, 3);
  EXPECT_EQ(laid(), 0) << "nothing is laid before Start";

  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  const cBlock tile = *Game().seq[0];
  press(2, 3);
  EXPECT_EQ(laid(), 1);
  EXPECT_EQ(form->ImgFarm.CursorCell().column, 2);
  EXPECT_EQ(form->ImgFarm.CursorCell().row, 3);
  EXPECT_EQ(FarmSays(), OpeningsText(tile) + QStringLiteral("，干，3列4行"));
  press(2, 3);  // laid already
  press(4, 0);  // the source
  EXPECT_EQ(laid(), 1) << "a laid cell and the source refuse a press as they refuse Space";
  press(8, 8);
  EXPECT_EQ(laid(), 2);
  EXPECT_TRUE(Farm()->child(80)->text(QAccessible::Name).endsWith(QStringLiteral("，9列9行")));
}

// Qt marks every list or tree item transient, so a reader's library keeps nothing it learns
// of one and Orca asks the game again, hundreds of times a key: no object of the window is one.
TEST_F(Accessibility, NoObjectOfTheWindowIsTransientToAReader) {
  std::vector<QAccessibleInterface*> waiting{QAccessible::queryAccessibleInterface(form.get())};
  int seen = 0;
  while (!waiting.empty()) {
    QAccessibleInterface* face = waiting.back();
    waiting.pop_back();
    ++seen;
    EXPECT_NE(face->role(), QAccessible::ListItem) << face->text(QAccessible::Name).toStdString();
    EXPECT_NE(face->role(), QAccessible::TreeItem) << face->text(QAccessible::Name).toStdString();
    for (int i = 0; i < face->childCount(); ++i) {
      if (QAccessibleInterface* child = face->child(i)) waiting.push_back(child);
    }
  }
  EXPECT_GT(seen, 81) << "the walk reached the farm's cells";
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
  EXPECT_TRUE(DescribeTilesToLay(game).startsWith(QStringLiteral("当前：")));
  cWaterMap before;
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) before = WaterMap(*game.farm), game.Place({c, r});
  }
  ASSERT_EQ(game.State(), GameState::Finished);
  const QString end = DescribeTilesToLay(game);
  EXPECT_TRUE(end.contains(QStringLiteral("得分：%1").arg(game.lblScore))) << end.toStdString();
  EXPECT_TRUE(end.contains(QStringLiteral("Shift+Tab 到重设农地"))) << end.toStdString();
  const QString last = DescribePlacement(game, {4, 4}, before);
  EXPECT_TRUE(last.startsWith(QStringLiteral("铺"))) << last.toStdString();
  EXPECT_TRUE(last.endsWith(end)) << "the last tile tells the end";
  EXPECT_FALSE(last.contains(QStringLiteral("下块"))) << "no tile comes after the last";
}

// A placement says what was laid, where, whether it took water, which other cells newly
// did (named while few, counted when many), the watered count and the next tile.
TEST(AccessibleText, APlacementSaysWhereTheWaterWentBriefly) {
  const cBlock upDown = Opening(1, 1, 0, 0), leftRight = Opening(0, 0, 1, 1);
  const struct {
    const char* what;
    std::vector<cGridCell> dry;  // laid first, up and down, out of the water's way
    const char* said;            // when an up-and-down tile goes under the source
  } cases[] = {
      {"alone", {}, "铺上、下，4列2行，有水，共2格；下块：左、右"},
      {"one more", {{3, 2}}, "铺上、下，4列2行，有水，另灌溉4列3行，共3格；下块：左、右"},
      {"many more",
       {{3, 2}, {3, 3}, {3, 4}, {3, 5}},
       "铺上、下，4列2行，有水，另灌溉4格，共6格；下块：左、右"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cGame game(kT0);
    game.TrackBar1Change(6);
    game.Reset();
    game.Start(kT0);
    const int source = game.farm->SourceColumn();
    ASSERT_EQ(source, 3);
    for (cGridCell cell : c.dry) {
      *game.seq[game.seqIndex] = upDown;
      ASSERT_TRUE(game.Place(cell));
    }
    *game.seq[game.seqIndex] = upDown;
    *game.seq[game.seqIndex + 1] = leftRight;
    const cWaterMap before = WaterMap(*game.farm);
    ASSERT_TRUE(game.Place({source, 1}));
    EXPECT_EQ(DescribePlacement(game, {source, 1}, before), QString::fromUtf8(c.said));
  }
  cGame game(kT0);
  game.Start(kT0);
  *game.seq[0] = leftRight;
  const cWaterMap before = WaterMap(*game.farm);
  ASSERT_TRUE(game.Place({0, 8}));
  EXPECT_TRUE(DescribePlacement(game, {0, 8}, before)
                  .startsWith(QStringLiteral("铺左、右，1列9行，干，共1格；下块：")));
}

// Every answer is short and says each thing once; its content comes before any place.
TEST(AccessibleText, AnswersAreShortAndSayEachThingOnce) {
  cGame game(kT0);
  game.TrackBar1Change(5);
  game.Reset();
  EXPECT_EQ(DescribeTimeAndScore(game), QStringLiteral("还没开始"));
  EXPECT_EQ(DescribeRefusal(game, {0, 0}), QStringLiteral("未开始"));
  game.Start(kT0);
  game.Tick(kT0 + 20);
  EXPECT_EQ(DescribeTimeAndScore(game), QStringLiteral("还剩130秒，得分2"));
  EXPECT_EQ(DescribeSummary(game), QStringLiteral("25格中1格有水，剩24块，还剩130秒"));
  EXPECT_EQ(DescribeNeighbours(*game.farm, {2, 1}),
            QStringLiteral("上：水源，通，有水；下：空；左：空；右：空"));
  EXPECT_EQ(DescribeNeighbours(*game.farm, {0, 0}),
            QStringLiteral("上：边；下：空；左：边；右：空"));
  EXPECT_EQ(DescribeRefusal(game, {2, 0}), QStringLiteral("水源"));
  *game.seq[0] = Opening(1, 0, 0, 0);
  EXPECT_EQ(DescribeJump(game, {2, 1}, true), QStringLiteral("空，3列2行"));
  EXPECT_EQ(DescribeJump(game, {0, 3}, true), QStringLiteral("不接水：空，1列4行"));
  EXPECT_EQ(DescribeJump(game, {0, 3}, false), QStringLiteral("空，1列4行"));
  *game.seq[0] = Opening(0, 0, 1, 1);
  game.Place({1, 0});
  EXPECT_EQ(DescribeRefusal(game, {1, 0}), QStringLiteral("已占"));
  EXPECT_EQ(DescribeNeighbours(*game.farm, {2, 1}),
            QStringLiteral("上：水源，通，有水；下：空；左：空；右：空"));
  EXPECT_EQ(DescribeNeighbours(*game.farm, {1, 1}),
            QStringLiteral("上：不通，干；下：空；左：空；右：空"));
  for (int seconds : {30, 10})
    EXPECT_EQ(DescribeTimeMark(seconds), QStringLiteral("还剩%1秒").arg(seconds));
  EXPECT_EQ(DescribeTimeMark(0), QStringLiteral("时间到"));
  // No cell's words say a phrase twice, and an empty cell is one word before its place.
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) {
      QStringList parts = DescribeCell(*game.farm, c, r).split(QStringLiteral("，"));
      EXPECT_EQ(parts.last(), PlaceText({c, r})) << "the place comes last";
      EXPECT_EQ(parts.removeDuplicates(), 0);
    }
  }
  EXPECT_EQ(DescribeCell(*game.farm, 0, 1), QStringLiteral("空，1列2行"));
}

// The end says watered of all cells, the score, and whether the bonus came or why not.
TEST(AccessibleText, TheEndSaysTheWaterTheScoreAndTheBonus) {
  cGame game(kT0);
  game.TrackBar1Change(5);
  game.Reset();
  game.Start(kT0);
  game.Tick(kT0 + 40);
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) game.Place({c, r});
  }
  const int cells = 25, watered = game.farm->CountWatered();
  ASSERT_LT(watered, cells) << "a deal laid in column order waters less than the whole farm";
  EXPECT_EQ(DescribeEnd(game), QStringLiteral("铺完：25格中%1格有水，得分：%2，没有奖励：%3格没水")
                                   .arg(watered)
                                   .arg(game.lblScore)
                                   .arg(cells - watered));
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) game.farm->block[c][r]->dry = 0;
  }
  game.FinishGame();
  EXPECT_EQ(DescribeEnd(game),
            QStringLiteral("铺完：25格中25格有水，得分：%1，含奖励115").arg(game.lblScore));
  EXPECT_EQ(game.lblScore, 2 * 25 + 110 + 5);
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

// Each row: the seconds left as the countdown shows them, one game, and what is said.
TEST(TimeMarks, EachMarkIsSaidOnceAGameAndAJumpSaysWhereTheClockStands) {
  const struct {
    const char* what;
    std::vector<int> shown;
    std::vector<int> said;
  } cases[] = {
      {"every second", {150, 149, 31, 30, 29, 11, 10, 9, 1, 0, 0, 0}, {30, 10, 0}},
      {"a jump past two marks", {150, 120, 30, 5, 4}, {30, 5}},
      {"a clock set back", {40, 30, 45, 30, 10}, {30, 10}},
      {"a game that starts late", {12, 11, 10}, {10}},
  };
  for (const auto& c : cases) {
    cTimeMarks marks;
    std::vector<int> said;
    for (int seconds : c.shown) {
      if (const std::optional<int> mark = marks.Shown(kT0, seconds)) said.push_back(*mark);
    }
    EXPECT_EQ(said, c.said) << c.what;
  }
  cTimeMarks marks;
  EXPECT_FALSE(marks.Shown(kT0, 30)) << "the first second shown passes nothing";
  marks.Shown(kT0, 31);
  ASSERT_TRUE(marks.Shown(kT0, 30));
  marks.Shown(kT0 + 200, 150);
  EXPECT_EQ(marks.Shown(kT0 + 200, 30), 30) << "a new game says its marks again";
}
