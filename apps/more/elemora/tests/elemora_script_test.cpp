// Elemora driven headless by scripts, as the user drives it from the icon
// menu: the windows' dumps, the boxes the shell showed and what the store
// left in main memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/more/elemora/elemora_application.h"
#include "host/calculator_run.h"
#include "numbers/engine/bcd_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "testing/bcd_literals.h"

namespace elemora {
namespace {

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  Boxes().push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

class ElemoraScript : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
    RegisterMainApplication();
    RegisterElemoraApplication();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }

  // The lines the script printed that start with prefix ("" for all).
  static std::vector<std::string> Run(const std::vector<std::string>& script, const std::string& prefix = "") {
    std::FILE* out = std::tmpfile();
    const HeadlessResult result = RunHeadlessScript(script, "", nullptr, out);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    std::rewind(out);
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    std::fclose(out);
    return lines;
  }

  static void Keys(std::vector<std::string>& script, int key, int count) {
    for (int i = 0; i < count; ++i) script.push_back("key " + std::to_string(key));
  }

  static std::string Stored(const char* name) {
    OBCD value;
    if (McsReadNumberVariable("main", name, &value) != 0) return "<none>";
    return qvtest::Text(value);
  }
};

TEST_F(ElemoraScript, TheCursorFollowsKeysAndPenAndWraps) {
  std::vector<std::string> script = {"launch ELEMORA", "click 3000", "key 608", "dump", "key 609", "dump",
                                     "key 606", "dump",
                                     // column 2 of row 5 and of row 6 of the upper half
                                     "down 52 187", "up 52 187", "dump", "key 606", "dump", "down 52 206",
                                     "up 52 206", "dump", "key 607", "dump",
                                     // between the cells and on an empty cell nothing changes
                                     "down 30 90", "up 30 90", "dump"};
  const std::vector<std::string> got = Run(script, "periodic");
  const std::vector<std::string> want = {
      "periodic element=118 series=3000 layout=normal", "periodic element=1 series=3000 layout=normal",
      "periodic element=87 series=3000 layout=normal",  "periodic element=57 series=3000 layout=normal",
      "periodic element=104 series=3000 layout=normal", "periodic element=89 series=3000 layout=normal",
      "periodic element=22 series=3000 layout=normal",  "periodic element=22 series=3000 layout=normal"};
  EXPECT_EQ(got, want);
}

TEST_F(ElemoraScript, LayoutsSeriesAndTheDetailBeside) {
  const std::vector<std::string> got =
      Run({"launch ELEMORA", "click 3000", "dump", "key 43", "key 43", "dump", "key 45", "key 45", "dump",
           "signal 3011", "dump", "signal 3000", "key 609", "dump"});
  const std::vector<std::string> want = {"periodic element=1 series=3000 layout=normal",
                                         "status 001  H     1.008",
                                         "beside detail 1",
                                         "periodic element=1 series=3000 layout=large",
                                         "status 001  H     1.008",
                                         "beside detail 1",
                                         "periodic element=1 series=3000 layout=normal",
                                         "status 001  H     1.008",
                                         "beside detail 1",
                                         "periodic element=1 series=3011 layout=normal",
                                         "status 001  H     1.008",
                                         "legend Rare Earth",
                                         "beside detail 1",
                                         "periodic element=2 series=3000 layout=normal",
                                         "status 002  He    4.002602",
                                         "beside detail 2"};
  EXPECT_EQ(got, want);
}

TEST_F(ElemoraScript, TheDetailAndTheTableFollowEachOther) {
  std::vector<std::string> script = {"launch ELEMORA", "click 3000"};
  Keys(script, 608, 16);  // 1 -> 103
  script.insert(script.end(), {"click 3001", "dump", "key 609", "click 3000", "dump"});
  const std::vector<std::string> got = Run(script);
  const std::vector<std::string> want = {"detail element=103",
                                         "symbol Lr",
                                         "number No.103",
                                         "name Lawrencium",
                                         "class Metal/Trans El",
                                         "family ",
                                         "description Radioactive element.",
                                         "config ",
                                         "weight [262]",
                                         "periodic element=104 series=3000 layout=normal",
                                         "status 104  Rf    [267]",
                                         "beside detail 104"};
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(want.size())), want);
}

TEST_F(ElemoraScript, StoringTheWeightOfTechnetiumStoresTheNumberWithoutBrackets) {
  std::vector<std::string> script = {"launch ELEMORA", "click 3000"};
  Keys(script, 609, 42);  // 1 -> 43
  script.insert(script.end(), {"click 3001", "click 3015", "type t", "click 1002"});
  Run(script);
  EXPECT_EQ(Stored("t"), "9.7E+1");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ElemoraScript, AReservedNameIsRefusedAndNothingIsStored) {
  Run({"launch ELEMORA", "click 3000", "click 3015", "type sin", "click 1002", "click 1003"});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Reserved Name or System Variable");
  EXPECT_EQ(McsFindItem("main", "sin", nullptr, nullptr, nullptr, nullptr) == 0, false);
}

TEST_F(ElemoraScript, ConstantPagesWrapAndStoreConvertsTheExponent) {
  const std::vector<std::string> got =
      Run({"launch ELEMORA", "click 3002", "dump", "key 608", "dump", "key 609", "dump", "key 609", "key 49",
           "key 607", "key 607", "key 607", "key 607", "key 607", "key 607", "key 607", "key 607", "key 607",
           "key 607", "dump", "key 609", "key 609", "key 609", "dump", "click 3015", "type a", "click 1002"},
          "constants");
  const std::vector<std::string> want = {"constants page=0 current=-1", "constants page=5 current=36",
                                         "constants page=0 current=-1", "constants page=1 current=9",
                                         "constants page=4 current=29"};
  EXPECT_EQ(got, want);
  EXPECT_EQ(Stored("a"), "6.02214E+23");
}

TEST_F(ElemoraScript, TheFineStructureConstantsDetailShowsAnEmptyUnit) {
  const std::vector<std::string> got = Run({"launch ELEMORA", "click 3002", "signal 3024", "signal 3027", "dump"});
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "constant detail 17");
  // The name and, after the line break, the defining formula.
  EXPECT_EQ(got[1].rfind("name fine-structure constant\\x0D", 0), 0u) << got[1];
  EXPECT_EQ(got[3], "value 7.2973525698\xE1\xB4\xB1-3");
  EXPECT_EQ(got[4], "unit ");
}

TEST_F(ElemoraScript, OnTheTopPageStoreAndDetailDoNothing) {
  const std::vector<std::string> got =
      Run({"launch ELEMORA", "click 3002", "signal 3015", "signal 3027", "dump"});
  EXPECT_EQ(got, (std::vector<std::string>{"constants page=0 current=-1"}));
}

TEST_F(ElemoraScript, SearchSortsAndKeepsTheSelection) {
  std::vector<std::string> script = {"launch ELEMORA", "click 3000"};
  Keys(script, 609, 25);  // 1 -> 26
  script.insert(script.end(), {"click 3005", "dump", "click 3020", "dump", "click 3017", "dump", "click 1003", "dump"});
  const std::vector<std::string> got = Run(script);
  auto rows = [&](size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < got.size() && got[i].rfind("row ", 0) == 0; ++i) out.push_back(got[i]);
    return out;
  };
  ASSERT_EQ(got[0], "search selected=26");
  const std::vector<std::string> byNumber = rows(1);
  ASSERT_EQ(byNumber.size(), 118u);
  EXPECT_EQ(byNumber[0], "row 1 001  H     Hydrogen  |1.008");
  EXPECT_EQ(byNumber[10], "row 11 011  Na    Sodium  |22.9897");
  EXPECT_EQ(byNumber[112], "row 113 113  Uut   Ununtrium  |[285]");
  ASSERT_EQ(got[119], "search selected=26");
  const std::vector<std::string> byWeight = rows(120);
  ASSERT_EQ(byWeight.size(), 118u);
  EXPECT_EQ(byWeight[17], "row 19 019  K     Potassium  |39.0983");
  EXPECT_EQ(byWeight[18], "row 18 018  Ar    Argon  |39.948");
  ASSERT_EQ(got[238], "search selected=26");
  const std::vector<std::string> byName = rows(239);
  ASSERT_EQ(byName.size(), 118u);
  EXPECT_EQ(byName[0].substr(0, 7), "row 89 ");
  EXPECT_EQ(byName[1].substr(0, 7), "row 13 ");
  EXPECT_EQ(byName[2].substr(0, 7), "row 95 ");
  EXPECT_EQ(got[357], "periodic element=26 series=3000 layout=normal");
}

TEST_F(ElemoraScript, OkTakesTheSelectedElementAndCancelKeepsTheTable) {
  std::vector<std::string> script = {"launch ELEMORA", "click 3000"};
  Keys(script, 609, 25);  // 1 -> 26
  script.insert(script.end(), {"click 3005", "key 607", "key 607", "click 3020", "click 1003", "dump",
                               "click 3005", "key 607", "click 1002", "dump"});
  const std::vector<std::string> got = Run(script, "periodic");
  EXPECT_EQ(got, (std::vector<std::string>{"periodic element=26 series=3000 layout=normal",
                                           "periodic element=27 series=3000 layout=normal"}));
}

}  // namespace
}  // namespace elemora
