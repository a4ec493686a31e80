// The main window: its controls, their places, and the wiring of every event.
#include <gtest/gtest.h>

#include "ui/unit1.h"

TEST(Window, BuildsWithItsCaption) {
  TForm1 form([] { return std::int64_t{1'800'000'000}; });
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Pellandor"));
}
