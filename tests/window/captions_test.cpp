// Every caption of the window looks exactly as it is meant to: its pixels against reference images.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QString>

#include "form_fixture.h"
#include "tests/support/qt_pixels.h"
#include "tests/support/shown_window.h"

using namespace pellandor::test;

#ifndef PELLANDOR_CAPTIONS_DIR
#error "PELLANDOR_CAPTIONS_DIR names the folder of reference images"
#endif

namespace {

// Every control that shows text; the group box with what it holds.
const char* const kCaptioned[] = {"Label1",   "Label2",  "LblTimeUsed", "Label3",
                                  "LblScore", "Button1", "GroupBox1"};

// Qt 6.4's references; a newer Qt paints some captions a little differently (Fusion's
// slider ticks and group frame, the anti-aliased edges of coloured text), and its own
// references, in a folder named after it, stand in for those.
constexpr int kBaseMinor = 4;

QString ReferenceFolder() {
  if (QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == kBaseMinor) {
    return QStringLiteral(PELLANDOR_CAPTIONS_DIR);
  }
  return QStringLiteral(PELLANDOR_CAPTIONS_DIR "/qt%1.%2")
      .arg(QT_VERSION_MAJOR)
      .arg(QT_VERSION_MINOR);
}

QString WrittenReference(const char* name) {
  return ReferenceFolder() + QStringLiteral("/%1.png").arg(QString::fromLatin1(name));
}

QString Reference(const char* name) {
  const QString own = WrittenReference(name);
  if (QFileInfo::exists(own)) return own;
  return QStringLiteral(PELLANDOR_CAPTIONS_DIR "/%1.png").arg(QString::fromLatin1(name));
}

}  // namespace

class Captions : public testing::TestWithParam<const char*>, public FormFixture {};

// With PELLANDOR_WRITE_CAPTIONS set the references are written instead: done once, from
// the window as it was accepted, and looked at before they were committed.
TEST_P(Captions, AreDrawnAsTheReference) {
  QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(GetParam()));
  ASSERT_NE(control, nullptr);
  const QImage shown = Grab(*control);
  if (!qEnvironmentVariableIsEmpty("PELLANDOR_WRITE_CAPTIONS")) {
    ASSERT_TRUE(QDir().mkpath(ReferenceFolder()));
    ASSERT_TRUE(shown.save(WrittenReference(GetParam())));
    GTEST_SKIP() << "reference written";
  }
  EXPECT_TRUE(
      SameImage(shown, QImage(Reference(GetParam())).convertToFormat(QImage::Format_RGB32)));
}

QString Caption(QWidget& control) {
  if (auto* label = qobject_cast<QLabel*>(&control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(&control)) return box->title();
  return {};
}

// Each caption is drawn from the one face its font names: no glyph is looked up
// among fallback faces at paint time.
TEST_P(Captions, UseOneFaceThatHoldsEveryGlyph) {
  QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(GetParam()));
  ASSERT_NE(control, nullptr);
  const QFont& font = control->font();
  ASSERT_EQ(font.families().size(), 1) << "no list of faces to try";
  EXPECT_EQ(QFontInfo(font).family(), font.family()) << "the face named is the face found";
  const QString caption = Caption(*control);
  ASSERT_FALSE(caption.isEmpty());
  const QFontMetrics metrics(font);
  for (const QChar c : caption) {
    EXPECT_TRUE(metrics.inFont(c))
        << "U+" << std::hex << int(c.unicode()) << " of " << caption.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Window, Captions, testing::ValuesIn(kCaptioned),
                         [](const auto& info) { return std::string(info.param); });
