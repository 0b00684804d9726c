/*
 * Turns pen messages on a key into input for the focused window or the parent. HandlePen shows the
 * press and, on lift, fires the key through SendSignal, which the subclasses override. Text keys
 * go on through GetInsertText and SendText, which picks a key message or a paste. Toggle keys
 * instead flip a state in their ShiftKeyboard and refresh it; captions, texts and latching are
 * computed from that state on each call, so keys store no copy of it.
 */
#include "matheditor/keyboards/soft_keys.h"

#include <cstring>

#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/keyboards/key_artwork.h"

namespace {


// The caller owns the result and frees it with delete[]. Null stays null, which keeps "no text"
// distinct from an empty text.
char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

// Captions of the shift and caps-lock keys.
constexpr uint16_t kShiftLabel = 0xEE9D;
constexpr uint16_t kCapsLockLabel = 0xEE9C;

// Room for a two-byte character and its terminating zero. As a temporary it lives until the end of
// the full expression, by which time QVKey has made its own copy in Label.
struct CharText {
  char bytes[3] = {};
  explicit CharText(uint16_t code) { EncodeCalcChar(bytes, code); }
};

}  // namespace

int32_t PasteThroughKeyboardClipboard(PegThing* focus, const char* text, const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (focus == nullptr || manager == nullptr) return 0;
  PegClipboard* previous = manager->ExchangeClipboard(new QVKeyboardClipboard(text));
  // Must be a direct call: a queued paste would be handled only after the user's clipboard is
  // back.
  const int32_t result = focus->HandleMessage(message);
  // Whatever is current now is the keyboard clipboard (or what replaced it).
  delete manager->ExchangeClipboard(previous);
  return result;
}

// ---- QVKey -----------------------------------------------------------------------------

QVKey::QVKey(const PegRect& rect, const char* label, uint16_t id_value, uint16_t style_value)
    : PegTextButton(rect, label, id_value, style_value, 0xFFFF), Label(CopyText(label)) {
  client = outer;
  colors[0] = 0xFFFF;
  SetFont(PegGetFont(20));
  if (label == nullptr) style |= kKeyHidden;
  RemoveStatus(kStatusAcceptsFocus);
  AddStatus(kStatusStaysInFront);
}

QVKey::~QVKey() { delete[] Label; }

void QVKey::ReplaceText(char*& field, const char* text) {
  // Copied before the old text is freed, so text may point into field itself.
  char* copy = CopyText(text);
  delete[] field;
  field = copy;
}

void QVKey::SetBitmap(const PegBitmap* bitmap) {
  Bitmap = bitmap;
  if (Label == nullptr && Bitmap == nullptr) style |= kKeyHidden;
}

PegRect QVKey::FitWidthToLabel() {
  PegRect rect = outer;
  const int margin = (KeyFlags & kKeyNarrowMargin) != 0 ? 6 : 7;
  const char* label = GetLabel();
  int width = 0;
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && label != nullptr)
    width = screen->TextWidth(label, GetFont());
  // With a measured width of 30 and the margin of 7, right becomes left + 35. Without a screen or
  // label the width counts as 0, giving left + 5.
  rect.right = I16(rect.left + width + margin - 2);
  Resize(rect);
  return rect;
}

int32_t QVKey::HandleMessage(const PegMessage& message) { return HandlePen(message, true); }

int32_t QVKey::HandlePen(const PegMessage& message, bool own_signal) {
  if (style & kKeyHidden) return 0;
  switch (message.type) {
    case kMsgPointerMove:
    case kMsgPointerDown:
    case kMsgPointer2Down:
      // A move presses the key too, so the pen may slide onto it. Pressed keeps further moves from
      // redrawing it.
      if (Pressed == 0) {
        DrawPressedState(true);
        Pressed = 1;
      }
      return 0;
    case kMsgPointerUp:
    case kMsgPointer2Up:
      if (own_signal) {
        CheckSendSignal(kSignalClicked);
      } else if (parent != nullptr && id != 0 && (signal_mask & (1u << kSignalClicked)) != 0 &&
                 parent->IsVisible()) {
        // The qualified call bypasses the key's own SendSignal and with it PostToFocus. The
        // conditions are checked here because this path does not go through CheckSendSignal.
        PegThing::SendSignal(kSignalClicked);
      }
      // Released after firing, because a toggle key has changed its state by now: if it has just
      // latched, ReleaseKey leaves it drawn pressed.
      ReleaseKey();
      return 0;
    case kMsgPointerLeave:
      ReleaseKey();
      return 0;
    default:
      return PegButton::HandleMessage(message);
  }
}

void QVKey::ReleaseKey() {
  if (IsLatched() || Pressed == 0) return;
  DrawPressedState(false);
  Pressed = 0;
}

PegMessage* QVKey::SendSignal(uint8_t signal) {
  if (PostToFocus == 0) return PegThing::SendSignal(signal);
  PegThing* focus = InputFocus();
  PegMessageQueue* queue = PegGetMessageQueue();
  // Without a focus or a queue the signal is dropped; it does not fall back to the parent.
  if (focus == nullptr || queue == nullptr) return nullptr;
  PegMessage m(PegSignalType(id, signal), focus, this);
  m.iData = id;
  return queue->Push(m);
}

void QVKey::SendKey(int16_t code) {
  PegMessage m(kMsgKey, nullptr, this);
  // Two-byte codes are negative as int16_t. For 0xEE07, iData gets 0xEE07 while word 0 gets the
  // sign-extended 0xFFFFEE07.
  m.iData = static_cast<uint16_t>(code);
  m.SetWord(0, static_cast<uint32_t>(static_cast<int32_t>(code)));
  // The cast is needed for the match: as int16_t the code is -4558, which never equals 0xEE32
  // (60978).
  if (static_cast<uint16_t>(code) == kNegationChar) m.SetKey(kShiftModifier, 45);
  Deliver(m);
}

void QVKey::Deliver(const PegMessage& message) {
  if (PostToFocus != 0) {
    PostKeyMessage(message);
  } else if (parent != nullptr) {
    parent->HandleMessage(message);
  }
}

PegThing* QVKey::InputFocus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

void QVKey::SendText(const QVString& text) {
  PegThing* focus = InputFocus();
  if (focus == nullptr) return;
  // Counts characters, not bytes: the two bytes EE 07 are one character and go as a key, "ln(" is
  // three and is pasted, and an empty text sends nothing. A paste goes to the focus at once
  // whatever PostToFocus says; a key follows Deliver.
  if (text.CharCount() > 1) {
    PegMessage paste(kMsgPaste, focus, this);
    PasteThroughKeyboardClipboard(focus, text.Text(), paste);
  } else if (text.CharCount() == 1) {
    SendKey(static_cast<int16_t>(DecodeCalcChar(text.Text())));
  }
}

void QVKey::PostKeyMessage(const PegMessage& message) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(message);
}

// ---- drawing ---------------------------------------------------------------------------

void QVKey::Draw() {
  if (style & kKeyHidden) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  const bool latched = IsLatched();
  if (latched) screen->Invalidate(outer);
  DrawFaceAndLabel(latched);
  // A full redraw drops a pen press, so the next move over the key presses it again. A latched key
  // gets Pressed = 1 below, which keeps pen moves from redrawing it.
  Pressed = 0;
  if (latched) {
    DrawPressedState(true);
    Pressed = 1;
  }
  screen->EndDraw();
}

void QVKey::DrawPressedState(bool pressed) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Invalidate(client);
  // Draw calls this inside its own bracket, so BeginDraw and EndDraw pairs nest here.
  screen->BeginDraw(this);
  DrawFaceAndLabel(pressed);
  screen->EndDraw();
}

void QVKey::DrawFaceAndLabel(bool pressed) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const char* label = GetLabel();
  const bool hasText = label != nullptr && label[0] != 0;
  // A key with neither picture nor text gets a plain filled rectangle and returns below before any
  // caption work. Otherwise a press shows the highlight bar unless the key is greyed, and the
  // bevelled face is drawn only when KeyFaceBitmap has none for this size.
  if (Bitmap == nullptr && !hasText) {
    screen->Rectangle(this, client, PegColor{0x8410, 0xC618, kColorFill}, 1);
  } else if (pressed && Greyed == 0) {
    screen->DrawHighlightBar(this, client);
  } else if (const PegBitmap* face = KeyFaceBitmap(client.Width(), client.Height())) {
    screen->Bitmap(this, PegPoint{client.left, client.top}, face, false, kRopCopy);
  } else {
    DrawBevelledKeyFace(this, client);
  }

  int width = 0, height = 0;
  if (Bitmap != nullptr) {
    width = Bitmap->width;
    height = Bitmap->height;
  } else if (hasText) {
    width = screen->TextWidth(label, GetFont()) - 1;
    height = screen->TextHeight(label, GetFont());
  } else {
    return;
  }
  // Centres the caption. In a client 49 wide, a caption of 20 starts 14 in; one of 60 starts 5 to
  // the left of the key (-11 / 2) and the clip below trims it. If that start falls left of or
  // above screen coordinate 0, only the face is drawn.
  const int x = client.left + (client.Width() - width) / 2;
  const int y = client.top + (client.Height() - height) / 2;
  if (x < 0 || y < 0) return;
  const PegRect savedClip = clip;
  // Narrowed to the key so that a long caption cannot spill onto its neighbours; restored at the
  // end because clip is also used by later drawing.
  clip = clip & client;
  if (Bitmap != nullptr) {
    if (Bitmap->bits_per_pixel == 1) {
      // One-bit pictures take their ink from the transparent field. It is set in a local copy,
      // since Bitmap is not owned and may serve other keys.
      PegBitmap ink = *Bitmap;
      auto drawIn = [&](uint16_t colour, int dy) {
        ink.transparent = colour;
        screen->Bitmap(this, PegPoint{I16(x), I16(y + dy)}, &ink, false, kRopCopy);
      };
      if (pressed) {
        drawIn(0x0000, 0);
      } else if (Greyed != 0) {
        drawIn(0xE71C, 0);
      } else {
        // The copy two pixels lower must come first, so that the main ink lies on top and the
        // lower one shows only around it.
        drawIn(0xE71C, 2);
        drawIn(0x5ACB, 0);
      }
    } else {
      screen->Bitmap(this, PegPoint{I16(x), I16(y)}, Bitmap, false, kRopCopy);
    }
  } else {
    const int32_t savedShadow = text_shadow;
    text_shadow = pressed ? 0 : 1;
    PegThing::DrawText(PegPackPoint(I16(x), I16(y)), label, PegColor{pressed ? colors[3] : colors[2], 0, 0},
                       GetFont(), -1);
    text_shadow = savedShadow;
  }
  clip = savedClip;
}

// ---- QVCKey ----------------------------------------------------------------------------

int32_t QVCKey::HandleMessage(const PegMessage& message) { return HandlePen(message, false); }

// ---- QVTextKey -------------------------------------------------------------------------

QVTextKey::QVTextKey(const PegRect& rect, const char* label, const char* text, uint16_t id_value,
                     uint16_t style_value)
    : QVKey(rect, label, id_value, style_value), InsertText(CopyText(text)) {}

QVTextKey::~QVTextKey() { delete[] InsertText; }

// Returns null even when a text was sent, because no signal message is made. SendText is virtual,
// which lets shift-aware keys add their own step.
PegMessage* QVTextKey::SendSignal(uint8_t) {
  if (const char* text = GetInsertText()) SendText(QVString(text));
  return nullptr;
}

// ---- QVShiftTextKey and the toggle keys --------------------------------------------------

QVShiftTextKey::QVShiftTextKey(ShiftKeyboard* keyboard, const PegRect& rect, const char* label, uint16_t id_value,
                               uint16_t style_value)
    : QVTextKey(rect, label, nullptr, id_value, style_value), Keyboard(keyboard) {}

QVShiftTextKey::~QVShiftTextKey() {
  delete[] ShiftedLabel;
  delete[] ShiftedText;
}

const char* QVShiftTextKey::GetLabel() {
  if (Keyboard != nullptr && Keyboard->Shift != 0 && ShiftedLabel != nullptr) return ShiftedLabel;
  return Label;
}

const char* QVShiftTextKey::GetInsertText() {
  // Unlike GetLabel, this does not fall back to the unshifted text. With neither shifted text the
  // result is null, SendSignal sends nothing and Shift stays set, since only SendText releases it.
  if (Keyboard != nullptr && Keyboard->Shift != 0) return ShiftedText != nullptr ? ShiftedText : ShiftedLabel;
  return QVTextKey::GetInsertText();
}

void QVShiftTextKey::SendText(const QVString& text) {
  QVTextKey::SendText(text);
  // Comes after sending and happens even when there was no focus to take the text. CapsLock is
  // left alone.
  if (Keyboard != nullptr) Keyboard->ReleaseShift();
}

void QVShiftTextKey::SetLabels(const char* label, const char* shifted) {
  ReplaceText(Label, label);
  ReplaceText(ShiftedLabel, shifted);
}

QVShiftKey::QVShiftKey(ShiftKeyboard* keyboard, const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : QVShiftTextKey(keyboard, rect, CharText(kShiftLabel).bytes, id_value, style_value) {}

bool QVShiftKey::IsLatched() { return Keyboard != nullptr && Keyboard->Shift != 0; }

// Does not go through SendText, which would release the shift again at once. Refreshing the whole
// keyboard brings up the shifted captions and draws this key latched.
PegMessage* QVShiftKey::SendSignal(uint8_t) {
  if (Keyboard == nullptr) return nullptr;
  Keyboard->Shift = Keyboard->Shift != 0 ? 0 : 1;
  Keyboard->Refresh();
  return nullptr;
}

QVCapsLockKey::QVCapsLockKey(ShiftKeyboard* keyboard, const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : QVShiftKey(keyboard, rect, id_value, style_value) {
  // Replaces the shift caption set by the base constructor. With no shifted label, GetLabel keeps
  // showing this one while Shift is set.
  SetLabels(CharText(kCapsLockLabel).bytes, nullptr);
}

bool QVCapsLockKey::IsLatched() { return Keyboard != nullptr && Keyboard->CapsLock != 0; }

PegMessage* QVCapsLockKey::SendSignal(uint8_t) {
  if (Keyboard == nullptr) return nullptr;
  // Independent of Shift: it stays on across sent texts until this key is tapped again.
  Keyboard->CapsLock = Keyboard->CapsLock != 0 ? 0 : 1;
  Keyboard->Refresh();
  return nullptr;
}

QVLineKey::QVLineKey(ShiftKeyboard* keyboard, const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : QVShiftKey(keyboard, rect, id_value, style_value) {
  SetLabels("Line", nullptr);
}

// False on a keyboard that is not line-capable, so there the key never stays pressed even while
// the shared mode is on.
bool QVLineKey::IsLatched() { return IsLineMode(Keyboard); }

PegMessage* QVLineKey::SendSignal(uint8_t) {
  if (Keyboard != nullptr) Keyboard->ToggleLineMode();
  return nullptr;
}

// focus must not be null. The decision rests on type_code alone, not on the C++ class, so a window
// that sets one of these codes is treated as taking templates.
bool TakesTemplateCommands(const PegThing* focus) {
  switch (focus->type_code) {
    case 'X':
    case 'P':
    case 'Y':
    case 'R':
    case 'Q': return true;
    default: return false;
  }
}
