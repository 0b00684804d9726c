// The framework's notebooks on the kit's notebook: tabs in a column at the
// left (QVVNotebook) or right (QVVRNotebook) edge scrolled by a
// QVTabSpinButton, four equal tabs in a row above the page (QVHNotebook),
// and the soft keypad's notebook (QVCKeyboadNotebook, QVKeyboardManager)
// whose pages are grouped six a group (three on a landscape screen) with the spin
// button moving between the groups.
#pragma once

#include <cstdint>

#include "framework/controls/qv_tab_spin_button.h"
#include "guikit/widgets/windows/notebook.h"

// Id of the keypad button that returns to the first group.
constexpr uint16_t kKeypadHomeId = 777;

class QVVNotebook : public PegNotebook {
 public:
  QVVNotebook(const PegRect& rect, uint16_t style, uint8_t page_count, uint8_t flags, int32_t compact_tabs);

  void DrawFrame(bool fill) override;
  void SetCurrentPage(uint8_t page) override;
  int32_t SelectTabAt(uint32_t point) override;
  void DrawTabs(bool current_only) override;
  void RedrawTabs() override;
  void LayoutTabs() override;

  QVTabSpinButton* ColumnSpinButton() const { return column_spin_; }

 protected:
  // Left edge of the tab column and whether it stands at the right.
  virtual int ColumnLeft() const { return outer.left; }
  virtual bool RightColumn() const { return false; }
  // The page area beside the tab column.
  virtual PegRect ColumnPageArea() const;
  // Creates, resizes or destroys the spin button by the visible tab count;
  // spin_top is the button's top, maximum its range's end.
  void FitSpinButton(int spin_top, int32_t maximum);
  // Scrolls the tab column so that page's tab is seen.
  void ScrollToTab(uint8_t page);
  // Removes the old client, shows the new one and signals the parent.
  void SwitchTo(uint8_t page);
  // Whether the tab whose top is at y stands wholly above the spin button.
  bool TabClearsSpin(int top) const;

  QVTabSpinButton* column_spin_ = nullptr;
  int32_t compact_tabs_ = 0;
};

class QVVRNotebook : public QVVNotebook {
 public:
  QVVRNotebook(const PegRect& rect, uint16_t style, uint8_t page_count, uint8_t flags);

 protected:
  int ColumnLeft() const override { return outer.right - 61; }
  bool RightColumn() const override { return true; }
  PegRect ColumnPageArea() const override;
};

class QVHNotebook : public PegNotebook {
 public:
  QVHNotebook(const PegRect& rect, uint16_t style, uint8_t page_count, uint8_t flags);

  void DrawFrame(bool fill) override;
  void LayoutTabs() override;
};

class QVCKeyboadNotebook : public QVVNotebook {
 public:
  QVCKeyboadNotebook(const PegRect& rect, uint16_t style, uint8_t page_count, uint8_t flags, int32_t compact_tabs);

  int32_t HandleMessage(const PegMessage& message) override;
  void SetCurrentPage(uint8_t page) override;
  void LayoutTabs() override;

  // The first page of the group that holds page.
  static uint8_t GroupStart(uint8_t page);
  // The spin button's position for page.
  static int16_t GroupOf(uint8_t page);

 private:
  // Tab height, tab width and page area for page.
  void MeasureFor(uint8_t page);
  void SelectFirstOfGroup(uint8_t first);
};

class QVKeyboardManager : public QVCKeyboadNotebook {
 public:
  using QVCKeyboadNotebook::QVCKeyboadNotebook;
  ~QVKeyboardManager() override = default;

  // The tabs and the page shown; the page draws its own frame.
  void Draw() override;
  // Turns the keypad to page, its group's tabs in view.
  void ShowPage(uint8_t page);
};
