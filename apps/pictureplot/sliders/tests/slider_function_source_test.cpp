/*
 * Stores two formulas in the "system" folder under different attribute records and checks what the
 * slider source hands back for each number: its tokens, type code, selection and colour. The
 * tokens then go through the variable search that finds slider names. Numbers with no formula
 * behind them, 3 and 6 here, have to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/sliders/slider_function_source.h"
#include "plot/sliders/slider_discovery.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"

namespace slider_function_source_test {

class SliderFunctionSourceTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    McsCreateFolder("system", nullptr);
  }
};

TEST_F(SliderFunctionSourceTest, StoredFormulasAreTheFunctionsOfSheetZero) {
  // Drawn in colour 0x1234, and not drawn.
  const uint8_t drawn[8] = {0, 1, 0, 1, 0x34, 0x12, 0, 0}, hidden[8] = {0, 1, 0, 0, 0, 0, 0, 0};
  uint32_t errorPos = 0;
  ASSERT_EQ(StoreTokenisedText("system", "py1", "a*x+b", "", drawn, &errorPos), 0);
  ASSERT_EQ(StoreTokenisedText("system", "py2", "x-c", "", hidden, &errorPos), 0);
  std::string tokens;
  GraphFunctionInfo info;
  ASSERT_TRUE(PicturePlotSliderFunction(1, &tokens, &info));
  EXPECT_EQ(info.typeCode, 3123);
  EXPECT_EQ(info.selected, 1);
  // Bytes 4 and 5 of the record, 0x34 and 0x12, read low byte first.
  EXPECT_EQ(info.colour, 0x1234);
  std::string names;
  // x is the graph's own variable, so of a*x+b just a and b are listed, each followed by a comma.
  ASSERT_EQ(CollectExpressionVariables(tokens.c_str(), &names, info.typeCode), 0);
  EXPECT_EQ(names, "a,b,");
  ASSERT_TRUE(PicturePlotSliderFunction(2, &tokens, &info));
  EXPECT_EQ(info.selected, 0);
  EXPECT_FALSE(PicturePlotSliderFunction(3, &tokens, &info));
  EXPECT_FALSE(PicturePlotSliderFunction(6, &tokens, &info));
  McsDeleteItem("system", "py1");
  McsDeleteItem("system", "py2");
}

}  // namespace slider_function_source_test
