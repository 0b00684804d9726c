// The Interactive menu's popups of their own: their rows against the
// tables they are built from, the forms their radio buttons switch (hidden
// rows keep their text and stay aligned), their focus rings, and the
// commands they put into the entry line as a user drives them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "algebra/core/runtime/kernel_flags.h"
#include "apps/main/generated/interactive_popup_rows.h"
#include "apps/main/interactive_distribution_popup.h"
#include "apps/main/interactive_fourier_popup.h"
#include "apps/main/interactive_menu.h"
#include "apps/main/interactive_mode_popup.h"
#include "apps/main/tests/main_script_fixture.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "platform/host_display.h"
#include "statistics/commands/wizard_argument_text.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

const std::string kInfinity = "\xEE\x05";

// ---- driven as a user drives them ------------------------------------------------

class PopupScript : public mainscript::MainScriptTest {
 protected:
  // The entry and result lines the script's dumps printed on a fresh work
  // area (dialog dumps left out when only lines is set).
  static std::string Lines(std::vector<std::string> script) {
    McsDeleteItem("@APLWORK", "History");
    const std::string printed = RunLines(script, "E ", true);
    return printed;
  }
  static std::string All(std::vector<std::string> script) {
    McsDeleteItem("@APLWORK", "History");
    return RunLines(script, "status ", false);
  }
};

TEST_F(PopupScript, SolveSwitchesToNumericAndBack) {
  const std::string printed = All({"key 13", "type x-4", "key 608 3", "key 608 3", "key 608 3", "signal 513", "dump",
                                   "tap 3001", "dump", "tap 3000", "signal 1002", "dump"});
  EXPECT_EQ(printed,
            "dialog solve\nfield 810 x-4\nfield 800 x\nradio 3000 on\nradio 3001 off\n"
            "prompt Equation:\nprompt Variable:\n"
            "dialog solve\nfield 810 x-4\nfield 800 x\nfield 801 0\nfield 802 -\xE2\x88\x9E\nfield 803 \xE2\x88\x9E\n"
            "radio 3000 off\nradio 3001 on\nprompt Value:\nprompt Lower:\nprompt Upper:\nprompt Equation:\n"
            "prompt Variable:\n"
            "E 0 solve(x-4,x)\nR 0 {x=4}\nE 0 \nanswer {x=4}\n");
  // The last mode chosen stays in the kernel's flag.
  EXPECT_EQ(CasGetApproxFlag(), 0u);
}

TEST_F(PopupScript, DiffAndIntegralInsertTheirForms) {
  // diff at once (the line shows the kernel's form, the order 1 left out);
  // at a value; the value dropped again by switching back.
  std::string lines = Lines({"key 13", "type x^3", "signal 1030", "signal 528", "signal 1002", "type x^3",
                             "signal 1030", "signal 528", "tap 3001", "key 607", "key 607", "key 607", "type 2",
                             "signal 1002", "type x^3", "signal 1030", "signal 528", "tap 3001", "key 607",
                             "key 607", "key 607", "type 2", "tap 3000", "signal 1002", "dump"});
  EXPECT_EQ(lines, "E 0  diff(x^(3),x)\nE 0 diff(x^3,x,1,2)\nE 0  diff(x^(3),x)\nE 0 \n");
  // The numeric integral with the default tolerance; definite with empty
  // bounds is the indefinite one.
  lines = Lines({"key 13", "signal 526", "type x^2", "tap 3002", "key 607", "key 607", "type 0", "key 607", "type 1",
                 "signal 1002", "signal 526", "type x", "tap 3001", "signal 1002", "signal 526", "type x",
                 "signal 1002", "dump"});
  EXPECT_EQ(lines, "E 0 \xE2\x88\xAB(x^2,x,0,1,1\xE1\xB4\xB1-5)\nE 0 \xE2\x88\xAB(x,x)\nE 0 \xE2\x88\xAB(x,x)\nE 0 \n");
}

TEST_F(PopupScript, TwoModePopupsInsertTheShownFields) {
  const std::string lines =
      Lines({"key 13", "signal 516", "type -x^2+4x", "signal 1002",                           // fMax at once
             "signal 547", "tap 3001", "type {1,2,3}", "key 607", "type {3,2,1}", "signal 1002",  // two lists
             "signal 547", "tap 3001", "type {1,2}", "key 607", "type {5,5}", "tap 3000", "signal 1002",
             "signal 504", "tap 3001", "type 1/(x^2-1)", "signal 1002", "dump"});
  EXPECT_EQ(lines,
            "E 0 fMax(-x^(2)+4\xC2\xB7x,x,-\xE2\x88\x9E,\xE2\x88\x9E)\nE 0 mean({1,2,3},{3,2,1})\nE 0 mean({1,2})\n"
            "E 0 expand(((1)/(x^(2)-1)))\nE 0 \n");
  // fill from the Matrix menu opens on "Make new matrix".
  const std::string dumped = All({"key 13", "signal 551", "dump", "tap 3000", "dump"});
  EXPECT_NE(dumped.find("dialog fill\nfield 810 \nfield 801 \nfield 802 \nradio 3000 off\nradio 3001 on\n"),
            std::string::npos)
      << dumped;
  EXPECT_NE(dumped.find("prompt Row num:\nprompt Col num:\n"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("dialog fill\nfield 810 \nfield 800 \nradio 3000 on\nradio 3001 off\nprompt Matrix:\n"),
            std::string::npos)
      << dumped;
}

TEST_F(PopupScript, TransformsDSolveAndTheirConventions) {
  // A switch of form leaves the focus in the first field.
  std::string lines =
      Lines({"key 13", "signal 512", "type y'=y", "key 607", "type x", "key 607", "type y", "tap 3001", "key 607",
             "key 607", "key 607", "type y(0)=1", "signal 1002",                   // dSolve, one condition
             "signal 510", "type y''+y=0", "tap 3001", "key 607", "type t", "key 607", "type y", "key 607", "type s",
             "signal 1002",                                                        // laplace of an equation
             "signal 508", "type x", "select 802 2", "signal 1002", "dump"});      // fourier, Probability
  EXPECT_EQ(lines, "E 0 dSolve(y'=y,x,y,y(0)=1)\nE 0 laplace(y''+y=0,t,y,s)\nE 0 fourier(x,2)\n");
  lines = Lines({"key 13", "signal 506", "type {1,2,3,4}", "select 802 1", "signal 1002", "dump"});
  EXPECT_EQ(lines, "E 0 FFT({1,2,3,4},1)\nE 0 \n");
}

TEST_F(PopupScript, DistributionsAndFinancialCommands) {
  std::string lines = Lines({"key 13", "type 2", "signal 1030", "signal 637", "signal 1002",  // normPDf(2,1,0)
                             "signal 639", "select 820 0", "tap 810", "type 0.3", "signal 1002",
                             "signal 699", "type 1", "key 607", "type 15", "key 607", "type 2024", "key 607", "type 3",
                             "key 607", "type 1", "key 607", "type 2024", "signal 1002", "dump"});
  EXPECT_EQ(lines, "E 0 normPDf(2,1,0)\nE 0 invNormCDf(\"L\",0.3,1,0)\nE 0 dayCount(1,15,2024,3,1,2024)\nE 0 \n");
  // Without a tail only the keyword and its parenthesis reach the line; an
  // empty middle financial field is left out with its comma.
  const std::string printed = All({"key 13", "signal 639", "dump", "signal 1002", "dump"});
  EXPECT_NE(printed.find("dialog invNormCDf\nfield 810 \nfield 800 1\nfield 801 0\ncombo 820 \n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("E 0 invNormCDf()\n"), std::string::npos) << printed;
  lines = Lines({"key 13", "type 5", "signal 1030", "signal 680", "signal 1002", "dump"});
  EXPECT_EQ(lines, "E 0 cmpdN(5,1,1)\n");
}

// Every popup opened on the entry, switched to its second form where it has
// one (so rows are hidden when the kit destroys it) and cancelled: nothing
// reaches the line.
TEST_F(PopupScript, CancelLeavesTheLineAlone) {
  std::vector<std::string> script = {"key 13", "type 7"};
  for (uint16_t id = 500; id <= 704; ++id) {
    const bool mode = id == 504 || id == 510 || id == 512 || id == 513 || id == 516 || id == 517 || id == 526 ||
                      id == 528 || (id >= 537 && id <= 549 && id != 539) || id == 551 || (id >= 559 && id <= 562);
    const bool own = mode || (id >= 505 && id <= 508) || (id >= 637 && id <= 657) || (id >= 673 && id <= 675) ||
                     (id >= 678 && id <= 703);
    if (!own) continue;
    script.push_back("signal " + std::to_string(id));
    if (mode) script.push_back(id == 551 ? "tap 3000" : "tap 3001");
    script.push_back("signal 1003");
  }
  script.push_back("dump");
  EXPECT_EQ(Lines(script), "E 0 7\n");
}

// ---- built directly ------------------------------------------------------------------

class Popups : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }
  void TearDown() override {
    for (RUNCASIntractive* d : shown_) {
      run_.manager().RemoveChild(d, false);
      delete d;
    }
  }
  // The popup of an item, shown on the screen (so its radio buttons signal
  // and its fields take the focus).
  RUNCASIntractive* Open(uint16_t id, const char* selected = "SEL") {
    char selection[kInteractiveSelectionLimit + 1];
    std::snprintf(selection, sizeof selection, "%s", selected);
    RUNCASIntractive* dialog = CreateInteractivePopup(id, "t", selection);
    EXPECT_NE(dialog, nullptr) << id;
    if (dialog == nullptr) return nullptr;
    run_.manager().AddChild(dialog, false);
    shown_.push_back(dialog);
    return dialog;
  }
  void Turn(RUNCASIntractive* dialog, uint16_t radio) {
    auto* popup = dynamic_cast<RUNCASIntractiveModePopup*>(dialog);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->RadioById(radio), nullptr) << radio;
    popup->RadioById(radio)->SetSelected(true);
    run_.Flush();
  }
  // The fields in the field area from the head: "id=text ...".
  static std::string Fields(RUNCASIntractive* dialog) {
    std::string out;
    for (PegThing* c = dialog->FieldArea()->first_child; c != nullptr; c = c->next)
      if (c->type_code == kTypeString) {
        if (!out.empty()) out += " ";
        const char* text = static_cast<PegString*>(c)->DataGet();
        out += std::to_string(c->id) + "=" + (text != nullptr ? text : "");
      }
    return out;
  }
  static std::set<std::string> Prompts(RUNCASIntractive* dialog) {
    std::set<std::string> out;
    for (PegThing* c = dialog->FieldArea()->first_child; c != nullptr; c = c->next)
      if (c->type_code == kTypePrompt) {
        const char* text = static_cast<PegPrompt*>(c)->DataGet();
        out.insert(text != nullptr ? text : "");
      }
    return out;
  }
  static std::string Arguments(RUNCASIntractive* dialog) {
    QVString text;
    dialog->MakeArgumentText(text, nullptr, nullptr);
    return text.Text();
  }
  void Focus(uint16_t field, RUNCASIntractive* dialog) { run_.manager().SetFocus(dialog->FieldById(field)); }
  // Where the focus goes from field on a signal.
  uint16_t Move(RUNCASIntractive* dialog, uint16_t field, uint8_t signal) {
    Focus(field, dialog);
    dialog->HandleMessage(PegMessage(PegSignalType(field, signal), dialog, dialog->FieldById(field)));
    PegThing* focus = run_.manager().GetFocus();
    if (focus == dialog) return kInteractiveRingDialog;
    return focus != nullptr ? focus->id : 0;
  }

  qvtest::KitRun run_;
  std::vector<RUNCASIntractive*> shown_;
};

// Every popup of the row table in each of its forms: the fields shown in
// argument order with their first texts, the prompts shown with them, the
// ring's field count, and the hidden rows out of the field area.
TEST_F(Popups, EveryFormShowsItsTableRows) {
  const std::map<InteractivePopupKind, std::vector<int>> counts = {
      {kPopupDiff, {1, 2}},  {kPopupIntegral, {0, 2, 3}}, {kPopupFMinFMax, {2, 3}}, {kPopupList1, {0, 1}},
      {kPopupList2, {0, 1}}, {kPopupSolve, {0, 3}},       {kPopupDsolve, {1, 3}},   {kPopupLaplace, {1, 2}}};
  std::set<uint16_t> items;
  for (const InteractivePopupRow& r : kInteractivePopupRows) items.insert(r.command);
  for (uint16_t id : items) {
    RUNCASIntractive* dialog = Open(id);
    ASSERT_NE(dialog, nullptr);
    std::vector<const InteractivePopupRow*> radios;
    std::vector<const InteractivePopupRow*> rows;
    for (const InteractivePopupRow& r : kInteractivePopupRows)
      if (r.command == id) (r.radio ? radios : rows).push_back(&r);
    const std::vector<int>& extra = counts.at(rows.front()->popup);
    // The first form is the top button's.
    for (const InteractivePopupRow* radio : radios)
      EXPECT_EQ(static_cast<PegRadioButton*>(dialog->FieldArea()->FindChildById(radio->id, false))->IsSelected(),
                radio == radios.front())
          << id << " " << radio->id;
    // Each form, visited from the last button back to the first.
    for (size_t b = radios.size(); b-- > 0;) {
      Turn(dialog, radios[b]->id);
      int form = 0;
      while ((radios[b]->modes >> form & 1) == 0) ++form;
      std::string want;
      std::set<std::string> prompts;
      std::set<uint16_t> seen;
      for (const InteractivePopupRow* r : rows) {
        prompts.insert(shell::MessageTextOr(r->text, ""));
        if ((r->modes >> form & 1) == 0 || !seen.insert(r->id).second) continue;
        if (!want.empty()) want += " ";
        want += std::to_string(r->id) + "=" + (r->takesSelection ? "SEL" : r->defaultText);
      }
      EXPECT_EQ(Fields(dialog), want) << id << " form " << form;
      EXPECT_EQ(dialog->ExtraFieldCount(), extra[static_cast<size_t>(form)]) << id << " form " << form;
      std::set<std::string> shownPrompts;
      for (const InteractivePopupRow* r : rows)
        if ((r->modes >> form & 1) != 0) shownPrompts.insert(shell::MessageTextOr(r->text, ""));
      EXPECT_EQ(Prompts(dialog), shownPrompts) << id << " form " << form;
    }
  }
}

TEST_F(Popups, HiddenRowsKeepTheirTextAndComeBackAligned) {
  platform::SetWindowMode(platform::kWindowModeLcd);
  RUNCASIntractive* dialog = Open(513, "x^2=2");
  const PegRect area = dialog->FieldArea()->client;
  Turn(dialog, 3001);
  dialog->FieldById(801)->SetText("1");
  Turn(dialog, 3000);
  EXPECT_EQ(Arguments(dialog), "x^2=2,x)");
  // Re-centred while the numeric rows are hidden.
  run_.manager().client.right = static_cast<int16_t>(run_.manager().client.right + 60);
  dialog->HandleMessage(PegMessage(kMsgParentResized, dialog));
  ASSERT_EQ(dialog->FieldArea()->client.left, area.left + 30);
  Turn(dialog, 3001);
  EXPECT_EQ(Arguments(dialog), "x^2=2,x,1,-" + kInfinity + "," + kInfinity + ")");
  for (uint16_t id : {800, 801, 802, 803}) {
    EXPECT_EQ(dialog->FieldById(id)->outer.left, dialog->FieldById(810)->outer.left) << id;
    EXPECT_EQ(dialog->FieldById(id)->outer.top, dialog->FieldById(810)->outer.top + 29 * (id == 800 ? 1 : id - 799))
        << id;
  }
  for (PegThing* c = dialog->FieldArea()->first_child; c != nullptr; c = c->next)
    if (c->type_code == kTypePrompt) {
      EXPECT_EQ(c->outer.left, dialog->FieldArea()->client.left + 6);
    }
  platform::ResetHostDisplay();
}

TEST_F(Popups, LaplaceMovesItsParameterBetweenRows) {
  RUNCASIntractive* dialog = Open(510, "f(t)");
  PegString* parameter = dialog->FieldById(801);
  const int16_t top = parameter->outer.top;
  parameter->SetText("s");
  Turn(dialog, 3001);
  EXPECT_EQ(parameter->outer.top, top + 29);
  EXPECT_EQ(Fields(dialog), "810=f(t) 800= 802= 801=s");
  // A second turn-on of the active form moves nothing.
  dialog->HandleMessage(PegMessage(PegSignalType(3001, 11), dialog));
  EXPECT_EQ(parameter->outer.top, top + 29);
  Turn(dialog, 3000);
  EXPECT_EQ(parameter->outer.top, top);
  EXPECT_EQ(Fields(dialog), "810=f(t) 800= 801=s");
}

TEST_F(Popups, FocusRings) {
  constexpr uint8_t Up = 11, Down = 12, Exe = 13;
  constexpr uint16_t D = kInteractiveRingDialog;
  // diff: 810, 800, 801, and 802 once the value row is shown.
  RUNCASIntractive* diff = Open(528);
  EXPECT_EQ(Move(diff, 810, Down), 800);
  EXPECT_EQ(Move(diff, 800, Down), 801);
  EXPECT_EQ(Move(diff, 801, Down), 810);
  Turn(diff, 3001);
  EXPECT_EQ(Move(diff, 801, Down), 802);
  EXPECT_EQ(Move(diff, 802, Down), 810);
  // List1: the only field leaves to the dialog in the first form.
  RUNCASIntractive* list1 = Open(547);
  auto target = [](RUNCASIntractive* d, uint16_t field, uint8_t signal) {
    return static_cast<RUNCASIntractiveModePopup*>(d)->RingTargetOf(field, signal);
  };
  for (uint8_t s : {Up, Down, Exe}) EXPECT_EQ(target(list1, 810, s), D) << int{s};
  Turn(list1, 3001);
  EXPECT_EQ(Move(list1, 810, Down), 800);
  EXPECT_EQ(Move(list1, 800, Up), 810);
  EXPECT_EQ(target(list1, 800, Exe), D);
  // List2 in mode 1: 810, 801, 802, 810.
  RUNCASIntractive* list2 = Open(542);
  EXPECT_EQ(Move(list2, 810, Down), 800);
  Turn(list2, 3001);
  EXPECT_EQ(Move(list2, 810, Down), 801);
  EXPECT_EQ(Move(list2, 801, Down), 802);
  EXPECT_EQ(Move(list2, 802, Down), 810);
  EXPECT_EQ(Move(list2, 810, Up), 802);
  EXPECT_EQ(target(list2, 802, Exe), D);
  // Laplace as an equation: 800 to 802, 801 wraps, Up from 810 to 801.
  RUNCASIntractive* laplace = Open(510);
  EXPECT_EQ(Move(laplace, 800, Down), 801);
  Turn(laplace, 3001);
  EXPECT_EQ(Move(laplace, 800, Down), 802);
  EXPECT_EQ(Move(laplace, 802, Down), 801);
  EXPECT_EQ(Move(laplace, 801, Down), 810);
  EXPECT_EQ(Move(laplace, 810, Up), 801);
  EXPECT_EQ(Move(laplace, 801, Up), 802);
  EXPECT_EQ(target(laplace, 801, Exe), D);
  // Solve: Up from the equation stays in the exact form, wraps in the numeric.
  RUNCASIntractive* solve = Open(513);
  EXPECT_EQ(Move(solve, 810, Up), 810);
  Turn(solve, 3001);
  EXPECT_EQ(Move(solve, 810, Up), 803);
  EXPECT_EQ(Move(solve, 803, Down), 810);
}

TEST_F(Popups, TheApproximationFlagFollowsTheFormNotTheConstructor) {
  CasSetApproxFlag(1);
  RUNCASIntractive* fmin = Open(517);
  EXPECT_EQ(CasGetApproxFlag(), 1u);
  Turn(fmin, 3000 + 1);
  EXPECT_EQ(CasGetApproxFlag(), 1u);
  Turn(fmin, 3000);
  EXPECT_EQ(CasGetApproxFlag(), 0u);
  EXPECT_EQ(Arguments(fmin), "SEL,x,-" + kInfinity + "," + kInfinity + ")");
  Turn(fmin, 3001);
  EXPECT_EQ(Arguments(fmin), "SEL,x,-" + kInfinity + "," + kInfinity + ",4)");
  RUNCASIntractive* solve = Open(513);
  Turn(solve, 3001);
  EXPECT_EQ(CasGetApproxFlag(), 1u);
  EXPECT_EQ(Arguments(solve), "SEL,x,0,-" + kInfinity + "," + kInfinity + ")");
  CasSetApproxFlag(0);
}

TEST_F(Popups, FourierConventionFromTheSetting) {
  const uint8_t transform = shell::GetSetupFlag(35);
  const uint8_t scaling = shell::GetSetupFlag(36);
  const struct {
    uint16_t id;
    uint8_t byte;
    uint8_t setting;
    const char* shown;
    const char* fields;
    const char* finished;
  } cases[] = {
      {508, 35, 2, "Probability", "810=SEL 800= 801=", "SEL,2)"},
      {507, 35, 4, "Signal Processing", "810=SEL 800= 801=", "SEL,4)"},
      // An older state's setting outside the list: the first convention.
      {508, 35, 9, "Modern Physics", "810=SEL 800= 801=", "SEL,0)"},
      {506, 36, 1, "Pure Math", "810=SEL", "SEL,1)"},
      {505, 36, 2, "Data Analysis", "810=SEL", "SEL,2)"},
      {505, 36, 5, "Signal Processing", "810=SEL", "SEL,0)"},
  };
  for (const auto& c : cases) {
    shell::SetSetupFlag(c.byte, c.setting);
    auto* dialog = dynamic_cast<RUNCASIntractiveFourierPopup*>(Open(c.id));
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->ConventionBox()->Field()->DataGet(), c.shown) << c.id << " " << int{c.setting};
    EXPECT_EQ(Fields(dialog), c.fields);
    EXPECT_STREQ(dialog->FinishArguments(QVString(Arguments(dialog).c_str())).Text(), c.finished);
  }
  shell::SetSetupFlag(35, transform);
  shell::SetSetupFlag(36, scaling);
  EXPECT_EQ(FourierFinishedArguments("ans)", 3), "ans,3)");
  // fourier with only its expression: the digit after it.
  EXPECT_EQ(FourierFinishedArguments(InteractiveArgumentText({"e^x", "", ""}, nullptr), 0), "e^x,0)");
}

TEST_F(Popups, DistributionFieldsComeFromTheCalculationTable) {
  const uint16_t ids[] = {637, 638, 639, 640, 641, 642, 643, 644, 645, 646, 647, 648,
                          649, 650, 651, 652, 653, 654, 655, 656, 657, 673, 674, 675};
  const std::map<uint16_t, int> fields = {{637, 3}, {638, 4}, {639, 3}, {640, 2}, {641, 3}, {642, 2},
                                          {643, 3}, {644, 3}, {645, 4}, {646, 3}, {647, 4}, {648, 2},
                                          {649, 3}, {650, 2}, {651, 3}, {652, 2}, {653, 2}, {654, 3},
                                          {655, 3}, {656, 2}, {657, 2}, {673, 4}, {674, 5}, {675, 4}};
  for (uint16_t id : ids) {
    RUNCASIntractive* dialog = Open(id);
    ASSERT_NE(dialog, nullptr);
    const int n = fields.at(id);
    const int offset = id == 639 ? 1 : 0;
    std::string want;
    for (int k = 0; k < n; ++k) {
      const uint16_t field = k == 0 ? 810 : static_cast<uint16_t>(799 + k);
      if (!want.empty()) want += " ";
      want += std::to_string(field) + "=" + DistributionDefaultText("SEL", id, k);
    }
    EXPECT_EQ(Fields(dialog), want) << id;
    EXPECT_EQ(dialog->ExtraFieldCount(), n >= 2 ? n - 2 : 0) << id;
    std::set<std::string> labels;
    for (int k = 0; k < n + offset; ++k) labels.insert(StatWizardArgumentText(id, k, false));
    labels.insert("");  // the help line's room is no prompt; the set has no empty label otherwise
    std::set<std::string> prompts = Prompts(dialog);
    prompts.insert("");
    EXPECT_EQ(prompts, labels) << id;
    EXPECT_EQ(StatWizardArgumentText(id, n + offset, false), nullptr) << id;
  }
  EXPECT_EQ(DistributionDefaultText("2", 637, 0), "2");
  EXPECT_EQ(DistributionDefaultText("", 638, 2), "1");
  EXPECT_EQ(DistributionDefaultText("", 638, 3), "0");
  EXPECT_EQ(StatWizardArgumentText(636, 0, false), nullptr);
  EXPECT_EQ(StatWizardArgumentText(637, -1, false), nullptr);
  EXPECT_STREQ(StatWizardArgumentText(638, 0, false), "Lower");
  EXPECT_STREQ(StatWizardArgumentText(638, 1, true), "upper boundary");
}

TEST_F(Popups, TheHelpLineFollowsTheFocusAndTheTailGoesFirst) {
  auto* normal = dynamic_cast<RUNCASInteractiveDistributionPopup*>(Open(638));
  ASSERT_NE(normal, nullptr);
  Focus(810, normal);
  Focus(800, normal);
  EXPECT_STREQ(normal->HelpBox()->DataGet(), "upper boundary");
  Focus(810, normal);
  EXPECT_STREQ(normal->HelpBox()->DataGet(), "lower boundary");
  // hypergeoCDf: five fields, Down from the last wraps to the first.
  RUNCASIntractive* hyper = Open(674);
  EXPECT_EQ(Move(hyper, 803, 12), 810);
  auto* inverse = dynamic_cast<RUNCASInteractiveDistributionPopup*>(Open(639, "0.3"));
  ASSERT_NE(inverse, nullptr);
  run_.manager().SetFocus(inverse->TailBox());
  EXPECT_STREQ(inverse->HelpBox()->DataGet(), StatWizardArgumentText(639, 0, true));
  EXPECT_EQ(inverse->TailBox()->GetSelectedIndex(), -1);
  const QVString arguments(Arguments(inverse).c_str());
  EXPECT_STREQ(inverse->FinishArguments(arguments).Text(), "");
  const char* tails[] = {"\"L\",0.3,1,0)", "\"C\",0.3,1,0)", "\"R\",0.3,1,0)"};
  for (int p = 0; p < 3; ++p) {
    inverse->TailBox()->SetSelectedIndex(static_cast<int16_t>(p));
    EXPECT_STREQ(inverse->FinishArguments(arguments).Text(), tails[p]);
  }
}

TEST_F(Popups, FinancialFieldsInArgumentOrder) {
  const struct {
    uint16_t id;
    const char* fields;
    int extra;
    int16_t bottom;
  } cases[] = {
      {678, "810=SEL 800= 801=", 1, 175},
      {680, "810=SEL 800= 801= 802= 803=1 804=1", 4, 283},
      {686, "810=SEL", 0, 175},
      {685, "810=SEL 800=", 0, 175},
      {689, "810=SEL 800= 801= 802= 803= 804=1 805=1", 5, 283},
      {699, "810=SEL 800= 801= 802= 803= 804=", 4, 175},
      {700, "810=SEL 800= 801= 802= 803= 804= 805= 806= 807=", 7, 283},
      {703, "810=SEL 800= 801= 802=", 2, 283},
  };
  for (const auto& c : cases) {
    RUNCASIntractive* dialog = Open(c.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Fields(dialog), c.fields) << c.id;
    EXPECT_EQ(dialog->ExtraFieldCount(), c.extra) << c.id;
    EXPECT_EQ(dialog->outer.bottom, c.bottom) << c.id;
  }
  // A cash list has a row of its own, its label above it.
  RUNCASIntractive* irr = Open(686);
  PegString* cash = irr->FieldById(810);
  EXPECT_EQ(cash->outer.left, irr->FieldArea()->client.left + 6);
  EXPECT_EQ(cash->outer.top, irr->FieldArea()->client.top + 6 + 31);
  // bondPriceDate: Down walks month, day, year of d1 and d2, then RDV, CPN, YLD.
  RUNCASIntractive* bond = Open(700);
  const uint16_t order[] = {810, 800, 801, 802, 803, 804, 805, 806, 807, 810};
  for (size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(Move(bond, order[i], 12), order[i + 1]) << i;
  EXPECT_EQ(Arguments(Open(686, "{-100,50,60}")), "{-100,50,60})");
}

}  // namespace
