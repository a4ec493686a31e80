// What the run reads off the X root window before Qt connects: a reader's bus, the desktop's scale.
// SPDX-License-Identifier: MIT
// Run on an X server of its own (panel/tests/on_x_server.sh): the test writes the root
// window's properties through a connection of its own, as xprop and xrdb would.
#include "ui/x_root.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/session_bus.h"
#include "ui/x_screens.h"

namespace {

// The test's own hand on the root window: sets or removes a property, and waits until the
// server has done it, so the code under test sees it on its own connection.
class cRootWriter {
 public:
  cRootWriter() : x(cXRoot::Connect()) {}

  bool Connected() const { return x.has_value(); }

  void SetText(const char* name, xcb_atom_t type, const std::string& text) {
    Change(name, type, 8, static_cast<std::uint32_t>(text.size()), text.data());
  }

  void SetCardinals(const char* name, const std::vector<std::uint32_t>& values) {
    Change(name, XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(values.size()), values.data());
  }

  void Remove(const char* name) {
    if (!x) return;
    xcb_delete_property(x->Connection(), x->Screen().root, Intern(name));
    RoundTrip();
  }

 private:
  std::optional<cXRoot> x;

  xcb_atom_t Intern(const char* name) const {
    xcb_connection_t* c = x->Connection();
    const cXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  void Change(const char* name, xcb_atom_t type, std::uint8_t format, std::uint32_t count,
              const void* data) {
    if (!x) return;
    xcb_change_property(x->Connection(), XCB_PROP_MODE_REPLACE, x->Screen().root, Intern(name),
                        type, format, count, data);
    RoundTrip();
  }

  // A request answered is one the server has carried out, with all sent before it.
  void RoundTrip() const {
    xcb_connection_t* c = x->Connection();
    const cXcbReply<xcb_get_input_focus_reply_t> done(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }
};

// The variables KeepToTheSessionsBuses reads and sets, put back after each case.
class SessionBusFromTheDisplay : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.Connected()) << "no X server: run the test with panel/tests/on_x_server.sh";
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }

  void TearDown() override {
    root.Remove("AT_SPI_BUS");
    for (std::size_t i = 0; i < saved.size(); ++i) {
      if (saved[i]) {
        setenv(kVariables[i], saved[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  static std::optional<std::string> Variable(const char* name) {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  static constexpr const char* kVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                               "XDG_RUNTIME_DIR"};
  cRootWriter root;
  std::vector<std::optional<std::string>> saved;
};

struct cBusCase {
  const char* what;
  std::optional<std::string> onTheRoot;  // AT_SPI_BUS, none when not there
  std::optional<std::string> found;      // AT_SPI_BUS_ADDRESS after the set-up
};

TEST_F(SessionBusFromTheDisplay, TakesTheReadersBusWholeOrNotAtAll) {
  const std::string address = "unix:path=/tmp/at-spi/bus_0,guid=0123456789abcdef";
  const std::string tooLong = "unix:path=/tmp/" + std::string(5000, 'a');
  const cBusCase cases[] = {
      {"a reader's bus", address, address},
      {"no reader", std::nullopt, std::nullopt},
      {"an address longer than any bus has", tooLong, std::nullopt},
  };
  for (const cBusCase& c : cases) {
    if (c.onTheRoot) {
      root.SetText("AT_SPI_BUS", XCB_ATOM_STRING, *c.onTheRoot);
    } else {
      root.Remove("AT_SPI_BUS");
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("AT_SPI_BUS_ADDRESS");
    KeepToTheSessionsBuses();
    EXPECT_EQ(Variable("AT_SPI_BUS_ADDRESS"), c.found) << c.what;
    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), "disabled:") << c.what;
  }
}

TEST_F(SessionBusFromTheDisplay, LeavesTheBusesThePlayerNamed) {
  root.SetText("AT_SPI_BUS", XCB_ATOM_STRING, "unix:path=/tmp/on-the-root");
  setenv("AT_SPI_BUS_ADDRESS", "unix:path=/tmp/players-own", 1);
  KeepToTheSessionsBuses();
  EXPECT_EQ(Variable("AT_SPI_BUS_ADDRESS"), "unix:path=/tmp/players-own");
}

TEST_F(SessionBusFromTheDisplay, FindsNothingWhereNoServerAnswers) {
  root.SetText("AT_SPI_BUS", XCB_ATOM_STRING, "unix:path=/tmp/on-the-root");
  const std::string display = getenv("DISPLAY");
  setenv("DISPLAY", ":65000", 1);  // a display no server has
  KeepToTheSessionsBuses();
  const std::optional<cXScreens> screens = ReadXScreens();
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(Variable("AT_SPI_BUS_ADDRESS"), std::nullopt);
  EXPECT_FALSE(screens.has_value());
}

class ScreensFromTheDisplay : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root.Connected()) << "no X server"; }
  void TearDown() override {
    for (const char* name : {"RESOURCE_MANAGER", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP"}) {
      root.Remove(name);
    }
  }
  cRootWriter root;
};

struct cDpiCase {
  std::optional<std::string> resources;  // RESOURCE_MANAGER, none when not there
  int dpi;
};

// As xrdb writes the list, one "name:\tvalue" a line; Qt takes a whole number only.
TEST_F(ScreensFromTheDisplay, ReadsXftDpiAsQtDoes) {
  const cDpiCase cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size:\t24\nXft.dpi:\t144", 144},
      {"Xft.dpi:\t96.5\n", 0},
      {"Xft.antialias:\t1\n", 0},
      {"", 0},
      {std::nullopt, 0},
  };
  for (const cDpiCase& c : cases) {
    if (c.resources) {
      root.SetText("RESOURCE_MANAGER", XCB_ATOM_STRING, *c.resources);
    } else {
      root.Remove("RESOURCE_MANAGER");
    }
    const std::optional<cXScreens> screens = ReadXScreens();
    ASSERT_TRUE(screens.has_value());
    EXPECT_EQ(screens->xftDpi, c.dpi) << c.resources.value_or("(none)");
  }
}

// The server's one screen, less what the window manager keeps for its panels on the
// current desktop.
TEST_F(ScreensFromTheDisplay, TakesTheCurrentDesktopsWorkArea) {
  const std::optional<cXScreens> whole = ReadXScreens();
  ASSERT_TRUE(whole.has_value());
  ASSERT_EQ(whole->screens.size(), 1u);
  const int width = whole->screens[0].width, height = whole->screens[0].height;
  ASSERT_GT(height, 100);
  const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
  root.SetCardinals("_NET_WORKAREA", {0, 0, w, h - 40, 0, 30, w, h - 60});
  root.SetCardinals("_NET_CURRENT_DESKTOP", {1});
  const std::optional<cXScreens> worked = ReadXScreens();
  ASSERT_TRUE(worked.has_value());
  ASSERT_EQ(worked->screens.size(), 1u);
  EXPECT_EQ(worked->screens[0].width, width);
  EXPECT_EQ(worked->screens[0].height, height - 60);
}

}  // namespace
