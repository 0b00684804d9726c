// The animation editor: the step count typed and applied (2 to 100, the
// leading integer of the text, saturating), the rows renumbered after a
// removal, and the window of a drawing without animations.
#include "apps/geometry/view/edit_animation_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gpoint.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace geomapp {
namespace {

using qvtest::Num;

// The second argument limits the digits and keeps the lowest ones: 12345 with 3 gives 345, and 0
// gives an empty text. INT32_MIN is tested because its positive value does not fit in 32 bits.
TEST(EditAnimationText, IntegersAreFormattedAndReadSaturating) {
  EXPECT_EQ(FormatIntegerDigits(0, 10), "0");
  EXPECT_EQ(FormatIntegerDigits(20, 10), "20");
  EXPECT_EQ(FormatIntegerDigits(-305, 10), "-305");
  EXPECT_EQ(FormatIntegerDigits(INT32_MIN, 10), "-2147483648");
  EXPECT_EQ(FormatIntegerDigits(12345, 3), "345");
  EXPECT_EQ(FormatIntegerDigits(7, 0), "");
  struct Case {
    const char* text;
    bool read;
    int32_t value;
    bool fits;
  } const cases[] = {
      {"12abc", true, 12, true},        {"-7", true, -7, true},  {"abc", false, 0, false},
      {"", false, 0, false},            {"2147483647", true, INT32_MAX, true},
      {"4294967298", true, INT32_MAX, false},  // past 32 bits: never wraps to 2
      {"-99999999999999999999", true, INT32_MIN, false},
  };
  for (const Case& c : cases) {
    int32_t value = 0;
    bool fits = true;
    EXPECT_EQ(ReadSaturatingInteger(c.text, &value, &fits), c.read) << c.text;
    // When nothing could be read, only the answer is checked, not the two outputs.
    if (!c.read) continue;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(fits, c.fits) << c.text;
  }
}

// Each test gets a fresh shell, kernel and document. The usual order is AddAnimations, then Open,
// then typing into fields or dispatching control ids.
class EditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::ResetSetupDefaults();
    shell::InstallSystemShell();
    // Typed ranges are read by the algebra kernel.
    shell::StartAlgebraKernel();
    d = new GeometryDocument();
    d->SetGridMode(1);
  }
  void TearDown() override {
    if (editor != nullptr) {
      // The editor is taken out of the manager before it is deleted, so the manager keeps no
      // pointer to it. Once an editor exists, d is not deleted separately; the other branch is for
      // tests that never opened one.
      run.manager().RemoveChild(editor);
      delete editor;
    } else {
      delete d;
    }
  }
  // count animations of points on their own segments.
  void AddAnimations(int count) {
    // Animation i gets the range [0, i + 1] and a segment of its own at height i. The differing
    // ends 1, 2, 3 let the tests tell which animation a row shows.
    for (int i = 0; i < count; ++i) {
      const std::string y = std::to_string(i);
      gobject* path = d->MakeSegmentBetween({Num("0"), Num(y.c_str())}, {Num("4"), Num(y.c_str())}, Num("0.1875"),
                                            Num("0.015625"));
      gpoint* p = d->CreatePointAt({Num("1"), Num("-3")}, Num("0.1875"), Num("0.015625"));
      auto* a = static_cast<ganimation*>(d->MakeAnimation(p, path));
      a->SetRange(Num("0"), Num(std::to_string(i + 1).c_str()));
      d->engine.AddObject(a);
      d->animationList.AddAnimation(a);
    }
    // One Solve after the loop covers all the objects added.
    d->engine.Solve();
  }
  void Open() {
    editor = new EditAnimationWindow(PegRect::Make(0, 0, 319, 400), nullptr, d);
    run.manager().AddChild(editor, false);
    run.DrawAll();
  }
  // The result is null both for an id that is absent and for a control that is not a PegString;
  // FieldText reports either as "(none)", and an existing field without text as "".
  PegString* Field(uint16_t id) { return dynamic_cast<PegString*>(editor->FindChildById(id, false)); }
  std::string FieldText(uint16_t id) {
    PegString* f = Field(id);
    if (f == nullptr) return "(none)";
    return f->DataGet() != nullptr ? f->DataGet() : "";
  }
  // Open must have run first, since neither the editor nor the field is checked for null.
  void TypeSteps(const char* text) {
    Field(EditAnimationWindow::kStepFieldId)->SetText(text);
    editor->Apply();
  }
  qvtest::KitRun run;
  GeometryDocument* d = nullptr;
  EditAnimationWindow* editor = nullptr;
};

// The cases share one document, so their order matters: 12 in the last two is the count left by
// "12abc". Numbers just outside the range are clamped with an error (1 to 2, 101 to 100), while
// empty text and a number past 32 bits leave the count alone. The field keeps the typed text
// except in the last case, where it shows the saturated value.
TEST_F(EditorRun, TheStepCountIsTakenFromTwoToAHundred) {
  AddAnimations(1);
  Open();
  EXPECT_EQ(FieldText(EditAnimationWindow::kStepFieldId), "20");
  struct Case {
    const char* typed;
    int32_t steps;
    bool error;
    const char* shown;
  } const cases[] = {
      {"2", 2, false, "2"},      {"1", 2, true, "1"},       {"100", 100, false, "100"},
      {"101", 100, true, "101"}, {"12abc", 12, false, "12"}, {"", 12, true, ""},
      {"4294967298", 12, true, "2147483647"},
  };
  for (const Case& c : cases) {
    // The flag is cleared for each case, so that an error from the one before cannot count for
    // this one.
    d->animationError = 0;
    TypeSteps(c.typed);
    EXPECT_EQ(d->animationList.stepCount, c.steps) << c.typed;
    EXPECT_EQ(d->animationError != 0, c.error) << c.typed;
    EXPECT_EQ(FieldText(EditAnimationWindow::kStepFieldId), c.shown) << c.typed;
  }
}

// A row takes three ids: start, end and Remove. The first animation has 2002 to 2004, the second
// 2005 to 2007.
TEST_F(EditorRun, RangesAreAppliedAndABadOneSetsTheErrorFlag) {
  AddAnimations(2);
  Open();
  EXPECT_EQ(FieldText(2002), "0");
  EXPECT_EQ(FieldText(2003), "1");
  EXPECT_EQ(FieldText(2006), "2");
  Field(2002)->SetText("0.25");
  Field(2003)->SetText("0.75");
  // "1+" is an incomplete expression. It sets the error flag and refuses its own row only; the
  // first row is still applied.
  Field(2005)->SetText("1+");
  editor->Apply();
  EXPECT_NE(d->animationError, 0);
  const auto all = d->animationList.Animations();
  EXPECT_EQ(qvtest::Text(all[0]->start) + " " + qvtest::Text(all[0]->end), "2.5E-1 7.5E-1");
  // The refused range is left as it was.
  EXPECT_EQ(qvtest::Text(all[1]->start) + " " + qvtest::Text(all[1]->end), "0E+0 2E+0");
}

TEST_F(EditorRun, RemovingTheSecondOfThreeRenumbersTheRows) {
  AddAnimations(3);
  d->animationList.AddTrace(d->CreatePointAt({Num("2"), Num("5")}, Num("0.1875"), Num("0.015625")), &d->engine);
  Open();
  // Three animations use 2002 to 2010, so the single trace has 2011 as both first and last id.
  EXPECT_EQ(editor->FirstTraceId(), 2011);
  EXPECT_EQ(editor->LastId(), 2011);
  EXPECT_EQ(FieldText(2008), "0");
  EXPECT_EQ(FieldText(2009), "3");
  // Dispatching the id acts as a press of that row's button. The row after it moves up by three
  // ids, and the trace from 2011 to 2008.
  editor->DispatchControl(2007);  // the second animation's Remove
  ASSERT_EQ(d->animationList.Animations().size(), 2u);
  // The former third animation's fields now carry ids 2005 and 2006.
  EXPECT_EQ(FieldText(2005), "0");
  EXPECT_EQ(FieldText(2006), "3");
  EXPECT_EQ(FieldText(2008), "(none)");
  EXPECT_EQ(editor->FirstTraceId(), 2008);
  editor->DispatchControl(2008);  // the trace's Remove
  // With no traces left, the first trace id stays at 2002 + 2 × 3 = 2008 and the last id falls one
  // below it, an empty span.
  EXPECT_EQ(editor->FirstTraceId(), 2008);
  EXPECT_EQ(editor->LastId(), 2007);
  // Removing every animation leaves none behind.
  d->animationList.RemoveAllAnimations(d->engine);
  EXPECT_TRUE(d->animationList.Animations().empty());
}

// The children are counted by kind, with the vertical scroll bar left out, so a stray Remove
// button or range field would show up in the counts.
TEST_F(EditorRun, WithoutAnimationsOnlyTheHeadingsAndTheStepFieldAreShown) {
  Open();
  int prompts = 0, fields = 0, others = 0;
  for (PegThing* c = editor->first_child; c != nullptr; c = c->next) {
    if (dynamic_cast<PegPrompt*>(c) != nullptr) ++prompts;
    else if (dynamic_cast<PegString*>(c) != nullptr) ++fields;
    else if (c != static_cast<PegThing*>(editor->VScrollBar())) ++others;
  }
  EXPECT_EQ(prompts, 3);
  EXPECT_EQ(fields, 1);
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace geomapp
