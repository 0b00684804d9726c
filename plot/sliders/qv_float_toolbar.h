// The floating tool bar: a palette of picture buttons in a grid that reports
// the picked button's id to its owner (the signal of the item table's own
// id, signal 8, with the picked id as data), and PQVFloatToolbar, the holder
// that shows, hides and deletes it. The full palette (grip title bar,
// dragging, latched selection) is still to come; qv_float_toolbar_standin.cpp
// holds a plain grid in its place.
#pragma once

#include <cstdint>

#include "framework/qv_drop_down_button.h"
#include "guikit/core/peg_window.h"

class PQVFloatToolbar;

class QVFloatToolbar : public PegWindow {
 public:
  // rect's size is one cell's; on return rect is the palette's rectangle.
  // count: the grid's columns when countGivesColumns is set, else its rows.
  QVFloatToolbar(PegRect& rect, PegThing* owner, const QVDropDownItem* items, uint8_t count,
                 uint8_t countGivesColumns, uint16_t style);
  // A palette deleted by someone else (the presentation manager at the end
  // of a run, while it is shown) lets its holder know.
  ~QVFloatToolbar() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // The first item with the id becomes the selected one; an unknown id
  // changes nothing.
  void SelectItemById(uint16_t id);
  int32_t Selected() const { return selected_; }
  int32_t CellAtPoint(int16_t x, int16_t y) const;

 private:
  PegRect CellRect(int32_t index) const;

  friend class PQVFloatToolbar;
  PQVFloatToolbar* holder_ = nullptr;

  const QVDropDownItem* items_;
  PegThing* owner_;
  int16_t cellWidth_;
  int16_t cellHeight_;
  int32_t selected_ = 0;
  int32_t last_ = -1;
  uint8_t rows_ = 1;
  uint8_t columns_ = 1;
};

// Owns the palette; shows it by adding it to the presentation manager.
class PQVFloatToolbar {
 public:
  PQVFloatToolbar() = default;
  PQVFloatToolbar(const PQVFloatToolbar&) = delete;
  PQVFloatToolbar& operator=(const PQVFloatToolbar&) = delete;
  virtual ~PQVFloatToolbar();

  void Set(QVFloatToolbar* toolbar);
  // Nothing without a tool bar or presentation manager, or when unchanged;
  // a palette is not shown while a modal window runs.
  void SetShown(bool on);
  QVFloatToolbar* Get() const { return toolbar_; }
  bool IsShown() const { return shown_ != 0; }

 private:
  friend class QVFloatToolbar;
  QVFloatToolbar* toolbar_ = nullptr;
  uint8_t shown_ = 0;
};
