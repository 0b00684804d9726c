// The desktop's clipboard and keys reaching the calculator in its window:
// Ctrl+X, Ctrl+C and Ctrl+V in Main exchange text with the desktop clipboard
// (read again at every paste), and Enter and Esc press a dialog's buttons.
// Run by scripts/run_with_xvfb.sh; without a display the tests are skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/graphtable/graph_table_application.h"
#include "apps/main/main_application.h"
#include "host/desktop_host.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "platform/tick_clock.h"
#include "system/applications.h"
#include "testing/png_bytes.h"
#include "testing/xclip.h"

namespace {

using namespace desktoptest;
using platform::HostKey;

// A key of Main, delivered once Main runs.
DesktopInput MainKey(HostKey key, bool shift = false) {
  DesktopInput in{key, "", kMainApplicationIndex};
  in.shift = shift;
  return in;
}

DesktopInput MainText(const char* text) { return {HostKey::kNone, text, kMainApplicationIndex}; }

DesktopInput DesktopClipboardText(const char* text) {
  DesktopInput in{HostKey::kNone, text, kMainApplicationIndex};
  in.action = DesktopInput::kSetClipboard;
  return in;
}

DesktopInput DumpMain() {
  DesktopInput in{HostKey::kNone, "", kMainApplicationIndex};
  in.action = DesktopInput::kDump;
  return in;
}

// Main's entry selected with Shift+Left and cut with Ctrl+X: its text is on
// the desktop clipboard; Ctrl+C of the next entry's selection replaces it.
TEST(DesktopClipboard, MainCutAndCopyPutTheEntryOnTheDesktopClipboard) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  std::vector<DesktopInput> inputs = {{HostKey::kEnter, "", -1}, MainText("2x+1")};
  inputs.insert(inputs.end(), 4, MainKey(HostKey::kLeft, true));
  inputs.push_back(MainKey(HostKey::kCut));
  const DesktopResult cut = RunInWindow(inputs);
  ASSERT_TRUE(WindowRan(cut, static_cast<int>(inputs.size())));
  EXPECT_EQ(cut.clipboard_text, "2x+1");

  inputs = {{HostKey::kEnter, "", -1}, MainText("7y")};
  inputs.insert(inputs.end(), 2, MainKey(HostKey::kLeft, true));
  inputs.push_back(MainKey(HostKey::kCopy));
  const DesktopResult copy = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(copy, static_cast<int>(inputs.size())));
  EXPECT_EQ(copy.clipboard_text, "7y");
}

// The LCD pixels inside the module area in the math editor's selection
// colour.
int SelectionPixels(const DesktopResult& result) {
  constexpr uint16_t kSelectionBackground = 0x45BC;
  const PegRect area = QVMainFrame::ModuleArea();
  int count = 0;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const uint32_t p = result.lcd[static_cast<size_t>(y) * result.lcd_width + x];
      const auto shown = static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
      if (shown == kSelectionBackground) ++count;
    }
  }
  return count;
}

// Part of Main's entry line (111+1222*2222*2, End, Shift+Left five times:
// 222*2) copied with Ctrl+C, cut with Ctrl+X, and cut with Edit > Cut taken
// with the mouse: another program of the desktop pastes 222*2; after a copy
// the selection is still shown, after a cut nothing of it is left on the
// screen.
TEST(DesktopClipboard, PartOfTheEntryCopiedOrCutReachesAnotherProgram) {
  SKIP_WITHOUT_DISPLAY();
  ASSERT_TRUE(qvtest::XclipInstalled()) << "xclip is missing (scripts/install-deps.sh)";
  const int main = kMainApplicationIndex;
  struct Case {
    const char* name;
    std::vector<DesktopInput> action;
    bool selectionShown;
  };
  const Case cases[] = {
      {"Ctrl+C", {MainKey(HostKey::kCopy)}, true},
      {"Ctrl+X", {MainKey(HostKey::kCut)}, false},
      // The Edit menu, then its Cut.
      {"Edit > Cut", {TapInput(PegPoint{20, 14}, main), TapInput(PegPoint{20, 65}, main)}, false},
  };
  for (const Case& c : cases) {
    shell::ResetApplications();
    RegisterMainApplication();
    // The entry line as the last run left it is emptied first (Edit >
    // Select All, Backspace).
    std::vector<DesktopInput> inputs = {{HostKey::kEnter, "", -1},     TapInput(PegPoint{20, 14}, main),
                                        TapInput(PegPoint{35, 137}, main), MainKey(HostKey::kBackspace),
                                        DesktopClipboardText("old"),   MainText("111+1222*2222*2"),
                                        MainKey(HostKey::kEnd)};
    inputs.insert(inputs.end(), 5, MainKey(HostKey::kLeft, true));
    inputs.insert(inputs.end(), c.action.begin(), c.action.end());
    inputs.push_back(DumpMain());
    const DesktopResult result = RunInWindow(inputs);
    shell::ResetApplications();
    ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size()))) << c.name;
    EXPECT_EQ(qvtest::XclipOutput(), "222*2") << c.name;
    EXPECT_NE(result.dump.find(c.selectionShown ? "E 0 111+1222*2222*2\n" : "E 0 111+1222*2\n"), std::string::npos)
        << c.name << "\n" << result.dump;
    if (c.selectionShown) {
      EXPECT_GT(SelectionPixels(result), 0) << c.name;
    } else {
      EXPECT_EQ(SelectionPixels(result), 0) << c.name;
    }
  }
}

// Ctrl+V reads the desktop clipboard at every paste: a text another program
// put there after the first paste is what the second one pastes.
TEST(DesktopClipboard, EveryPasteReadsTheDesktopClipboardAgain) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  const std::vector<DesktopInput> inputs = {{HostKey::kEnter, "", -1},   DesktopClipboardText("12"),
                                            MainKey(HostKey::kPaste),    MainKey(HostKey::kEnter),
                                            DesktopClipboardText("34"), MainKey(HostKey::kPaste),
                                            MainKey(HostKey::kEnter),    DumpMain()};
  const DesktopResult result = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  EXPECT_NE(result.dump.find("E 0 12\n"), std::string::npos) << result.dump;
  EXPECT_NE(result.dump.find("E 0 34\n"), std::string::npos) << result.dump;
}

// Graph & Table's table opened from the graph window (Draw, then the graph
// window's TABL button in the same toolbar place as the editor's table
// button) takes the desktop's keys at once: Down moves its cursor. The
// window shows what the headless run of the same taps and keys draws.
TEST(DesktopKeys, TableOpenedFromTheGraphWindowTakesTheKeys) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  const PegPoint draw = HeadlessToolbarButtonCentre(graphtable::LaunchGraphTableApplication, 3097);
  const PegPoint table = HeadlessToolbarButtonCentre(graphtable::LaunchGraphTableApplication, 3102);
  ASSERT_GE(draw.x, 0);
  ASSERT_GE(table.x, 0);
  std::vector<std::string> script = {"type x^2", "key 13"};
  for (PegPoint p : {draw, table})
    for (const std::string& line : TapLines(p)) script.push_back(line);
  script.insert(script.end(), {"tick 3", "key 607", "key 607", "snapshot table.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "table.png", &headless, graphtable::LaunchGraphTableApplication));
  EXPECT_NE(headless.report.find("cursor=1,3 "), std::string::npos) << headless.report;

  // The launcher opens the editor itself: the inputs go to whatever runs.
  const std::vector<DesktopInput> inputs = {{HostKey::kNone, "x^2", -1}, {HostKey::kEnter, "", -1},
                                            TapInput(draw),              TapInput(table),
                                            {HostKey::kDown, "", -1},    {HostKey::kDown, "", -1}};
  ExpectWindowShowsHeadless(inputs, headless, ModuleAreaOnly(graphtable::LaunchGraphTableApplication));
}

// Ctrl+V in Main while another program of the desktop holds something
// newer than the calculator's clipboard that cannot be taken (a program
// that never answers, a picture that is not one, a picture whose data goes
// on past its rows, a text over the transfer cap): nothing is pasted, not
// the calculator's older clipboard, the user is told why (a picture that
// cannot be read is "Invalid Data Type", a text past the cap "Too Long
// String"; a program that does not answer has said nothing to tell), and
// the paste returns about as soon as the first request goes unanswered.
TEST(DesktopClipboard, NothingIsPastedWhileTheDesktopHoldsWhatCannotBeTaken) {
  SKIP_WITHOUT_DISPLAY();
  ASSERT_TRUE(qvtest::XclipInstalled()) << "xclip is missing (scripts/install-deps.sh)";
  const int main = kMainApplicationIndex;
  // 16 x 4 pixels, its 12 bytes of rows followed by 64 MB of zeros.
  const std::string rows = std::string("\x00\x7f\xff\x00\x7f\xff\x00\x7f\xff\x00\x7f\xff", 12);
  const std::string longPicture = qvtest::GreyPngOfImageData(16, 4, rows + std::string(size_t{64} << 20, '\0'));
  std::unique_ptr<qvtest::HungClipboardOwner> hung;
  struct Case {
    const char* name;
    const char* box;  // the box the paste shows; empty: none
    std::function<bool()> takeClipboard;
  };
  const Case cases[] = {
      {"a program that never answers", "",
       [&] {
         hung = std::make_unique<qvtest::HungClipboardOwner>();
         return hung->Owns();
       }},
      {"a picture that is not one", "Invalid Data Type",
       [] { return qvtest::XclipOffer("image/png", "not a picture"); }},
      {"a picture going on past its rows", "Invalid Data Type",
       [&] { return qvtest::XclipOffer("image/png", longPicture); }},
      {"a text over the 64 MB this program takes", "Too Long String",
       [] { return qvtest::XclipOffer("UTF8_STRING", std::string((size_t{64} << 20) + 1, '7')); }},
  };
  for (const Case& c : cases) {
    shell::ResetApplications();
    RegisterMainApplication();
    bool taken = false;
    uint32_t pasteStart = 0, pasteEnd = 0;
    // The entry emptied (Edit > Select All, Backspace), 7y typed and copied
    // (the calculator's clipboard, on the desktop clipboard too), End; then
    // the other program takes the clipboard and Ctrl+V is pressed.
    std::vector<DesktopInput> inputs = {{HostKey::kEnter, "", -1},       TapInput(PegPoint{20, 14}, main),
                                        TapInput(PegPoint{35, 137}, main), MainKey(HostKey::kBackspace),
                                        {HostKey::kNone, "7y", main},      MainKey(HostKey::kLeft, true),
                                        MainKey(HostKey::kLeft, true),     MainKey(HostKey::kCopy),
                                        MainKey(HostKey::kEnd),            Call([&] { taken = c.takeClipboard(); }, kMainApplicationIndex),
                                        Call([&] { pasteStart = platform::TickCountMs(); }, kMainApplicationIndex),
                                        MainKey(HostKey::kPaste),          Call([&] { pasteEnd = platform::TickCountMs(); }, kMainApplicationIndex)};
    // The box answered with Enter, then the entry as it was.
    if (c.box[0] != 0) inputs.insert(inputs.end(), {DumpMain(), MainKey(HostKey::kEnter)});
    inputs.push_back(DumpMain());
    const DesktopResult result = RunInWindow(inputs);
    hung.reset();
    shell::ResetApplications();
    ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size()))) << c.name;
    ASSERT_TRUE(taken) << c.name;
    const std::string box = c.box[0] != 0 ? std::string("box ERROR!: ") + c.box + "\n" : std::string();
    EXPECT_EQ(result.dump.substr(0, box.size()), box) << c.name << "\n" << result.dump;
    EXPECT_NE(result.dump.find("E 0 7y\n", box.size()), std::string::npos) << c.name << "\n" << result.dump;
    // The figure for the record (not a check: the machine may be busy).
    std::printf("%s: Ctrl+V took %u ms\n", c.name, static_cast<unsigned>(pasteEnd - pasteStart));
  }
}

// Another program's text with LF line ends (as desktop programs put it
// there) pasted with Ctrl+V into Main's entry line, which holds one line:
// two lines are refused ("A text of several lines cannot go into one
// line."), not joined into 1+12+2; one line closed by its LF pastes, the
// snowman the calculator lacks as its substitute character, which keeps
// 12 and 34 apart (EXE refuses it rather than answer 1235).
TEST(DesktopClipboard, AnotherProgramsLinesAreNotJoined) {
  SKIP_WITHOUT_DISPLAY();
  ASSERT_TRUE(qvtest::XclipInstalled()) << "xclip is missing (scripts/install-deps.sh)";
  shell::ResetApplications();
  RegisterMainApplication();
  bool offered = true;
  auto offer = [&](const char* text) {
    return Call([&offered, text] { offered = qvtest::XclipOffer("UTF8_STRING", text) && offered; }, kMainApplicationIndex);
  };
  const std::vector<DesktopInput> inputs = {{HostKey::kEnter, "", -1},
                                            offer("1+1\n2+2"),
                                            MainKey(HostKey::kPaste),
                                            DumpMain(),
                                            MainKey(HostKey::kEnter),
                                            offer("12\xE2\x98\x83" "34+1\n"),
                                            MainKey(HostKey::kPaste),
                                            MainKey(HostKey::kEnter),
                                            DumpMain()};
  const DesktopResult result = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  ASSERT_TRUE(offered);
  EXPECT_EQ(result.dump.rfind("box ERROR!: A text of several lines cannot go into one line.\n", 0), 0u)
      << result.dump;
  EXPECT_NE(result.dump.find("box ERROR!: Invalid Name\n"), std::string::npos) << result.dump;
}

}  // namespace
