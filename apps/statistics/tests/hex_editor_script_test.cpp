// The hidden converter and the CSV format dialog driven headless from the
// list editor as a user drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/statistics_application.h"
#include "apps/statistics/tests/statistics_script_fixture.h"
#include "host/calculator_run.h"
#include "statistics/app/list_variables.h"
#include "storage/flash/formats/csv_tables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

class HexEditorScript : public StatisticsScriptTest {
 protected:
  // The converter opened from the formula row of column 2, then the steps.
  static std::string Run(std::vector<std::string> steps) {
    std::vector<std::string> script{"launch STAT", "type 3", "key 13", "signal 241", "type VOLTE3", "key 13"};
    script.insert(script.end(), steps.begin(), steps.end());
    return RunScript(script);
  }
};

TEST_F(HexEditorScript, ConvertsAndFormatsByTheMenus) {
  struct Case {
    std::vector<std::string> steps;
    const char* line;
  };
  const std::vector<Case> cases = {
      {{"type 255", "key 13", "dump"}, "hex input=255 dec=255 hex=0FF figures=300 spacing=200"},
      {{"type 255", "key 13", "click 306", "dump"}, "hex input=255 dec=255 hex=0000FF figures=306 spacing=200"},
      {{"type 255", "key 13", "click 302", "dump"}, "hex input=255 dec=255 hex=FF figures=302 spacing=200"},
      {{"type -1", "key 13", "click 304", "click 201", "dump"}, "hex input=-1 dec=-1 hex=FF FF figures=304 spacing=201"},
      {{"type -2.9", "key 13", "dump"}, "hex input=-2.9 dec=-2 hex=E figures=300 spacing=200"},
      {{"type 10^13", "key 13", "dump"}, "hex input=10^13 dec=1ᴱ+13 hex=Overflow figures=300 spacing=200"},
  };
  for (const Case& c : cases) {
    const std::string out = Run(c.steps);
    EXPECT_TRUE(Has(out, c.line)) << c.line << "\n" << out;
  }
  // The only boxes are the formula row's own, once the converter closes at
  // the end of the run ("VOLTE3" is no list).
  for (const std::string& box : Boxes()) EXPECT_EQ(box, "ERROR!|Invalid Data Type");
}

TEST_F(HexEditorScript, NonRealInputShowsTheErrorAndEmptiesTheOutputs) {
  const std::string out = Run({"type 255", "key 13", "type 1+2ⅈ", "key 13", "dump"});
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes()[0], "ERROR!|Non-Real in Calc");
  EXPECT_TRUE(out.find("dec= hex= figures=300") != std::string::npos) << out;
}

TEST_F(HexEditorScript, SuffixButtonTypesTheModesLetter) {
  const std::string out = Run({"type 1", "tap 120", "dump", "tap 111", "tap 120", "dump"});
  EXPECT_TRUE(Has(out, "hex input=1h dec= hex= figures=300 spacing=200")) << out;
  EXPECT_TRUE(Has(out, "hex input=1hd dec= hex= figures=300 spacing=200")) << out;
}

TEST_F(HexEditorScript, CsvFormatDialogStoresOrRefusesTwoCommas) {
  HeadlessResult result;
  const std::string out = RunHeadlessScriptText(
      {"launch STAT", "click 1414", "dump", "select 3002 1", "tap 1002", "dump", "select 3001 1", "dump", "tap 1002"}, &result);
  EXPECT_EQ(result.errors, 0);
  EXPECT_TRUE(Has(out, "combo 3001 Comma (,)")) << out;
  EXPECT_TRUE(Has(out, "combo 3002 Period (.)")) << out;
  // Both marks ',' are refused and the dialog stays; ';' then ',' is stored.
  ASSERT_EQ(Boxes().size(), 1u) << out;
  EXPECT_TRUE(Has(out, "combo 3002 Comma (,)")) << out;
  CsvContext context;
  GetCsvFormat(context);
  EXPECT_EQ(context.separator, ';');
  EXPECT_EQ(context.decimalMark, ',');
}

}  // namespace
