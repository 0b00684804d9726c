// The labelled value fields of the Tangent page: their styles and colours
// editable and read-only, the arrow keys handed to the owner at the ends of
// the text, EXE as a signal in a read-only field, and the pointer-down
// ignored after the owner refused a focus change.
#include <gtest/gtest.h>

#include <vector>

#include "apps/diffeq/calculus/fields/diffcalc_value_field.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "storage/objects/qv_string.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace diffcalc {
namespace {

// The page window: keeps what its boxes hand on and answers focus changes
// with refuse (1) or allow (0).
class OwnerWindow : public PegWindow {
 public:
  OwnerWindow() : PegWindow(PegRect::Make(0, 0, 319, 200), 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    // Only keys and focus questions are kept; all other messages take the normal window path, so
    // the counts in the tests below see nothing else.
    if (message.type == kMsgKey || message.type == kMsgMayLoseFocus) {
      got.push_back(message);
      // The value returned is the answer the asking field gets: refuse for a focus question, 0 for
      // a key.
      return message.type == kMsgMayLoseFocus ? refuse : 0;
    }
    return PegWindow::HandleMessage(message);
  }
  std::vector<PegMessage> got;
  int32_t refuse = 0;
};

class DiffCalcValueField : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = new OwnerWindow;
    run.manager().AddChild(owner, false);
    IADiffCalcFieldLayout layout;
    layout.id = 3320;
    layout.promptText = "D:";
    layout.fieldId = 3321;
    layout.fieldX = 40;
    layout.fieldText = 0x001F;
    layout.fieldBackground = 0xFFE0;
    box = new IADiffCalcEditBox(PegRect::Make(0, 10, 200, 40), 0, layout);
    // The second box shares the prompt, the field position and the colours of the first and
    // differs in its ids, its rectangle and the read-only flag, so differences between the two
    // come from that flag.
    layout.id = 3322;
    layout.fieldId = 3323;
    layout.readOnly = 1;
    fixed = new IADiffCalcEditBox(PegRect::Make(0, 50, 200, 80), 0, layout);
    owner->AddChild(box, false);
    owner->AddChild(fixed, false);
  }
  // The tests hand these keys straight to HandleMessage, so the message queue holds nothing but
  // what a field itself posts.
  static PegMessage Key(uint16_t code, PegThing* to) {
    PegMessage key(kMsgKey, to);
    key.SetKey(code);
    return key;
  }
  qvtest::KitRun run;
  OwnerWindow* owner = nullptr;
  IADiffCalcEditBox* box = nullptr;
  IADiffCalcEditBox* fixed = nullptr;
};

TEST_F(DiffCalcValueField, ReadOnlyAndEditableFieldsDrawTheirOwnColours) {
  IADiffCalcString* field = box->GetField();
  EXPECT_EQ(field->style, kFieldEditableStyle);
  // The field ends two pixels inside the box: 200 gives 198 here, and the resize to 150 below
  // gives 148.
  EXPECT_EQ(field->outer.right, 198);
  // Both edges belong to the rectangle, hence the added 1.
  EXPECT_EQ(field->outer.bottom - field->outer.top + 1, kFieldHeight);
  EXPECT_EQ(fixed->GetField()->style, kFieldReadOnlyStyle);
  EXPECT_EQ(fixed->GetField()->status & 0x44, 0x44);
  run.DrawAll();
  EXPECT_TRUE(field->Editing());
  // Entry 0 is the background and entry 2 the text, as the layout gave them.
  EXPECT_EQ(field->colors[0], 0xFFE0);
  EXPECT_EQ(field->colors[2], 0x001F);
  EXPECT_FALSE(fixed->GetField()->Editing());
  EXPECT_EQ(fixed->GetField()->colors[0], kFieldReadOnlyBackground);
  // No draw follows the switch, so editing and colours have to change within SetReadOnly itself.
  box->SetReadOnly(true);
  EXPECT_FALSE(field->Editing());
  EXPECT_EQ(field->colors[2], kFieldReadOnlyText);
  box->SetReadOnly(false);
  EXPECT_TRUE(field->Editing());
  box->Resize(PegRect::Make(0, 10, 150, 40));
  EXPECT_EQ(field->outer.right, 148);
  QVString text("1/2");
  box->SetText(&text);
  QVString back;
  box->GetText(back);
  EXPECT_STREQ(back.Text(), "1/2");
  // A null text empties the field; the "1/2" stored above must not survive.
  box->SetText(nullptr);
  box->GetText(back);
  EXPECT_STREQ(back.Text(), "");
}

TEST_F(DiffCalcValueField, LeftReachesTheOwnerOnlyAtTheStartOfTheText) {
  box->SetRawText("12");
  IADiffCalcString* field = box->GetField();
  box->FocusField(false);
  owner->got.clear();  // the focus change it was asked about
  // With the caret at 1 the first 608 is used up by the field, which moves to 0. The second finds
  // no character to its left and goes to the owner.
  field->SetCaretCharIndex(1);
  field->HandleMessage(Key(608, field));
  EXPECT_TRUE(owner->got.empty());
  EXPECT_EQ(field->Caret(), 0);
  field->HandleMessage(Key(608, field));
  ASSERT_EQ(owner->got.size(), 1u);
  EXPECT_EQ(owner->got[0].iData, 608);
  // Index 2 is the end of "12", so 609 is handed on at once and becomes the owner's second
  // message.
  field->SetCaretCharIndex(2);
  field->HandleMessage(Key(609, field));
  EXPECT_EQ(owner->got.size(), 2u);
}

TEST_F(DiffCalcValueField, ExeInAReadOnlyFieldSignalsAndKeepsTheText) {
  fixed->SetRawText("4");
  IADiffCalcString* field = fixed->GetField();
  field->HandleMessage(Key(13, field));
  // The signal carries the id of the inner field, 3323, not that of the box, 3322.
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(3323, kFieldSignalExe)), 1);
  field->HandleMessage(Key(606, field));
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(3323, kFieldSignalUp)), 1);
  QVString text;
  fixed->GetText(text);
  EXPECT_STREQ(text.Text(), "4");
  field->HandleMessage(Key(609, field));
  // One message in all: 609 was handed on, while 13 and 606 became signals and never reached the
  // owner as keys.
  ASSERT_EQ(owner->got.size(), 1u);
}

TEST_F(DiffCalcValueField, ARefusedFocusChangeSwallowsTheNextPointerDown) {
  IADiffCalcString* from = box->GetField();
  IADiffCalcString* to = fixed->GetField();
  owner->refuse = 1;
  PegMessage leave(kMsgMayLoseFocus, from);
  // The question names the field that would gain the focus, which lets the field losing it mark
  // the other one on a refusal.
  leave.SetPointer(static_cast<PegThing*>(to));
  EXPECT_EQ(from->HandleMessage(leave), 1);
  EXPECT_TRUE(to->SwallowsNextPointer());
  // The press is used up and clears the mark, so one refusal costs one pointer-down.
  EXPECT_EQ(to->HandleMessage(qvtest::Pointer(kMsgPointerDown, 10, 60, to)), 0);
  EXPECT_FALSE(to->SwallowsNextPointer());
  owner->refuse = 0;
  EXPECT_EQ(from->HandleMessage(leave), 0);
  EXPECT_FALSE(to->SwallowsNextPointer());
}

}  // namespace
}  // namespace diffcalc
