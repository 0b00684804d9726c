// The floating tool bar: a palette of picture buttons in a grid under a
// grip title bar. A press on a cell selects it and, on lifting the pen,
// reports it to the owner (the signal of the table's own id, or of the
// button's id when that is 0, signal 8, with the button's id as data); a
// press outside the cells drags the palette, which stays on screen with the
// lowest 32 pixels free. In latched mode (style 0x100) the selected cell
// stays highlighted. PQVFloatToolbar is the holder that shows, hides and
// deletes it. A table of no buttons, or of more than 127, makes an empty
// palette that ignores the pen.
#pragma once

#include <cstdint>

#include "framework/controls/qv_drop_down_button.h"
#include "guikit/core/peg_window.h"

class PQVFloatToolbar;
class PegTitle;

// Style bit: the selected cell stays highlighted.
inline constexpr uint16_t kFloatToolbarLatched = 0x0100;
// The message the owner gets when the palette is closed.
inline constexpr uint16_t kMsgFloatToolbarClosed = 54;

class QVFloatToolbar : public PegWindow {
 public:
  // rect's width and height are one cell's; on return rect is the
  // palette's rectangle. count: the grid's columns when countGivesColumns
  // is set, else its rows.
  QVFloatToolbar(PegRect& rect, PegThing* owner, const QVDropDownItem* items, uint8_t count,
                 uint8_t countGivesColumns, uint16_t style);
  // A palette deleted by someone else (the presentation manager at the end
  // of a run, while it is shown) lets its holder know.
  ~QVFloatToolbar() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void DrawChildren() override;
  void DrawFrame(bool fill) override;
  // The signal to the owner for the selected button (nothing without one).
  PegMessage* SendSignal(uint8_t signal) override;

  // On a visible palette: index becomes the selection (redrawn with
  // redraw); an index beyond the last button selects none.
  void SetSelected(int16_t index, bool redraw);
  // The first button with the id becomes the selected one (redrawn in
  // latched mode); an unknown id changes nothing.
  void SelectById(uint16_t id);
  int32_t Selected() const { return selected_; }
  // The cell under the screen point, −1 off the cells.
  int32_t CellAtPoint(int16_t x, int16_t y) const;
  bool CellRect(int32_t index, PegRect& out) const;
  void DrawCellAt(int32_t index, bool highlighted);
  void DrawCell(const PegRect& cell, const PegBitmap* bitmap, bool highlighted);
  // Shifted into the parent's client area, its lowest 32 pixels kept free.
  void KeepOnScreen(PegRect& r) const;
  uint8_t Rows() const { return rows_; }
  uint8_t Columns() const { return columns_; }
  int16_t TitleHeight() const { return titleHeight_; }

 private:
  bool Usable() const { return rows_ != 0 && columns_ != 0; }
  bool Latched() const { return (style & kFloatToolbarLatched) != 0; }
  void EndTracking();

  friend class PQVFloatToolbar;
  PQVFloatToolbar* holder_ = nullptr;

  const QVDropDownItem* items_;
  PegThing* owner_;
  int16_t cellWidth_ = 0;
  int16_t cellHeight_ = 0;
  int16_t titleHeight_ = 0;
  int16_t selected_ = 0;
  int32_t last_ = -1;
  uint8_t rows_ = 0;
  uint8_t columns_ = 0;
  uint8_t tracking_ = 0;
  PegTitle* title_ = nullptr;
};

// Owns the palette; shows it by adding it to the presentation manager.
class PQVFloatToolbar {
 public:
  PQVFloatToolbar() = default;
  PQVFloatToolbar(const PQVFloatToolbar&) = delete;
  PQVFloatToolbar& operator=(const PQVFloatToolbar&) = delete;
  // A shown palette is taken off the screen, then deleted.
  virtual ~PQVFloatToolbar();

  // Takes ownership; not shown. A palette held before is taken off the
  // screen and deleted.
  void Attach(QVFloatToolbar* toolbar);
  // Nothing without a tool bar or presentation manager, or when unchanged;
  // a palette is not shown while a modal window runs. Showing gives the
  // focus back to its holder before.
  void SetShown(bool on);
  QVFloatToolbar* Get() const { return toolbar_; }
  bool IsShown() const { return shown_ != 0; }

 private:
  friend class QVFloatToolbar;
  void DeleteToolbar();
  QVFloatToolbar* toolbar_ = nullptr;
  uint8_t shown_ = 0;
};
