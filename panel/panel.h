// What the game and its web panel know of each other: the one header the game includes.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <memory>

/// The page's budget, handed to the panel's module when its view is made. A
/// plain struct of numbers, so it crosses into the module as it is.
struct cPanelBudget {
  /// The game's own process beyond what it held when the panel was made: a
  /// page's Blobs and storage live there, not in the renderer. Twice the
  /// whole game with its engine and an ordinary page (about 120 MB), so only
  /// a page that piles things up ever reaches it.
  std::int64_t gameBytes = (256LL << 20) + kSanitizerBytes;
  /// The renderer, the page's own process: an ordinary page takes 60 to 150
  /// MB, a heavy one a few hundred.
  std::int64_t rendererBytes = 1LL << 30;
  /// The processor time of the game's own process, in hundredths of one
  /// core, averaged over `cpuSeconds`: the engine composites the page and
  /// runs its network there, so a page that animates thousands of elements
  /// or floods the network costs the game, not only its renderer. The game
  /// itself needs a few hundredths while it is played.
  int gameCpuPercent = 25 + kSanitizerCpuPercent;
  int cpuSeconds = 5;

#if defined(__SANITIZE_ADDRESS__)
  // A game built with AddressSanitizer holds up to 256 MB of freed memory in
  // its quarantine, and redzones around every block: room no page ever used.
  static constexpr std::int64_t kSanitizerBytes = 512LL << 20;
  // and every allocation of the whole process, the engine's included, goes
  // through its slower allocator: an ordinary page costs the game more.
  static constexpr int kSanitizerCpuPercent = 50;
#else
  static constexpr std::int64_t kSanitizerBytes = 0;
  static constexpr int kSanitizerCpuPercent = 0;
#endif
};

/// What the run gives the panel: where its engine may keep what it must write
/// (inside the run's own folder, which the game takes away at its end).
/// Typed, so the module sees it in the factory's signature rather than by a
/// name nobody declares.
struct cPanelContext {
  /// The run's scratch folder; empty when the run has none, and the engine
  /// then keeps its files where it would.
  QString scratchFolder;
};

/// Makes the panel's view as a child of `parent`, already shown and filling
/// it, its page held to `budget` (the game's own budget when null), in the
/// run's `context` (none when null). The caller owns the widget. A plain C
/// signature, so the module's name for it is not mangled and nothing of C++
/// crosses but pointers.
using cWebPanelMaker = QWidget*(QWidget* parent, const cPanelBudget* budget,
                                const cPanelContext* context);
using cWebPanelFactory = cWebPanelMaker*;

/// The factory's exported name in the module.
inline constexpr const char* kWebPanelFactoryName = "PellandorCreateWebPanel";

/// The engine's half of the process's set-up, before the application object:
/// its flags, its accessibility and its voice. Whatever the user has set in
/// the environment is left as it is.
void PrepareWebEngine();

/// The panel's part of the process's one message handler: Qt's notes about
/// the engine and the desktop, and about the OpenGL the process goes
/// without, go to the panel's own logging categories (handed to `next` or
/// dropped). True when `message` was the panel's.
bool TakePanelMessage(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      QtMessageHandler next);

/// Folders under `home` that the engine makes whatever it is told (its
/// certificate store's), innermost last.
QStringList EngineFoldersUnder(const QString& home);

/// The run's context for every panel made from now on; the game sets it once,
/// before its window.
void SetPanelContext(const cPanelContext& context);
const cPanelContext& PanelContext();

class QLabel;
class TPanelKeys;

/// Reads an address the way a browser's address bar would: backslashes as
/// slashes, http when no scheme is given.
QUrl AddressToUrl(const QString& address);

/// The path of the game's own module: beside the program, never anywhere else.
QString WebPanelModulePath();

/// The window's web browser control. The engine starts only once the window
/// has shown its first frame, so the game never waits for it: its code is a
/// module next to the program, loaded then, which makes the panel's view.
/// Whatever keeps the panel from starting — a broken engine install, a
/// missing or broken module — is said once on stderr and in the panel, and
/// the game plays on.
class TWebBrowser : public QWidget {
 public:
  /// The view comes from the module at `modulePath`: the game's own, beside
  /// the program, unless the control is given another.
  explicit TWebBrowser(QWidget* parent, const QString& modulePath = WebPanelModulePath());
  ~TWebBrowser() override;

  /// Opens an address and returns at once; loading is the browser's business.
  /// Before the panel has been painted the address waits for the engine.
  void Navigate(const QString& address);

  /// Where the window's focus goes back to from the panel, on F6 or Esc.
  void SetFocusHome(QWidget& home);

  /// The engine's view, filling the control; null until the engine is up, and
  /// for good if it could not start.
  QWidget* Panel() const { return panel.get(); }
  /// What the panel says in place of the page when it could not start; empty
  /// while all is well.
  QString Fault() const;

  /// The panel's words for a panel that could not start.
  static QString FaultText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StartEngineSoon();
  void CreatePanel();
  void Open(const QString& address);

  const QString modulePath;
  QString lastAddress;  // opened as soon as the view exists
  bool painted = false;
  bool engineStarting = false;
  std::unique_ptr<QWidget> panel;
  std::unique_ptr<QLabel> fault;
  std::unique_ptr<TPanelKeys> keys;
};
