// Folder framework/controls: the controls and tool bars of the framework's
// windows — the one-line field and the line edits, drop-down and
// multi-state buttons, the list box, notebooks and the tab spin button, the
// tabbed tool bars with their label pictures, the focusless scroll bars,
// the layout of kit objects and the band visitors, the soft keypad and its
// owner. It calls the GUI kit, the frame and its services, the clipboards
// and the undo records.
//
// Tool-bar drop-down buttons: a 64 x 37 button showing the current command's
// icon on its left part and a down arrow on its right part. The icon part
// runs the current command (signal 8); the arrow part (or a timer message)
// opens a QVButtonGrid below it, a pop-up grid of the group's icons picked
// by pointer or arrow keys. The parts are rollover buttons that highlight
// while the pointer is over them; the icon part can be latched to mark the
// command active in its window.
#pragma once

#include <cstdint>

#include "guikit/widgets/buttons/bitmap_button.h"

// One entry of a drop-down's item table; the table ends with a null bitmap,
// whose id, when not 0, is the group id of the button's signals.
struct QVDropDownItem {
  PegBitmap* bitmap;
  uint16_t id;
};

// Index of the first entry with the command id, -1 when none (at most 256
// entries are searched); the last index (item count - 1, at most 255, -1 for
// an empty table).
int32_t QVItemIndexOfId(const QVDropDownItem* items, uint16_t command_id);
int32_t QVItemLastIndex(const QVDropDownItem* items);
// The pop-up frame of grids and open combo boxes over rect: a shadow along
// the bottom and the right, the body outlined (and filled white when asked)
// and a shaded band at its top.
void QVDrawPopupFrame(PegThing* thing, const PegRect& rect, bool fill_body);

enum : uint8_t {
  kTypeDropDownButton = 83,
  kTypeRolloverButton = 84,
  kTypeButtonGrid = 85,
};

enum : uint16_t {
  kDropDownArrowId = 2000,
  kDropDownGridId = 2001,
  kDropDownIconId = 2002,
};

// Orientation bit: the count given is the grid's columns (else its rows).
constexpr uint8_t kDropDownColumns = 0x01;

class QVRolloverButton : public PegBitmapButton {
 public:
  QVRolloverButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id);

  int32_t HandleMessage(const PegMessage& message) override;
  void SetHighlighted(bool on);
  void SetRolloverLatched(bool on);
  bool IsRolloverLatched() const { return (rollover_flags_ & 1) != 0; }
  bool IsHighlightedLook() const { return (style & kButtonPressed) != 0; }
  void SetSeparator(bool on);

 protected:
  // The part's background, its one-bit icon centred (lifted by lift).
  void DrawPart(const PegBitmap* background, int16_t lift);

  uint8_t rollover_flags_ = 0x02;
};

class QVRolloverIconButton : public QVRolloverButton {
 public:
  using QVRolloverButton::QVRolloverButton;
  void Draw() override;
};

class QVRolloverArrowButton : public QVRolloverButton {
 public:
  using QVRolloverButton::QVRolloverButton;
  void Draw() override;
};

class QVButtonGrid;

class QVDropDownButton : public PegBitmapButton {
 public:
  // rect becomes the button's 64 x 37 rectangle.
  QVDropDownButton(PegRect& rect, const QVDropDownItem* items, uint8_t columns, int32_t unused, uint8_t orientation,
                   uint16_t style);
  ~QVDropDownButton() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // Only the two parts are drawn.
  void Draw() override { PegThing::Draw(); }
  PegMessage* SendSignal(uint8_t signal) override;

  void SelectItem(int32_t index);
  void SelectItemById(uint16_t command_id, bool latch);
  // The shown item drawn latched or not (a tool drop-down marks the tool in
  // use so).
  void SetShownItemLatched(bool on);
  int32_t IndexOfId(uint16_t command_id) const;
  uint16_t CurrentId() const;
  int32_t LastIndex() const;
  bool SetItems(const QVDropDownItem* items, uint8_t columns, uint8_t orientation);
  bool SetHidden(bool hidden, bool redraw_parent);

  void OpenGrid();
  void CloseGrid();
  // Called by a grid that is deleted by someone else (the presentation
  // manager at the end of a run).
  void ForgetGrid(QVButtonGrid* grid) {
    if (grid_ == grid) grid_ = nullptr;
  }

  const QVDropDownItem* Items() const { return items_; }
  QVButtonGrid* Grid() const { return grid_; }
  QVRolloverIconButton* IconPart() const { return icon_; }
  QVRolloverArrowButton* ArrowPart() const { return arrow_; }
  uint8_t CurrentIndex() const { return current_; }
  uint8_t Columns() const { return columns_; }
  uint8_t Orientation() const { return orientation_; }

 private:
  void RoutePointer(const PegMessage& message);
  void ForgetPointerChild();
  void KillTimer1();
  void RestoreFocus();

  const QVDropDownItem* items_ = nullptr;
  PegThing* pointer_child_ = nullptr;
  QVButtonGrid* grid_ = nullptr;
  QVRolloverIconButton* icon_ = nullptr;
  QVRolloverArrowButton* arrow_ = nullptr;
  uint8_t current_ = 0;
  uint8_t columns_ = 1;
  uint8_t orientation_ = 0;
  uint8_t hidden_ = 0;
};

class QVButtonGrid : public PegThing {
 public:
  static constexpr uint16_t kNone = 65535;

  QVButtonGrid(QVDropDownButton* owner, const PegRect& cell, uint16_t id, uint16_t style);
  ~QVButtonGrid() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void DrawChildren() override;
  PegMessage* SendSignal(uint8_t signal) override;

  int32_t HitTest(uint32_t point) const;
  PegRect CellRect(uint16_t index) const;
  void SetHighlight(uint16_t index);
  uint16_t Highlight() const { return highlight_; }
  uint8_t Rows() const { return rows_; }
  uint8_t ColumnCount() const { return columns_; }
  QVDropDownButton* Owner() const { return owner_; }

 private:
  void DrawCell(const PegRect& cell, const PegBitmap* icon, bool highlighted);
  void MoveHighlight(int drow, int dcolumn);

  QVDropDownButton* owner_ = nullptr;
  PegRect cell_{};
  uint16_t highlight_ = kNone;
  uint8_t last_ = 0;
  uint8_t rows_ = 1;
  uint8_t columns_ = 1;
  uint8_t flags_ = 0;
};
