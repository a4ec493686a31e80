// A whole game with the keyboard alone, and the cell cursor that shows where Space lays a tile.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "model/reach.h"

using namespace pellandor::test;

namespace {

QRect CellSquare(QPoint cell) { return QRect(60 * cell.x(), 60 * cell.y(), 60, 60); }

cBlock Tile(bool up, bool down, bool left, bool right) {
  cBlock b;
  b.up = up, b.down = down, b.left = left, b.right = right;
  return b;
}

/// Counts the times a widget takes the focus: a reader hears each one.
class TFocusCount : public QObject {
 public:
  explicit TFocusCount(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::FocusIn;
    return false;
  }
};

}  // namespace

class Keyboard : public ShownForm<Shown::Active> {
 protected:
  // A key goes where the player's keys go: to the control that has the focus.
  static void Press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  // Snaking row by row, a tile on every cell from the top-left corner; the source's cell takes
  // none.
  static void LayEveryCell() {
    Press(Qt::Key_Up, 5);
    Press(Qt::Key_Left, 5);
    for (int row = 0; row < 5; ++row) {
      const Qt::Key along = row % 2 ? Qt::Key_Left : Qt::Key_Right;
      for (int step = 0; step < 5; ++step) {
        Press(Qt::Key_Space);
        if (step < 4) Press(along);
      }
      if (row < 4) Press(Qt::Key_Down);
    }
  }
};

TEST_F(Keyboard, TabGoesFromTheSettingsToTheFarmAndOnToTheWebPanel) {
  ASSERT_EQ(Focus(), &form->Button1) << "the window opens with Start ready for Space";
  const QWidget* expected[] = {&form->TrackBar1, &form->Button2, &form->ImgFarm};
  for (const QWidget* next : expected) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), next) << next->objectName().toStdString();
  }
  bool webPanelFollows = false;
  for (QWidget* w = form->ImgFarm.nextInFocusChain(); w != &form->Button1;
       w = w->nextInFocusChain()) {
    if (w == &form->WebBrowser1) webPanelFollows = true;
  }
  EXPECT_TRUE(webPanelFollows);
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Focus(), &form->Button2);
}

// Start greys out; the arrows must play on the farm at once, never move the size bar.
TEST_F(Keyboard, StartByKeyOrMouseHandsTheArrowsToTheFarm) {
  const struct {
    const char* how;
    bool byKey;
  } presses[] = {{"Space on 开始", true}, {"a click on 开始", false}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.how);
    form->Button1.setFocus();
    TFocusCount sizeBar(form->TrackBar1), reset(form->Button2);
    if (press.byKey) {
      Press(Qt::Key_Space);
    } else {
      QTest::mouseClick(&form->Button1, Qt::LeftButton);
    }
    ASSERT_EQ(Game().State(), GameState::Playing);
    EXPECT_EQ(Focus(), &form->ImgFarm);
    EXPECT_EQ(std::pair(sizeBar.count, reset.count), std::pair(0, 0))
        << "the focus goes straight to the farm";
    const QRect drawn = DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm);
    EXPECT_EQ(drawn.isEmpty(), !press.byKey) << "a mouse player's board shows no cursor";
    // On the hidden cursor of a mouse Start the first key only shows it.
    if (!press.byKey) Press(Qt::Key_Right);
    EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(4, 1));
    Press(Qt::Key_Right);
    EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(5, 1));
    EXPECT_TRUE(
        CellSquare({5, 1}).contains(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm)));
    EXPECT_FALSE(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm).isEmpty())
        << "the first key shows the cursor";
    EXPECT_EQ(std::pair(form->TrackBar1.value(), Game().lblSize), std::pair(9, 9));
    Press(Qt::Key_Left);
    form->Button2Click();
  }
}

TEST_F(Keyboard, AClickOnTheFarmNeverTakesTheFocus) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  form->Button2.setFocus();
  ClickCell(2, 3);
  EXPECT_FALSE(form->ImgFarm.hasFocus());
  EXPECT_EQ(Focus(), &form->Button2);
  EXPECT_FALSE(Game().farm->block[2][3]->IsEmpty()) << "the click laid its tile";
  EXPECT_EQ(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm), QRect()) << "no cursor";
}

// A wheel over the size bar while the player looks elsewhere changes nothing.
TEST_F(Keyboard, WheelChangesTheSizeOnlyWhenTheBarHasTheFocus) {
  const struct {
    QWidget* focus;
    int size;  // after one notch down
  } cases[] = {{&form->Button1, 9}, {&form->Button2, 9}, {&form->TrackBar1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focus->objectName().toStdString());
    form->TrackBar1Change(9);
    form->TrackBar1.setValue(9);
    c.focus->setFocus();
    const QPoint over = form->TrackBar1.mapTo(form.get(), form->TrackBar1.rect().center());
    QWheelEvent notch(over, form->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->windowHandle(), &notch);  // as the screen delivers it
    EXPECT_EQ(form->TrackBar1.value(), c.size);
    EXPECT_EQ(form->LblSize.text(), QString::number(c.size));
    EXPECT_EQ(Focus(), c.focus) << "the wheel never takes the focus";
  }
}

TEST_F(Keyboard, CursorIsDrawnOverTheImageNeverIntoTheCanvas) {
  form->ImgFarm.setFocus();
  const std::vector<TColor> before(form->screen->ImgFarm.Bits(),
                                   form->screen->ImgFarm.Bits() + 540 * 540);
  const struct {
    Qt::Key key;
    QPoint cell;
  } moves[] = {
      {Qt::Key_Up, {4, 0}},   {Qt::Key_Up, {4, 0}},    {Qt::Key_Left, {3, 0}},
      {Qt::Key_Down, {3, 1}}, {Qt::Key_Right, {4, 1}},
  };
  EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(4, 1)) << "it starts just below the source";
  for (const auto& move : moves) {
    Press(move.key);
    ASSERT_EQ(form->ImgFarm.Cursor(), move.cell);
    const QRect drawn = DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm);
    EXPECT_FALSE(drawn.isEmpty()) << "the cursor shows";
    EXPECT_TRUE(CellSquare(move.cell).contains(drawn)) << "and stays on its cell";
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), form->screen->ImgFarm.Bits()));
  Press(Qt::Key_Tab);
  EXPECT_EQ(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm), QRect())
      << "the cursor goes with the focus";
}

TEST_F(Keyboard, SpaceAndBothEntersLayTheCurrentTileUnderTheCursor) {
  Press(Qt::Key_Space);  // 开始
  ASSERT_EQ(Focus(), &form->ImgFarm);
  const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
  for (Qt::Key key : keys) {
    SCOPED_TRACE(key);
    const cBlock tile = *Game().seq[Game().seqIndex];
    const QPoint cell = form->ImgFarm.Cursor();
    Press(key);
    const cBlock& laid = *Game().farm->block[cell.x()][cell.y()];
    EXPECT_EQ(std::tuple(laid.up, laid.down, laid.left, laid.right),
              std::tuple(tile.up, tile.down, tile.left, tile.right));
    const int index = Game().seqIndex;
    Press(key);
    EXPECT_EQ(Game().seqIndex, index) << "a laid cell takes no second tile";
    Press(Qt::Key_Right);
  }
  EXPECT_EQ(Game().seqIndex, 3);
}

TEST_F(Keyboard, CursorStaysOnTheFarmAndAResetPutsItUnderTheNewSource) {
  form->ImgFarm.setFocus();
  Press(Qt::Key_Right, 12);
  Press(Qt::Key_Down, 12);
  EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(8, 8)) << "never past the edge";
  form->TrackBar1.setFocus();
  Press(Qt::Key_Home);  // 5
  Press(Qt::Key_Tab);   // 重设农地
  Press(Qt::Key_Space);
  ASSERT_EQ(Game().farm->size, 5);
  EXPECT_EQ(Focus(), &form->Button1) << "a reset leaves Space for Start";
  Press(Qt::Key_Space);
  ASSERT_EQ(Focus(), &form->ImgFarm);
  EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(2, 1)) << "just below the 5 × 5 farm's source";
  const QRect drawn = DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm);
  EXPECT_TRUE(CellSquare({2, 1}).contains(drawn)) << "drawn on that cell";
}

// A mouse Start leaves the cursor out of sight: the first key shows it, and no tile goes
// on a cell the player never saw.
TEST_F(Keyboard, AfterAClickOnStartTheFirstSpaceOnlyShowsTheCursor) {
  const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
  for (Qt::Key key : keys) {
    SCOPED_TRACE(key);
    QTest::mouseClick(&form->Button1, Qt::LeftButton);
    ASSERT_EQ(Focus(), &form->ImgFarm);
    ASSERT_EQ(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm), QRect()) << "hidden";
    Press(key);
    EXPECT_EQ(Game().seqIndex, 0) << "nothing laid";
    EXPECT_TRUE(Game().farm->block[4][1]->IsEmpty());
    EXPECT_TRUE(
        CellSquare({4, 1}).contains(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm)));
    EXPECT_FALSE(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm).isEmpty())
        << "the cursor shows where the next press lays";
    Press(key);
    EXPECT_EQ(Game().seqIndex, 1) << "the second press lays";
    EXPECT_FALSE(Game().farm->block[4][1]->IsEmpty());
    form->Button2Click();
  }
}

// A cursor hidden by a mouse Start shows again once the next game is started by key, so
// the first arrow after Space moves it at once.
TEST_F(Keyboard, SpaceOnStartShowsACursorAMouseStartHid) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  ASSERT_EQ(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm), QRect()) << "hidden";
  form->Button2Click();
  form->Button1.setFocus();
  Press(Qt::Key_Space);
  ASSERT_EQ(Focus(), &form->ImgFarm);
  EXPECT_TRUE(
      CellSquare({4, 1}).contains(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm)));
  EXPECT_FALSE(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm).isEmpty())
      << "the cursor shows as the game starts";
  Press(Qt::Key_Right);
  EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(5, 1)) << "the first arrow moves";
}

// A modifier pressed alone begins a chord; it neither shows a hidden cursor nor uses up
// the first key, which still only shows it.
TEST_F(Keyboard, AModifierAloneIsNotTheFirstKey) {
  const Qt::Key modifiers[] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,      Qt::Key_AltGr,
                               Qt::Key_Meta,  Qt::Key_Super_L, Qt::Key_CapsLock, Qt::Key_NumLock};
  for (Qt::Key modifier : modifiers) {
    SCOPED_TRACE(modifier);
    QTest::mouseClick(&form->Button1, Qt::LeftButton);
    ASSERT_EQ(Focus(), &form->ImgFarm);
    // Sent as the window system sends them: QTest's key clicks know no text for some.
    QKeyEvent down(QEvent::KeyPress, modifier, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, modifier, Qt::NoModifier);
    QApplication::sendEvent(Focus(), &down);
    QApplication::sendEvent(Focus(), &up);
    EXPECT_EQ(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm), QRect())
        << "still hidden";
    Press(Qt::Key_Right);
    EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(4, 1)) << "the first key only shows the cursor";
    EXPECT_FALSE(DifferenceFromCanvas(form->ImgFarm, form->screen->ImgFarm).isEmpty());
    form->Button2Click();
  }
}

TEST_F(Keyboard, WholeFiveByFiveGameWithKeysAlone) {
  Press(Qt::Key_Tab);   // the size
  Press(Qt::Key_Home);  // 5
  Press(Qt::Key_Tab);   // 重设农地
  Press(Qt::Key_Space);
  ASSERT_EQ(Game().farm->size, 5);
  ASSERT_EQ(Focus(), &form->Button1) << "after a reset Space starts";
  Press(Qt::Key_Space);
  ASSERT_EQ(Game().State(), GameState::Playing);
  ASSERT_EQ(Focus(), &form->ImgFarm) << "Start hands the arrows to the farm";
  LayEveryCell();
  ASSERT_EQ(Game().State(), GameState::Finished);
  EXPECT_EQ(Game().seqIndex, 24);
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(Game().farm->block[c][r]->IsEmpty()) << c << "," << r;
  }
  // The tiles dealt from kT0 water 13 of the 25 cells: (5 − 3) × 13, and no time bonus.
  EXPECT_EQ(Game().farm->CountWatered(), 13);
  EXPECT_EQ(form->LblScore.text(), QStringLiteral("26"));
  EXPECT_EQ(form->screen->ImgSeq.Pixel(30, 30), kSpent) << "nothing left to lay";
  EXPECT_EQ(Focus(), &form->ImgFarm) << "the focus stays on the farm after the last tile";

  // A key more — a double press, or a player who did not see the end — costs nothing.
  const Qt::Key extra[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left,
                           Qt::Key_Up,    Qt::Key_Right,  Qt::Key_Down,  Qt::Key_T};
  for (Qt::Key key : extra) {
    SCOPED_TRACE(key);
    Press(key);
    EXPECT_EQ(Game().State(), GameState::Finished);
    EXPECT_EQ(form->LblScore.text(), QStringLiteral("26"));
    EXPECT_EQ(Focus(), &form->ImgFarm);
  }
  Press(Qt::Key_Backtab);
  ASSERT_EQ(Focus(), &form->Button2) << "Shift+Tab reaches 重设农地";
  Press(Qt::Key_Space);  // 重设农地
  ASSERT_EQ(Game().State(), GameState::Ready);
  Press(Qt::Key_Space);  // 开始
  ASSERT_EQ(Game().State(), GameState::Playing);
  EXPECT_EQ(Focus(), &form->ImgFarm);
  EXPECT_EQ(Game().farm->size, 5);
  Press(Qt::Key_Down);
  EXPECT_EQ(form->TrackBar1.value(), 5) << "the arrows never reach the size";
}

// A key becomes a cell in plain C++: no mouse release is made up for it, and T lays nothing.
TEST_F(Keyboard, SpaceLaysOnTheCursorsCellWithNoMouseRelease) {
  int releases = 0, asked = 0;
  form->ImgFarm.OnMouseUp = [&](int, int) { ++releases; };
  form->news.asked = [&](FarmKey key) { asked += key == FarmKey::Tiles; };
  Press(Qt::Key_Space);  // 开始
  Press(Qt::Key_Space);
  EXPECT_EQ(Game().seqIndex, 1);
  EXPECT_FALSE(Game().farm->block[4][1]->IsEmpty());
  Press(Qt::Key_T);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Game().seqIndex, 1) << "T lays nothing";
  EXPECT_EQ(releases, 0);
}

// Each question key, alone, with Shift or with Caps Lock (Qt gives the same key code),
// asks the farm and plays nothing; with Ctrl or Alt it is the window's.
TEST_F(Keyboard, QuestionKeysAskWhateverTheCaseAndOnlyWithoutCtrlOrAlt) {
  std::vector<FarmKey> asked;
  form->news.asked = [&](FarmKey key) { asked.push_back(key); };
  Press(Qt::Key_Space);  // 开始
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::optional<FarmKey> heard;
  } cases[] = {
      {Qt::Key_T, Qt::NoModifier, FarmKey::Tiles},
      {Qt::Key_T, Qt::ShiftModifier, FarmKey::Tiles},
      {Qt::Key_S, Qt::NoModifier, FarmKey::TimeScore},
      {Qt::Key_W, Qt::ShiftModifier, FarmKey::Summary},
      {Qt::Key_N, Qt::NoModifier, FarmKey::Neighbours},
      {Qt::Key_T, Qt::ControlModifier, std::nullopt},
      {Qt::Key_N, Qt::AltModifier, std::nullopt},
      {Qt::Key_Q, Qt::NoModifier, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    asked.clear();
    QTest::keyClick(&form->ImgFarm, c.key, c.modifiers);
    EXPECT_EQ(asked, c.heard ? std::vector{*c.heard} : std::vector<FarmKey>{});
    EXPECT_EQ(Game().seqIndex, 0) << "a question lays nothing";
  }
}

// J goes to the next empty cell where the current tile takes water, E to the next
// empty cell; each in reading order from the cursor, told as the answer, not as a move.
TEST_F(Keyboard, JumpsMoveTheCursorAsTheFarmAnswers) {
  int moves = 0;
  std::vector<FarmKey> asked;
  form->news.cursorMoved = [&] { ++moves; };
  form->news.asked = [&](FarmKey key) { asked.push_back(key); };
  Press(Qt::Key_Space);  // 开始, the cursor under the source
  for (const auto& [key, joining] :
       {std::pair(Qt::Key_E, false), std::pair(Qt::Key_J, true), std::pair(Qt::Key_J, true)}) {
    const cGridCell from = form->ImgFarm.CursorCell();
    const std::optional<cGridCell> to = JumpTarget(Game(), from, joining);
    ASSERT_TRUE(to.has_value());
    Press(key);
    const cGridCell at = form->ImgFarm.CursorCell();
    EXPECT_EQ(std::pair(at.column, at.row), std::pair(to->column, to->row));
    EXPECT_TRUE(Game().farm->block[at.column][at.row]->IsEmpty());
    EXPECT_TRUE(!joining || JoinsWater(*Game().farm, *Game().seq[0], at));
    ASSERT_FALSE(asked.empty()) << "focus " << Focus()->objectName().toStdString() << " state "
                                << static_cast<int>(Game().State());
    EXPECT_EQ(asked.back(), joining ? FarmKey::JumpJoin : FarmKey::JumpEmpty);
  }
  EXPECT_EQ(moves, 0) << "a jump is told as its answer alone";
  EXPECT_EQ(Game().seqIndex, 0) << "a jump lays nothing";
  // Where the tile takes water nowhere, J goes on to the next empty cell.
  cGame& game = *form->screen->game;
  for (int column = 0; column < 9; ++column) {
    for (int row = 1; row < 9; ++row) *game.farm->block[column][row] = Tile(0, 0, 1, 0);
  }
  game.farm->block[8][8]->left = 0;  // the one empty cell, far from the water
  *game.seq[0] = Tile(1, 0, 0, 0);
  ASSERT_FALSE(JumpTarget(Game(), form->ImgFarm.CursorCell(), true).has_value());
  Press(Qt::Key_J);
  EXPECT_EQ(form->ImgFarm.Cursor(), QPoint(8, 8));
}

// What the window tells a listener (the screen reader's code) after each event.
TEST_F(Keyboard, TheWindowTellsItsNewsAfterEachEvent) {
  std::vector<std::string> heard;
  form->news.tileLaid = [&](cGridCell cell, bool byKey) {
    heard.push_back((byKey ? "key " : "mouse ") + std::to_string(cell.column) + "," +
                    std::to_string(cell.row));
  };
  form->news.farmFocused = [&] { heard.push_back("farm focused"); };
  form->news.cursorMoved = [&] { heard.push_back("cursor moved"); };
  form->news.farmReplaced = [&] { heard.push_back("farm replaced"); };
  form->news.layRefused = [&](cGridCell cell) {
    heard.push_back("refused " + std::to_string(cell.column) + "," + std::to_string(cell.row));
  };
  form->news.edgeBumped = [&] { heard.push_back("edge"); };
  Press(Qt::Key_Space);  // 开始
  QTest::qWait(1);       // the farm's focus is told once Qt has told its own news
  Press(Qt::Key_Space);
  Press(Qt::Key_Space);  // on a laid cell: refused
  Press(Qt::Key_Right);
  for (int step = 0; step < 4; ++step) Press(Qt::Key_Right);  // the last one bumps the edge
  ClickCell(0, 8);
  ClickCell(0, 8);  // laid already: a click is not refused aloud
  form->Button2Click();
  const std::vector<std::string> expected = {
      "farm focused", "key 4,1", "refused 4,1", "cursor moved",  "cursor moved", "cursor moved",
      "cursor moved", "edge",    "mouse 0,8",   "farm replaced", "cursor moved"};
  EXPECT_EQ(heard, expected);
}
