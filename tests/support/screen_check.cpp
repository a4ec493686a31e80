// Checks a screenshot of the game's window against what the game must show, or picks a move.
// SPDX-License-Identifier: MIT
//
//   pellandor_screen_check startup SHOT
//   pellandor_screen_check started SHOT BEFORE
//   pellandor_screen_check laid SHOT BEFORE C,R [C,R …]   (every cell laid so far, in order)
//   pellandor_screen_check pick SHOT                       (prints C,R for the current tile)
//   pellandor_screen_check page SHOT [0xRRGGBB]            (the web panel shows a page)
//   pellandor_screen_check locate SHOT                     (prints the client area as WxH+X+Y)
//   pellandor_screen_check tiles SHOT SCALE [C,R …]        (tiles on exactly these cells)
//   pellandor_screen_check focus SHOT UNFOCUSED SCALE L T W H   (the focus shown along L,T W×H)
//
// A shot is a PPM of the window's client area, or of a whole screen that shows
// the window somewhere (as a compositor's screenshot does); for tiles and focus,
// of the client area shown at SCALE screen pixels to one of the window's. Exits 0 when it
// shows what it must, 1 with the reasons when it does not, 2 when it cannot be read.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"
#include "player.h"
#include "scaled_checks.h"
#include "screen_checks.h"
#include "shown_game.h"

using namespace pellandor::test;

namespace {

constexpr int kPassed = 0;
constexpr int kFailed = 1;
constexpr int kUnusable = 2;

cGame ReadShot(const std::string& path) { return ReadShownGame(ClientArea(ReadPpm(path))); }

Cell ParseCell(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) throw std::invalid_argument("not a cell: " + text);
  return {std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))};
}

int Report(const std::string& shot, const cGame& shown, const Problems& problems) {
  for (const std::string& problem : problems) std::cout << shot << ": " << problem << "\n";
  if (!problems.empty()) return kFailed;
  std::cout << "the window shows a farm of " << shown.farm->size << " with "
            << shown.farm->CountWatered() << " cells watered\n";
  return kPassed;
}

int Pick(const std::string& shot) {
  const auto cell = PickCell(ReadShot(shot));
  if (!cell) {
    std::cout << shot << ": no cell to lay a tile on\n";
    return kFailed;
  }
  std::cout << cell->first << "," << cell->second << "\n";
  return kPassed;
}

int Locate(const std::string& shot) {
  const auto corner = FindClientArea(ReadPpm(shot));
  if (!corner) {
    std::cout << shot << ": the screen shows no farm\n";
    return kFailed;
  }
  std::cout << kClientWidth << "x" << kClientHeight << "+" << corner->first << "+" << corner->second
            << "\n";
  return kPassed;
}

int Page(const std::vector<std::string>& args) {
  std::optional<TColor> background;
  if (args.size() == 2) {
    // Written as on the web, 0xRRGGBB; the board's colours are 0xBBGGRR.
    const auto rgb = static_cast<TColor>(std::stoul(args[1], nullptr, 16));
    background = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
  }
  const Problems problems = CheckPage(ClientArea(ReadPpm(args[0])), background);
  for (const std::string& problem : problems) std::cout << args[0] << ": " << problem << "\n";
  return problems.empty() ? kPassed : kFailed;
}

int Scaled(const std::string& command, const std::vector<std::string>& args) {
  const Picture shot = ReadPpm(args.at(0));
  Problems problems;
  if (command == "tiles") {
    std::vector<Cell> laid;
    for (std::size_t i = 2; i < args.size(); ++i) laid.push_back(ParseCell(args[i]));
    problems = CheckTilesAtScale(shot, std::stod(args.at(1)), laid);
  } else {
    const Area area{std::stoi(args.at(3)), std::stoi(args.at(4)), std::stoi(args.at(5)),
                    std::stoi(args.at(6))};
    problems = CheckFocusShown(shot, ReadPpm(args.at(1)), std::stod(args.at(2)), area);
  }
  for (const std::string& problem : problems) std::cout << args[0] << ": " << problem << "\n";
  return problems.empty() ? kPassed : kFailed;
}

int Check(const std::string& command, const std::vector<std::string>& args) {
  const Picture window = ClientArea(ReadPpm(args.at(0)));
  const cGame shown = ReadShownGame(window);
  Problems problems = CheckPicture(window, shown);
  Problems more;
  if (command == "startup" && args.size() == 1) {
    more = CheckStartup(shown);
  } else if (command == "started" && args.size() == 2) {
    more = CheckStarted(ReadShot(args[1]), shown);
  } else if (command == "laid" && args.size() >= 3) {
    std::vector<Cell> laid;
    for (std::size_t i = 2; i < args.size(); ++i) laid.push_back(ParseCell(args[i]));
    more = CheckLaid(ReadShot(args[1]), shown, laid);
  } else {
    throw std::invalid_argument("unknown command or wrong arguments: " + command);
  }
  problems.insert(problems.end(), more.begin(), more.end());
  return Report(args[0], shown, problems);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 3) throw std::invalid_argument("usage: pellandor_screen_check COMMAND SHOT …");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "pick" && args.size() == 1) return Pick(args[0]);
    if (command == "locate" && args.size() == 1) return Locate(args[0]);
    if (command == "page" && (args.size() == 1 || args.size() == 2)) return Page(args);
    if ((command == "tiles" && args.size() >= 2) || (command == "focus" && args.size() == 7)) {
      return Scaled(command, args);
    }
    return Check(command, args);
  } catch (const std::exception& error) {
    std::cout << error.what() << "\n";
    return kUnusable;
  }
}
