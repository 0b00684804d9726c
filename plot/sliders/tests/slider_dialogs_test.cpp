// The slider dialogs: the range checks of the setting dialog and what its OK
// stores, the angle pages reduced through degrees, and the variables
// dialog's list, its disabled names and the record it hands back.
#include "plot/sliders/slider_setting_dialog.h"

#include <memory>

#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_variables_dialog.h"
#include "plot/sliders/tests/slider_fixture.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace {

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

class SliderDialogsTest : public SliderFixture {
 protected:
  void SetUp() override {
    SliderFixture::SetUp();
    Boxes().clear();
    shell::SetBoxRunner([](const char*, const char* text, uint16_t) {
      Boxes().push_back(text != nullptr ? text : "");
      return uint32_t{kButtonOk};
    });
  }
  void TearDown() override {
    window.reset();
    shell::SetBoxRunner(nullptr);
    SliderFixture::TearDown();
  }
  void Open(uint16_t kind = 0, const char* measurement = "") {
    uint32_t error = 0;
    window = std::make_unique<FloatSliderWindow>(PegRect::Make(0, 100, 319, 400), nullptr, kind, 0, &error,
                                                 measurement);
    ASSERT_EQ(error, 0u);
  }
  static std::string ErrorText(int32_t code) { return shell::MessageTextOr(shell::ErrorCodeToMessageId(code), ""); }
  static void Set(SliderSettingDialog& dialog, int page, SliderSettingDialog::Role role, const char* text) {
    ASSERT_NE(dialog.Field(page, role), nullptr);
    dialog.Field(page, role)->SetText(text);
  }
  static std::string Shown(SliderSettingDialog& dialog, int page, SliderSettingDialog::Role role) {
    const PegString* field = dialog.Field(page, role);
    return field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
  }
  static void Click(PegThing& dialog, uint16_t id) {
    dialog.HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), &dialog));
  }

  qvtest::KitRun run;
  std::unique_ptr<FloatSliderWindow> window;
};

using Role = SliderSettingDialog::Role;

TEST_F(SliderDialogsTest, RangeChecksKeepTheDialogOnTheFailingPage) {
  Function(1, "a*x+b");
  Open();
  struct Case {
    const char *value, *minimum, *maximum, *step;
    int32_t code;
  } cases[] = {{"1", "5", "5", "1", 81},   {"7", "0", "5", "1", 160}, {"-1", "0", "5", "1", 161},
               {"1", "0", "5", "0", 28},   {"1", "0", "5", "-2", 28}};
  for (const Case& c : cases) {
    SliderSettingDialog dialog(window.get(), 2, 0);
    Set(dialog, 1, SliderSettingDialog::kValue, c.value);
    Set(dialog, 1, SliderSettingDialog::kMinimum, c.minimum);
    Set(dialog, 1, SliderSettingDialog::kMaximum, c.maximum);
    Set(dialog, 1, SliderSettingDialog::kStep, c.step);
    Boxes().clear();
    Click(dialog, kButtonOk);
    ASSERT_EQ(Boxes().size(), 1u) << c.code;
    EXPECT_EQ(Boxes()[0], ErrorText(c.code));
    EXPECT_EQ(dialog.CurrentPage(), 1) << c.code;
  }
  SliderRecord record;
  ASSERT_EQ(ReadSliderRecord("SLD_GRA2", record), 0u);
  EXPECT_EQ(T(record.maximum), "1E+1");  // nothing stored
  SliderSettingDialog dialog(window.get(), 2, 0);
  Set(dialog, 0, SliderSettingDialog::kStep, "");
  Boxes().clear();
  Click(dialog, kButtonOk);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Please enter a value");
}

TEST_F(SliderDialogsTest, OkStoresTheRecordsTheVariablesAndTheRows) {
  Function(1, "a*x+b");
  Open();
  SliderSettingDialog dialog(window.get(), 2, 0);
  Set(dialog, 0, SliderSettingDialog::kValue, "3");
  Set(dialog, 0, SliderSettingDialog::kMinimum, "0");
  Set(dialog, 0, SliderSettingDialog::kMaximum, "2+3");
  Set(dialog, 0, SliderSettingDialog::kStep, "0.5");
  Click(dialog, kButtonOk);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Variable("a"), "3E+0");
  SliderRecord record;
  ASSERT_EQ(ReadSliderRecord("SLD_GRA1", record), 0u);
  EXPECT_EQ(T(record.maximum), "5E+0");
  EXPECT_EQ(T(record.step), "5E-1");
  EXPECT_EQ(T(window->Slot(0).record.maximum), "5E+0");
  EXPECT_EQ(window->Slot(0).colour, 0xB59F);
}

TEST_F(SliderDialogsTest, GeometryPagesCheckLengthsAndReduceAngles) {
  shell::SetSetupFlag(38, 2 << 5);  // degrees
  Open(4, "3");
  {
    SliderSettingDialog dialog(window.get(), 1, 4);
    EXPECT_EQ(dialog.PageCount(), 4);
    EXPECT_EQ(dialog.CurrentPage(), 2);
    EXPECT_EQ(dialog.Field(2, SliderSettingDialog::kValue), nullptr);
    EXPECT_EQ(dialog.ParameterButton(2), nullptr);
    for (const auto& [role, text, code] : {std::tuple{SliderSettingDialog::kMinimum, "0", 28},
                                           std::tuple{SliderSettingDialog::kMaximum, "10000000", 16}}) {
      Set(dialog, 2, SliderSettingDialog::kMinimum, "1");
      Set(dialog, 2, SliderSettingDialog::kMaximum, "10");
      Set(dialog, 2, role, text);
      Boxes().clear();
      Click(dialog, kButtonOk);
      ASSERT_EQ(Boxes().size(), 1u) << text;
      EXPECT_EQ(Boxes()[0], ErrorText(code)) << text;
    }
  }
  SliderSettingDialog dialog(window.get(), 1, 2);
  Set(dialog, 0, SliderSettingDialog::kMinimum, "200");
  dialog.HandleMessage(PegMessage(PegSignalType(kSliderFieldId, 13), &dialog,
                                  dialog.Field(0, SliderSettingDialog::kMinimum)));
  EXPECT_EQ(Shown(dialog, 0, SliderSettingDialog::kMinimum), "20");
  Set(dialog, 0, SliderSettingDialog::kMinimum, "200");
  Boxes().clear();
  Click(dialog, kButtonOk);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Shown(dialog, 0, SliderSettingDialog::kMinimum), "20");
  SliderRecord angle;
  ASSERT_EQ(ReadSliderRecord("SLD_GEO1", angle), 0u);
  EXPECT_EQ(T(angle.minimum), "2E+1");
  // Default puts the page's defaults into its fields.
  SliderSettingDialog again(window.get(), 1, 5);
  Click(again, kSliderDefaultId);
  EXPECT_EQ(Shown(again, 3, SliderSettingDialog::kMaximum), "5");
}

TEST_F(SliderDialogsTest, VariablesDialogListsCandidatesAndHandsBackTheChosenRecord) {
  Function(1, "c*x+b");
  Function(2, "b+m+a");
  Open();
  StoreNumber("a", "3.7");
  SliderSettingDialog settings(window.get(), 3, 0);
  SliderVariablesDialog dialog(&settings);
  EXPECT_EQ(dialog.Names(), (std::vector<std::string>{"a", "b", "c", "m"}));
  // The rows drive c, b and m; page 1's c is the chosen one, a is free.
  EXPECT_TRUE(dialog.Radio(2)->IsSelected());
  EXPECT_TRUE(dialog.Radio(0)->IsEnabled());
  EXPECT_FALSE(dialog.Radio(1)->IsEnabled());
  EXPECT_FALSE(dialog.Radio(3)->IsEnabled());
  dialog.Radio(2)->SetSelected(false);
  ASSERT_EQ(WriteSliderRecord(kSliderScratchName, Record("z", "1", "0", "2", "1")), 0u);
  Click(dialog, kButtonOk);  // nothing chosen: nothing happens
  SliderRecord scratch;
  ASSERT_EQ(ReadSliderRecord(kSliderScratchName, scratch), 0u);
  EXPECT_STREQ(scratch.name, "z");
  dialog.Radio(0)->SetSelected(true);
  Click(dialog, kButtonOk);
  ASSERT_EQ(ReadSliderRecord(kSliderScratchName, scratch), 0u);
  EXPECT_STREQ(scratch.name, "a");
  EXPECT_EQ(T(scratch.value), "3.7E+0");
  EXPECT_EQ(T(scratch.minimum), "0E+0");
  EXPECT_EQ(T(scratch.maximum), "1E+1");
  EXPECT_EQ(T(scratch.step), "5E-1");
}

}  // namespace
