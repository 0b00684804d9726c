// The work area's stored history (read back, refused and damaged items, the
// "@RUNCAS" redirect and the pending pair), a content too large for its
// line, the turn to landscape, and the strips' stored bodies.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/tests/main_script_fixture.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "host/calculator_run.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "platform/host_display.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/messages.h"

// Named, not anonymous: the test files of this folder are compiled as one unit.
namespace history_tests {

std::vector<std::string>& g_boxes = mainscript::Boxes();
using mainscript::RecordBox;

// A stored string run: kind 2, body 1, font flag 0, text length, text.
std::vector<uint8_t> StoredRun(const std::string& text) {
  std::vector<uint8_t> b = {2, 1, 0, 0, 0, 0, static_cast<uint8_t>(text.size())};
  for (char c : text) b.push_back(static_cast<uint8_t>(c));
  return b;
}

// One line record: 'R', mode (big-endian), answer flag, override, object.
std::vector<uint8_t> Record(uint16_t mode, uint8_t flag, uint8_t override, const std::vector<uint8_t>& object) {
  std::vector<uint8_t> b = {'R', static_cast<uint8_t>(mode >> 8), static_cast<uint8_t>(mode), flag, override};
  b.insert(b.end(), object.begin(), object.end());
  return b;
}

std::string TextOf(WorksheafMathWindowQV* line) {
  QVString text;
  line->GetInnerWindow()->CopyLinearText(text, false);
  return text.Text();
}

// "E|R OVERRIDE TEXT" per line, as the probe's dump prints them.
std::string Lines(const RUNCASModuleWindow& area) {
  std::string out;
  for (WorksheafMathWindowQV* line : area.Lines()) {
    out += RUNCASModuleWindow::IsResultLine(line) ? "R " : "E ";
    out += std::to_string(line->DecimalOverride()) + " " + TextOf(line) + "\n";
  }
  return out;
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("@REV1", &index);
    shell::InstallSystemShell();
    ASSERT_TRUE(StartMainKernel());
    g_boxes.clear();
    shell::SetBoxRunner(RecordBox);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    PegSetPendingFile(nullptr, nullptr);
  }

  static std::unique_ptr<RUNCASModuleWindow> NewArea(const char* folder = nullptr, const char* item = nullptr) {
    return std::make_unique<RUNCASModuleWindow>(PegRect::Make(3, 69, 316, 495), nullptr, folder, item);
  }

  // Main-memory items hold a multiple of 4 bytes: zeros fill the rest.
  static void StoreItem(std::vector<uint8_t> bytes, const char* folder = "@APLWORK", const char* item = "History") {
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    ASSERT_EQ(McsStoreItem(folder, item, 6, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
  }

  static bool Exists(const char* folder, const char* item) {
    uint8_t type = 0;
    return McsFindItem(folder, item, &type, nullptr, nullptr, nullptr) == 0;
  }
};

TEST_F(HistoryTest, AFirstStartShowsOneEmptyLineAndCloseWritesTheItem) {
  auto area = NewArea();
  EXPECT_EQ(Lines(*area), "E 0 \n");
  EXPECT_FALSE(Exists("@APLWORK", "History"));
  area.reset();
  EXPECT_TRUE(Exists("@APLWORK", "History"));
  EXPECT_EQ(Lines(*NewArea()), "E 0 \n");
}

// Modes, overrides and contents come back in order; the answer flag is
// ignored (an entry record with the flag set is an entry line).
TEST_F(HistoryTest, AWrittenHistoryReadsBack) {
  std::vector<uint8_t> bytes = {3};
  for (const auto& r : {Record(0, 1, 1, StoredRun("x+1")), Record(1, 0, 2, StoredRun("7")),
                        Record(0, 0, 7, StoredRun("A")), Record(1, 1, 3, StoredRun("x^2")),
                        Record(0, 0, 0, StoredRun(""))})
    bytes.insert(bytes.end(), r.begin(), r.end());
  bytes.push_back(0);
  StoreItem(bytes);
  auto area = NewArea();
  const std::string expected = "E 1 x+1\nR 2 7\nE 7 A\nR 3 x^2\nE 0 \n";
  EXPECT_EQ(Lines(*area), expected);
  EXPECT_EQ(area->LineCount(), 5);
  area.reset();
  // Written back by this window and read once more: the same lines.
  EXPECT_EQ(Lines(*NewArea()), expected);
}

TEST_F(HistoryTest, RefusedVersionsGiveOneEmptyLine) {
  for (uint8_t version : {uint8_t{4}, uint8_t{0x81}, uint8_t{0xFF}}) {
    std::vector<uint8_t> bytes = {version};
    const auto r = Record(0, 0, 0, StoredRun("5"));
    bytes.insert(bytes.end(), r.begin(), r.end());
    bytes.push_back(0);
    StoreItem(bytes);
    EXPECT_EQ(Lines(*NewArea()), "E 0 \n") << int{version};
  }
}

// A record cut short keeps the lines before it, adds the error line with
// the mode read, then the empty entry line; a stored length past the item
// is not followed.
TEST_F(HistoryTest, ADamagedHistoryKeepsTheLinesRead) {
  // 16 bytes: the fill of the item adds nothing after them.
  std::vector<uint8_t> head = {3};
  const auto first = Record(0, 0, 0, StoredRun("123"));
  head.insert(head.end(), first.begin(), first.end());
  ASSERT_EQ(head.size(), 16u);
  std::vector<uint8_t> cut = head;
  for (uint8_t b : std::vector<uint8_t>{'R', 0, 1, 1, 2, 2, 1, 0, 0, 0, 0, 64, 'a'}) cut.push_back(b);
  std::vector<uint8_t> huge = head;
  for (uint8_t b : std::vector<uint8_t>{'R', 0, 1, 1, 2, 2, 1, 0, 0x7F, 0xFF, 0xFF, 0xFF, 'a', 0}) huge.push_back(b);
  std::vector<uint8_t> noEnd = head;
  for (const auto& bytes : {cut, huge}) {
    StoreItem(bytes);
    EXPECT_EQ(Lines(*NewArea()), "E 0 123\nR 0 ERROR:Invalid Data Type\nE 0 \n");
  }
  // No terminator: the lines read, then the empty entry line.
  StoreItem(noEnd);
  EXPECT_EQ(Lines(*NewArea()), "E 0 123\nE 0 \n");
}

TEST_F(HistoryTest, TheRunCasRedirectAndThePendingPairChooseTheItem) {
  ASSERT_EQ(McsStoreItem("@REV1", "@RUNCAS", 5, 8, "ABCDEFGH"), 0);
  auto area = NewArea("system", "seq_hist");
  EXPECT_STREQ(area->HistoryFolder(), "@REV1");
  EXPECT_STREQ(area->HistoryItem(), "ABCDEFGH");
  area.reset();
  EXPECT_TRUE(Exists("@REV1", "ABCDEFGH"));
  EXPECT_FALSE(Exists("system", "seq_hist"));
  // A pending pair wins over the redirect and is cleared; the names stay.
  PegSetPendingFile("@APLWORK", "Pend");
  area = NewArea("system", "seq_hist");
  EXPECT_EQ(PegGetPendingFileFirst(), nullptr);
  EXPECT_STREQ(area->HistoryFolder(), "@APLWORK");
  EXPECT_STREQ(area->HistoryItem(), "Pend");
  area.reset();
  EXPECT_TRUE(Exists("@APLWORK", "Pend"));
}

TEST_F(HistoryTest, ATurnWithoutAFrameIsRefused) {
  auto area = NewArea();
  EXPECT_EQ(area->HandleMessage(PegMessage(kMsgRotationError, area.get())), 0);
  EXPECT_EQ(area->RotationState(), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ERROR!|Can't Rotate");
}

// The strips' stored bodies: a piecewise template goes as its one-line
// text and comes back as the template; an old math body has no override.
TEST_F(HistoryTest, StripBodiesStoreAndReadBack) {
  const PegRect r = PegRect::Make(0, 0, 199, 19);
  WorksheafTextWindowQV text(r, 0);
  LMORef piecewise;
  LinearTextToMathObject(piecewise, QVString("piecewise(x<0,-x,x)"), 0, 0, 1, nullptr, nullptr);
  ASSERT_TRUE(piecewise.IsSet());
  ASSERT_NE(piecewise->GetKind(), kLmoKindString);
  ASSERT_TRUE(text.GetMathWindow()->SetMathObject(piecewise));
  {
    QVWriteMCSFile writer("Strip", "@APLWORK", 6);
    text.WriteBody(writer);
    writer.Open();
    ASSERT_TRUE(writer.IsWriterOpen());
    text.WriteBody(writer);
    writer.CloseItem();
  }
  uint8_t type = 0;
  uint8_t* data = nullptr;
  ASSERT_EQ(McsFindItem("@APLWORK", "Strip", &type, nullptr, &data, nullptr), 0);
  EXPECT_EQ(data[0], kLmoKindString);
  WorksheafTextWindowQV back(r, 0);
  QVReadMCSFile reader("Strip", "@APLWORK", 6);
  back.ReadBody(reader);
  ASSERT_TRUE(reader.IsOk());
  EXPECT_NE(back.GetMathWindow()->GetContent()->GetKind(), kLmoKindString);
  QVString a, b;
  text.GetMathWindow()->CopyLinearText(a, false);
  back.GetMathWindow()->CopyLinearText(b, false);
  EXPECT_STREQ(a.Text(), b.Text());

  // A math body without the override byte (older notebooks).
  const std::vector<uint8_t> old = [] {
    std::vector<uint8_t> v = {0, 1, 1};
    const auto run = StoredRun("42");
    v.insert(v.end(), run.begin(), run.end());
    return v;
  }();
  StoreItem(old, "@APLWORK", "Old");
  WorksheafMathWindowQV line(r, 0, 0, kMathStripBufferSize);
  line.SetDecimalOverrideByte(2);
  QVReadMCSFile oldReader("Old", "@APLWORK", 6);
  line.ReadBody(oldReader, false);
  ASSERT_TRUE(oldReader.IsOk());
  EXPECT_EQ(line.TabArrowMode(), 1);
  EXPECT_TRUE(line.IsResultMode());
  EXPECT_EQ(line.DecimalOverride(), 0);
  EXPECT_EQ(TextOf(&line), "42");
}

// Runs the script against Main, started through the launcher given.
std::string RunMain(std::vector<std::string> script, ApplicationLauncher launcher) {
  script.push_back("dump");
  std::FILE* out = std::tmpfile();
  RunHeadlessScript(script, "", launcher, out);
  // The status bar's line is the toolbar tests' concern.
  return mainscript::ReadPrinted(out, "status ", false);
}

class ShownWorkAreaTest : public mainscript::MainScriptTest {};

// A content the line refuses: error 152 once, then the error text of 4.
TEST_F(ShownWorkAreaTest, AContentTooLargeShowsTheErrorText) {
  const std::string out = RunMain({}, [](PegPresentationManager* manager) {
    LaunchMainApplication(manager);
    RUNCASModuleWindow* area = ActiveWorkArea();
    area->AddLine(LMORef(new StringMathObject(QVString(std::string(kMathStripBufferSize + 1, '7').c_str()))), 1, 0);
  });
  EXPECT_EQ(out, "E 0 \nR 0 ERROR:Insufficient Memory\nanswer \n");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].substr(0, 7), "ERROR!|");
}

// Message 66 turns the screen with a drawing bracket left open; the next
// redraw closes it; 68 turns it back.
TEST_F(ShownWorkAreaTest, TheTurnToLandscapeEndsAtTheNextRedraw) {
  static uint16_t nestingBefore, nestingDuring, nestingAfter, stateDuring, stateAfter;
  static bool landscape, portraitAgain;
  RunMain({}, [](PegPresentationManager* manager) {
    LaunchMainApplication(manager);
    RUNCASModuleWindow* area = ActiveWorkArea();
    PegScreen* screen = PegGetScreen();
    nestingBefore = screen->DrawNesting();
    area->HandleMessage(PegMessage(kMsgRotationError, area));
    nestingDuring = screen->DrawNesting();
    stateDuring = area->RotationState();
    landscape = platform::LcdWidth() > platform::LcdHeight();
    area->HandleMessage(PegMessage(kMsgRedraw, area));
    nestingAfter = screen->DrawNesting();
    stateAfter = area->RotationState();
    // Back to portrait (68).
    area->HandleMessage(PegMessage(kMsgOrientationB, area));
    portraitAgain = platform::LcdWidth() < platform::LcdHeight();
  });
  EXPECT_EQ(stateDuring, 1);
  EXPECT_EQ(nestingDuring, nestingBefore + 1);
  EXPECT_TRUE(landscape);
  EXPECT_EQ(stateAfter, 0);
  EXPECT_EQ(nestingAfter, nestingBefore);
  EXPECT_TRUE(portraitAgain);
  EXPECT_TRUE(g_boxes.empty());
}

}  // namespace history_tests
