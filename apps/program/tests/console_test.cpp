// The output console: where Print lines and Locate texts land, the scroll
// past 600 pixels, Locate at one place twice and past its limit, Clear,
// and the lines kept in "PrgWiWk2" while the console is closed.
#include <gtest/gtest.h>

#include <string>

#include "apps/program/prog_apl_window.h"
#include "apps/program/prog_console.h"
#include "apps/program/prog_loader.h"
#include "apps/program/tests/program_fixture.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::ProgramTest;

class Console : public ProgramTest {
 protected:
  void RunProgram(const std::string& text) {
    Store("c", 0, text);
    if (Loader() == nullptr) Launch();
    Loader()->ParamField()->SetText("");
    Click(kCmdProgRun);
  }
  ProgTxtWindow* Shown() const {
    QVModuleWindow* active = Frame() != nullptr ? Frame()->ActiveWindow() : nullptr;
    return active != nullptr && active->type_code == kProgConsoleWindowId ? static_cast<ProgTxtWindow*>(active)
                                                                            : nullptr;
  }
  // Back to the loader: the console closes.
  void CloseConsole() {
    PegMessage message(PegSignalType(kCmdProgShowLoader, kSignalClicked), Frame());
    Frame()->HandleMessage(message);
  }
};

TEST_F(Console, PrintLinesFollowEachOther) {
  RunProgram("Print \"Hi\"\\x0dPrint 2+3,ColorRed\\x0dLocate 100,40,7");
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Dump(),
            "console\n"
            "P 0 0 FFFF  \n"
            "P 0 1 0000 Hi\n"
            "P 0 21 F800 5\n"
            "L 100 41 0000 7\n");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Status|Done"});
}

TEST_F(Console, PastSixHundredPixelsThePrintLinesScroll) {
  RunProgram("Locate 300,5,\"stay\"\\x0dFor 1\xe2\x87\x92i To 31\\x0dPrint i\\x0dNext");
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->PrintY(), 581);
  const std::string dump = Dump();
  // The blank line and the first Print line went; the rest moved up.
  EXPECT_EQ(dump.find("P 0 0 FFFF"), std::string::npos);
  EXPECT_NE(dump.find("P 0 1 0000 2\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("P 0 561 0000 30\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("P 0 581 0000 31\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("L 300 6 0000 stay\n"), std::string::npos) << dump;
}

TEST_F(Console, LocateReplacesAndRefuses) {
  RunProgram("Locate 10,10,\"a\"\\x0dLocate 10,10,\"b\"\\x0dLocate 20,10,\"c\"");
  EXPECT_EQ(Dump(), "console\nP 0 0 FFFF  \nL 10 11 0000 b\nL 20 11 0000 c\n");
  Boxes().clear();
  CloseConsole();
  RunProgram("Locate 581,10,\"d\"");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("ERROR!|", 0), 0u) << Boxes()[0];
  EXPECT_EQ(ProgConsoleLocate(10, 581, "e", 0), 8);
}

TEST_F(Console, ClearEmptiesIt) {
  RunProgram("Print 1\\x0dLocate 5,5,2\\x0dClrText\\x0dPrint 3");
  EXPECT_EQ(Dump(), "console\nP 0 1 0000 3\n");
}

TEST_F(Console, ClosingKeepsTheLinesForTheNextOpening) {
  RunProgram("Print \"one\"\\x0dLocate 50,30,\"two\",ColorBlue");
  CloseConsole();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(McsFindItem("@APLWORK", kProgConsoleRecord, nullptr, nullptr, nullptr, nullptr), 0);
  ProgConsoleShow();
  ASSERT_NE(Shown(), nullptr);
  // The texts come back, with one more blank line at the top.
  EXPECT_EQ(Dump(),
            "console\n"
            "P 0 0 FFFF  \n"
            "P 0 0 FFFF  \n"
            "P 0 1 0000 one\n"
            "L 50 31 001F two\n");
  ProgConsolePrint("three", 0);
  EXPECT_NE(Dump().find("P 0 21 0000 three\n"), std::string::npos);
}

TEST_F(Console, ADamagedRecordRestoresWhatFits) {
  // printY, scroll span, one record whose text has no NUL inside its size.
  uint8_t bytes[8 + 16 + 4 + 4] = {};
  bytes[0] = 1;
  bytes[8 + 3] = 0x10;   // a Print line
  bytes[8 + 2] = 0x01;   // left-aligned
  bytes[8] = 4;          // n = 4
  bytes[8 + 16] = 'a', bytes[8 + 17] = 'b', bytes[8 + 18] = 'c', bytes[8 + 19] = 'd';
  ASSERT_EQ(McsStoreItem("@APLWORK", kProgConsoleRecord, 5, sizeof bytes, bytes), 0);
  Launch();
  ProgConsoleShow();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Dump(), "console\nP 0 0 FFFF  \n");
  EXPECT_EQ(Shown()->PrintY(), 1);
}

}  // namespace
