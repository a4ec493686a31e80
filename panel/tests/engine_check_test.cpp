// The check of what the engine needs before it starts, for a folder that takes no files.
// SPDX-License-Identifier: MIT
#include "panel/window/engine_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

TEST(EngineCheck, WritesInAFolderAndLeavesItAsItWas) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  EXPECT_TRUE(CanWriteIn(folder.path()));
  EXPECT_TRUE(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .isEmpty());
}

TEST(EngineCheck, FindsNoRoomWhereNoFileCanBeMade) {
  EXPECT_FALSE(CanWriteIn(QStringLiteral("/nonexistent/shm")));
  EXPECT_FALSE(CanWriteIn(QStringLiteral("/proc")));  // no file is made there, even by root
}
