// The game's window on whatever screen Qt is given, played through the window's own handlers.
// SPDX-License-Identifier: MIT
// Headless weston has no input devices, so the Wayland test sends each event here as a line
// on standard input.
//
//   pellandor_handler_player PAGE   opens PAGE in the web panel, then reads:
//     start      Button1Click, as a click on 开始
//     lay C,R    ImgFarmMouseUp at the middle of cell (C, R), as a release there
//     reset      Button2Click, as a click on 重设农地
// and closes the window at the end of its input.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <iostream>
#include <sstream>
#include <string>

#include "app/process_setup.h"
#include "paint/cell_pixels.h"
#include "panel/panel.h"
#include "tests/support/clock.h"
#include "ui/unit1.h"

using namespace pellandor::test;

namespace {

void Follow(TForm1& form, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "start") {
    form.Button1Click();
  } else if (command == "reset") {
    form.Button2Click();
  } else if (command == "lay") {
    int column = -1, row = -1;
    char comma = 0;
    if (!(words >> column >> comma >> row) || comma != ',') {
      std::cerr << "not a cell: " << line << "\n";
      return;
    }
    form.ImgFarmMouseUp(CellCentre(column), CellCentre(row));
  } else if (!command.empty()) {
    std::cerr << "unknown command: " << line << "\n";
  }
}

// Whole lines as they come; the rest waits for the next read.
class CommandReader {
 public:
  explicit CommandReader(TForm1& form) : form(form) {
    QObject::connect(&notifier, &QSocketNotifier::activated, [this] { Read(); });
  }

 private:
  TForm1& form;
  QSocketNotifier notifier{STDIN_FILENO, QSocketNotifier::Read};
  std::string pending;

  void Read() {
    char bytes[256];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) {
      notifier.setEnabled(false);
      QApplication::quit();
      return;
    }
    pending.append(bytes, static_cast<std::size_t>(got));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      Follow(form, pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pellandor_handler_player PAGE\n";
    return 2;
  }
  // The game's own start-up, up to the window.
  PrepareProcess();
  QApplication application(argc, argv);
  // The clock stands still, so the deal is the same on every run.
  TForm1 form([] { return kT0; });
  form.WebBrowser1.Navigate(QString::fromLocal8Bit(argv[1]));
  form.show();
  CommandReader reader(form);
  return application.exec();
}
