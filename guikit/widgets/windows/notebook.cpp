#include "guikit/widgets/windows/notebook.h"

#include <algorithm>
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

PegNotebook::PegNotebook(const PegRect& rect, uint16_t book_style, uint8_t page_count, uint8_t extra_tab_width)
    : PegWindow(rect, book_style),
      tab_texts_(page_count, nullptr),
      tab_objects_(page_count, nullptr),
      clients_(page_count, nullptr),
      tab_font_(PegGetFont(13)),
      extra_tab_width_(extra_tab_width),
      page_count_(page_count) {
  type_code = kTypeNotebook;
  status &= static_cast<uint16_t>(~kStatusSizeable);
  signal_mask = 0x0100;
  colors[0] = colors[1] = 0xFFFF;
  colors[2] = colors[3] = 0x5ACB;
}

PegNotebook::~PegNotebook() {
  // A window given to several pages is deleted once.
  for (size_t i = 0; i < clients_.size(); ++i) {
    for (size_t j = i + 1; j < clients_.size(); ++j) {
      if (clients_[j] == clients_[i]) clients_[j] = nullptr;
    }
  }
  for (PegThing*& page_client : clients_) {
    if (page_client == nullptr) continue;
    if (page_client->parent == this) RemoveChild(page_client, false);
    delete page_client;
    page_client = nullptr;
  }
  for (char* text : tab_texts_) delete[] text;
}

// ---- pages ------------------------------------------------------------------------------------

void PegNotebook::SetPageClient(uint8_t page, PegThing* page_client) {
  if (page >= page_count_) return;
  if (PegThing* old = clients_[page]; old != nullptr) {
    if (old->parent == this) RemoveChild(old, page_client == nullptr);
    // The same window may still serve another page.
    if (std::count(clients_.begin(), clients_.end(), old) == 1 && old != page_client) delete old;
  }
  clients_[page] = page_client;
  if (page == current_page_ && IsVisible() && page_client != nullptr) ShowCurrentClient(true);
}

PegThing* PegNotebook::GetPageClient(uint8_t page) const { return page < page_count_ ? clients_[page] : nullptr; }

PegThing* PegNotebook::RemovePageClient(uint8_t page) {
  if (page >= page_count_ || clients_[page] == nullptr) return nullptr;
  PegThing* page_client = clients_[page];
  if (page == current_page_ && page_client->parent == this) RemoveChild(page_client, true);
  clients_[page] = nullptr;
  return page_client;
}

void PegNotebook::SetTabText(uint8_t page, const char* text) {
  if (page >= page_count_ || (style & kNotebookTextTabs) == 0) return;
  delete[] tab_texts_[page];
  tab_texts_[page] = CopyText(text);
}

const char* PegNotebook::TabText(uint8_t page) const { return page < page_count_ ? tab_texts_[page] : nullptr; }

void PegNotebook::SetTabObject(uint8_t page, PegThing* object) {
  if (page >= page_count_ || (style & kNotebookTextTabs) != 0) {
    delete object;
    return;
  }
  if (tab_objects_[page] != nullptr) Destroy(tab_objects_[page], false);
  tab_objects_[page] = object;
  if (object != nullptr) AddChild(object, false);
}

void PegNotebook::ShowCurrentClient(bool redraw) {
  PegThing* page_client = current_page_ < page_count_ ? clients_[current_page_] : nullptr;
  if (page_client == nullptr) {
    if (IsVisible()) PegSetFocus(this);
    return;
  }
  if (!page_client->outer.Equals(page_area_)) page_client->Resize(page_area_);
  AddChild(page_client, redraw);
  if (IsVisible()) PegSetFocus(page_client);
}

// ---- layout -----------------------------------------------------------------------------------

void PegNotebook::LayoutTabs() {
  tab_width_ = 24;
  tab_height_ = -1;
  if (style & kNotebookTextTabs) {
    for (const char* text : tab_texts_) tab_width_ = std::max(tab_width_, WidgetTextWidth(text, tab_font_));
    tab_height_ = I16(WidgetTextHeight("A", tab_font_) - 2);
  } else {
    for (PegThing* object : tab_objects_) {
      if (object == nullptr) continue;
      tab_width_ = I16(std::max<int>(tab_width_, object->outer.Width()));
      tab_height_ = I16(std::max<int>(tab_height_, object->outer.Height()));
    }
  }
  tab_width_ = I16(tab_width_ + extra_tab_width_);
  tab_height_ = I16(tab_height_ + 10);
  UpdateClientRect();
  page_area_ = client;
  page_area_.top = I16(outer.top + tab_height_ + 3);
  visible_tabs_ = static_cast<uint8_t>(std::clamp((page_area_.Width() - 4) / std::max<int>(tab_width_, 1), 0, 255));
  if (visible_tabs_ < page_count_) {
    const PegRect spin_rect =
        PegRect::Make(outer.right - 65, outer.top + tab_height_ - 24, outer.right, outer.top + tab_height_);
    if (spin_ == nullptr) {
      spin_ = new PegTabSpinButton(spin_rect, kNotebookSpinId, 0x8000);
      spin_->AddStatus(kStatusNonClient | kStatusPressKeepsFocus);
      AddChild(spin_, false);
    } else if (!spin_->outer.Equals(spin_rect)) {
      spin_->Resize(spin_rect);
    }
    visible_tabs_ = static_cast<uint8_t>(std::clamp((page_area_.Width() - 69) / std::max<int>(tab_width_, 1), 0, 255));
    if (current_page_ >= first_visible_tab_ + visible_tabs_) {
      first_visible_tab_ = static_cast<uint8_t>(std::max(0, current_page_ - visible_tabs_ + 1));
    }
  } else {
    if (spin_ != nullptr) {
      Destroy(spin_, false);
      spin_ = nullptr;
    }
    first_visible_tab_ = 0;
  }
  PlaceTabObjects();
}

void PegNotebook::PlaceTabObjects() {
  if (style & kNotebookTextTabs) return;
  int x = outer.left - first_visible_tab_ * tab_width_ + 6;
  for (PegThing* object : tab_objects_) {
    if (object == nullptr) continue;
    const PegRect r = PegRect::Make(x, outer.top + 3, x + tab_width_ - 13, outer.top + tab_height_ - 4);
    if (!object->outer.Equals(r)) object->Resize(r);
    x += tab_width_;
  }
}

// ---- switching --------------------------------------------------------------------------------

void PegNotebook::SetCurrentPage(uint8_t page) {
  if (page >= page_count_ || page == current_page_) return;
  if (spin_ != nullptr && tab_width_ > 0) {
    const int tab_left = outer.left + (page - first_visible_tab_) * tab_width_;
    if (tab_left + tab_width_ - 1 >= spin_->outer.left) {
      first_visible_tab_ = static_cast<uint8_t>(std::max(0, page - (spin_->outer.left - outer.left) / tab_width_ + 1));
    } else if (tab_left < outer.left) {
      first_visible_tab_ = page;
    }
  }
  if (PegThing* old = clients_[current_page_]; old != nullptr && old->parent == this) RemoveChild(old, false);
  current_page_ = page;
  ShowCurrentClient(false);
  if (!IsVisible()) return;
  Invalidate();
  Draw();
  SendPageSignal(page);
}

void PegNotebook::SendPageSignal(uint8_t page) {
  if (id == 0 || parent == nullptr) return;
  PegMessage signal(PegSignalType(id, kSignalClicked), parent, this);
  signal.iData = id;
  signal.SetWord(0, page);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(signal);
}

int32_t PegNotebook::SelectTabAt(uint32_t point) {
  const PegPoint p = PegUnpackPoint(point);
  if (p.y >= page_area_.top || tab_width_ <= 0) return 0;
  int x = outer.left;
  for (int page = first_visible_tab_; page < page_count_; ++page, x += tab_width_) {
    if (p.x >= x && p.x <= x + tab_width_ - 1) {
      if (page == current_page_) return 0;
      SetCurrentPage(static_cast<uint8_t>(page));
      return 1;
    }
  }
  return 0;
}

void PegNotebook::RedrawTabs() {
  if (PegScreen* screen = PegGetScreen()) {
    screen->Invalidate(PegRect::Make(outer.left, outer.top, outer.right, outer.top + tab_height_ + 1));
  }
  if ((style & kNotebookTextTabs) == 0) PlaceTabObjects();
  Draw();
}

// ---- drawing ----------------------------------------------------------------------------------

void PegNotebook::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  DrawTabs(false);
  DrawTabs(true);
  DrawChildren();
  screen->EndDraw();
}

void PegNotebook::DrawFrame(bool) {
  if (frameless_ != 0 && (style & 0x0001) != 0) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int L = outer.left, R = outer.right, B = outer.bottom, P = page_area_.top;
  const PegColor white{0xFFFF, 0xFFFF, 1};
  PegRect page = page_area_;
  page.top = I16(page.top - 2);
  screen->Rectangle(this, page, white, 2);
  screen->Rectangle(this, PegRect::Make(page_area_.left, outer.top, page_area_.right, P - 3), white, 2);
  const PegColor light{0xFFFF, 0xFFFF, 0};
  const PegColor grey{0x8410, 0x8410, 0};
  Line(I16(L + 1), I16(P), I16(R - 1), I16(P), light, 1);
  Line(I16(R - 1), I16(P), I16(R - 1), I16(B - 1), light, 1);
  Line(I16(L + 1), I16(B - 1), I16(R - 1), I16(B - 1), light, 1);
  Line(I16(L), I16(P), I16(L), I16(B), grey, 1);
  Line(I16(R), I16(P), I16(R), I16(B), grey, 1);
  Line(I16(L), I16(B), I16(R), I16(B), grey, 1);
}

void PegNotebook::DrawTabs(bool selected_pass) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int top = outer.top;
  const int band_bottom = top + tab_height_;
  if (!selected_pass) {
    screen->Rectangle(this, PegRect::Make(outer.left, top, outer.right, top + tab_height_ + 2),
                      PegColor{0xFFFF, 0xFFFF, 1}, 0);
    Line(outer.left, I16(band_bottom), outer.right, I16(band_bottom), PegColor{0x8410, 0x8410, 0}, 1);
  }
  const PegRect saved = clip;
  PegRect band = PegRect::Make(outer.left, top, outer.right - (spin_ != nullptr ? 52 : 0), top + tab_height_ - 1);
  clip = saved & band;
  int x = outer.left;
  PegRect current_tab{};
  bool current_shown = false;
  for (int page = first_visible_tab_; page < page_count_ && x < clip.right; ++page, x += tab_width_) {
    const PegRect tab = PegRect::Make(x, top, x + tab_width_ - 1, top + tab_height_ - 1);
    const bool current = page == current_page_;
    if (current) {
      current_tab = tab;
      current_shown = true;
    }
    if (current == selected_pass) DrawTab(static_cast<uint8_t>(page), tab, current);
  }
  if (selected_pass) {
    if (current_shown) {
      PegRect opening = band;
      opening.bottom = I16(opening.bottom + 1);
      opening.right = I16(opening.right - 1);
      clip = saved & opening;
      Line(I16(current_tab.left + 1), I16(band_bottom), current_tab.right, I16(band_bottom),
           PegColor{0xFFFF, 0xFFFF, 0}, 1);
    }
    clip = saved;
    if ((style & 0x0001) == 0) {
      const PegColor grey{0x8410, 0x8410, 0};
      Line(outer.left, I16(band_bottom - 1), outer.left, page_area_.top, grey, 1);
      Line(outer.right, I16(band_bottom), outer.right, page_area_.top, grey, 1);
    }
  }
  clip = saved;
}

void PegNotebook::DrawTab(uint8_t page, const PegRect& tab, bool current) {
  const int L = tab.left, T = tab.top, R = tab.right, B = tab.bottom;
  if (B - T <= 9) return;
  const uint16_t a = current ? 0xFFDF : 0xF79E;
  const uint16_t bc = current ? 0xFFFF : 0xF7BE;
  const auto line = [&](int x1, int y1, int x2, int y2, uint16_t colour, int width = 1) {
    Line(I16(x1), I16(y1), I16(x2), I16(y2), PegColor{colour, colour, 0}, I16(width));
  };
  line(L + 5, T, R - 4, T, 0x8410);
  line(L + 3, T + 1, R - 2, T + 1, 0xDEDB);
  line(L + 2, T + 2, R - 1, T + 2, 0xFFDF);
  line(L + 1, T + 3, R, T + 3, 0xFFFF);
  line(L, T + 4, R + 1, T + 4, 0xEF7D, 2);
  line(L, T + 6, R + 1, T + 6, 0xF7BE);
  line(L, T + 7, R + 1, T + 7, a);
  line(L, T + 8, R + 1, T + 8, bc, B - T - 9);
  line(L, T + 5, L, B, 0x8410);
  line(L + 1, T + 6, L + 1, B, 0xEF5D);
  line(L + 2, T + 6, L + 2, B, 0xF7BE);
  line(L + 3, T + 6, L + 3, B - 2, 0xFFDF);
  line(R - 1, T + 6, R - 1, B, a);
  line(R, T + 6, R, B, 0xF7BE);
  line(R + 1, T + 5, R + 1, B, 0x8410);
  if (!current) {
    line(L + 4, B - 2, R, B - 2, 0xEF7D);
    line(L + 3, B - 1, R, B - 1, 0xEF7D);
    line(L + 3, B, R, B, 0xEF5D);
    line(L + 1, T + 5, L + 1, B, 0xDEFB);
    line(L + 2, T + 3, L + 2, B, 0xDEFB);
    line(L + 3, T + 6, L + 3, B - 2, 0xF7BE);
    line(L + 4, T + 6, L + 4, B - 4, 0xF79E);
  }
  PegScreen* screen = PegGetScreen();
  const auto pixel = [&](int x, int y, uint16_t colour) { screen->PutPixel(this, I16(x), I16(y), colour); };
  const int dark[][2] = {{L + 1, T + 3}, {L + 1, T + 4}, {L + 2, T + 2}, {L + 3, T + 1}, {L + 4, T + 1},
                         {R, T + 3},     {R, T + 4},     {R - 1, T + 2}, {R - 2, T + 1}, {R - 3, T + 1}};
  for (const auto& p : dark) pixel(p[0], p[1], 0x8410);
  pixel(L + 3, T + 2, 0xEF7D);
  pixel(R - 2, T + 2, 0xEF7D);
  pixel(R - 1, T + 3, 0xEF7D);
  const char* text = (style & kNotebookTextTabs) ? tab_texts_[page] : nullptr;
  if (text != nullptr && text[0] != 0) {
    const int x = (L + R) / 2 + 1 - WidgetTextWidth(text, tab_font_) / 2;
    const int y = T + (tab_height_ - WidgetTextHeight(text, tab_font_)) / 2 + 1;
    DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{colors[2], 0xFFFF, 0}, tab_font_, -1);
  }
}

// ---- messages ---------------------------------------------------------------------------------

int32_t PegNotebook::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow: {
      LayoutTabs();
      const int32_t result = PegWindow::HandleMessage(message);
      ShowCurrentClient(false);
      return result;
    }
    case kMsgPointerDown: {
      PegScreen* screen = PegGetScreen();
      if (screen != nullptr) screen->BeginDraw(this);
      SelectTabAt(message.Point());
      if (screen != nullptr) screen->EndDraw();
      return 0;
    }
    case kMsgKey:
      if (message.iData == 609) {
        if (current_page_ + 1 < page_count_) SetCurrentPage(static_cast<uint8_t>(current_page_ + 1));
        return 0;
      }
      if (message.iData == 608) {
        if (current_page_ > 0) SetCurrentPage(static_cast<uint8_t>(current_page_ - 1));
        return 0;
      }
      break;
    default:
      if (message.type == PegSignalType(kNotebookSpinId, 8)) {
        if (first_visible_tab_ + visible_tabs_ < page_count_) {
          ++first_visible_tab_;
          SetCurrentPage(first_visible_tab_);
          RedrawTabs();
        }
        return 0;
      }
      if (message.type == PegSignalType(kNotebookSpinId, 9)) {
        if (first_visible_tab_ > 0) {
          --first_visible_tab_;
          SetCurrentPage(first_visible_tab_);
          RedrawTabs();
        }
        return 0;
      }
      break;
  }
  return PegWindow::HandleMessage(message);
}
