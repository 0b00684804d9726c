/*
 * Moves a push button between its states, which live in two words: kButtonPressed in style says
 * whether it is pushed in, and kStatusHasCapture in status whether it holds the pointer.
 * HandleMessage changes both, ShowPressed redraws after a change of the first, and CheckSendSignal
 * reports the click. Whether the button is enabled is kept in style and mirrored in status, so
 * change it through SetStyle, Enable or Disable and not by writing one word alone.
 */
#include "guikit/widgets/buttons/peg_button.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"

namespace {


}  // namespace

PegButton::PegButton(const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : PegThing(rect, id_value, style_value) {
  Construct();
}

PegButton::PegButton(uint16_t id_value, uint16_t style_value) : PegThing(id_value, style_value) { Construct(); }

// Runs inside both constructors, before the body of a derived constructor, which can then
// overwrite colours, type code and signal mask.
void PegButton::Construct() {
  colors[0] = 0xFFFF;
  colors[2] = 0x5ACB;
  type_code = kTypeButton;
  status |= kStatusSizeable | kStatusMovable;
  signal_mask = 1u << kSignalClicked;
  if (style & kButtonEnabled) {
    status |= kStatusWindowMark | kStatusSelectable;
  } else {
    status &= static_cast<uint16_t>(~(kStatusWindowMark | kStatusSelectable));
  }
  status &= static_cast<uint16_t>(~(kStatusWindowMark | kStatusAcceptsFocus));
}

// Replaces the whole style word, kButtonPressed included, so a pushed or selected state is lost
// unless value carries it. Nothing is redrawn here.
void PegButton::SetStyle(uint16_t value) {
  style = value;
  if (style & kButtonEnabled) {
    AddStatus(kStatusWindowMark | kStatusSelectable);
  } else {
    RemoveStatus(kStatusWindowMark | kStatusSelectable);
  }
}

void PegButton::Enable() {
  style |= kButtonEnabled;
  AddStatus(kStatusWindowMark | kStatusSelectable);
  // Only marks the area as invalid; the new look appears with a later draw.
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  }
}

void PegButton::Disable() {
  style &= static_cast<uint16_t>(~kButtonEnabled);
  RemoveStatus(kStatusWindowMark | kStatusSelectable);
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  }
}

void PegButton::DrawButtonFace() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  // The client area is worked out afresh from outer on each draw, so the adjustments below never
  // add up. A flat button keeps a margin of one pixel.
  client = outer;
  client.Shrink(1);
  screen->Rectangle(this, outer, PegColor{colors[0], colors[0], kColorFill}, 0);
  if (style & kButtonFlat) return;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, 1);
  };
  const bool down = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  uint16_t light;
  if (!down) {
    line(R - 1, T + 1, R - 1, B - 1, 0x8410);
    line(L + 1, B - 1, R - 2, B - 1, 0x8410);
    light = 0xFFFF;
    // A raised face gives up a pixel at right and bottom, a pushed one at left and top. With outer
    // from 0 to 19 the client runs from 1 to 17 raised and from 2 to 18 pushed, so content placed
    // by it moves one pixel with the press.
    client.right = I16(client.right - 1);
    client.bottom = I16(client.bottom - 1);
  } else {
    line(L + 1, T + 1, R - 1, T + 1, 0x8410);
    line(L + 1, T + 2, L + 1, B - 1, 0x8410);
    light = 0x8410;
    client.left = I16(client.left + 1);
    client.top = I16(client.top + 1);
  }
  if ((style & kButtonInsetEdges) == 0) {
    line(L, T, L, B, light);
    line(L, T, R, T, light);
  } else {
    line(L + 1, T + 1, L + 1, B, light);
    line(L + 1, T + 1, R - 1, T + 1, light);
    client.left = I16(client.left + 1);
    client.top = I16(client.top + 1);
  }
  const uint16_t dark = down ? 0xFFFF : 0x8410;
  // Drawn last, so the bottom and right edges own the corner pixels they share with the left and
  // top edges.
  line(L, B, R, B, dark);
  line(R, T, R, B, dark);
}

void PegButton::Draw() {
  if (style & kButtonNotDrawn) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawButtonFace();
  screen->EndDraw();
}

void PegButton::ShowPressed(bool pressed) {
  if (pressed) {
    style |= kButtonPressed;
  } else {
    style &= static_cast<uint16_t>(~kButtonPressed);
  }
  // Redraws even if the bit did not change. Draw is virtual, so a derived button shows its own
  // pressed look.
  Invalidate();
  Draw();
}

int32_t PegButton::HandleMessage(const PegMessage& message) {
  PegMessageQueue* queue = PegGetMessageQueue();
  switch (message.type) {
    case kMsgPointerDown:
      if (!IsPressed()) {
        ShowPressed(true);
        // Signalling on the press takes no capture, and the release branch tests the same bit so
        // that one click is not reported twice.
        if (style & kButtonSignalOnPress) {
          CheckSendSignal(kSignalClicked);
        } else {
          CapturePointer();
        }
        if ((style & kButtonAutoRepeat) && queue != nullptr)
          queue->SetTimer(this, kButtonRepeatTimer, kButtonRepeatFirst, kButtonRepeatNext);
      } else {
        // A press on a button that is already pushed pops it up; a release straight after finds
        // the bit clear and sends no click.
        ShowPressed(false);
        CapturePointer();
      }
      return 0;
    case kMsgPointerMove:
      // Dragging out pops the button up but keeps the capture, so returning pushes it in again,
      // while a release outside cancels the click.
      if (IsPressed()) {
        if (!outer.ContainsPoint(message.Point())) ShowPressed(false);
      } else if ((status & kStatusHasCapture) && outer.ContainsPoint(message.Point())) {
        ShowPressed(true);
      }
      return 0;
    case kMsgPointerUp:
      if (status & kStatusHasCapture) ReleasePointer();
      if ((style & kButtonAutoRepeat) && queue != nullptr) queue->KillTimer(this, kButtonRepeatTimer);
      if (IsPressed()) {
        ShowPressed(false);
        // Sent last, when capture, repeat timer and face are already back at rest for whoever
        // handles the click.
        if ((style & kButtonSignalOnPress) == 0) CheckSendSignal(kSignalClicked);
      }
      return 0;
    case kMsgPointerLeave:
      if (IsPressed()) ShowPressed(false);
      // Moving back in does not start the timer again; repeating needs a new press.
      if ((style & kButtonAutoRepeat) && queue != nullptr) queue->KillTimer(this, kButtonRepeatTimer);
      return 0;
    case kMsgPointerEnter: return 0;
    case kMsgTimer:
      // While the pointer is dragged outside, the timer may still run, but its ticks are ignored
      // because the bit is clear.
      if ((style & kButtonAutoRepeat) && IsPressed()) CheckSendSignal(kSignalClicked);
      return 0;
    case kMsgHide:
      // Without this a button hidden while held would keep its repeat timer.
      if ((style & kButtonAutoRepeat) && queue != nullptr) queue->KillTimer(this, kButtonRepeatTimer);
      PegThing::HandleMessage(message);
      return 0;
    default: PegThing::HandleMessage(message); return 0;
  }
}
