// The Interactive menu driven headless as a user drives it (the item's
// click, the pop-up or the dialog, the executed line), and its text rules,
// focus ring and dialog layouts on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/main/interactive_dialog.h"
#include "apps/main/interactive_menu.h"
#include "apps/main/tests/main_script_fixture.h"
#include "apps/main/generated/interactive_menu.h"
#include "apps/main/verify_input_popup.h"
#include "apps/main/worksheaf_math_window.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/math_window.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"
#include "storage/memory/main_memory.h"

namespace {

// Each test queues script lines such as key presses, typed text and menu signals, and compares
// what the script's dump commands print. A dump shows an open dialog first, then the entry (E) and
// result (R) lines.
class InteractiveScript : public mainscript::MainScriptTest {
 protected:
  // What the script's dumps printed on a fresh work area, the status line
  // and the end line left out.
  static std::string Run(std::vector<std::string> script) {
    // A test may call Run several times. The stored history goes first, or lines left by the
    // previous script could come back and show up in the expected text.
    McsDeleteItem("@APLWORK", "History");
    std::string printed = RunLines(script, "status ", false);
    // The last "end " is searched for, so text before it stays whole; output without one is
    // returned uncut.
    const size_t end = printed.rfind("end ");
    return end == std::string::npos ? printed : printed.substr(0, end);
  }
  static void Type(std::vector<std::string>& script, const std::string& text) { script.push_back("type " + text); }
  static void SelectAll(std::vector<std::string>& script) { script.push_back("signal 1030"); }
};

// The three 608 keys mark the last three characters, so 587 wraps 2+3 and the line becomes
// 1+simplify(2+3), executed at once. Later two 608 keys mark 17, which 521 puts in the first field
// of mod; 607 moves on to the second field for the 5, and 1002 is OK.
TEST_F(InteractiveScript, SimplifyWrapsTheSelectionAndModFillsItsDialog) {
  const std::vector<std::string> script = {"key 13",   "type 1+2+3", "key 608 3", "key 608 3", "key 608 3",
                                           "signal 587", "type 17",  "key 608 3", "key 608 3", "signal 521",
                                           "dump",     "key 607",    "type 5",    "signal 1002", "dump"};
  McsDeleteItem("@APLWORK", "History");
  // RunLines is called directly because this test leaves out the prompts and checks the status
  // line, the reverse of what Run does.
  EXPECT_EQ(RunLines(script, "prompt ", false),
            "dialog mod\nfield 810 17\nfield 800 \n"
            "E 0 1+simplify(2+3)\nR 0 6\nE 0 mod(17,5)\nR 0 2\nE 0 \nanswer 2\nstatus Alg Standard Real Deg\n");
}

TEST_F(InteractiveScript, WithoutASelectionAWrapItemAsksItsArgument) {
  // factor: no prompt; OK on the empty field takes the answer.
  std::vector<std::string> script;
  Enter(script, "x^2-1");
  script.insert(script.end(), {"signal 586", "dump", "signal 1002", "dump"});
  std::string printed = Run(script);
  // The entry line follows the field directly, which also proves that factor's pop-up shows no
  // prompt.
  EXPECT_NE(printed.find("dialog factor\nfield 800 \nE 0 x^2-1"), std::string::npos) << printed;
  // The empty field became ans, here the x^2-1 just executed. The two escaped bytes are the UTF-8
  // multiplication dot.
  EXPECT_NE(printed.find("E 0 factor(ans)\nR 0 (x-1)\xc2\xb7(x+1)\n"), std::string::npos) << printed;
  // det: its prompt; Enter in the field is OK, ESC is Cancel.
  printed = Run({"signal 619", "dump", "type 5", "key 13", "signal 619", "signal 1021", "dump"});
  EXPECT_NE(printed.find("dialog det\nfield 800 \nprompt Square matrix:\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("E 0 det(5)\n"), std::string::npos) << printed;
  // The search starts at 10, the length of "dialog det", to pass over the first dump's own
  // heading. A second match would mean that ESC left the pop-up open.
  EXPECT_EQ(printed.find("dialog det", 10), std::string::npos) << printed;
}

TEST_F(InteractiveScript, ADialogBuildsTheCallFromItsFields) {
  // taylor without a selection: the expression typed, the order given, then
  // the order left empty.
  std::string printed = Run({"signal 511", "dump", "type sin(x)", "key 607", "key 607", "type 3", "signal 1002",
                             "signal 511", "type sin(x)", "signal 1002", "dump"});
  // The first dump comes before any typing, so x and 0 are the dialog's own defaults. Field 810 is
  // the top row, above 800, although its id is higher.
  EXPECT_NE(printed.find("dialog taylor\nfield 810 \nfield 800 x\nfield 801 \nfield 802 0\n"
                         "prompt Expression:\nprompt Variable:\nprompt Order:\nprompt Point:\n"),
            std::string::npos)
      << printed;
  // Two 607 keys lead from 810 over 800 to 801, so the 3 lands in the order field.
  EXPECT_NE(printed.find("E 0 taylor(sin(x),x,3,0)\n"), std::string::npos) << printed;
  // The line shows the kernel's form of taylor(sin(x),x,0), its point filled in.
  EXPECT_NE(printed.find("E 0 taylor(sin(x),x,0,0)\n"), std::string::npos) << printed;
  // mRow: the selected matrix in the second row, no multiplier.
  printed = Run({"type m", "signal 1030", "signal 555", "dump", "key 607", "key 607", "type 2", "signal 1002", "dump"});
  EXPECT_NE(printed.find("dialog mRow\nfield 810 \nfield 800 m\nfield 801 \n"), std::string::npos) << printed;
  // The multiplier in 810 was left empty and became ans, while the selected m stayed the second
  // argument.
  EXPECT_NE(printed.find("E 0 mRow(ans,m,2)\n"), std::string::npos) << printed;
  // Cancel inserts nothing and leaves the line as it was.
  printed = Run({"type 4", "signal 1030", "signal 521", "signal 1003", "dump"});
  // Everything before the answer line is compared, so a dialog still open, a result line or a
  // changed entry would each fail here.
  EXPECT_EQ(printed.substr(0, printed.find("answer ")), "E 0 4\n") << printed;
}

// These items replace the selection with the complete text made from the fields, with no call
// wrapped around it.
TEST_F(InteractiveScript, LogicAndDefineInsertTheirTextAlone) {
  std::string printed =
      Run({"type x>0", "signal 1030", "signal 570", "key 607", "type x<3", "signal 1002", "dump"});
  // x>0 and x<3, in the kernel's form.
  EXPECT_NE(printed.find("E 0 0<x<3\n"), std::string::npos) << printed;
  printed = Run({"type x^2+1", "signal 1030", "signal 574", "dump", "signal 1002", "dump"});
  // Define puts the selection in its third row, the expression, and offers f and x as name and
  // variable.
  EXPECT_NE(printed.find("dialog Define\nfield 810 f\nfield 800 x\nfield 801 x^2+1\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("E 0 Define f(x)=x^(2)+1\nR 0 done\n"), std::string::npos) << printed;
}

TEST_F(InteractiveScript, ApplyWantsASelection) {
  const std::string printed = Run({"type 2", "signal 632", "dump"});
  // A recorded box reads as title, bar, text. The entry stays unexecuted below it.
  EXPECT_EQ(mainscript::Boxes(), std::vector<std::string>{"ERROR!|No Selection"});
  EXPECT_NE(printed.find("E 0 2\n"), std::string::npos) << printed;
}

TEST_F(InteractiveScript, ASelectionOf1365BytesIsTooLong) {
  // Both sides of the limit are tried: 1364 bytes open the dialog, and one more gives the error
  // box instead.
  for (int length : {1364, 1365}) {
    // The list of boxes outlives a script run, so it is emptied for each length.
    mainscript::Boxes().clear();
    const std::string printed =
        Run({"type " + std::string(static_cast<size_t>(length), '7'), "signal 1030", "signal 521", "dump"});
    if (length == 1364) {
      // rfind with position 0 tests that the output starts with this text. The message is cut to
      // 40 characters, since the field holds over a thousand digits.
      EXPECT_EQ(printed.rfind("dialog mod\nfield 810 7777", 0), 0u) << printed.substr(0, 40);
      EXPECT_TRUE(mainscript::Boxes().empty());
    } else {
      EXPECT_EQ(printed.find("dialog"), std::string::npos);
      EXPECT_EQ(mainscript::Boxes(), std::vector<std::string>{"ERROR!|Insufficient Memory"});
    }
  }
}

// The work area on the kit's own queue: the dispatcher called as the work
// area calls it, for what opens no modal window.
class InteractiveDirect : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    // The list is shared between tests, so boxes from an earlier one must not be counted here.
    mainscript::Boxes().clear();
    run_ = std::make_unique<qvtest::KitRun>();
    shell::InstallSystemShell();
    shell::SetBoxRunner(mainscript::RecordBox);
    LaunchMainApplication(&run_->manager());
    area_ = ActiveWorkArea();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use area_
    // without a check.
    ASSERT_NE(area_, nullptr);
  }
  // The run ends while the recording box runner is still set. The Base-N mode is process-wide and
  // would otherwise carry over into the next test.
  void TearDown() override {
    run_.reset();
    shell::SetBoxRunner(nullptr);
    MainBaseNMode() = 0;
  }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey);
    key.SetKey(0, code);
    run_->queue().Push(key);
    // Pushing only queues the key; the flush handles it before the next statement looks at the
    // lines.
    run_->Flush();
  }
  static PegMessage Click(uint16_t id) { return PegMessage(PegSignalType(id, kSignalClicked)); }

  std::unique_ptr<qvtest::KitRun> run_;
  RUNCASModuleWindow* area_ = nullptr;
};

TEST_F(InteractiveDirect, OnAResultLineNeitherDialogsNorWrapsAreHandled) {
  for (char c : std::string("1+2")) Key(static_cast<uint8_t>(c));
  Key(13);
  // After Enter the lines are 0 the entry, 1 its result and 2 the new empty entry.
  MathWindowQV* result = area_->Lines().at(1)->GetInnerWindow();
  ASSERT_TRUE(result->IsReadOnly());
  // With everything selected, the refusals below cannot come from a missing selection.
  result->SelectAll();
  EXPECT_FALSE(InteractiveMenuHandler(Click(521), result));  // mod
  EXPECT_FALSE(InteractiveMenuHandler(Click(586), result));  // factor, selection refused
  // Not an item, another signal of an item, or no line focused.
  MathWindowQV* entry = area_->Lines().at(2)->GetInnerWindow();
  EXPECT_FALSE(InteractiveMenuHandler(PegMessage(PegSignalType(521, 9)), entry));
  EXPECT_FALSE(InteractiveMenuHandler(Click(1026), entry));
  EXPECT_FALSE(InteractiveMenuHandler(Click(586), area_));
  // The refusals did not come from the length check either, and the result line still holds its 3.
  EXPECT_FALSE(InteractiveSelectionTooLong());
  EXPECT_EQ(result->GetContent()->GetText().Text(), std::string("3"));
}

TEST(InteractiveMenuSearch, FindsItemsDepthFirstByTheirClick) {
  uint16_t id = 0;
  EXPECT_STREQ(FindInteractiveMenuItem(kInteractiveMenuDescription, PegSignalType(586, kSignalClicked), id), "factor");
  EXPECT_EQ(id, 586);
  EXPECT_STREQ(FindInteractiveMenuItem(kInteractiveMenuDescription, PegSignalType(622, kSignalClicked), id), "dim");
  EXPECT_EQ(id, 622);
  // The id is written only on a match: the 7 set here must survive both failed searches.
  id = 7;
  EXPECT_EQ(FindInteractiveMenuItem(kInteractiveMenuDescription, PegSignalType(586, 9), id), nullptr);
  EXPECT_EQ(FindInteractiveMenuItem(kInteractiveMenuDescription, PegSignalType(634, kSignalClicked), id), nullptr);
  EXPECT_EQ(id, 7);
}

TEST(InteractiveSelection, ExtractSelectedTextTakesTheMarkedPart) {
  // The mark ends at the bracket that closes "select(", or at the end of the text, where inner
  // brackets still open are closed: f(x)+(y becomes f(x)+(y). Literals are split after \x28
  // because a following "a" would be read as another hex digit.
  const struct {
    const char* text;
    const char* selected;
  } cases[] = {
      {"select(a)+b", "a"},
      {"2*select(f(x)+(y", "f(x)+(y)"},
      {"3+select(x^2-1)", "x^2-1"},
      {"a+b", ""},
      {"", ""},
      {"select(", ""},
      // The trail byte 0x28 of a two-byte character counts as "(".
      {"select(\xEC\x28" "a)+b)", "\xEC\x28" "a)+b"},
      {"select(\xEC\x28" "a)", "\xEC\x28" "a)"},
  };
  for (const auto& c : cases) EXPECT_STREQ(ExtractSelectedText(QVString(c.text)).Text(), c.selected) << c.text;
}

TEST(InteractiveTexts, ArgumentAndDefineTextsFromTheFields) {
  using Fields = std::vector<const char*>;
  // The closing bracket belongs to the call whose opening part, such as "taylor(", is put in front
  // elsewhere.
  EXPECT_EQ(InteractiveArgumentText(Fields{"sin(x)", "x", "5", "0"}, nullptr), "sin(x),x,5,0)");
  // An empty field is dropped with its comma, so the point 0 moves up to third place. Only an
  // empty first field turns into ans.
  EXPECT_EQ(InteractiveArgumentText(Fields{"e^x", "x", "", "0"}, nullptr), "e^x,x,0)");
  EXPECT_EQ(InteractiveArgumentText(Fields{"", "x"}, nullptr), "ans,x)");
  EXPECT_EQ(InteractiveArgumentText(Fields{"", "", ""}, nullptr), "ans)");
  EXPECT_EQ(InteractiveArgumentText(Fields{}, nullptr), ")");
  // With an operator the fields are joined by it and no bracket is added. If just one operand is
  // filled, the operator goes too.
  EXPECT_EQ(InteractiveArgumentText(Fields{"x>0", "x<3"}, "and"), "x>0 and x<3");
  EXPECT_EQ(InteractiveArgumentText(Fields{"", "b<1"}, "or"), "ans or b<1");
  EXPECT_EQ(InteractiveArgumentText(Fields{"a", ""}, "xor"), "a");
  EXPECT_EQ(InteractiveDefineText(Fields{"g", "x,y", "x*y"}, "Define"), "Define g(x,y)=x*y");
  EXPECT_EQ(InteractiveDefineText(Fields{"f", "x", ""}, "Define"), "Define f(x)=ans");
  EXPECT_EQ(InteractiveDefineText(Fields{"", "x", "x^2"}, "Define"), "Define x(x^2)=");
  EXPECT_EQ(InteractiveDefineText(Fields{"f", "", "x^2"}, "Define"), "Define f(x^2)=");
}

TEST(InteractiveRing, UpDownAndExeMoveAroundTheFields) {
  // n counts the fields from 801 on, and the ring runs 810, 800, 801 up to 800+n. With n = 2, Down
  // on 802 wraps to 810, Up on 810 goes to 802, and EXE on 802 leaves for the dialog. With n = 0,
  // Up on 810 stays.
  constexpr uint16_t D = kInteractiveRingDialog, S = kInteractiveRingStay;
  // {n, field, Up, Down, EXE}, with field 800 present.
  const struct {
    int n;
    uint16_t field, up, down, exe;
  } cases[] = {
      {0, 810, S, 800, 800}, {0, 800, 810, 810, D},
      {1, 810, 801, 800, 800}, {1, 800, 810, 801, 801}, {1, 801, 800, 810, D},
      {2, 810, 802, 800, 800}, {2, 801, 800, 802, 802}, {2, 802, 801, 810, D},
      {3, 802, 801, 803, 803}, {3, 803, 802, 810, D},
      {4, 804, 803, 810, D}, {5, 805, 804, 810, D}, {6, 806, 805, 810, D},
      {6, 805, 804, 806, 806}, {7, 806, 805, 807, 807}, {7, 807, 806, 810, D}, {7, 810, 807, 800, 800},
  };
  for (const auto& c : cases) {
    // Codes 11, 12 and 13 stand for Up, Down and EXE.
    EXPECT_EQ(InteractiveRingTarget(c.field, 11, c.n, true), c.up) << c.n << " " << c.field;
    EXPECT_EQ(InteractiveRingTarget(c.field, 12, c.n, true), c.down) << c.n << " " << c.field;
    EXPECT_EQ(InteractiveRingTarget(c.field, 13, c.n, true), c.exe) << c.n << " " << c.field;
  }
  // Without field 800: 810 alone.
  EXPECT_EQ(InteractiveRingTarget(810, 12, 0, false), 810);
  EXPECT_EQ(InteractiveRingTarget(810, 13, 0, false), D);
  // With 800 absent, Up from 801 passes over its place to 810.
  EXPECT_EQ(InteractiveRingTarget(801, 11, 1, false), 810);
}

class InteractiveDialogs : public ::testing::Test {
 protected:
  qvtest::KitRun run_;
};

// The rows of each generic dialog as the user sees them, and how many
// fields from 801 on take part in the focus ring.
TEST_F(InteractiveDialogs, EveryGenericDialogHasItsRows) {
  const std::vector<uint16_t> one = {501, 509, 519, 520, 522, 527, 533, 553, 555, 556, 557, 558, 572, 573, 574};
  const std::vector<uint16_t> two = {511, 518, 523, 525, 554};
  const std::vector<uint16_t> three = {524, 530, 536, 550};
  // Height does not follow from the field count alone: 527 has a single extra field and is still
  // tall.
  const std::vector<uint16_t> tall = {511, 518, 523, 524, 525, 527, 530, 536, 550, 554};
  const std::vector<uint16_t> generic = {501, 502, 503, 509, 511, 514, 515, 518, 519, 520, 521, 522, 523, 524,
                                         525, 527, 529, 530, 531, 532, 533, 534, 535, 536, 539, 550, 552, 553,
                                         554, 555, 556, 557, 558, 563, 564, 565, 566, 567, 568, 569, 570, 571,
                                         572, 573, 574};
  auto in = [](const std::vector<uint16_t>& list, uint16_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };
  for (uint16_t id : generic) {
    // The dialog takes a writable buffer, with one byte beyond the limit for the terminator.
    char selection[kInteractiveSelectionLimit + 1] = "SEL";
    RUNCASIntractive dialog(id, "t", selection);
    const int expected = in(one, id) ? 1 : in(two, id) ? 2 : in(three, id) ? 3 : 0;
    EXPECT_EQ(dialog.ExtraFieldCount(), expected) << id;
    EXPECT_EQ(dialog.outer.bottom, in(tall, id) ? 283 : 175) << id;
    ASSERT_NE(dialog.FieldById(810), nullptr) << id;
    ASSERT_NE(dialog.FieldById(800), nullptr) << id;
    // Fields must exist exactly up to the count: with 2 expected, 801 and 802 are there and 803 to
    // 807 are not.
    for (uint16_t f = 801; f <= 807; ++f) EXPECT_EQ(dialog.FieldById(f) != nullptr, f - 800 <= expected) << id;
  }
}

TEST_F(InteractiveDialogs, FieldsPromptsAndDefaults) {
  auto rows = [](uint16_t id, const char* selected) {
    char selection[kInteractiveSelectionLimit + 1];
    std::snprintf(selection, sizeof selection, "%s", selected);
    RUNCASIntractive dialog(id, "t", selection);
    std::string out;
    auto text = [](const char* t) { return std::string(t != nullptr ? t : ""); };
    // Children are visited in list order, so the string also fixes the order of prompts and
    // fields.
    for (PegThing* c = dialog.FieldArea()->first_child; c != nullptr; c = c->next) {
      if (c->type_code == kTypeString) out += std::to_string(c->id) + "=" + text(static_cast<PegString*>(c)->DataGet()) + " ";
      if (c->type_code == kTypePrompt) out += "[" + text(static_cast<PegPrompt*>(c)->DataGet()) + "] ";
    }
    QVString arguments;
    dialog.MakeArgumentText(arguments, nullptr, nullptr);
    return out + "-> " + arguments.Text();
  };
  EXPECT_EQ(rows(511, "e^x"), "[Expression:] 810=e^x [Variable:] 800=x [Order:] 801= [Point:] 802=0 -> e^x,x,0)");
  EXPECT_EQ(rows(555, "m"), "[Multiplier:] 810= [Matrix:] 800=m [Row num:] 801= -> ans,m)");
  EXPECT_EQ(rows(574, "x^2+1"), "[Func name:] 810=f [Variable/s:] 800=x [Expression:] 801=x^2+1 -> f,x,x^2+1)");
  // This dialog has a heading prompt above its five rows. The four empty fields add nothing to the
  // argument text.
  EXPECT_EQ(rows(530, "{1,2}"),
            "[Input list for col(s)] [List:] 810={1,2} [Another2:] 800= [Another3:] 801= [Another4:] 802= "
            "[Another5:] 803= -> {1,2})");
  // The same keyword in two menus: two dialogs.
  EXPECT_EQ(rows(534, ""), "[Expression:] 810= [{} or num:] 800= -> ans)");
  EXPECT_EQ(rows(566, ""), "[Expression:] 810= [Vector:] 800= -> ans)");
}

TEST_F(InteractiveDialogs, TheFieldOfARowSitsBesideItsPrompt) {
  char selection[kInteractiveSelectionLimit + 1] = "";
  RUNCASIntractive dialog(511, "taylor", selection);
  const PegRect area = dialog.FieldArea()->client;
  for (uint16_t id : {810, 800, 801, 802}) {
    // Field 810 is row 0 and the others follow from 800 as row 1, so 802 is row 3 and its top lies
    // 6 + 29 * 3 = 93 below the area's.
    const int row = id == 810 ? 0 : id - 799;
    const PegRect& r = dialog.FieldById(id)->outer;
    EXPECT_EQ(r.top, area.top + 6 + 29 * row) << id;
    EXPECT_EQ(r.left, area.left + 134) << id;
    EXPECT_EQ(r.bottom - r.top, 25) << id;
  }
}

TEST_F(InteractiveDialogs, LandscapeCutsATallDialogTo175) {
  // The window mode outlives the dialog, so it is saved here and put back at the end. The checks
  // between are non-fatal, so the restore is reached even when one fails.
  const int mode = platform::WindowMode();
  platform::SetWindowMode(2);
  {
    char selection[kInteractiveSelectionLimit + 1] = "";
    RUNCASIntractive tall(511, "taylor", selection);
    EXPECT_EQ(tall.outer.bottom, 175);
    // The last field keeps its place and ends below the visible part of the shortened area.
    EXPECT_LT(tall.FieldArea()->client.bottom, tall.FieldById(802)->outer.bottom);
  }
  platform::SetWindowMode(mode);
}

TEST_F(InteractiveDialogs, ThePopupHasItsFieldBelowTheOptionalPrompt) {
  VerifyInputPopup plain("factor", -1);
  EXPECT_EQ(plain.outer.left, 3);
  EXPECT_EQ(plain.outer.right, 316);
  EXPECT_EQ(plain.outer.top, 0);
  EXPECT_EQ(plain.outer.bottom, 132);
  VerifyInputPopup prompted("det", 2010);
  // A prompt moves the field down by 8; -1 means no prompt.
  EXPECT_EQ(prompted.Field()->outer.top - plain.Field()->outer.top, 8);
  // Starting from "x" shows that an empty field overwrites the caller's text instead of leaving it
  // alone.
  QVString text("x");
  plain.GetInputText(text);
  EXPECT_STREQ(text.Text(), "");
  plain.Field()->SetText("abc");
  plain.GetInputText(text);
  EXPECT_STREQ(text.Text(), "abc");
}

}  // namespace
