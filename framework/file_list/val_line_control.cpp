/*
 * Draws one row of a list and turns pen releases into signals. A release near the left edge flips
 * the check; one elsewhere goes through SetCurrent, which clears the mark on sibling rows before
 * taking it. Draw reads the flags and texts that these paths and the setters leave behind and
 * changes none of them.
 */
#include "framework/file_list/val_line_control.h"

#include "framework/draw_bracket.h"
#include "framework/file_list/file_list_artwork.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

constexpr uint8_t kValLineFont = 4;
constexpr int kCheckZone = 26;
constexpr char kLockMark[] = "\xEE\x7B";

}  // namespace

ValLineControl::ValLineControl(const PegRect& rect, const void* record_value, uint16_t id_value, uint16_t style_value,
                               uint32_t variant_value)
    : PegButton(rect, id_value, style_value),
      PegTextThing(variant_value == kValLineVariable ? " " : "", kButtonCopyText, kValLineFont),
      record(record_value),
      variant(variant_value) {
  font_ = PegGetFont(kValLineFont);
  // The set bits are 2 and 8 to 12, the same numbers as the signals this line sends.
  signal_mask = 0x1F04;
  status = static_cast<uint16_t>(status | kStatusAcceptsFocus);
}

void ValLineControl::SetTexts(const char* name, const char* right, const char* type) {
  PegTextThing::SetText(name != nullptr ? name : "");
  right_ = right != nullptr ? right : "";
  type_ = type != nullptr ? type : "";
}

void ValLineControl::SetCurrent(bool on, int notify) {
  // The sibling gives up its mark and sends its signal before this line takes the mark. It
  // notifies even when notify is 0 for this line.
  if (on && !IsCurrent()) {
    if (parent != nullptr)
      for (PegThing* c = parent->first_child; c != nullptr; c = c->next)
        if (auto* other = dynamic_cast<ValLineControl*>(c); other != nullptr && other != this && other->IsCurrent())
          other->SetCurrent(false, 1);
    current_ = 1;
    if (notify == 1) CheckSendSignal(kSignalLineCurrent);
    return;
  }
  if (on) {
    if (notify == 1) CheckSendSignal(kSignalLineActivated);
    return;
  }
  if (!IsCurrent()) return;
  current_ = 0;
  if (notify == 1) CheckSendSignal(kSignalLineNotCurrent);
}

int32_t ValLineControl::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown:
      if (IsEnabled()) CapturePointer();
      return 0;
    case kMsgPointerUp: {
      // Read before the release, which ends the capture this bit records. A release without an
      // earlier press on this line does nothing.
      const bool captured = (status & kStatusHasCapture) != 0;
      if (captured) ReleasePointer();
      if (!captured || !IsEnabled()) return 0;
      const PegPoint p = PegUnpackPoint(message.Point());
      if (!outer.ContainsPoint(message.Point())) return 0;
      // The zone includes both ends: with outer.left at 10, x from 10 to 36 flips the check and 37
      // makes the line current.
      if (p.x >= outer.left && p.x <= outer.left + kCheckZone) {
        checked = checked != 0 ? 0 : 1;
        CheckSendSignal(checked != 0 ? kSignalLineChecked : kSignalLineUnchecked);
      } else {
        SetCurrent(true, 1);
      }
      return 0;
    }
    case kMsgLoseFocus: {
      const int32_t r = PegButton::HandleMessage(message);
      CheckSendSignal(kSignalFocusLost);
      return r;
    }
    default: return PegButton::HandleMessage(message);
  }
}

void ValLineControl::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  DrawBracket bracket(this);
  const bool current = IsCurrent();
  screen->Rectangle(this, client, PegColor{current ? uint16_t{0x0000} : uint16_t{0xFFFF},
                                           current ? uint16_t{0x0000} : uint16_t{0xFFFF}, kColorFill},
                    0);
  const char* name = DataGet() != nullptr ? DataGet() : "";
  // A variable line is built with a single space as its name, so that counts as empty too; such a
  // line shows just its background.
  if (name[0] == 0 || (variant == kValLineVariable && name[0] == ' ' && name[1] == 0)) return;
  SetTextShadow(0);
  if (current) {
    PegRect bar = client;
    bar.left = static_cast<int16_t>(bar.left + 1);
    screen->DrawHighlightBar(this, bar);
  }
  const int middle = (client.top + client.bottom) / 2;
  Bitmap(PegPoint{static_cast<int16_t>(client.left + 2), static_cast<int16_t>(middle + 1 - 12)},
         FileListMarkImage(checked != 0 ? FileListMark::kChecked : FileListMark::kUnchecked));
  const PegColor ink{current ? uint16_t{0x0000} : uint16_t{0x5ACB}, 0xFFFF, 0};
  const int h = screen->TextHeight("A", font_);
  const int16_t y = static_cast<int16_t>(middle - h / 2);
  // With client.left at 0 the marks start at 27. A lock mark pushes the "!" right by its own
  // width, while the name stays at 44.
  int x = client.left + 2 + 24 + 1;
  if (locked != 0) {
    DrawText(PegPackPoint(static_cast<int16_t>(x), y), kLockMark, ink, font_, -1);
    x += screen->TextWidth(kLockMark, font_);
  }
  if (variant == kValLineFolder && searchHit != 0) DrawText(PegPackPoint(static_cast<int16_t>(x), y), "!", ink, font_, -1);
  DrawText(PegPackPoint(static_cast<int16_t>(client.left + 44), y), name, ink, font_, -1);
  if (variant == kValLineVariable)
    DrawText(PegPackPoint(static_cast<int16_t>(client.left + 162), y), type_.c_str(), ink, font_, -1);
  // client.right is the last pixel inside, hence the 1: with right at 199 and a width of 30, the
  // text covers 170 to 199.
  const int w = screen->TextWidth(right_.c_str(), font_);
  DrawText(PegPackPoint(static_cast<int16_t>(client.right + 1 - w), y), right_.c_str(), ink, font_, -1);
}
