/*
 * Assembles the keypad's layouts from key grids and single keys positioned from the client
 * rectangle. A concrete constructor calls Build, which runs that class's BuildKeys to create the
 * keys and enter them in KeyLayout, then places the layout. Layouts made of rows call AddRows,
 * which records the grids in RowGrids, and then FillRowGrids, which gives a grid its slice of the
 * cell table. The portrait letters and number pad set their grids' contents directly.
 */
#include "matheditor/keyboards/grid_keyboards.h"

#include <cstddef>
#include <iterator>

#include "framework/controls/qv_layout.h"
#include "matheditor/keyboards/grid_keyboard_tables.h"
#include "matheditor/keyboards/key_grid.h"
#include "matheditor/keyboards/keypad_edit_keys.h"
#include "matheditor/keyboards/soft_keys.h"

namespace {

constexpr uint16_t kGridCellWidth = 49;
constexpr uint16_t kGridCellHeight = 33;
constexpr uint16_t kVarGridCellWidth = 41;

// Cells per row of the portrait math layouts (row 0 after the Line key), of
// the landscape math and number layouts and of the landscape letters.
constexpr uint8_t kMathRowCells[5] = {4, 5, 5, 5, 5};
// Seven cells, because the Line key takes the first of eight places in row 0. The last row stops
// at three, since the edit keys begin 3 × 49 = 147 pixels in.
constexpr uint8_t kHMathRowCells[4] = {7, 8, 8, 3};
constexpr uint8_t kHNumberRowCells[4] = {8, 8, 8, 3};
// Row 2 is one cell short: HVarKeyboard puts the caps-lock key in that place.
constexpr uint8_t kHVarRowCells[4] = {8, 8, 7, 3};

// The variable letters a to x, and y and z (two-byte characters 0xEDA1 to 0xEDBA).
constexpr const char kVarGridLetters[] =
    "\xed\xa1\xed\xa2\xed\xa3\xed\xa4\xed\xa5\xed\xa6\xed\xa7\xed\xa8\xed\xa9\xed\xaa\xed\xab\xed\xac"
    "\xed\xad\xed\xae\xed\xaf\xed\xb0\xed\xb1\xed\xb2\xed\xb3\xed\xb4\xed\xb5\xed\xb6\xed\xb7\xed\xb8";
constexpr const char kVarGridLettersYZ[] = "\xed\xb9\xed\xba";
constexpr const char kVarGridThetaKey[] = "\xee\x0f";


// Adds up the row counts at compile time for the assertions below; {4, 5, 5, 5, 5} gives 24 and
// {7, 8, 8, 3} gives 26.
template <size_t N>
constexpr size_t GridCellCount(const uint8_t (&rows)[N]) {
  size_t n = 0;
  for (uint8_t r : rows) n += r;
  return n;
}

// Every table covers its layout's cells exactly (the grids read a table
// from their first cell on, as many cells as they have).
static_assert(std::size(kMath1Cells) == GridCellCount(kMathRowCells) && std::size(kMath1LineCells) == GridCellCount(kMathRowCells));
static_assert(std::size(kMath2Cells) == GridCellCount(kMathRowCells) && std::size(kMath3Cells) == GridCellCount(kMathRowCells));
static_assert(std::size(kTrigCells) == GridCellCount(kMathRowCells) && std::size(kAdvCells) == GridCellCount(kMathRowCells));
static_assert(std::size(kHMath1Cells) == GridCellCount(kHMathRowCells) && std::size(kHMath2Cells) == GridCellCount(kHMathRowCells));
static_assert(std::size(kHMath3Cells) == GridCellCount(kHMathRowCells) && std::size(kHTrigCells) == GridCellCount(kHMathRowCells));
static_assert(std::size(kHAdvCells) == GridCellCount(kHMathRowCells) && std::size(kHAdvLineCells) == GridCellCount(kHMathRowCells));
static_assert(std::size(kHNumberCells) == GridCellCount(kHNumberRowCells) && std::size(kHVarCells) == GridCellCount(kHVarRowCells));
// The number pad has no row counts: 25 is the 5 × 5 grid that NumberKeyboard::BuildKeys creates,
// so the two must change together.
static_assert(std::size(kNumberCells) == 25);

}  // namespace

// ---- GridKeyboard ------------------------------------------------------------

GridKeyboard::GridKeyboard(const PegRect& rect) : ShiftKeyboard(rect), KeyLayout(new QVLayout(this)) {}

GridKeyboard::~GridKeyboard() { delete KeyLayout; }

// The window's own shift would miss the keys of an unplaced layout, while keys already placed
// would move twice if shifted here too. The shift comes first because it needs the old outer
// corner: going from left 10 to left 30 moves the keys by 20.
void GridKeyboard::Resize(const PegRect& rect) {
  if (!KeyLayout->IsPlaced()) KeyLayout->Shift(I16(rect.left - outer.left), I16(rect.top - outer.top));
  ShiftKeyboard::Resize(rect);
}

// Must be called from the constructor of the concrete class. While the GridKeyboard constructor
// runs, the virtual call would still reach the empty BuildKeys of the base, and no keys would be
// made.
void GridKeyboard::Build() {
  BuildKeys();
  KeyLayout->Place(false, false);
}

QVKeyGrid* GridKeyboard::AddGrid(int16_t x, int16_t y, uint16_t columns, uint16_t rows, uint16_t cell_width,
                                 uint16_t cell_height) {
  QVKeyGrid* grid = new QVKeyGrid(this, PegPoint{I16(client.left + x), I16(client.top + y)}, columns, rows,
                                  cell_width, cell_height, QVKeyGrid::kGridStyle);
  KeyLayout->Add(grid);
  return grid;
}

// The limit of 5 is the size of RowGrids. With {4, 5, 5, 5, 5} and a Line key, the key spans x 0
// to 49 and the four cells of row 0 run from 49 to 245, ending flush with the five-cell rows.
void GridKeyboard::AddRows(const uint8_t* counts, int rows, bool line_key) {
  for (int r = 0; r < rows && r < 5; ++r) {
    int16_t x = 0;
    const int16_t y = I16(kGridCellHeight * r);
    if (r == 0 && line_key) {
      KeyLayout->Add(new QVLineKey(this, PegRect::Make(client.left, client.top, client.left + kGridCellWidth,
                                                       client.top + kGridCellHeight),
                                   kLineKeyId, kKeyStyle));
      x = kGridCellWidth;
    }
    RowGrids[r] = AddGrid(x, y, counts[r], 1, kGridCellWidth, kGridCellHeight);
  }
}

// The edit keys are measured up from the client's bottom edge but the grids down from its top, so
// both share the last row when the client is 4 × 33 = 132 high.
void GridKeyboard::AddEditKeys() {
  PegThing* keys[kEditKeyCount];
  MakeKeypadEditKeys(I16(client.left + 3 * kGridCellWidth), I16(client.bottom - kGridCellHeight), keys);
  for (PegThing* key : keys) KeyLayout->Add(key);
}

// The rows lie end to end in one table: for {4, 5, 5, 5, 5} the grids start at cells 0, 4, 9, 14
// and 19. The table must therefore follow the order of RowGrids.
void GridKeyboard::FillRowGrids(const KeyCellRecord* normal, const KeyCellRecord* line) {
  int cell = 0;
  for (QVKeyGrid* grid : RowGrids) {
    // A four-row layout leaves its fifth entry null; it takes no cells, so the index stays put.
    if (grid == nullptr) continue;
    grid->SetRecordContents(normal + cell, 0);
    if (line != nullptr) grid->SetRecordContents(line + cell, 1);
    cell += grid->Columns * grid->Rows;
  }
}

// ---- The portrait layouts ------------------------------------------------------

// A math layout: the Line key and its rows, the edit keys in landscape, then
// the normal and line tables.
#define QV_MATH_LAYOUT(Class, Base, Table, Rows, EditKeys)                             \
  Class::Class(const PegRect& rect) : Base(rect) { Build(); }                          \
  void Class::BuildKeys() {                                                            \
    LineCapable = 1;                                                                   \
    AddRows(Rows, static_cast<int>(std::size(Rows)), true);                            \
    if (EditKeys) AddEditKeys();                                                       \
    FillRows();                                                                        \
  }                                                                                    \
  void Class::FillRows() { FillRowGrids(k##Table##Cells, k##Table##LineCells); }

// The table name is pasted into identifiers: Math1 becomes kMath1Cells and kMath1LineCells, so a
// new math layout needs both tables.
QV_MATH_LAYOUT(Math1Keyboard, GridKeyboard, Math1, kMathRowCells, false)
QV_MATH_LAYOUT(Math2Keyboard, GridKeyboard, Math2, kMathRowCells, false)
QV_MATH_LAYOUT(Math3Keyboard, GridKeyboard, Math3, kMathRowCells, false)
QV_MATH_LAYOUT(TrigKeyboard, GridKeyboard, Trig, kMathRowCells, false)
QV_MATH_LAYOUT(AdvKeyboard, GridKeyboard, Adv, kMathRowCells, false)

VarKeyboard::VarKeyboard(const PegRect& rect) : GridKeyboard(rect) { Build(); }

// The 24 letters fill the 6 × 4 grid, and y and z take the first two cells of the row below. The
// single cell starts at 4 × 41 = 164; the caps-lock key is set from the right edge and adjoins it
// at a client width of 246.
void VarKeyboard::BuildKeys() {
  AddGrid(0, 0, 6, 4, kVarGridCellWidth, kGridCellHeight)->SetCharContents(kVarGridLetters, 0);
  AddGrid(0, 4 * kGridCellHeight, 4, 1, kVarGridCellWidth, kGridCellHeight)->SetCharContents(kVarGridLettersYZ, 0);
  AddGrid(4 * kVarGridCellWidth, 4 * kGridCellHeight, 1, 1, kVarGridCellWidth, kGridCellHeight)->SetCharContents(kVarGridThetaKey, 0);
  KeyLayout->Add(new QVCapsLockKey(this,
                                   PegRect::Make(client.right - kVarGridCellWidth, client.top + 4 * kGridCellHeight,
                                                 client.right, client.top + 5 * kGridCellHeight),
                                   kCapsLockKeyId, kKeyStyle));
}

NumberKeyboard::NumberKeyboard(const PegRect& rect) : GridKeyboard(rect) { Build(); }

void NumberKeyboard::BuildKeys() { AddGrid(0, 0, 5, 5, kGridCellWidth, kGridCellHeight)->SetRecordContents(kNumberCells, 0); }

// ---- The landscape layouts -----------------------------------------------------

QV_MATH_LAYOUT(HMath1Keyboard, HGridKeyboard, HMath1, kHMathRowCells, true)
QV_MATH_LAYOUT(HMath2Keyboard, HGridKeyboard, HMath2, kHMathRowCells, true)
QV_MATH_LAYOUT(HMath3Keyboard, HGridKeyboard, HMath3, kHMathRowCells, true)
QV_MATH_LAYOUT(HTrigKeyboard, HGridKeyboard, HTrig, kHMathRowCells, true)
QV_MATH_LAYOUT(HAdvKeyboard, HGridKeyboard, HAdv, kHMathRowCells, true)

#undef QV_MATH_LAYOUT

HVarKeyboard::HVarKeyboard(const PegRect& rect) : HGridKeyboard(rect) { Build(); }

// FillRows comes after AddRows because it walks RowGrids, whose entries are null until then.
void HVarKeyboard::BuildKeys() {
  AddRows(kHVarRowCells, 4, false);
  AddEditKeys();
  KeyLayout->Add(new QVCapsLockKey(this,
                                   PegRect::Make(client.right - kGridCellWidth, client.top + 2 * kGridCellHeight,
                                                 client.right, client.top + 3 * kGridCellHeight),
                                   kCapsLockKeyId, kKeyStyle));
  FillRows();
}

void HVarKeyboard::FillRows() { FillRowGrids(kHVarCells, nullptr); }

HNumberKeyboard::HNumberKeyboard(const PegRect& rect) : HGridKeyboard(rect) { Build(); }

void HNumberKeyboard::BuildKeys() {
  AddRows(kHNumberRowCells, 4, false);
  AddEditKeys();
  FillRows();
}

void HNumberKeyboard::FillRows() { FillRowGrids(kHNumberCells, nullptr); }

// ---- By kind -------------------------------------------------------------------

GridKeyboard* MakeGridKeyboard(uint8_t kind, bool portrait, const PegRect& rect) {
  // The cast gives both arms of a conditional a common type, since pointers to the portrait and
  // landscape classes do not convert to each other.
  switch (kind) {
    case kKeyboardMath2: return portrait ? static_cast<GridKeyboard*>(new Math2Keyboard(rect)) : new HMath2Keyboard(rect);
    case kKeyboardMath3: return portrait ? static_cast<GridKeyboard*>(new Math3Keyboard(rect)) : new HMath3Keyboard(rect);
    case kKeyboardTrig: return portrait ? static_cast<GridKeyboard*>(new TrigKeyboard(rect)) : new HTrigKeyboard(rect);
    case kKeyboardVar: return portrait ? static_cast<GridKeyboard*>(new VarKeyboard(rect)) : new HVarKeyboard(rect);
    case kKeyboardAdvance: return portrait ? static_cast<GridKeyboard*>(new AdvKeyboard(rect)) : new HAdvKeyboard(rect);
    case kKeyboardNumber:
      return portrait ? static_cast<GridKeyboard*>(new NumberKeyboard(rect)) : new HNumberKeyboard(rect);
    default: return portrait ? static_cast<GridKeyboard*>(new Math1Keyboard(rect)) : new HMath1Keyboard(rect);
  }
}
