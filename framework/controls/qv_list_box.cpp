/*
 * Keeps a list of text rows in step with a contents object, draws the whole rows that fit, and
 * builds a combo box from such a list, a prompt and a button. Recalculate derives the row count,
 * selection, visible rows and first row, and SetContents, SetTop and Resize run it after their
 * changes. Presses and arrow keys move the selection and repaint; a release or key 13 sends the
 * clicked signal. In the combo box that signal arrives under id 1001, copies the row's text to the
 * prompt and closes the box. Whether the box is open is told by its outer height alone.
 */
#include "framework/controls/qv_list_box.h"

#include <algorithm>

#include "framework/controls/qv_drop_down_button.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


}  // namespace

// ---- contents ---------------------------------------------------------------------------------

QVListBoxConstantContents::QVListBoxConstantContents(const char* const* texts) : texts_(texts) {
  while (texts_ != nullptr && texts_[count_] != nullptr && count_ < 0x7FFF) ++count_;
}

const char* QVListBoxConstantContents::ItemText(int16_t index) {
  return index >= 0 && index < count_ ? texts_[index] : nullptr;
}

// ---- list box ---------------------------------------------------------------------------------

QVListBox::QVListBox(const PegRect& rect, QVListBoxContents* contents, uint16_t list_id, uint16_t list_style)
    : PegWindow(rect, list_style), font_(PegGetFont(8)) {
  id = list_id;
  type_code = kTypeListBox;
  scroll_mode_ = kScrollVAuto;
  colors[0] = 0xFFFF;
  colors[1] = 0x45BC;
  colors[2] = 0x0000;
  colors[3] = 0x0000;
  // Without style bit 0x8000 the list cannot take the focus. Recalculate then selects row 0 when
  // nothing is selected, and RowHighlighted shows the selection at all times.
  if (list_style & 0x8000) {
    status |= kStatusWindowMark;
  } else {
    status &= static_cast<uint16_t>(~(kStatusWindowMark | kStatusAcceptsFocus));
  }
  if (contents != nullptr) SetContents(contents);
}

QVListBox::~QVListBox() { delete contents_; }

// The list keeps its own clone and deletes it in the destructor; the caller still owns the object
// passed in. Null leaves an empty list.
void QVListBox::SetContents(QVListBoxContents* contents) {
  delete contents_;
  contents_ = contents != nullptr ? contents->Clone() : nullptr;
  Recalculate();
  // SetTop clamps the row count to the last full page: with 10 rows and 4 visible, SetTop(10)
  // gives top row 6. A list already at its top is left there.
  if (top_ != 0 && top_ + visible_rows_ >= count_) SetTop(count_);
  CheckAutoScroll();
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
}

// Asks the contents for every row's text, so it runs only when horizontal scrolling is automatic;
// otherwise widest_ is 0. It relies on count_ being up to date, which is why Recalculate reads the
// count first.
void QVListBox::MeasureWidest() {
  widest_ = 0;
  if ((scroll_mode_ & kScrollHAuto) == 0 || contents_ == nullptr) return;
  for (int16_t i = 0; i < count_; ++i) widest_ = std::max(widest_, WidgetTextWidth(contents_->ItemText(i), font_));
}

void QVListBox::Recalculate() {
  count_ = contents_ != nullptr ? contents_->Count() : 0;
  if (count_ > 0 && selected_ < 0 && (status & kStatusAcceptsFocus) == 0) selected_ = 0;
  // With an empty list this turns a selection of 0 or more into -1, the value for no selection.
  if (selected_ >= count_) selected_ = I16(count_ - 1);
  // The division drops a partly visible row: a client height of 100 with rows of 18 gives 5.
  visible_rows_ = row_height_ != 0 ? I16(client.Height() / row_height_) : 1;
  MeasureWidest();
  if (top_ + visible_rows_ > count_) top_ = I16(std::max(0, count_ - visible_rows_));
}

void QVListBox::SetTop(int16_t index) {
  int top = index;
  if (top + visible_rows_ > count_) top = count_ - visible_rows_;
  top_ = I16(std::max(0, top));
  Recalculate();
  // CheckAutoScroll may add or remove a scroll bar and so change the client area, hence the second
  // Recalculate. It must see the clamped top row, so it comes after the first one.
  if ((scroll_mode_ & (kScrollVAuto | kScrollHAuto)) != 0) {
    CheckAutoScroll();
    Recalculate();
  }
  RedrawAll();
}

void QVListBox::RedrawAll() {
  if (!IsVisible()) return;
  // Draw skips rows outside the invalid rectangle, so the client area has to be invalidated first
  // or the old rows would stay on the screen.
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  Draw();
}

// Clamps to the first and last row, so a page step near an end stops there. Only the selection
// moves; no signal is sent. If the row stays in view a redraw is enough, otherwise SetTop scrolls
// just far enough and redraws.
void QVListBox::MoveSelection(int16_t delta) {
  if (count_ <= 0) return;
  const int16_t next = I16(std::clamp(selected_ + delta, 0, count_ - 1));
  if (next == selected_) return;
  selected_ = next;
  if (next < top_) {
    SetTop(next);
  } else if (next >= top_ + visible_rows_) {
    // Makes the new row the last visible one: for row 7 with 5 visible rows the top becomes 3,
    // showing rows 3 to 7.
    SetTop(I16(next - visible_rows_ + 1));
  } else {
    RedrawAll();
  }
}

const char* QVListBox::SelectedText() {
  return selected_ >= 0 && contents_ != nullptr ? contents_->ItemText(selected_) : nullptr;
}

// Gives -1 for an empty list. A point above the rows gives the top row and one below them at most
// the last row. With rows of 18, a point 40 pixels below the client's top passes 18 and 36 but not
// 54, so it gives top_ + 2.
int16_t QVListBox::RowAt(uint32_t point) const {
  if (count_ <= 0) return -1;
  const PegPoint p = PegUnpackPoint(point);
  int k = 0;
  while (client.top + (k + 1) * row_height_ < p.y) ++k;
  return I16(std::min(top_ + k, count_ - 1));
}

void QVListBox::GetVScrollInfo(PegScrollInfo& info) {
  // An empty list still reports a range of one row, so the range never collapses to zero.
  info = PegScrollInfo{0, I16(std::max<int>(count_, 1)), top_, 1, visible_rows_};
}

void QVListBox::GetHScrollInfo(PegScrollInfo& info) {
  const int width = client.right - client.left + 1;
  info = PegScrollInfo{0, I16(widest_ + 29), h_offset_, I16((width >> 4) + 1), I16(width - 4)};
}

void QVListBox::SetScrollMode(uint8_t mode) {
  PegWindow::SetScrollMode(mode);
  // Measured after the base class has taken the new mode, because widest_ is left at 0 unless the
  // mode scrolls horizontally.
  MeasureWidest();
}

void QVListBox::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  Recalculate();
  if ((scroll_mode_ & (kScrollVAuto | kScrollHAuto)) != 0 && CheckAutoScroll() != 0) Recalculate();
}

// Calls may nest: the outermost one alone saves the clip, so an inner call cannot overwrite
// saved_clip_ with the narrowed rectangle. Each call needs a matching EndClip, and the last of
// these restores the clip.
void QVListBox::BeginClip() {
  if (clip_nesting_++ != 0) return;
  saved_clip_ = clip;
  clip = clip & client;
}

void QVListBox::EndClip() {
  if (clip_nesting_ == 0) return;
  if (--clip_nesting_ == 0) clip = saved_clip_;
}

void QVListBox::DrawFrame(bool) { DrawListFrame(outer); }

void QVListBox::DrawListFrame(const PegRect& r) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Rectangle(this, r, PegColor{0x8410, 0xFFFF, 1}, 1);
  const uint16_t shades[3] = {0xEF3D, 0xEF7D, 0xF7BE};
  // The shades run inward from the border at top and bottom alike, the lightest innermost. They
  // follow the filled rectangle, which would otherwise cover them.
  for (int i = 0; i < 3; ++i) {
    Line(I16(r.left + 1), I16(r.top + 1 + i), I16(r.right - 1), I16(r.top + 1 + i), PegColor{shades[i], shades[i], 0}, 1);
    Line(I16(r.left + 1), I16(r.bottom - 1 - i), I16(r.right - 1), I16(r.bottom - 1 - i), PegColor{shades[i], shades[i], 0},
         1);
  }
  Line(I16(r.left + 1), I16(r.top + 1), I16(r.left + 1), I16(r.bottom - 1), PegColor{0xDEFB, 0xDEFB, 0}, 1);
}

// A list that takes the focus shows its selection only while it is current. One that cannot take
// it, such as the list of a pop-up combo box, shows it at all times.
bool QVListBox::RowHighlighted(int16_t index) const {
  return index == selected_ && ((status & kStatusCurrent) != 0 || (status & kStatusAcceptsFocus) == 0);
}

void QVListBox::DrawRowText(int16_t index, PegPoint position, bool shadow) {
  const char* text = contents_ != nullptr ? contents_->ItemText(index) : nullptr;
  if (text == nullptr) return;
  const int width = WidgetTextWidth(text, font_);
  const int height = WidgetTextHeight(text, font_);
  int x = position.x;
  // Right-aligned and centred text is placed from the client area and ignores position.x. Centred,
  // a text 39 wide in a client from 0 to 103 starts at 4 + (103 - 4 - 39) / 2 = 34.
  switch (style & 0xE0) {
    case 0x20: x = client.right - width; break;
    case 0x80: x = client.left + 4 + (client.right - client.left - 4 - width) / 2; break;
    default: break;
  }
  x = std::max<int>(x, client.left + 4);
  int y = position.y;
  // Centres the text in the row: a height of 12 in a row of 18 moves it down 3 pixels. Taller text
  // starts at the row's top.
  if (height <= row_height_) y += (row_height_ - height) / 2;
  const uint16_t ink = colors[RowHighlighted(index) ? 3 : 2];
  DrawTextInClient(I16(x - client.left), I16(y - client.top), text, PegColor{ink, colors[0], 0}, font_, -1,
                   shadow ? 1 : 0, GetTextShadowMode());
}

void QVListBox::DrawItem(int16_t index, PegPoint position, bool draw_background) {
  const bool highlighted = RowHighlighted(index);
  // Draw asks for no background, so in a normal repaint only the highlighted row gets a bar.
  if (highlighted) draw_background = true;
  if (draw_background) {
    if (PegScreen* screen = PegGetScreen()) {
      screen->DrawHighlightBar(this, PegRect::Make(client.left, position.y, client.right, position.y + row_height_ - 1));
    }
  }
  DrawRowText(index, position, false);
}

void QVListBox::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  PegWindow::Draw();
  BeginClip();
  int y = client.top;
  // Only whole rows are drawn, in agreement with visible_rows_. In a client 100 pixels high, the
  // row at offset 72 ends at 89 and is drawn; the next would end at 107 and is not.
  for (int16_t index = top_; index < count_ && y + row_height_ - 1 <= client.bottom; ++index, y += row_height_) {
    const PegRect row = PegRect::Make(client.left, y, client.right, y + row_height_ - 1);
    if (screen->InvalidCount() > 0 && screen->InvalidRect().Overlaps(row)) {
      DrawItem(index, PegPoint{I16(client.left + 4 - h_offset_), I16(y)}, false);
    }
    // The count is read again after the first row, so the loop ends at the contents' present count
    // even if it has changed since the last Recalculate.
    if (index == top_ && contents_ != nullptr) count_ = contents_->Count();
  }
  EndClip();
  screen->EndDraw();
}

int32_t QVListBox::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown:
      // The press only moves the selection; the signal waits for the release, which must fall
      // inside the client area.
      selected_ = RowAt(message.Point());
      RedrawAll();
      return 0;
    case kMsgPointerUp:
      if (parent != nullptr && client.ContainsPoint(message.Point())) {
        // With kListConfirm and confirmed_ at -1, a first click on row 2 stores 2 and sends
        // nothing; a second click on row 2 finds it equal and signals. Clicking row 5 in between
        // stores 5 and starts over.
        if ((flags_ & kListConfirm) && selected_ >= 0 && selected_ != confirmed_) {
          confirmed_ = selected_;
        } else {
          CheckSendSignal(kSignalClicked);
        }
      }
      return 0;
    case kMsgGainFocus:
    case kMsgLoseFocus: {
      // The highlight depends on kStatusCurrent, so the rows are redrawn only after the base class
      // has handled the focus change.
      const int32_t result = PegWindow::HandleMessage(message);
      RedrawAll();
      return result;
    }
    case kMsgScrollV: {
      const int16_t value = static_cast<int16_t>(message.Word(0) & 0xFFFF);
      if (value != top_) {
        // The distance needs the old top_, so it is computed before the assignment: going from row
        // 2 to row 5 gives (2 - 5) * 18 = -54 pixels.
        Scroll(0, I16((top_ - value) * row_height_), false);
        top_ = value;
        RedrawAll();
      }
      return 0;
    }
    case kMsgScrollH: {
      const int16_t value = static_cast<int16_t>(message.Word(0) & 0xFFFF);
      if (value != h_offset_) {
        BeginClip();
        Scroll(I16(h_offset_ - value), 0, true);
        EndClip();
        h_offset_ = value;
      }
      return 0;
    }
    case kMsgKey:
      switch (message.iData) {
        // Key 13 signals at once, without the repeated choice that kListConfirm asks of clicks.
        case 13: CheckSendSignal(kSignalClicked); return 0;
        case 604: MoveSelection(I16(-visible_rows_)); return 0;
        case 605: MoveSelection(visible_rows_); return 0;
        case 606: MoveSelection(-1); return 0;
        case 607: MoveSelection(1); return 0;
        default: break;
      }
      break;
    default:
      break;
  }
  return PegWindow::HandleMessage(message);
}

// ---- soft-key combo list ----------------------------------------------------------------------

QVSoftKeyComboListBox::QVSoftKeyComboListBox(const PegRect& rect, QVListBoxContents* contents, uint16_t list_id,
                                             uint16_t list_style)
    : QVListBox(rect, nullptr, list_id, list_style) {
  colors[2] = 0x5ACB;
  // The rows use the whole outer rectangle, with no room left for a border. The base constructor
  // was given no contents so that visible_rows_ is first worked out from this larger area.
  client = outer;
  if (contents != nullptr) SetContents(contents);
}

// The base class's client rectangle is replaced by the outer one, less the width of whichever
// scroll bars exist. Without this override a later layout would bring the border's margin back.
void QVSoftKeyComboListBox::UpdateClientRect() {
  PegWindow::UpdateClientRect();
  client = outer;
  if (vscroll_ != nullptr) client.right = I16(client.right - kScrollBarWidth);
  if (hscroll_ != nullptr) client.bottom = I16(client.bottom - kScrollBarWidth);
}

void QVSoftKeyComboListBox::DrawListFrame(const PegRect& rect) {
  if (PegScreen* screen = PegGetScreen()) screen->Rectangle(this, rect, PegColor{0xFFFF, 0xFFFF, 1}, 0);
}

void QVSoftKeyComboListBox::DrawItem(int16_t index, PegPoint position, bool draw_background) {
  if (RowHighlighted(index)) draw_background = true;
  if (draw_background) {
    if (PegScreen* screen = PegGetScreen()) {
      screen->DrawHighlightBar(this, PegRect::Make(client.left, position.y, client.right, position.y + row_height_ - 1));
    }
  }
  // Rows without a bar get the text shadow; the highlighted one is drawn plain.
  DrawRowText(index, position, !draw_background);
}

// ---- combo box --------------------------------------------------------------------------------

QVComboBox::QVComboBox(const PegRect& rect, uint16_t box_id, QVListBoxContents* contents)
    : PegWindow(rect, 0x8000), list_height_(I16(rect.bottom - rect.top - 25)) {
  id = box_id;
  // The button is made first because the prompt's right edge is taken from the button's left edge.
  button_ = new PegComboBoxOpenButton(PegRect::Make(client.right - 26, client.top, client.right, client.top + 25),
                                      ScrollArrowGlyph(901), 1000, 0x8010, kTypeBitmapButton, true);
  prompt_ = new PegComboBoxPrompt(PegRect::Make(outer.left, client.top, button_->outer.left - 1, client.top + 25),
                                  nullptr, 0, 0x2041);
  PegRect list_rect = PegRect::Make(outer.left, client.top + 25, outer.right - 2, client.top + 25 + list_height_ - 5);
  list_rect.ShrinkByOne();
  list_ = new QVSoftKeyComboListBox(list_rect, contents, 1001, 0x8048);
  list_->SetSelected(0);
  list_->SetListFont(PegGetFont(3));
  // HandleMessage acts on the clicked signals of ids 1000 (button) and 1001 (list), so the
  // children's masks let just that signal out.
  list_->signal_mask = 1 << kSignalClicked;
  button_->signal_mask = 1 << kSignalClicked;
  button_->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  prompt_->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  AddChild(prompt_, false);
  AddChild(button_, false);
  AddChild(list_, false);
  // The rectangle passed in is that of the open box and has fixed list_height_; from here the box
  // starts closed.
  Close();
}

void QVComboBox::AddStatus(uint16_t bits) {
  if (bits & kStatusPopup) {
    button_->AddStatus(kStatusPopup);
    prompt_->AddStatus(kStatusPopup);
    list_->AddStatus(kStatusPopup);
    // Without the focus status the list highlights its selection even though the keys reach it
    // through the combo box.
    list_->RemoveStatus(kStatusAcceptsFocus);
  }
  PegThing::AddStatus(bits);
}

void QVComboBox::TakeSelectedText() {
  const char* text = list_->SelectedText();
  prompt_->SetText(text);
}

// The height must come out as list_height_ + 25, the value IsOpen compares with. A box made with
// top 0 and bottom 150 has list_height_ 125; opening sets bottom 149, a height of 150, and 150 -
// 25 = 125.
void QVComboBox::Open() {
  PegRect r = outer;
  r.bottom = I16(r.top + list_height_ + 25 - 1);
  Resize(r);
  if (parent != nullptr && parent->IsVisible()) parent->Draw();
}

void QVComboBox::Close() {
  // Invalidated before the box shrinks, while outer still includes the list, so that the parent's
  // redraw below repaints what the list covered.
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && IsVisible()) screen->Invalidate(outer);
  PegRect r = outer;
  r.bottom = I16(r.top + 25);
  Resize(r);
  if (parent != nullptr && parent->IsVisible()) parent->Draw();
}

void QVComboBox::DrawFrame(bool) {
  PegRect r = outer;
  r.top = I16(r.top + 25);
  QVDrawPopupFrame(this, r, false);
}

void QVComboBox::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  DrawChildren();
  // The frame goes around the list part only, so a closed box has none. It is drawn after the
  // children and lies over them.
  if (IsOpen()) DrawFrame(false);
  screen->EndDraw();
}

int32_t QVComboBox::HandleMessage(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  switch (message.type) {
    case kMsgKey:
      // Enter and the arrows work the list. A closed box holding the keys
      // for now (a pop-up's) shows no list for them: they go back to the
      // focus it took them from, as every other key does.
      if ((message.iData == 13 || (message.iData >= 604 && message.iData <= 607)) &&
          (IsOpen() || manager == nullptr || !manager->HoldsTemporaryFocus(this)))
        return list_->HandleMessage(message);
      if (IsOpen()) Close();
      if (manager != nullptr) manager->RestoreSavedFocus();
      // The key goes on to whatever holds the focus now, at once, so that
      // it stays before the keys typed after it (queued again it came after
      // them: 9753 typed became 7539); never back to this box, which would
      // pass it on forever.
      if (manager != nullptr && manager->GetFocus() != this && !IsAncestorOf(manager->GetFocus())) {
        PegMessage again = message;
        again.target = nullptr;
        manager->DispatchInput(manager, again);
      }
      return 0;
    case kMsgShow:
      TakeSelectedText();
      Close();
      return PegWindow::HandleMessage(message);
    case kMsgLoseFocus:
    case kMsgEndRun:
      Close();
      return PegWindow::HandleMessage(message);
    case kMsgPointerDown:
      // A press on the closed box's prompt: the box holds the pen until it
      // is lifted, wherever that is (off the box, outside the screen).
      if (!IsOpen() && (status & kStatusHasCapture) == 0) CapturePointer();
      return 0;
    case kMsgPointerUp:
      // Its release opens nothing, so the keys the box took for now go
      // back to the focus they came from (the field the catalog types
      // into), not to the hidden list.
      if ((status & kStatusHasCapture) != 0) ReleasePointer();
      if (!IsOpen() && manager != nullptr && manager->HoldsTemporaryFocus(this)) manager->RestoreSavedFocus();
      return 0;
    default:
      break;
  }
  if (message.type == PegSignalType(1000, kSignalClicked)) {
    if (!IsOpen()) {
      Open();
    } else {
      Close();
      // Opening keeps the focus with the box so that the keys work the list; closing by the button
      // gives it back.
      if (manager != nullptr) manager->RestoreSavedFocus();
    }
    return 0;
  }
  if (message.type == PegSignalType(1001, kSignalClicked)) {
    // The prompt, the closed state and the focus are settled before the signal goes out, so
    // whoever handles it finds the box closed and showing the new text.
    TakeSelectedText();
    Close();
    if (manager != nullptr) manager->RestoreSavedFocus();
    CheckSendSignal(kSignalClicked);
    return 0;
  }
  return PegWindow::HandleMessage(message);
}
