/*
 * Lays out and draws notebooks whose tabs stand in a column at the left or right or in a row on
 * top, and switches their pages. In the column kinds LayoutTabs sets the page area and tab size,
 * then FitSpinButton adds or removes the arrows that page through tabs that do not fit. A page
 * change scrolls the tab into view first and then swaps the page's client, redraws and signals.
 * The keypad notebook moves by fixed groups of tabs, which depend on the screen's orientation.
 * Drawing and pen hits both count tabs from first_visible_tab_, so they have to agree on it.
 */
#include "framework/controls/qv_notebooks.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/text/widget_text.h"
#include "platform/host_display.h"

namespace {


// Clamps instead of wrapping: a computed tab of -1 becomes 0, not 255.
uint8_t U8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The plain frame of every framework notebook.
void FillNotebookFrame(PegThing* book) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(book);
  screen->Rectangle(book, book->outer, PegColor{0x07FF, 0xF99B, 1}, 1, kRopCopy);
  screen->EndDraw();
}

}  // namespace

// ---- column notebooks -------------------------------------------------------------------------

QVVNotebook::QVVNotebook(const PegRect& rect, uint16_t book_style, uint8_t page_count, uint8_t flags,
                         int32_t compact_tabs)
    : PegNotebook(rect, book_style, page_count, flags), compact_tabs_(compact_tabs) {}

void QVVNotebook::DrawFrame(bool) { FillNotebookFrame(this); }

PegRect QVVNotebook::ColumnPageArea() const {
  PegRect area = client;
  area.left = I16(area.left + 63);
  return area;
}

void QVVNotebook::LayoutTabs() {
  UpdateClientRect();
  page_area_ = ColumnPageArea();
  tab_width_ = 62;
  tab_height_ = 35;
  // A first count as if no arrows were needed; FitSpinButton compares it with the page count and
  // lowers it if they are.
  visible_tabs_ = U8(page_area_.Height() / tab_height_);
  FitSpinButton(outer.bottom - 35, 1);
}

// Callers set page_area_, tab_height_ and visible_tabs_ first. When all tabs fit, the arrows are
// destroyed and the pointer cleared, since ScrollToTab and TabClearsSpin take null to mean that
// there are none.
void QVVNotebook::FitSpinButton(int spin_top, int32_t maximum) {
  if (visible_tabs_ >= page_count_) {
    if (column_spin_ != nullptr) {
      Destroy(column_spin_, false);
      column_spin_ = nullptr;
    }
    return;
  }
  const PegRect rect = PegRect::Make(outer.left, spin_top, outer.left + 62, outer.bottom);
  if (column_spin_ != nullptr) {
    if (!column_spin_->outer.Equals(rect)) column_spin_->Resize(rect);
    column_spin_->SetRange(0, maximum, 1);
  } else {
    column_spin_ = new QVTabSpinButton(rect, nullptr, 0, maximum, 1, kNotebookSpinId, 0x9000);
    column_spin_->AddStatus(kStatusNonClient | kStatusPressKeepsFocus);
    AddChild(column_spin_, true);
  }
  // The arrows take 34 pixels of the column: a height of 141 with tabs of 30 leaves 107 / 30 = 3
  // tabs.
  visible_tabs_ = U8((page_area_.Height() - 34) / tab_height_);
  // Keeps the current tab in view after the count has shrunk: page 5 with first tab 0 and 3
  // visible moves the first tab to 3, showing 3 to 5.
  if (current_page_ - first_visible_tab_ + 1 > visible_tabs_) {
    first_visible_tab_ = U8(current_page_ - visible_tabs_ + 1);
  }
}

void QVVNotebook::ScrollToTab(uint8_t page) {
  if (column_spin_ == nullptr || tab_height_ <= 0) return;
  const int y = outer.top + (page - first_visible_tab_) * tab_height_;
  const int spin_top = column_spin_->outer.top;
  // A tab reaching the arrows becomes the last whole one above them. With outer.top 0, the arrows
  // at 111 and tabs of 30, page 4 gives 4 - 111 / 30 + 1 = 2, so tabs 2 to 4 show.
  if (y + tab_height_ >= spin_top) {
    first_visible_tab_ = U8(page - (spin_top - outer.top) / tab_height_ + 1);
  } else if (y < outer.top) {
    first_visible_tab_ = page;
  }
}

void QVVNotebook::SwitchTo(uint8_t page) {
  // Taken out under the old page number, so this precedes the assignment. The client is removed
  // without being destroyed and can be shown again later.
  if (PegThing* old = clients_[current_page_]; old != nullptr && old->parent == this) RemoveChild(old, false);
  current_page_ = page;
  ShowCurrentClient(false);
  // A hidden notebook changes its page silently: neither the redraw nor the page signal takes
  // place.
  if (!IsVisible()) return;
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  Draw();
  SendPageSignal(page);
}

void QVVNotebook::SetCurrentPage(uint8_t page) {
  if (page >= page_count_ || page == current_page_) return;
  ScrollToTab(page);
  SwitchTo(page);
}

// With a spin button only the whole tabs above it are drawn and answer the
// pen: the landscape keypad's 141-pixel column holds three tabs of 30 above
// its 30-pixel arrows, and the next group's first tab would show its upper
// 20 pixels over them.
bool QVVNotebook::TabClearsSpin(int top) const {
  return column_spin_ == nullptr || top + tab_height_ <= column_spin_->outer.top;
}

// Returns 1 only when the page changes; a point on the page side, on the current tab or over the
// arrows gives 0.
int32_t QVVNotebook::SelectTabAt(uint32_t point) {
  const PegPoint p = PegUnpackPoint(point);
  if (RightColumn() ? p.x <= page_area_.right : p.x >= page_area_.left) return 0;
  if (tab_height_ <= 0) return 0;
  for (int page = first_visible_tab_; page < page_count_; ++page) {
    const int top = outer.top + (page - first_visible_tab_) * tab_height_;
    if (!TabClearsSpin(top)) break;
    if (p.y < top || p.y > top + tab_height_ - 1) continue;
    if (page == current_page_) return 0;
    SetCurrentPage(U8(page));
    return 1;
  }
  return 0;
}

// Meant to be called twice: with false it paints the white column, the dividing line and the other
// tabs, then with true just the current tab, whose white edge must cover that line.
void QVVNotebook::DrawTabs(bool current_only) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int left = ColumnLeft();
  PegRect column = PegRect::Make(left, outer.top, left + 61, outer.bottom);
  if (!current_only) {
    const PegRect white = RightColumn() ? PegRect::Make(left - 3, outer.top, outer.right, outer.bottom)
                                        : PegRect::Make(outer.left, outer.top, outer.left + 64, outer.bottom);
    screen->Rectangle(this, white, PegColor{0x8410, 0xFFFF, 1}, 0);
    const int x = RightColumn() ? left - 1 : outer.left + 62;
    Line(I16(x), outer.top, I16(x), outer.bottom, PegColor{0x8410, 0x8410, 0}, 1);
  }
  if (column_spin_ != nullptr) column.bottom = I16(column.bottom - 30);
  const PegRect saved = clip;
  clip = saved & column;
  const bool rotated = platform::IsScreenRotatedInSkin();
  const int image_height = RightColumn() || rotated ? 36 : 31;
  for (int page = first_visible_tab_; page < page_count_; ++page) {
    const int top = outer.top + (page - first_visible_tab_) * tab_height_;
    if (top >= clip.bottom || !TabClearsSpin(top)) break;
    const bool current = page == current_page_;
    if (current != current_only) continue;
    Bitmap(PegPoint{I16(left), I16(top)}, ColumnTabImage(current, image_height, RightColumn()));
    const int bottom = top + tab_height_ - 1;
    if (current) {
      // The tab opens into the page: its edge toward the page turns white.
      const int x = RightColumn() ? left - 1 : left + 62;
      PegRect edge = column;
      if (RightColumn()) {
        edge.left = I16(edge.left - 1);
      } else {
        edge.right = I16(edge.right + 1);
      }
      // The edge line lies one pixel outside the column (left + 62 against a right edge of left +
      // 61), so the clip is widened for it and narrowed again before the text.
      clip = saved & edge;
      Line(I16(x), I16(top + 1), I16(x), I16(bottom), PegColor{0xFFFF, 0xFFFF, 0}, 1);
      clip = saved & column;
    }
    const char* text = (style & kNotebookTextTabs) ? tab_texts_[page] : nullptr;
    if (text != nullptr && text[0] != 0) {
      // Centres the text in the 62-pixel tab: with left 0 and a width of 41, x is 30 + 1 - 20 =
      // 11.
      const int x = (left + left + 61) / 2 + 1 - (WidgetTextWidth(text, tab_font_) - 1) / 2;
      const int y = top + 1 + (tab_height_ - WidgetTextHeight(text, tab_font_)) / 2;
      DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{colors[2], 0xFFFF, 0}, tab_font_, -1);
    }
  }
  clip = saved;
}

void QVVNotebook::RedrawTabs() {
  if (PegScreen* screen = PegGetScreen()) {
    const PegRect strip = RightColumn()
                              ? PegRect::Make(outer.left + 62, outer.top, outer.right, outer.top + tab_height_ + 1)
                              : PegRect::Make(outer.left, outer.top, outer.right - 62, outer.top + tab_height_ + 1);
    screen->Invalidate(strip);
  }
  if ((style & kNotebookTextTabs) == 0) LayoutTabs();
  Draw();
}

QVVRNotebook::QVVRNotebook(const PegRect& rect, uint16_t book_style, uint8_t page_count, uint8_t flags)
    : QVVNotebook(rect, book_style, page_count, flags, 1) {}

PegRect QVVRNotebook::ColumnPageArea() const {
  PegRect area = client;
  area.right = I16(area.right - 63);
  return area;
}

// ---- row notebook -----------------------------------------------------------------------------

QVHNotebook::QVHNotebook(const PegRect& rect, uint16_t book_style, uint8_t page_count, uint8_t flags)
    : PegNotebook(rect, book_style, page_count, flags) {}

void QVHNotebook::DrawFrame(bool) { FillNotebookFrame(this); }

void QVHNotebook::LayoutTabs() {
  UpdateClientRect();
  page_area_ = client;
  page_area_.top = I16(page_area_.top + 32);
  tab_height_ = 31;
  // A quarter of the usable width per tab: a page area 320 wide gives 316 / 4 = 79. Under 8 pixels
  // it is 0, which the next line guards against dividing by.
  tab_width_ = I16((page_area_.Width() - 4) / 4);
  visible_tabs_ = tab_width_ > 0 ? U8((page_area_.Width() - 4) / tab_width_) : 0;
  if (spin_ != nullptr) {
    Destroy(spin_, false);
    spin_ = nullptr;
  }
  first_visible_tab_ = 0;
  // Text tabs have no objects to place. The objects of the others are all placed from tab 0, as
  // the row has no arrows and starts unscrolled.
  if (style & kNotebookTextTabs) return;
  for (int k = 0; k < page_count_; ++k) {
    PegThing* object = tab_objects_[static_cast<size_t>(k)];
    if (object == nullptr) continue;
    const int x = outer.left + 6 + k * tab_width_;
    object->Resize(PegRect::Make(x, outer.top + 3, x + tab_width_ - 13, outer.top + 27));
  }
}

// ---- keypad notebook --------------------------------------------------------------------------

QVCKeyboadNotebook::QVCKeyboadNotebook(const PegRect& rect, uint16_t book_style, uint8_t page_count, uint8_t flags,
                                       int32_t compact_tabs)
    : QVVNotebook(rect, book_style, page_count, flags, compact_tabs) {}

// Pages form groups 0-2, 3-5 and 6 up in landscape, and 0-5 and 6 up otherwise. Page 4 thus starts
// from tab 3 in landscape and from 0 in portrait. GroupOf must split the pages the same way.
uint8_t QVCKeyboadNotebook::GroupStart(uint8_t page) {
  if (platform::IsLandscapeScreen()) return page >= 6 ? 6 : page >= 3 ? 3 : 0;
  return page >= 6 ? 6 : 0;
}

int16_t QVCKeyboadNotebook::GroupOf(uint8_t page) {
  if (platform::IsLandscapeScreen()) return page >= 6 ? 2 : page >= 3 ? 1 : 0;
  return page >= 6 ? 1 : 0;
}

// Takes the page as an argument because SetCurrentPage measures for the page about to be shown,
// while current_page_ still names the old one.
void QVCKeyboadNotebook::MeasureFor(uint8_t page) {
  const bool landscape = platform::IsLandscapeScreen();
  tab_height_ = compact_tabs_ > 0 ? 30 : 35;
  tab_width_ = 62;
  UpdateClientRect();
  page_area_ = client;
  page_area_.left = I16(page_area_.left + 63);
  // The letters page gets a larger fixed area.
  // In landscape it spans the keypad's width and reaches the screen's right
  // edge.
  if (page == (landscape ? 7 : 5)) {
    page_area_ = landscape ? PegRect::Make(2, 177, platform::LcdWidth() - 1, 317) : PegRect::Make(0, 285, 319, 495);
    if (platform::IsLcdOnlyWindowMode()) {
      // Moves the fixed area vertically so that its bottom meets the client's.
      page_area_.Shift(-2, I16(client.bottom - page_area_.bottom));
    }
  }
}

void QVCKeyboadNotebook::LayoutTabs() {
  MeasureFor(current_page_);
  visible_tabs_ = tab_height_ > 0 ? U8(page_area_.Height() / tab_height_) : 0;
  // The maximum is the number of the last group, matching GroupOf: 2 in landscape, 1 otherwise.
  FitSpinButton(outer.bottom - tab_height_, platform::IsLandscapeScreen() ? 2 : 1);
}

void QVCKeyboadNotebook::SetCurrentPage(uint8_t page) {
  if (page >= page_count_ || page == current_page_) return;
  MeasureFor(page);
  ScrollToTab(page);
  // The arrows follow a page chosen by other means, such as the pen; an equal position is left
  // alone.
  if (column_spin_ != nullptr && column_spin_->Position() != GroupOf(page)) column_spin_->SetPosition(GroupOf(page));
  SwitchTo(page);
}

void QVCKeyboadNotebook::SelectFirstOfGroup(uint8_t first) {
  // Set before the page changes, so that ScrollToTab finds the tab at the top of the column. It
  // also takes effect when that page is already current and SetCurrentPage returns early.
  first_visible_tab_ = first;
  SetCurrentPage(first);
}

int32_t QVCKeyboadNotebook::HandleMessage(const PegMessage& message) {
  const bool landscape = platform::IsLandscapeScreen();
  if (message.type == PegSignalType(kKeypadHomeId, kSignalClicked)) {
    SelectFirstOfGroup(landscape ? 6 : 0);
  } else if (message.type == PegSignalType(kNotebookSpinId, 8)) {
    if (!landscape) {
      SelectFirstOfGroup(6);
    } else if (current_page_ <= 2) {
      SelectFirstOfGroup(3);
    } else if (current_page_ <= 5) {
      SelectFirstOfGroup(6);
    } else {
      SetCurrentPage(first_visible_tab_);
    }
  } else if (message.type == PegSignalType(kNotebookSpinId, 9)) {
    if (!landscape) {
      SelectFirstOfGroup(0);
    } else if (current_page_ >= 6) {
      SelectFirstOfGroup(3);
    } else if (current_page_ >= 3) {
      SelectFirstOfGroup(0);
    } else {
      SetCurrentPage(first_visible_tab_);
    }
  } else {
    return PegNotebook::HandleMessage(message);
  }
  // Needed even if the page stayed the same, since the first visible tab may have moved.
  RedrawTabs();
  return 0;
}

void QVKeyboardManager::ShowPage(uint8_t page) {
  // Shows the page's whole group from its first tab, and not merely as much as ScrollToTab would
  // need to bring the tab into view.
  first_visible_tab_ = GroupStart(page);
  SetCurrentPage(page);
  RedrawTabs();
}

void QVKeyboardManager::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawTabs(false);
  DrawTabs(true);
  // The page comes after both tab passes, so a page area that reaches over the column covers the
  // tabs.
  DrawChildren();
  screen->EndDraw();
}
