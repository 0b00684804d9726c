// The kit's tabbed window: a row of tabs along the top, one per page, and the
// page area below them showing the client window of the current page. Tabs
// carry a text (text style) or a child object each; a pointer press on a tab
// or the Left and Right keys switch pages, and a tab spin button scrolls the
// tabs when they do not all fit. Every page switch of a shown notebook is
// reported to the parent as signal 8 carrying the new page number.
#pragma once

#include <cstdint>
#include <vector>

#include "guikit/core/peg_window.h"

class PegTabSpinButton;

constexpr uint8_t kTypeNotebook = 158;
// Style bit: the tabs carry texts (else objects).
constexpr uint16_t kNotebookTextTabs = 0x0400;
// Id of the tab scroller.
constexpr uint16_t kNotebookSpinId = 1000;

class PegNotebook : public PegWindow {
 public:
  PegNotebook(const PegRect& rect, uint16_t style, uint8_t page_count, uint8_t extra_tab_width);
  ~PegNotebook() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void DrawFrame(bool fill) override;

  virtual void SetCurrentPage(uint8_t page);
  virtual int32_t SelectTabAt(uint32_t point);
  virtual void DrawTabs(bool selected_pass);
  virtual void RedrawTabs();
  virtual void LayoutTabs();

  void SetPageClient(uint8_t page, PegThing* page_client);
  PegThing* GetPageClient(uint8_t page) const;
  PegThing* RemovePageClient(uint8_t page);
  void SetTabText(uint8_t page, const char* text);
  // The object shown on a page's tab (notebooks without text tabs); owned as
  // a child from then on.
  void SetTabObject(uint8_t page, PegThing* object);
  void ShowCurrentClient(bool redraw);

  uint8_t CurrentPage() const { return current_page_; }
  uint8_t PageCount() const { return page_count_; }
  uint8_t VisibleTabs() const { return visible_tabs_; }
  uint8_t FirstVisibleTab() const { return first_visible_tab_; }
  int16_t TabWidth() const { return tab_width_; }
  int16_t TabHeight() const { return tab_height_; }
  const PegRect& PageArea() const { return page_area_; }
  PegTabSpinButton* SpinButton() const { return spin_; }
  const char* TabText(uint8_t page) const;
  void SetFrameless(bool on) { frameless_ = on ? 1 : 0; }

 protected:
  // Draws one tab's shape and its text or leaves its object to the children.
  void DrawTab(uint8_t page, const PegRect& tab, bool current);
  void PlaceTabObjects();
  // Signal 8 of the notebook's id to its parent, the page in the first
  // payload word (nothing without an id or a parent).
  void SendPageSignal(uint8_t page);

  std::vector<char*> tab_texts_;
  std::vector<PegThing*> tab_objects_;
  std::vector<PegThing*> clients_;
  const PegFont* tab_font_ = nullptr;
  PegTabSpinButton* spin_ = nullptr;
  uint32_t frameless_ = 0;
  uint8_t extra_tab_width_ = 0;
  uint8_t current_page_ = 0;
  uint8_t page_count_ = 0;
  uint8_t visible_tabs_ = 0;
  uint8_t first_visible_tab_ = 0;
  int16_t tab_width_ = 0;
  int16_t tab_height_ = 0;
  PegRect page_area_{};
};
