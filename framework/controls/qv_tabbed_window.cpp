/*
 * Keeps a row of tool buttons on two panels of which normally one is attached as a child, so
 * paging means detaching one panel and attaching the other. AppendButton sizes a button first,
 * then puts it on the first panel while there is room left of the tab button, else on the second.
 * shown_ records the page (0, 1, or -1 for none) and must be kept in step with the attached panel,
 * because toggling, the tab's picture and the layout read it. The resizable bar builds fresh
 * panels on a resize and deals the buttons out again, while the panel group keeps each button on
 * its named panel and only changes which panels are attached.
 */
#include "framework/controls/qv_tabbed_window.h"

#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/one_bit_pictures.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/buttons/title_buttons.h"

namespace {

constexpr int16_t kTabWidth = 24;
constexpr uint16_t kSignalSecondPanel = 9;
constexpr uint16_t kSignalFirstPanel = 10;

// Three 16 x 16 one-bit pictures: an arrow to the right (more buttons on the
// next page), an arrow to the left (back to the first page) and a small
// square (no page to switch to).
struct TabPictures : OneBitPictures16<3> {
  // Rows 2 to 13 form the arrows: reach grows from 0 in row 2 to 5 in rows 7 and 8 and falls back
  // to 0 in row 13. Row 7 thus fills columns 5 to 10. The second picture mirrors this by counting
  // left from column 10.
  TabPictures() {
    for (int y = 2; y < 14; ++y) {
      const int reach = y <= 7 ? y - 2 : 13 - y;  // 0 .. 5 .. 0
      for (int x = 0; x <= reach; ++x) {
        Set(0, 5 + x, y);
        Set(1, 10 - x, y);
      }
    }
    for (int y = 6; y < 10; ++y) {
      for (int x = 6; x < 10; ++x) Set(2, x, y);
    }
  }
};

// The parent link is the test for an attached panel; a null child counts as not attached.
bool Contains(const PegThing* parent, const PegThing* child) { return child != nullptr && child->parent == parent; }

}  // namespace

// The pictures are built on the first call and shared by all callers, so the pointer stays valid
// and must not be deleted. An index outside 0 to 2 gives the square.
PegBitmap* TabButtonBitmap(int which) {
  static TabPictures pictures;
  return &pictures.bitmaps[which < 0 || which > 2 ? 2 : which];
}

// ---- panel -------------------------------------------------------------------

QVTabbedPanel::QVTabbedPanel(const PegRect& rect, uint16_t style) : QVWindow(rect, style) {
  type_code = kTypeTabbedPanel;
}

QVTabbedPanel::QVTabbedPanel(uint16_t style) : QVWindow(style) { type_code = kTypeTabbedPanel; }

void QVTabbedPanel::DrawFrame(bool) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegRect& r = outer;
  // One line as thick as the panel is high lays the base colour. It has to come first, as the
  // shaded rows at the top and bottom are drawn over it.
  Line(r.left, r.top, r.right, r.top, PegColor{0x9DB8, 0x9DB8, 0}, static_cast<int16_t>(r.bottom - r.top + 1), 0);
  static const uint16_t kTop[8] = {0x4A8B, 0x4ACB, 0x5B0D, 0x638F, 0x7C52, 0x8CD4, 0x9536, 0x9D77};
  for (int i = 0; i < 8; ++i) {
    const int16_t y = static_cast<int16_t>(r.top + i);
    Line(r.left, y, r.right, y, PegColor{kTop[i], kTop[i], 0}, 1, 0);
  }
  static const uint16_t kBottom[4] = {0xA5B8, 0xADF9, 0xBE39, 0xCE9B};
  for (int i = 0; i < 4; ++i) {
    const int16_t y = static_cast<int16_t>(r.bottom - 3 + i);
    Line(r.left, y, r.right, y, PegColor{kBottom[i], kBottom[i], 0}, 1, 0);
  }
}

// ---- tabbed window -------------------------------------------------------------

QVTabbedWindow::QVTabbedWindow(const PegRect& rect, uint16_t style) : QVWindow(rect, style) { CreatePanels(); }

QVTabbedWindow::~QVTabbedWindow() {
  // A detached panel is in no child list, so it has to be deleted here; an attached one is left to
  // the base classes.
  if (first_ != nullptr && first_->parent != this) delete first_;
  if (second_ != nullptr && second_->parent != this) delete second_;
}

void QVTabbedWindow::UpdateClientRect() {
  QVWindow::UpdateClientRect();
  client.right = static_cast<int16_t>(client.right - kTabWidth);
}

PegRect QVTabbedWindow::PanelRect() const {
  return PegRect::Make(client.left, client.top, client.right - 1, client.bottom);
}

void QVTabbedWindow::PlaceTabButton() {
  if (tab_ != nullptr) tab_->Resize(PegRect::Make(client.right, client.top, client.right + kTabWidth, client.top + 35));
}

void QVTabbedWindow::CreatePanels() {
  // While the base constructor runs, virtual calls do not reach this class's UpdateClientRect, so
  // the column is taken off by hand. A second call would take it off twice.
  client.right = static_cast<int16_t>(client.right - kTabWidth);
  type_code = kTypeTabbedWindow;
  RemoveStatus(kStatusAcceptsFocus);
  AddStatus(kStatusNonClient);
  tab_ = new PegToolbarTabButton(PegRect::Make(client.right, client.top, client.right + kTabWidth, client.top + 35),
                                 TabButtonBitmap(0), kTabButtonId, kButtonEnabled);
  tab_->SetGreyed(false);
  tab_->AddStatus(kStatusNonClient);
  tab_->RemoveStatus(kStatusAcceptsFocus);
  tab_->type_code = kTypeToolbarButton;
  PegWindow::AddChild(tab_, false);
  first_ = new QVTabbedPanel(PanelRect(), kFrameThin);
  second_ = new QVTabbedPanel(PanelRect(), kFrameThin);
  first_->RemoveStatus(kStatusAcceptsFocus);
  second_->RemoveStatus(kStatusAcceptsFocus);
  // The qualified call matters: first_ is already set but has no parent yet, so this class's own
  // AddChild would hand the panel to itself. The second panel stays detached until it is shown.
  PegWindow::AddChild(first_, false);
  shown_ = 0;
  // Bits 9 and 10 (0x0200 + 0x0400) match the numbers of the two panel signals.
  signal_mask = 0x0600;
}

void QVTabbedWindow::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr) return;
  // Something already attached to the window stays with it; anything else lands on the first
  // panel, even while that panel is detached.
  if (child->parent == this || first_ == nullptr) {
    PegWindow::AddChild(child, redraw);
    return;
  }
  first_->AddChild(child, redraw);
}

PegThing* QVTabbedWindow::RemoveChild(PegThing* child, bool redraw) {
  if (child == nullptr) return nullptr;
  if (child->parent != this && first_ != nullptr) return first_->RemoveChild(child, redraw);
  return PegThing::RemoveChild(child, redraw);
}

// Has to run before the room is measured, since it can change the width. The order of the two
// tests matters too: a bitmap button is retyped by the first and then resized by the second.
void QVTabbedWindow::PrepareToolButton(PegThing* button) {
  if (button->type_code == kTypeBitmapButton) button->type_code = kTypeToolbarButton;
  if (button->type_code == kTypeToolbarButton) button->Resize(GetToolbarButtonRect());
}

// Needs a first panel. With the buttons ending at 270 and the tab at 295, a button 24 wide would
// end at 293 and fits; from 273 it would reach 296 and does not.
bool QVTabbedWindow::FitsFirstPanel(const PegThing* button) const {
  const PegRect used = ChildrenBoundingRect(first_);
  const int left = tab_ != nullptr ? tab_->outer.left : client.right;
  return used.right + button->outer.Width() - 1 <= left;
}

void QVTabbedWindow::AppendButton(PegThing* button, bool redraw) {
  if (button == nullptr) return;
  PrepareToolButton(button);
  if (first_ == nullptr) return;
  // Each button is judged by itself, so a narrow one can still go to the first panel after a wider
  // one went to the second.
  if (FitsFirstPanel(button)) {
    first_->AppendButton(button, redraw);
  } else if (second_ != nullptr) {
    second_->AppendButton(button, redraw);
  }
}

void QVTabbedWindow::AppendButtonToPanel(PegThing* button, bool redraw, int index) {
  if (button == nullptr) return;
  // While a first panel exists the room decides and index is ignored.
  if (first_ != nullptr) {
    AppendButton(button, redraw);
    return;
  }
  PrepareToolButton(button);
  if (index == 1 && second_ != nullptr) second_->AppendButton(button, redraw);
}

void QVTabbedWindow::SetTabLook(int picture, bool enabled) {
  if (tab_ == nullptr) return;
  tab_->SetBitmap(TabButtonBitmap(picture));
  // Through SetStyle: a greyed tab takes no pen press, an enabled one does.
  tab_->SetStyle(static_cast<uint16_t>(enabled ? (tab_->style | kButtonEnabled) : (tab_->style & ~kButtonEnabled)));
  tab_->SetGreyed(!enabled);
}

namespace {

// Whether the focus lies in a panel about to be taken off.
bool HoldsFocus(const PegThing* panel) {
  PegPresentationManager* manager = PegGetPresentationManager();
  return panel != nullptr && manager != nullptr && panel->IsAncestorOf(manager->PeekFocus());
}

// A panel taken off with the focus in it (a tool bar's edit box, such as
// Geometry's measurement box) left the focus nowhere and the keys typed
// next were lost: the active module window takes it.
void FocusActiveWindow() {
  QVMainFrame* frame = GetMainFrame();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (frame != nullptr && manager != nullptr && frame->ActiveWindow() != nullptr) manager->SetFocus(frame->ActiveWindow());
}

}  // namespace

void QVTabbedWindow::ShowFirstPanel() {
  if (first_ == nullptr || first_->first_child == nullptr || Contains(this, first_)) return;
  // Asked while the panel is still attached, since taking it off can change where the focus lies.
  const bool held = HoldsFocus(second_);
  if (tab_ != nullptr) {
    tab_->SetBitmap(TabButtonBitmap(0));
    tab_->SetGreyed(false);
  }
  if (Contains(this, second_)) PegWindow::RemoveChild(second_, false);
  PegWindow::AddChild(first_, false);
  shown_ = 0;
  if (held) FocusActiveWindow();
  // Sent last, so that a receiver finds the new panel attached and shown_ renewed. Nothing has
  // been redrawn by then; that is left to the caller.
  CheckSendSignal(kSignalFirstPanel);
}

void QVTabbedWindow::ShowSecondPanel() {
  // An empty second panel is refused, so a click on the tab of a short bar keeps the first page.
  if (second_ == nullptr || second_->first_child == nullptr || Contains(this, second_)) return;
  const bool held = HoldsFocus(first_);
  if (tab_ != nullptr) {
    tab_->SetBitmap(TabButtonBitmap(1));
    tab_->SetGreyed(false);
  }
  if (Contains(this, first_)) PegWindow::RemoveChild(first_, false);
  PegWindow::AddChild(second_, false);
  shown_ = 1;
  if (held) FocusActiveWindow();
  CheckSendSignal(kSignalSecondPanel);
}

void QVTabbedWindow::HidePanels() {
  const bool held = HoldsFocus(first_) || HoldsFocus(second_);
  if (Contains(this, first_)) PegWindow::RemoveChild(first_, false);
  if (Contains(this, second_)) PegWindow::RemoveChild(second_, false);
  // With -1, EnableTabButton does nothing and TogglePanels brings back the first panel.
  shown_ = -1;
  SetTabLook(2, false);
  if (held) FocusActiveWindow();
}

void QVTabbedWindow::TogglePanels() {
  if (shown_ != 0) {
    ShowFirstPanel();
  } else {
    ShowSecondPanel();
  }
}

void QVTabbedWindow::EnableTabButton() {
  // The page number doubles as the picture number: 0 is the right arrow, 1 the left.
  if (shown_ == 0 || shown_ == 1) SetTabLook(shown_, true);
}

void QVTabbedWindow::DisableTabButton() { SetTabLook(2, false); }

void QVTabbedWindow::UpdateTabButton(bool disable) {
  if (disable) {
    DisableTabButton();
  } else {
    EnableTabButton();
  }
  Invalidate();
  Draw();
}

void QVTabbedWindow::ShowSecondPanelAndDraw() {
  ShowSecondPanel();
  Invalidate();
  Draw();
}

void QVTabbedWindow::ForgetPanelChildren() {
  ForgetChildren(first_);
  ForgetChildren(second_);
}

void QVTabbedWindow::Draw() {
  DrawBracket bracket(this);
  DrawChildren();
}

void QVTabbedWindow::ResetDropDownButtons() {
  if (first_ != nullptr) first_->ResetDropDownButtons();
  if (second_ != nullptr) second_->ResetDropDownButtons();
}

int32_t QVTabbedWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgShow) {
    // Checked when the window is shown because buttons are appended after construction; by now it
    // is known whether there is a second page.
    if (second_ != nullptr && second_->first_child == nullptr) DisableTabButton();
    return QVWindow::HandleMessage(message);
  }
  if (message.type == PegSignalType(kTabButtonId, kSignalClicked)) {
    TogglePanels();
    Invalidate();
    Draw();
    return 0;
  }
  return QVWindow::HandleMessage(message);
}

// ---- resizable tabbed window ---------------------------------------------------

void QVResizableTabbedWindow::AppendButtonTo(PegThing* button, bool redraw, uint32_t panel) {
  if (button == nullptr) return;
  PrepareToolButton(button);
  PegWindow* target = nullptr;
  // The panel number counts only when there is no first panel.
  if (first_ != nullptr) {
    target = FitsFirstPanel(button) ? static_cast<PegWindow*>(first_) : static_cast<PegWindow*>(second_);
  } else if (panel == 1) {
    target = second_;
  }
  // A panel number other than 0 and 1 without a first panel: nothing.
  if (target != nullptr) static_cast<QVWindow*>(target)->AppendButton(button, redraw);
}

// AppendButtonTo is virtual, so a derived class's placement applies. The source should not be one
// of the current panels, or buttons could be put back on it.
void QVResizableTabbedWindow::MoveButtonsFrom(QVTabbedPanel* panel, bool redraw) {
  if (panel == nullptr) return;
  // Last to first, as the panel lists them; collected first so that the
  // list can change.
  PegThing* buttons[256];
  int count = 0;
  for (PegThing* child = panel->first_child; child != nullptr && count < 256; child = child->next) buttons[count++] = child;
  for (int i = count - 1; i >= 0; --i) {
    panel->RemoveChild(buttons[i], redraw);
    AppendButtonTo(buttons[i], false, 0);
  }
}

void QVResizableTabbedWindow::RebuildPanels() {
  // The tab moves first because FitsFirstPanel measures against its left edge.
  PlaceTabButton();
  QVTabbedPanel* oldFirst = first_;
  QVTabbedPanel* oldSecond = second_;
  if (Contains(this, oldFirst)) PegWindow::RemoveChild(oldFirst, true);
  if (Contains(this, oldSecond)) PegWindow::RemoveChild(oldSecond, true);
  // The members must point to the new panels before any button moves, as AppendButtonTo places
  // into them.
  first_ = new QVTabbedPanel(PanelRect(), kFrameThin);
  second_ = new QVTabbedPanel(PanelRect(), kFrameThin);
  first_->RemoveStatus(kStatusAcceptsFocus);
  second_->RemoveStatus(kStatusAcceptsFocus);
  MoveButtonsFrom(oldFirst, false);
  MoveButtonsFrom(oldSecond, false);
  if (second_->first_child != nullptr) {
    // The page is kept if it still has buttons; a shown_ of -1 counts as 0, so hidden panels come
    // back with the first one.
    const int16_t shown = shown_ == 1 ? 1 : 0;
    PegWindow::AddChild(shown == 1 ? second_ : first_, false);
    shown_ = shown;
    SetTabLook(shown, true);
  } else {
    PegWindow::AddChild(first_, false);
    shown_ = 0;
    DisableTabButton();
  }
  delete oldFirst;
  delete oldSecond;
}

int32_t QVResizableTabbedWindow::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgResize) return QVTabbedWindow::HandleMessage(message);
  // The base handles the resize first, because the rebuild measures the client area.
  const int32_t result = QVWindow::HandleMessage(message);
  RebuildPanels();
  return result;
}

// ---- panel group -----------------------------------------------------------------

void QVPanelGroupTabWindow::AppendButtonTo(PegThing* button, bool redraw, uint32_t panel) {
  if (button == nullptr) return;
  PrepareToolButton(button);
  // The named panel is taken without a check for room; a number other than 0 and 1 places nothing.
  if (panel == 0 && first_ != nullptr) first_->AppendButton(button, redraw);
  if (panel == 1 && second_ != nullptr) second_->AppendButton(button, redraw);
}

void QVPanelGroupTabWindow::ShowFirstPanel() {
  if (!Contains(this, first_) || !Contains(this, second_)) QVTabbedWindow::ShowFirstPanel();
}

void QVPanelGroupTabWindow::ShowSecondPanel() {
  if (!Contains(this, second_)) QVTabbedWindow::ShowSecondPanel();
}

void QVPanelGroupTabWindow::LayOut() {
  if (first_ == nullptr || second_ == nullptr || second_->first_child == nullptr) return;
  QVTabbedPanel* shown = shown_ == 1 ? second_ : first_;
  QVTabbedPanel* other = shown == first_ ? second_ : first_;
  const int shownWidth = ChildrenBoundingRect(shown).Width();
  const int otherWidth = ChildrenBoundingRect(other).Width();
  const int clientWidth = client.Width();
  // With a client width of 300 and a shown panel of 160, 139 remain, so another panel of 120 fits
  // beside it. With 190 only 109 remain and the panels are paged.
  if (clientWidth - shownWidth - 1 >= otherWidth) {
    if (!Contains(this, other)) PegWindow::AddChild(other, false);
    PegRect a = first_->outer;
    a.right = static_cast<int16_t>(a.left + ChildrenBoundingRect(first_).Width());
    first_->Resize(a);
    PegRect b = second_->outer;
    b.left = a.right;
    // The second panel also takes in the tab's column, as there is no page to switch to.
    b.right = outer.right;
    second_->Resize(b);
    DisableTabButton();
    // Both are visible now; 0 makes a later narrowing keep the first panel and take off the
    // second.
    shown_ = 0;
  } else {
    first_->Resize(client);
    second_->Resize(client);
    if (shown == first_ && Contains(this, second_)) {
      PegWindow::RemoveChild(second_, true);
      SetTabLook(0, true);
    }
  }
}

void QVPanelGroupTabWindow::Resize(const PegRect& rect) {
  QVResizableTabbedWindow::Resize(rect);
  LayOut();
}

int32_t QVPanelGroupTabWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgResize) {
    // RebuildPanels is bypassed on purpose: it appends with panel number 0, which here would
    // gather both groups on the first panel.
    const int32_t result = QVWindow::HandleMessage(message);
    PlaceTabButton();
    LayOut();
    return result & 0xFFFF;
  }
  if (message.type == kMsgShow) {
    QVResizableTabbedWindow::HandleMessage(message);
    LayOut();
    return 0;
  }
  return QVResizableTabbedWindow::HandleMessage(message);
}

// ---- bitmap buttons ------------------------------------------------------------------

void QVBitmapButton::Draw() {
  // The pressed bit is forced only for the base's drawing; restoring the style keeps the button's
  // real state unchanged.
  const uint16_t saved = style;
  if (drawPressed != 0 || (style & kButtonPressed) != 0) {
    style = static_cast<uint16_t>(style | kButtonPressed);
  } else {
    style = static_cast<uint16_t>(style & ~kButtonPressed);
  }
  PegBitmapButton::Draw();
  style = saved;
}

// Only the pointer is kept, so states must hold two entries and outlive the button.
QVTwoStateBitmapButton::QVTwoStateBitmapButton(const PegRect& rect, const QVButtonState* states, uint16_t style)
    : QVBitmapButton(rect, states[0].bitmap, states[0].id, style, kTypeBitmapButton, false), states_(states) {}

// Any index other than 0 latches the button and picks the second entry, but state_ keeps the
// number as given: 3 uses entry 1 and State() answers 3. The id changes along with the picture.
void QVTwoStateBitmapButton::SelectButtonState(int index) {
  SetLatched(index != 0);
  state_ = index;
  SetBitmap(states_[index != 0 ? 1 : 0].bitmap);
  id = states_[index != 0 ? 1 : 0].id;
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
}
