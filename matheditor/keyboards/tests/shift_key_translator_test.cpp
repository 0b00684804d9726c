// The user's Shift-key assignments: the defaults kept in "shiftK", texts
// pasted and commands sent to the focus while Shift is active, templates in
// math windows only, the on/off switch and damaged or missing items.
#include <gtest/gtest.h>

#include <cstring>

#include "guikit/core/shell_hooks.h"
#include "matheditor/keyboards/shift_key_translator.h"
#include "matheditor/keyboards/tests/keyboard_test_fixture.h"
#include "matheditor/tests/math_editor_fixture.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

using keystest::KeyboardRun;

uint8_t g_latch = 0;

// Installs the translator and a Shift latch of our own into the kit's hooks
// of a run (the run puts the defaults back when it ends) and loads the table
// from a main memory that has the folder "system".
void UseTranslator() {
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  InstallShiftKeyTranslator();
  KitHooks().ShiftLatchState = [] { return g_latch; };
  KitHooks().SetShiftLatchState = [](uint8_t s) { g_latch = s; };
  g_latch = 0;
  kit_shell::LoadShiftKeyAssignments();
}

// A keyboard run over a fresh main memory, with the translator.
struct TranslatorRun : KeyboardRun {
  TranslatorRun() { UseTranslator(); }
};

// A hardware key with Shift active, routed by the presentation manager.
void ShiftedKey(qvtest::KitRun& run, uint16_t code) {
  g_latch = 3;
  qvtest::RouteKey(run, code);
}

TEST(ShiftAssignments, DefaultsTypeTextsIntoAMathWindowOnlyWhileShiftIsActive) {
  mathedit::EditorRun e;
  UseTranslator();
  ShiftedKey(e.run, '1');
  EXPECT_EQ(e.Text(), "sin(");
  EXPECT_EQ(g_latch, 0);  // the Shift state is used up
  ShiftedKey(e.run, 13);
  EXPECT_EQ(e.Text(), "sin(ans");
  qvtest::RouteKey(e.run, '1');  // without Shift: the key itself
  EXPECT_EQ(e.Text(), "sin(ans1");
  ShiftedKey(e.run, '7');  // no assignment: delivered as it is
  EXPECT_EQ(e.Text(), "sin(ans17");
}

TEST(ShiftAssignments, TheFractionCommandIsATemplateInAMathWindowAndTextElsewhere) {
  {
    mathedit::EditorRun e;
    UseTranslator();
    ShiftedKey(e.run, '/');
    EXPECT_NE(e.Text(), "/");
    EXPECT_NE(e.Text().find('/'), std::string::npos);
  }
  McsInitArena();
  TranslatorRun k;
  ShiftedKey(k.run, '/');
  ASSERT_EQ(k.field->Count(kMsgPaste), 1);
  EXPECT_EQ(k.field->pasted, "/");
  // Copy is a command whatever the focus is.
  ShiftedKey(k.run, '=');
  EXPECT_EQ(k.field->Count(PegSignalType(1027, 8)), 1);
}

TEST(ShiftAssignments, SoftKeysAreNeverTranslated) {
  McsInitArena();
  TranslatorRun k;
  auto* key = new QVTextKey(PegRect::Make(10, 310, 59, 343), "1", "1", 3000, kKeyStyle);
  k.keyboard->AddChild(key, false);
  g_latch = 3;
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  k.run.Flush();
  EXPECT_EQ(k.field->Count(kMsgPaste), 0);
  ASSERT_EQ(k.field->Count(kMsgKey), 1);
  EXPECT_EQ(k.field->log.back().iData, '1');
}

TEST(ShiftAssignments, StoredTextsAreCutTo12BytesAndReadAtTheNextLoad) {
  McsInitArena();
  TranslatorRun k;
  SetShiftKeyAssignment(15, "abcdefghijklmnop");
  QVString stored;
  GetShiftKeyAssignment(15, stored);
  EXPECT_STREQ(stored.Text(), "abcdefghijkl");
  // A two-byte character is not split at the cut.
  SetShiftKeyAssignment(16, "abcdefghijk\xEE\x04");
  GetShiftKeyAssignment(16, stored);
  EXPECT_STREQ(stored.Text(), "abcdefghijk");
  ShiftedKey(k.run, '7');
  EXPECT_EQ(k.field->Count(kMsgPaste), 0);  // not loaded yet
  TheShiftKeyTranslator().Load();
  ShiftedKey(k.run, '7');
  EXPECT_EQ(k.field->pasted, "abcdefghijkl");
  GetShiftKeyAssignment(26, stored);  // the switch is not an assignment
  EXPECT_STREQ(stored.Text(), "");
}

TEST(ShiftAssignments, ADeletedOrDamagedShiftKComesBackWithTheDefaults) {
  McsInitArena();
  TranslatorRun k;
  SetShiftKeyAssignment(9, "x");
  ASSERT_EQ(McsDeleteItem("system", "shiftK"), 0);
  TheShiftKeyTranslator().Load();
  QVString text;
  GetShiftKeyAssignment(9, text);
  EXPECT_STREQ(text.Text(), "sin(");
  // Too few elements, or elements of the wrong size.
  ASSERT_EQ(McsCreateList("system", "shiftK", 16, 3, kElementString), 0);
  TheShiftKeyTranslator().Load();
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize("system", "shiftK", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 27);
  ASSERT_EQ(McsWriteListElement("system", "shiftK", 40, 24, kElementString, "a long text of forty bytes.............."),
            0);
  TheShiftKeyTranslator().Load();
  GetShiftKeyAssignment(24, text);
  EXPECT_STREQ(text.Text(), "ans");
  ResetShiftKeyAssignments();
  GetShiftKeyAssignment(0, text);
  EXPECT_STREQ(text.Text(), "\x01 C");
}

TEST(ShiftAssignments, SwitchedOffNothingIsTranslated) {
  McsInitArena();
  TranslatorRun k;
  SetShiftKeyAssignmentsOn(false);
  TheShiftKeyTranslator().Load();
  ShiftedKey(k.run, '1');
  EXPECT_EQ(k.field->Count(kMsgPaste), 0);
  ASSERT_EQ(k.field->Count(kMsgKey), 1);
  SetShiftKeyAssignmentsOn(true);
  TheShiftKeyTranslator().Load();
  ShiftedKey(k.run, '1');
  EXPECT_EQ(k.field->pasted, "sin(");
}

}  // namespace
