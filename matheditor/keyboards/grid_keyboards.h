// The grid keyboards: the math keyboards of the soft keypad (Math1, Math2,
// Math3, Trig, Adv), the variable letters (Var) and the number pad (Number),
// each in a portrait form and a landscape form (the classes beginning with
// H). A grid keyboard is a ShiftKeyboard made of key grids, one per row,
// whose cells come from the generated cell tables. The math keyboards carry
// a Line key: in line-input mode their grids show their line tables, in
// which every template cell sends its linear text instead.
#pragma once

#include <cstdint>

#include "matheditor/keyboards/soft_keyboard.h"

class QVKeyGrid;
class QVLayout;
struct KeyCellRecord;

constexpr uint16_t kLineKeyId = 2263;
constexpr uint16_t kCapsLockKeyId = 2265;

class GridKeyboard : public ShiftKeyboard {
 public:
  explicit GridKeyboard(const PegRect& rect);
  // Deletes KeyLayout; the keys belong to the window.
  ~GridKeyboard() override;

  // Moves the keys of a layout that is not attached by the change of the
  // top-left corner, then the window (which shifts its children).
  void Resize(const PegRect& rect) override;

  // Creates the keys and grids, entering each in KeyLayout.
  virtual void BuildKeys() {}
  // Installs the cell tables in the row grids.
  virtual void FillRows() {}

  QVLayout* KeyLayout = nullptr;
  QVKeyGrid* RowGrids[5] = {};

 protected:
  // The construction every layout class ends with: BuildKeys, then the
  // layout attached (every key at the front of the children, no redraw).
  void Build();
  // A grid of the given size at (x, y) relative to the client rectangle's
  // top-left corner, entered in KeyLayout.
  QVKeyGrid* AddGrid(int16_t x, int16_t y, uint16_t columns, uint16_t rows, uint16_t cell_width,
                     uint16_t cell_height);
  // Rows of 49 × 33 cells at y0 + 33 r with the given cell counts, into
  // RowGrids. With line_key, row 0 begins with the Line key and its grid
  // starts one cell to the right.
  void AddRows(const uint8_t* counts, int rows, bool line_key);
  // The keypad's edit keys along the last row, from (x0 + 147, y1 − 33).
  void AddEditKeys();
  // Fills the row grids in turn from a running cell index: the normal table
  // at level 0 and, when given, the line table at level 1.
  void FillRowGrids(const KeyCellRecord* normal, const KeyCellRecord* line);
};

// The math layouts: the Line key and four cells, then four rows of five.
class Math1Keyboard : public GridKeyboard {
 public:
  explicit Math1Keyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class Math2Keyboard : public GridKeyboard {
 public:
  explicit Math2Keyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class Math3Keyboard : public GridKeyboard {
 public:
  explicit Math3Keyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class TrigKeyboard : public GridKeyboard {
 public:
  explicit TrigKeyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class AdvKeyboard : public GridKeyboard {
 public:
  explicit AdvKeyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
// The variable letters a to z and the caps-lock key (not line-capable).
class VarKeyboard : public GridKeyboard {
 public:
  explicit VarKeyboard(const PegRect& rect);
  void BuildKeys() override;
};
// The number pad: one grid of 5 × 5 cells (not line-capable).
class NumberKeyboard : public GridKeyboard {
 public:
  explicit NumberKeyboard(const PegRect& rect);
  void BuildKeys() override;
};

// The landscape forms: four rows with the edit keys in the last one.
class HGridKeyboard : public GridKeyboard {
 public:
  using GridKeyboard::GridKeyboard;
};
class HMath1Keyboard : public HGridKeyboard {
 public:
  explicit HMath1Keyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class HMath2Keyboard : public HGridKeyboard {
 public:
  explicit HMath2Keyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class HMath3Keyboard : public HGridKeyboard {
 public:
  explicit HMath3Keyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class HTrigKeyboard : public HGridKeyboard {
 public:
  explicit HTrigKeyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class HAdvKeyboard : public HGridKeyboard {
 public:
  explicit HAdvKeyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class HVarKeyboard : public HGridKeyboard {
 public:
  explicit HVarKeyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};
class HNumberKeyboard : public HGridKeyboard {
 public:
  explicit HNumberKeyboard(const PegRect& rect);
  void BuildKeys() override;
  void FillRows() override;
};

// The kinds of the keypad's keyboard pages. The abc and catalog pages are
// not grid keyboards.
enum KeyboardKind : uint8_t {
  kKeyboardMath1 = 0,
  kKeyboardMath2 = 1,
  kKeyboardMath3 = 2,
  kKeyboardTrig = 3,
  kKeyboardVar = 4,
  kKeyboardAbc = 5,
  kKeyboardCatalog = 6,
  kKeyboardAdvance = 7,
  kKeyboardNumber = 8,
};

// A new grid keyboard of a kind over rect, in its portrait or landscape
// form: 1 Math2, 2 Math3, 3 Trig, 4 Var, 7 Advance, 8 Number, any other kind
// Math1 (a keypad page makes its abc and catalog keyboards itself).
GridKeyboard* MakeGridKeyboard(uint8_t kind, bool portrait, const PegRect& rect);
