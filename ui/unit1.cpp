// The main window: the board, the controls around it, and the web panel.
// SPDX-License-Identifier: MIT
#include "unit1.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <ctime>
#include <exception>
#include <initializer_list>

#include "accessibility.h"
#include "accessible_text.h"
#include "error_box.h"
#include "focus_ring.h"
#include "fonts.h"
#include "group_box_frame.h"
#include "icons.h"
#include "model/reach.h"
#include "paint/cell_pixels.h"
#include "ui/window_geometry.h"
#include "watchers.h"

namespace {

constexpr int kTimerMilliseconds = 1000;
const QColor kScoreGreen(0, 128, 0);

enum class Face { Window, Sans, Kai };

/// A control's font: the window's own, or one of the two faces at a pixel height.
struct cFontRow {
  Face face = Face::Window;
  int pixels = 0;
  bool bold = false;
  QColor color;  ///< the text's colour; invalid for the window's text colour
};

/// What a screen reader says for a control before the game has changed anything.
struct cSpokenRow {
  const char* name;
  const char* description;
};

/// One control as it is built: its name, where it stands, what it shows, how it is spoken.
struct cControlRow {
  QWidget* control;
  const char* name;
  QWidget* parent;
  cPlace place;  ///< in its parent; a label's size is its text's: only its corner is given
  const char* caption;
  cFontRow font;
  cSpokenRow spoken;
};

cFontRow Sans(int pixels) { return {Face::Sans, pixels, false, QColor()}; }
cFontRow Kai(int pixels, bool bold = false, QColor color = QColor()) {
  return {Face::Kai, pixels, bold, color};
}

// The fourteen controls in the order they are stacked, each over the ones before it.
// "DIG" stands over the current tile, the right-most of the preview.
constexpr const char* kDigSaid = "标出要铺的水渠：预览最右边的一块";
constexpr const char* kResetSaid = "换一块所选大小的空农地，重新开始";

std::array<cControlRow, 14> ControlTable(TForm1& f) {
  const cFontRow sans24 = Sans(24), kai24 = Kai(24), green = Kai(24, true, kScoreGreen);
  const cFontRow own;              // the window's font
  const cFontRow kai11 = Kai(11);  // the group box's title: the sans face has none of its glyphs
  QWidget* group = &f.GroupBox1;
  // One row a control, as wide as the page allows.
  // clang-format off
  return {{
      {&f.ImgFarm, "ImgFarm", &f, kImgFarmPlace, "", own, {"农地", ""}},
      {&f.ImgSeq, "ImgSeq", &f, kImgSeqPlace, "", own, {"待铺的水渠", ""}},
      {&f.Label1, "Label1", &f, {296, 24}, "DIG", sans24, {"DIG", kDigSaid}},
      {&f.Label2, "Label2", &f, {8, 16}, "剩余时间：     ", kai24, {"剩余时间", "倒计时的标题"}},
      {&f.LblTimeUsed, "LblTimeUsed", &f, {135, 13}, "0", sans24,
          {"剩余时间", "本局还剩的秒数，一局共 150 秒"}},
      {&f.Button1, "Button1", &f, kButton1Place, "开始", kai24,
          {"开始", "发牌并开始 150 秒倒计时"}},
      {&f.Label3, "Label3", &f, {112, 132}, "得分：", green, {"得分", "得分的标题"}},
      {&f.LblScore, "LblScore", &f, {216, 132}, "0", green,
          {"得分", "铺完最后一块水渠时算出的得分"}},
      {&f.GroupBox1, "GroupBox1", &f, kGroupBox1Place, "设定", kai11, {"设定", "农地大小的设定"}},
      {&f.Label4, "Label4", group, {16, 20}, "农地大小：     ", Kai(19),
          {"农地大小", "农地大小的标题"}},
      {&f.TrackBar1, "TrackBar1", group, {8, 48, 129, 33}, "", own,
          {"农地大小", "选择 5 到 9 格见方的农地，按重设农地后生效"}},
      {&f.Button2, "Button2", group, {152, 24, 81, 49}, "重设农地", Kai(16),
          {"重设农地", kResetSaid}},
      {&f.LblSize, "LblSize", group, {121, 18}, "9", Sans(19), {"农地大小", "所选的农地大小"}},
      {&f.WebBrowser1, "WebBrowser1", &f, kWebBrowser1Place, "", own,
          {"网页", "作者网站的网页，游戏不与它交换数据"}},
  }};
  // clang-format on
}

void SetFont(QWidget& control, const cFontRow& row) {
  if (row.face == Face::Sans) control.setFont(SansFont(row.pixels));
  if (row.face == Face::Kai) control.setFont(KaiFont(row.pixels, row.bold));
  if (row.color.isValid()) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, row.color);
    control.setPalette(palette);
  }
}

void SetCaption(QWidget& control, const QString& caption) {
  if (caption.isEmpty()) return;
  if (auto* label = qobject_cast<QLabel*>(&control)) label->setText(caption);
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) button->setText(caption);
  if (auto* group = qobject_cast<QGroupBox*>(&control)) group->setTitle(caption);
}

// The font comes before the caption and the caption before the size, so a label fits its text.
void BuildControl(const cControlRow& row) {
  QWidget& control = *row.control;
  control.setObjectName(QString::fromLatin1(row.name));
  if (control.parentWidget() != row.parent) control.setParent(row.parent);
  SetFont(control, row.font);
  SetCaption(control, QString::fromUtf8(row.caption));
  const cPlace& place = row.place;
  if (place.width) {
    control.setGeometry(place.left, place.top, place.width, place.height);
  } else {
    control.move(place.left, place.top);
    control.adjustSize();
  }
  control.setAccessibleName(QString::fromUtf8(row.spoken.name));
  control.setAccessibleDescription(QString::fromUtf8(row.spoken.description));
}

// A screen reader reads the number when it asks (ui/accessibility.cpp), so a new
// number sends it nothing.
void ShowNumber(QLabel& label, int number) {
  const QString text = QString::number(number);
  if (label.text() == text) return;
  label.setText(text);
  // The opaque time label only grows: shrunk from 100 to 99, it would leave a strip
  // for the window and Label2 beneath it to repaint.
  if (label.autoFillBackground()) {
    label.resize(label.sizeHint().expandedTo(label.size()));
  } else {
    label.adjustSize();
  }
}

void SetDescription(QWidget& control, const QString& description) {
  if (control.accessibleDescription() != description) control.setAccessibleDescription(description);
}

}  // namespace

std::int64_t CalendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

TForm1::TForm1(std::function<std::int64_t()> clock)
    : clock(std::move(clock)),
      screen(std::make_unique<cGameScreen>(this->clock(), devicePixelRatioF())),
      ImgFarm(screen->ImgFarm, this),
      ImgSeq(screen->ImgSeq, this),
      Timer1(this),
      WebBrowser1(this) {
  BuildControls();
  WireEvents();
  ShowState();
}

cFormView TForm1::View() {
  return {*this,
          *screen,
          ImgFarm,
          ImgSeq,
          LblTimeUsed,
          LblScore,
          LblSize,
          {&Label2, &Label3, &Label4},
          {&GroupBox1},
          news,
          {&Button1, &Button2}};
}

void TForm1::BuildControls() {
  InstallAccessibility(View());
  setWindowTitle(QStringLiteral("Pellandor"));
  setWindowIcon(FirstWindowIcon());
  setFont(SansFont(11));
  resize(kClientPlace.width, kClientPlace.height);
  // Every control keeps its place, so a smaller window would cut some off.
  setMinimumSize(kClientPlace.width, kClientPlace.height);
  PlaceOnScreen();
  LoadGroupBoxFrame();
  for (const cControlRow& row : ControlTable(*this)) BuildControl(row);
  // Label2's rectangle reaches under the time left (its caption ends in blanks): an
  // opaque label repaints alone each second, not Label2 and the window beneath it.
  LblTimeUsed.setAutoFillBackground(true);

  TrackBar1.setOrientation(Qt::Horizontal);
  TrackBar1.setRange(kMinFarmSize, kMaxFarmSize);
  TrackBar1.setValue(kStartFarmSize);
  TrackBar1.setTickPosition(QSlider::TicksBelow);
  TrackBar1.setTickInterval(1);
  TrackBar1.setSingleStep(1);
  TrackBar1.setPageStep(1);
  TrackBar1.setFocusPolicy(Qt::StrongFocus);  // a wheel never gives it the focus
  new TWheelGuard(TrackBar1);
  Timer1.setInterval(kTimerMilliseconds);
  Timer1.setObjectName(QStringLiteral("Timer1"));

  // The farm is reached by Tab alone, so a click on it never shows the keyboard's cursor.
  ImgFarm.setFocusPolicy(Qt::TabFocus);
  ImgFarm.HomeCursor(*screen->game->farm);
  // Qt 6.4 will not move the widget that opens the window's focus chain (the farm, made
  // first) after one inside the group box, but it does after Start, and on from there.
  setTabOrder(&Button1, &ImgFarm);
  setTabOrder(&Button1, &TrackBar1);
  setTabOrder(&TrackBar1, &Button2);
  setTabOrder(&Button2, &ImgFarm);
  setTabOrder(&ImgFarm, &WebBrowser1);
  WebBrowser1.SetFocusHome(ImgFarm);  // F6 and Esc come back here from the page
  // The farm shows its focus as its cursor; every other control, the web panel's page
  // while it has the keys included, by a ring around it.
  for (QWidget* control :
       std::initializer_list<QWidget*>{&Button1, &TrackBar1, &Button2, &WebBrowser1}) {
    new TFocusRing(*control);
  }
}

// Centred in the work area; where the work area is smaller than the window (a
// high scale on a small screen), its top-left corner, so the title bar stays reachable.
void TForm1::PlaceOnScreen() {
  const QScreen* display = QGuiApplication::primaryScreen();
  if (!display) return;
  const QRect area = display->availableGeometry();
  const QPoint centred = area.center() - rect().center();
  move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

// The hooks of `news` are looked up when the event comes, so a listener may set them at any time.
void TForm1::WireEvents() {
  ImgFarm.OnMouseUp = [this](int x, int y) { ImgFarmMouseUp(x, y); };
  ImgFarm.OnLay = [this](cGridCell cell) { ImgFarmLay(cell); };
  ImgFarm.OnCursorMove = [this] {
    if (!jumping && news.cursorMoved) news.cursorMoved();
  };
  ImgFarm.OnAsk = [this](FarmKey key) { ImgFarmAsk(key); };
  ImgFarm.OnEdge = [this] {
    if (news.edgeBumped) news.edgeBumped();
  };
  new TFocusWatcher(ImgFarm, [this] {
    if (news.farmFocused) news.farmFocused();
  });
  // The icon's larger sizes wait until the board is on screen, so the player never does.
  new TFirstPaintWatcher(ImgFarm, [this] { setWindowIcon(WindowIcon()); });
  focusFlow = new TFocusFlow(Button1, ImgFarm);
  for (TImage* image : {&ImgFarm, &ImgSeq}) {
    image->OnRatioChange = [this](double ratio) { Handle([&] { screen->SetRatio(ratio); }); };
  }
  connect(&Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(&Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(&TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
}

template <typename Work>
void TForm1::Handle(Work&& work) {
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  ShowState();
  if (error) ShowErrorBox(ErrorMessage(error));
}

void TForm1::ImgFarmMouseUp(int x, int y) {
  bool laid = false;
  Handle([&] { laid = screen->Place(x, y); });
  if (laid) TellPlacement(CellAt(x, y), false);
}

void TForm1::ImgFarmLay(cGridCell cell) {
  bool laid = false;
  Handle([&] { laid = screen->Place(cell); });
  if (laid) return TellPlacement(cell, true);
  if (news.layRefused) news.layRefused(cell);
}

// A jump where the tile would take no water goes on to the next empty cell, where
// the tile can go at all. The jump is told as the question's answer, not as a move.
void TForm1::ImgFarmAsk(FarmKey key) {
  if (key == FarmKey::JumpJoin || key == FarmKey::JumpEmpty) {
    const cGridCell from = ImgFarm.CursorCell();
    std::optional<cGridCell> to = JumpTarget(*screen->game, from, key == FarmKey::JumpJoin);
    if (!to) to = JumpTarget(*screen->game, from, false);
    jumping = true;
    if (to) ImgFarm.SetCursor(*to);
    jumping = false;
  }
  if (news.asked) news.asked(key);
}

void TForm1::TellPlacement(cGridCell cell, bool byKey) {
  if (news.tileLaid) news.tileLaid(cell, byKey);
}

// The farm takes the focus before Start greys out, so the focus goes nowhere else on its way.
void TForm1::Button1Click() {
  Handle([&] {
    screen->Start(clock());
    if (screen->game->State() == GameState::Playing) focusFlow->Started();
  });
}

void TForm1::Button2Click() {
  Handle([&] { screen->Reset(); });
  if (news.farmReplaced) news.farmReplaced();
  focusFlow->Reset(*screen->game->farm);
}

// Only a game in progress reads the clock: a clock that fails while none runs opens no box.
void TForm1::Timer1Timer() {
  if (screen->game->State() != GameState::Playing) return;
  Handle([&] { screen->Tick(clock()); });
  if (news.ticked) news.ticked();
}

void TForm1::TrackBar1Change(int position) {
  Handle([&] { screen->TrackBar1Change(position); });
}

QString TForm1::StartPageAddress() {
  return QStringLiteral(PELLANDOR_START_HOST) + QStringLiteral("\\cn\\index4prog.htm");
}

void TForm1::FormCreate() {
  Handle([&] { WebBrowser1.Navigate(StartPageAddress()); });
}

// A tick does nothing unless a game is being played, so the timer runs only then: a
// window left alone with no game sleeps until the player comes back. Its first tick
// comes a second after Start, as the first tick after Start always showed 150 or 149.
void TForm1::KeepTimerWithTheGame(GameState state) {
  const bool playing = state == GameState::Playing;
  if (playing && !Timer1.isActive()) Timer1.start();
  if (!playing) Timer1.stop();
}

// Only what changed is touched, so an idle tick repaints nothing.
void TForm1::ShowState() {
  const cGame& game = *screen->game;
  Button1.setEnabled(game.button1Enabled);
  ShowNumber(LblTimeUsed, game.lblTimeUsed);
  ShowNumber(LblScore, game.lblScore);
  ShowNumber(LblSize, game.lblSize);
  ImgFarm.SetCursorCells(game.farm->size);  // a reset may have shrunk the farm
  KeepTimerWithTheGame(game.State());
  // Shift+Tab from a finished game's farm comes to 重设农地: it tells the score too.
  const bool finished = game.State() == GameState::Finished;
  SetDescription(Button2, finished ? DescribeEnd(game) + QStringLiteral("。") + kResetSaid
                                   : QString::fromUtf8(kResetSaid));
  if (paintingsShown != screen->paintings) {
    paintingsShown = screen->paintings;
    ImgFarm.update();
    ImgSeq.update();
  }
}
