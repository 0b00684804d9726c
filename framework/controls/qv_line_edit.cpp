/*
 * Adds a copy and a paste button to the kit's string field. The constructors make the buttons as
 * children with empty rectangles; the show message places them and narrows the client area to
 * their left. Clicks come back as signals to HandleMessage, and drawing paints the frame first,
 * then the text clipped to the client area, then the buttons.
 */
#include "framework/controls/qv_line_edit.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/text/input_cursor.h"

namespace {


constexpr uint16_t kEditButtonStyle = kButtonEnabled | kButtonAutoRepeat;

// The buttons are tool-bar buttons outside the field's client area that
// never take the focus.
void PrepareButton(PegButton& button) {
  button.type_code = kTypeToolbarButton;
  button.AddStatus(kStatusNonClient);
  button.RemoveStatus(kStatusAcceptsFocus);
}

// The face is one picture at the client's top left corner; the callers choose it by the pressed
// state, so a redraw is enough to show a press.
void DrawFace(PegButton& button, const PegBitmap* picture) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(&button);
  button.Bitmap(PegPoint{button.client.left, button.client.top}, picture);
  screen->EndDraw();
}

}  // namespace

// ---- buttons ---------------------------------------------------------------------------------

QVCopyButton::QVCopyButton() : PegButton(PegRect{}, kLineEditCopyId, kEditButtonStyle) { PrepareButton(*this); }

void QVCopyButton::Draw() { DrawFace(*this, CopyButtonImage(IsPressed())); }

QVPasteButton::QVPasteButton() : PegButton(PegRect{}, kLineEditPasteId, kEditButtonStyle) { PrepareButton(*this); }

void QVPasteButton::Draw() { DrawFace(*this, PasteButtonImage(IsPressed())); }

// ---- the line edit -------------------------------------------------------------------------

QVLineEdit::QVLineEdit(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                       uint16_t max_length, uint32_t count_bytes)
    : QVPegString(rect, text, id_value, style_value, max_length, count_bytes) {
  AddButtons();
}

QVLineEdit::QVLineEdit(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id_value,
                       uint16_t style_value, uint16_t max_length, uint32_t count_bytes)
    : QVPegString(x, y, width, text, id_value, style_value, max_length, count_bytes) {
  AddButtons();
}

QVLineEdit::QVLineEdit(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                       uint16_t max_length)
    : QVPegString(x, y, text, id_value, style_value, max_length) {
  AddButtons();
}

// Shared by the three constructors. Layout and Draw use both pointers without a null test, so each
// constructor must call this.
void QVLineEdit::AddButtons() {
  copy_ = new QVCopyButton();
  paste_ = new QVPasteButton();
  AddChild(copy_, false);
  AddChild(paste_, false);
}

// Measures from the right edge. With outer from 100 to 400 across and top 50, copy spans 335 to
// 367, paste 368 to 400, both 52 to 73 down, and the text area spans 104 to 333 from 55 down.
void QVLineEdit::Layout() {
  const PegRect r = outer;
  copy_->Resize(PegRect::Make(r.right - 65, r.top + 2, r.right - 33, r.top + 23));
  paste_->Resize(PegRect::Make(r.right - 32, r.top + 2, r.right, r.top + 23));
  client = PegRect::Make(r.left + 4, r.top + 5, r.right - 67, r.bottom - 3);
  QVPegString::Resize(r);
}

int32_t QVLineEdit::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow:
      // The buttons and the client area are set before the string handles the show message, so it
      // works with the final text area.
      Layout();
      QVPegString::HandleMessage(message);
      return 0;
    // The click becomes a copy message to the field itself, which reaches the string through the
    // default case.
    case PegSignalType(kLineEditCopyId, kSignalClicked): HandleMessage(PegMessage(kMsgCopy, this, this)); return 0;
    case PegSignalType(kLineEditPasteId, kSignalClicked):
      // The user's Paste command, as from a menu: the string takes the
      // desktop's newer text first.
      return QVPegString::HandleMessage(message);
    default: return QVPegString::HandleMessage(message);
  }
}

void QVLineEdit::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  PegRect r = outer;
  // The frame starts one pixel below the top of the outer rectangle.
  r.top = I16(r.top + 1);
  screen->Rectangle(this, r, PegColor{0x8410, 0xFFFF, kColorFill}, 1);
  for (PegButton* button : {static_cast<PegButton*>(copy_), static_cast<PegButton*>(paste_)}) {
    // A grey line near the right edge of each button, drawn over the full height of the frame.
    const int16_t x = I16(button->client.right - 1);
    screen->Line(this, x, I16(outer.top + 1), x, outer.bottom, PegColor{0x8410, 0xFFFF, 0}, 1);
  }
  r.Shrink(1);
  // The same x as the client's right edge set in Layout, so the shading ends where the text area
  // does.
  const int16_t shade_right = I16(outer.right - 67);
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t colour) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{colour, 0xFFFF, 0}, 1);
  };
  // Three rows, each as light as or lighter than the last, shade the top inside the border, and
  // one column shades the left.
  line(r.left, r.top, shade_right, r.top, 0xEF3D);
  line(r.left, r.top + 1, shade_right, r.top + 1, 0xEF7D);
  line(r.left, r.top + 2, shade_right, r.top + 2, 0xF7BE);
  line(r.left, r.top, r.left, r.bottom, 0xDEFB);
  screen->Rectangle(this, client, PegColor{0xFFFF, 0xFFFF, kColorFill}, 1);
  // Drawing of the content is limited to the client area so that long text does not run over the
  // buttons. The old clip must be back before DrawChildren, because the buttons lie outside the
  // client area.
  const PegRect saved = clip;
  clip.Intersect(client);
  DrawContent();
  clip = saved;
  if (parent != nullptr) DrawChildren();
  screen->EndDraw();
}

void QVLineEdit::DrawContent() {
  if (parent == nullptr) return;
  const bool owns_cursor = PegHasTextCursor() && PegGetCursorOwner() == this;
  const bool caret = (Flags() & kStringCaretShown) != 0;
  // The caret is taken off the screen before the text under it is repainted and shown again at the
  // end; both steps use the same two flags, so a cursor owned by another field is left alone.
  if (caret && owns_cursor) PegGetTextCursor()->Hide();
  DrawFrame(colors[0]);
  const char* text = DataGet();
  // Null or empty text leaves just the frame.
  if (text != nullptr && text[0] != 0) {
    if ((Flags() & kStringSelection) != 0) {
      DrawSelection();
    } else {
      // The index of the last visible character is stored; the run's end adds that character's
      // size, so a two-byte character at index 5 gives 7 and is not cut in half.
      last_visible_ = LastVisibleIndex(first_visible_);
      int16_t x = I16(client.left + 1);
      DrawRun(first_visible_, last_visible_ + SizeAt(last_visible_), x, PegColor{colors[2], colors[0], 0});
    }
  }
  if (caret && owns_cursor) PegGetTextCursor()->Show(PegPoint{caret_x_, caret_y_}, false, -1);
}
