// A broken engine install or panel module: a message in the panel, one line on stderr, a game.
// SPDX-License-Identifier: MIT
#include <QFile>

#include "panel/panel.h"
#include "panel/window/web_module.h"
#include "panel_fixture.h"
#include "tests/support/stderr_capture.h"

using namespace pellandor::test;

namespace {

struct BrokenCase {
  const char* name;
  QString (*module)(const QString& folder);  ///< the module the panel loads
  const char* variable = nullptr;            ///< an engine variable pointing nowhere
  const char* said;                          ///< what the line on stderr says after its prefix
};

void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

QString Fault(const char* name) {
  return QStringLiteral(PELLANDOR_FAULT_MODULES "/libpellandor_fault_%1.so").arg(name);
}

const BrokenCase kBrokenCases[] = {
    {"HelperProgramMissing", [](const QString&) { return WebPanelModulePath(); },
     "QTWEBENGINEPROCESS_PATH", "the web engine's helper program /nowhere is missing"},
    {"ResourcesMissing", [](const QString&) { return WebPanelModulePath(); },
     "QTWEBENGINE_RESOURCES_PATH", "the web engine's resources /nowhere is missing"},
    {"LocalesMissing", [](const QString&) { return WebPanelModulePath(); },
     "QTWEBENGINE_LOCALES_PATH", "the web engine's locales /nowhere is missing"},
    {"ModuleMissing", [](const QString& folder) { return folder + QStringLiteral("/none.so"); },
     nullptr, "No such file"},
    {"ModuleNotALibrary", [](const QString& folder) { return folder + QStringLiteral("/bad.so"); },
     nullptr, "invalid ELF header"},
    {"FactoryMissing", [](const QString&) { return Fault("no_symbol"); }, nullptr,
     "it exports no PellandorCreateWebPanel"},
    {"FactoryMakesNothing", [](const QString&) { return Fault("null"); }, nullptr, "made no panel"},
    {"FactoryThrows", [](const QString&) { return Fault("throws"); }, nullptr,
     "its panel failed: the engine would not start"},
};

}  // namespace

class BrokenPanel : public PanelFixture, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPanel, SaysSoOnceAndTheGamePlays) {
  const BrokenCase& broken = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile bad(folder.filePath(QStringLiteral("bad.so")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray("this is not a library\n").repeated(200));
  bad.close();
  if (broken.variable) qputenv(broken.variable, "/nowhere");
  const QString module = broken.module(folder.path());

  StderrCapture capture;
  TWebBrowser panel(form.get(), module);
  panel.setGeometry(form->WebBrowser1.geometry());
  panel.show();
  panel.Navigate(QStringLiteral("about:blank"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.Fault().isEmpty(); }, kViewMilliseconds))
      << "the panel says nothing";
  ExpectGamePlays();
  const QString said = QString::fromLocal8Bit(capture.Written());
  if (broken.variable) qunsetenv(broken.variable);

  EXPECT_EQ(panel.Fault(), TWebBrowser::FaultText());
  EXPECT_EQ(panel.Panel(), nullptr);
  QStringList lines;
  for (const QString& line : said.split('\n')) {
    if (line.startsWith(QLatin1String("pellandor: web panel:"))) lines << line;
  }
  ASSERT_EQ(lines.size(), 1) << "said:\n" << said.toStdString();
  if (!broken.variable) {
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("pellandor: web panel: module %1: ").arg(module)))
        << lines[0].toStdString();
  }
  EXPECT_TRUE(lines[0].contains(QLatin1String(broken.said))) << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenPanel, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.name);
                         });
