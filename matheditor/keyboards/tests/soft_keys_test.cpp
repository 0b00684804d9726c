// Soft keys: firing on lifting the pen, signals, key messages and pastes to
// the input focus, the toggle keys and the drawing of pressed and latched keys.
#include <gtest/gtest.h>

#include "matheditor/keyboards/tests/keyboard_test_fixture.h"

namespace {

using keystest::KeyboardRun;

const PegRect kKeyRect = PegRect::Make(10, 310, 59, 343);  // a 50 x 34 key

TEST(SoftKeys, ReleaseWithoutPressFiresToTheFocusThroughTheQueue) {
  KeyboardRun k;
  auto* key = new QVKey(kKeyRect, "A", 1027, kKeyStyle);
  k.keyboard->AddChild(key, false);
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  ASSERT_EQ(qvtest::CountQueued(k.run.queue(), PegSignalType(1027, 8)), 1);
  const PegMessage* m = k.run.queue().Head();
  EXPECT_EQ(m->target, k.field);
  EXPECT_EQ(m->source, key);
  EXPECT_EQ(m->iData, 1027);
  k.run.Flush();
  EXPECT_EQ(k.field->Count(PegSignalType(1027, 8)), 1);
  // With PostToFocus cleared the signal goes to the parent instead.
  key->PostToFocus = 0;
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  ASSERT_EQ(qvtest::CountQueued(k.run.queue(), PegSignalType(1027, 8)), 1);
  EXPECT_EQ(k.run.queue().Head()->target, k.keyboard);
}

TEST(SoftKeys, NoFireForIdZeroOrAHiddenParentButTheKeyIsDrawnUp) {
  KeyboardRun k;
  auto* key = new QVKey(kKeyRect, "A", 0, kKeyStyle);
  k.keyboard->AddChild(key, false);
  k.run.DrawAll();
  const uint16_t up = k.run.Pixel(30, 326);
  qvtest::Send(key, kMsgPointerDown, 20, 320);
  EXPECT_EQ(key->Pressed, 1);
  EXPECT_NE(k.run.Pixel(30, 326), up);  // drawn pressed
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  EXPECT_EQ(key->Pressed, 0);
  EXPECT_EQ(k.run.Pixel(30, 326), up);  // drawn up again
  EXPECT_EQ(qvtest::CountQueuedSignals(k.run.queue()), 0);

  key->id = 5;
  k.keyboard->status &= static_cast<uint16_t>(~kStatusVisible);
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  EXPECT_EQ(qvtest::CountQueuedSignals(k.run.queue()), 0);
}

TEST(SoftKeys, AHiddenKeyNeitherDrawsNorResponds) {
  KeyboardRun k;
  auto* key = new QVKey(kKeyRect, nullptr, 1027, kKeyStyle);  // a null label hides the key
  EXPECT_NE(key->style & kKeyHidden, 0);
  k.keyboard->AddChild(key, false);
  k.run.DrawAll();
  const uint16_t before = k.run.Pixel(30, 326);
  qvtest::Send(key, kMsgPointerDown, 20, 320);
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  EXPECT_EQ(key->Pressed, 0);
  EXPECT_EQ(qvtest::CountQueuedSignals(k.run.queue()), 0);
  EXPECT_EQ(k.run.Pixel(30, 326), before);
  // A key that is to show a picture only is made with an empty label.
  QVKey empty(kKeyRect, "", 1, kKeyStyle);
  EXPECT_EQ(empty.style & kKeyHidden, 0);
  empty.SetBitmap(nullptr);
  EXPECT_EQ(empty.style & kKeyHidden, 0);
}

TEST(SoftKeys, ALongerTextIsPastedThroughATemporaryKeyboardClipboard) {
  KeyboardRun k;
  k.run.manager().SetClipboard(new QVTextClipboard("mine"), false);
  auto* key = new QVTextKey(kKeyRect, "ans", "ans", 2266, kKeyStyle);
  k.keyboard->AddChild(key, false);
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  ASSERT_EQ(k.field->Count(kMsgPaste), 1);  // handed over at once, not queued
  EXPECT_EQ(k.field->log.back().source, key);
  EXPECT_EQ(k.field->pasted, "ans");
  EXPECT_TRUE(k.field->pastedKeyboardText);
  QVString now;
  CurrentClipboard()->GetText(now);
  EXPECT_STREQ(now.Text(), "mine");
  EXPECT_TRUE(k.run.queue().IsEmpty());
}

struct OneCharCase {
  const char* text;
  uint16_t iData;
  uint32_t word;
};

TEST(SoftKeys, OneCharacterGoesOutAsAQueuedKeyMessage) {
  const OneCharCase cases[] = {
      {"\r", 13, 13},                                     // EXE
      {"\x08", 8, 8},                                     // delete
      {"\xEE\x32", 45, (45u << 16) | 3},                  // negation: key 45 with modifier bits 3
      {"\xEE\x04", 0xEE04, 0xFFFFEE04},                   // a two-byte character, widened with its sign
  };
  for (const OneCharCase& c : cases) {
    KeyboardRun k;
    auto* key = new QVTextKey(kKeyRect, "k", c.text, 2250, kKeyStyle);
    k.keyboard->AddChild(key, false);
    qvtest::Send(key, kMsgPointerUp, 20, 320);
    ASSERT_EQ(qvtest::CountQueued(k.run.queue(), kMsgKey), 1) << c.iData;
    const PegMessage* m = k.run.queue().Head();
    EXPECT_EQ(m->iData, c.iData);
    EXPECT_EQ(m->Word(0), c.word);
    EXPECT_EQ(m->target, nullptr);
    EXPECT_EQ(m->source, key);
    k.run.Flush();
    ASSERT_EQ(k.field->Count(kMsgKey), 1);
    EXPECT_EQ(k.field->log.back().iData, c.iData);
  }
}

TEST(SoftKeys, WithoutFocusSignalsAndTextsAreDroppedButKeysAreQueued) {
  KeyboardRun k;
  k.field->HandleMessage(PegMessage(kMsgHide, k.field));  // the field gives the focus up
  ASSERT_EQ(k.run.manager().GetFocus(), nullptr);
  auto* plain = new QVKey(kKeyRect, "C", 1027, kKeyStyle);
  auto* paste = new QVTextKey(PegRect::Make(60, 310, 109, 343), "ans", "ans", 2266, kKeyStyle);
  auto* exe = new QVTextKey(PegRect::Make(110, 310, 159, 343), "EXE", "\r", 2250, kKeyStyle);
  for (QVKey* key : {static_cast<QVKey*>(plain), static_cast<QVKey*>(paste), static_cast<QVKey*>(exe)})
    k.keyboard->AddChild(key, false);
  qvtest::Send(plain, kMsgPointerUp, 20, 320);
  qvtest::Send(paste, kMsgPointerUp, 70, 320);
  EXPECT_TRUE(k.run.queue().IsEmpty());
  EXPECT_EQ(k.field->Count(kMsgPaste), 0);
  exe->SendKey(13);
  EXPECT_EQ(qvtest::CountQueued(k.run.queue(), kMsgKey), 1);
}

TEST(SoftKeys, AQVCKeyAlwaysSignalsItsParent) {
  KeyboardRun k;
  auto* key = new QVCKey(kKeyRect, "T", 777, kKeyStyle);
  k.keyboard->AddChild(key, false);
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  ASSERT_EQ(qvtest::CountQueued(k.run.queue(), PegSignalType(777, 8)), 1);
  EXPECT_EQ(k.run.queue().Head()->target, k.keyboard);
}

TEST(SoftKeys, ShiftedTextKeysShowAndSendTheirShiftedTextsOnce) {
  KeyboardRun k;
  auto* key = new QVShiftTextKey(k.keyboard, kKeyRect, "a", 3000, kKeyStyle);
  key->SetLabels("a", "A");
  k.keyboard->AddChild(key, false);
  EXPECT_STREQ(key->GetLabel(), "a");
  k.keyboard->Shift = 1;
  EXPECT_STREQ(key->GetLabel(), "A");
  EXPECT_STREQ(key->GetInsertText(), "A");  // no shifted text: the shifted label
  qvtest::Send(key, kMsgPointerUp, 20, 320);
  EXPECT_EQ(k.keyboard->Shift, 0);
  k.run.Flush();
  ASSERT_EQ(k.field->Count(kMsgKey), 1);
  EXPECT_EQ(k.field->log.back().iData, 'A');
}

TEST(SoftKeys, ToggleKeysSwitchTheirStatesAndStayLatched) {
  KeyboardRun k;
  k.keyboard->LineCapable = 1;
  auto* shift = new QVShiftKey(k.keyboard, kKeyRect, 2262, kKeyStyle);
  auto* caps = new QVCapsLockKey(k.keyboard, PegRect::Make(60, 310, 109, 343), 2265, kKeyStyle);
  auto* line = new QVLineKey(k.keyboard, PegRect::Make(110, 310, 159, 343), 2263, kKeyStyle);
  for (QVKey* key : {static_cast<QVKey*>(shift), static_cast<QVKey*>(caps), static_cast<QVKey*>(line)})
    k.keyboard->AddChild(key, false);
  EXPECT_STREQ(shift->GetLabel(), "\xEE\x9D");
  EXPECT_STREQ(caps->GetLabel(), "\xEE\x9C");
  EXPECT_STREQ(line->GetLabel(), "Line");
  k.run.DrawAll();
  k.Tap(shift, 20, 320);
  k.Tap(caps, 70, 320);
  k.Tap(line, 120, 320);
  EXPECT_EQ(k.keyboard->Shift, 1);
  EXPECT_EQ(k.keyboard->CapsLock, 1);
  EXPECT_EQ(LineModeFlag, 1u);
  EXPECT_TRUE(IsLineMode(k.keyboard));
  for (QVKey* key : {static_cast<QVKey*>(shift), static_cast<QVKey*>(caps), static_cast<QVKey*>(line)})
    EXPECT_EQ(key->Pressed, 1);
  EXPECT_TRUE(k.run.queue().IsEmpty());  // toggles send nothing
  // Hiding the keyboard ends the shift; caps lock survives.
  k.keyboard->HandleMessage(PegMessage(kMsgHide, k.keyboard));
  EXPECT_EQ(k.keyboard->Shift, 0);
  EXPECT_EQ(k.keyboard->CapsLock, 1);
  // A keyboard that is not line-capable is never in line mode.
  k.keyboard->LineCapable = 0;
  EXPECT_FALSE(IsLineMode(k.keyboard));
}

TEST(SoftKeys, FitWidthToLabelUsesTheMarginOfTheKeyFlags) {
  KeyboardRun k;
  QVKey key(PegRect::Make(10, 10, 100, 40), "abc", 1, kKeyStyle);
  const int width = k.run.screen().TextWidth("abc", key.GetFont());
  EXPECT_EQ(key.FitWidthToLabel().right, 10 + width + 7 - 2);
  key.KeyFlags = kKeyNarrowMargin;
  EXPECT_EQ(key.FitWidthToLabel().right, 10 + width + 6 - 2);
  EXPECT_EQ(key.outer.right, 10 + width + 6 - 2);
}

TEST(SoftKeys, KeyboardsKeepTheFocusOffTheirChildren) {
  KeyboardRun k;
  auto* thing = qvtest::MakeThing(0, 300, 10, 310);
  ASSERT_NE(thing->status & kStatusAcceptsFocus, 0);
  k.keyboard->AddChild(thing, false);
  EXPECT_EQ(thing->status & kStatusAcceptsFocus, 0);
  EXPECT_NE(thing->status & kStatusStaysInFront, 0);
  EXPECT_EQ(k.keyboard->status & kStatusAcceptsFocus, 0);
}

}  // namespace
