// Key grids: the contents level chosen by the keyboard's states, cells under
// the pen, continuation cells, what cells send (characters, texts, templates
// and signals) and the end of a one-shot shift.
#include <gtest/gtest.h>

#include <algorithm>

#include "guikit/screen/peg_font.h"
#include "matheditor/keyboards/key_artwork.h"
#include "matheditor/keyboards/tests/keyboard_test_fixture.h"
#include "matheditor/tests/math_editor_fixture.h"

namespace {

using keystest::KeyboardRun;

constexpr int kW = 49, kH = 33;
constexpr int kX = 10, kY = 310;

QVKeyGrid* AddGrid(KeyboardRun& k, uint16_t columns, uint16_t rows = 1) {
  auto* grid = new QVKeyGrid(k.keyboard, PegPoint{kX, kY}, columns, rows, kW, kH, QVKeyGrid::kGridStyle);
  k.keyboard->AddChild(grid, false);
  return grid;
}

// The centre of a cell.
int CellX(int column) { return kX + column * kW + kW / 2; }
int CellY(int row) { return kY + row * kH + kH / 2; }

// Pen down and up over a cell; the messages the field got.
std::vector<PegMessage> TapCell(KeyboardRun& k, QVKeyGrid* grid, int column, int row = 0) {
  k.Tap(grid, CellX(column), CellY(row));
  k.run.Flush();
  return k.TakeFieldLog();
}

uint16_t KeyOf(const std::vector<PegMessage>& log) {
  for (const PegMessage& m : log)
    if (m.type == kMsgKey) return m.iData;
  return 0;
}

const KeyCellRecord kCells[] = {
    {kCellTemplate, 0, "/", "/", 0x24, nullptr, 3863},     // fraction
    {kCellText, 0, "log10", "log(10,", 0x40, nullptr, 0},  // a glyph caption
    {kCellText, 0, "ab", "ab(", 0, nullptr, 0},
    {kCellChar, 'x', nullptr, nullptr, 0, nullptr, 0},
    {kCellSignal, 0, nullptr, nullptr, 0, nullptr, 1027},
    {kCellChar, 0, nullptr, nullptr, 0, nullptr, 0},       // an empty key
};

TEST(KeyGrids, TheGridCoversItsCellsAndIsShownThoughItHasNoLabel) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 4, 2);
  EXPECT_EQ(grid->outer.left, kX);
  EXPECT_EQ(grid->outer.right, kX + 4 * kW);
  EXPECT_EQ(grid->outer.bottom, kY + 2 * kH);
  EXPECT_EQ(grid->style & kKeyHidden, 0);
  EXPECT_EQ(grid->id, 0);
  grid->SetGridSize(0, 4);
  EXPECT_NE(grid->style & kKeyHidden, 0);
  grid->SetGridSize(1, 3);
  EXPECT_EQ(grid->style & kKeyHidden, 0);
  EXPECT_EQ(grid->outer.right, kX + 3 * kW);
  EXPECT_EQ(grid->outer.bottom, kY + kH);
}

TEST(KeyGrids, CapsLockWithoutCapsContentsSwapsTheCase) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 3);
  grid->SetCharContents("ab\xED\xA1", QVKeyGrid::kLevelNormal);
  k.keyboard->CapsLock = 1;
  bool swap = false;
  QVKeyGridContents* contents = grid->CurrentContents(swap);
  ASSERT_EQ(contents, grid->Contents[0]);
  EXPECT_TRUE(swap);
  EXPECT_STREQ(contents->GetCellLabel(1, swap), "B");
  EXPECT_STREQ(contents->GetCellLabel(2, swap), "\xEC\xA1");
  EXPECT_EQ(KeyOf(TapCell(k, grid, 0)), 'A');
  EXPECT_EQ(KeyOf(TapCell(k, grid, 2)), 0xECA1);
  // Caps contents, when present, are used as they are.
  grid->SetCharContents("QRS", QVKeyGrid::kLevelCaps);
  EXPECT_EQ(KeyOf(TapCell(k, grid, 1)), 'R');
  k.keyboard->Shift = 1;
  grid->SetCharContents("qrs", QVKeyGrid::kLevelCapsShift);
  EXPECT_EQ(KeyOf(TapCell(k, grid, 1)), 'r');
}

TEST(KeyGrids, LineModeChoosesLevelOneWhateverShiftAndCapsSay) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 2);
  for (int level = 0; level < 4; ++level) grid->SetCharContents("ab", level);
  k.keyboard->CapsLock = 1;
  k.keyboard->Shift = 0;
  bool swap = true;
  EXPECT_EQ(grid->CurrentContents(swap), grid->Contents[2]);
  LineModeFlag = 1;
  EXPECT_EQ(grid->CurrentContents(swap), grid->Contents[2]);  // not line-capable yet
  k.keyboard->LineCapable = 1;
  EXPECT_EQ(grid->CurrentContents(swap), grid->Contents[1]);
  EXPECT_FALSE(swap);
  // Replacing a level with null empties it: the grid then fires nothing.
  grid->SetCharContents(nullptr, QVKeyGrid::kLevelShift);
  EXPECT_EQ(KeyOf(TapCell(k, grid, 0)), 0);
}

TEST(KeyGrids, ACellPastTheStringIsEmpty) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 4);
  grid->SetCharContents("ab", 0);
  bool swap = false;
  EXPECT_STREQ(grid->CurrentContents(swap)->GetCellLabel(3, false), "");
  EXPECT_TRUE(TapCell(k, grid, 3).empty());
  EXPECT_TRUE(k.run.queue().IsEmpty());
}

TEST(KeyGrids, ATabJoinsACellToTheKeyOnItsRight) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 4);
  grid->SetCharContents("a\tcd", 0);
  qvtest::Send(grid, kMsgPointerDown, CellX(1), CellY(0));
  EXPECT_EQ(grid->PressedCell.column, 2);
  EXPECT_EQ(KeyOf(TapCell(k, grid, 1)), 'c');
  EXPECT_EQ(KeyOf(TapCell(k, grid, 2)), 'c');
  // One face covers both cells: where cells 0 and 1 meet there is a key's
  // edge, where cells 1 and 2 meet the inside of the wide key.
  k.run.DrawAll();
  EXPECT_EQ(k.run.Pixel(kX + kW, CellY(0)), 0x8410);
  EXPECT_NE(k.run.Pixel(kX + 2 * kW, CellY(0)), 0x8410);
}

TEST(KeyGrids, APointerUpWithoutAPressFiresTheCellUnderThePoint) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 3);
  grid->SetCharContents("xyz", 0);
  EXPECT_EQ(grid->PressedCell, QVKeyGrid::kNoCell);
  qvtest::Send(grid, kMsgPointerUp, CellX(2), CellY(0));
  k.run.Flush();
  EXPECT_EQ(KeyOf(k.TakeFieldLog()), 'z');
  // The cell last pressed fires, wherever the pen is lifted.
  qvtest::Send(grid, kMsgPointerDown, CellX(0), CellY(0));
  qvtest::Send(grid, kMsgPointerMove, CellX(1), CellY(0));
  qvtest::Send(grid, kMsgPointerUp, CellX(2), CellY(0));
  k.run.Flush();
  EXPECT_EQ(KeyOf(k.TakeFieldLog()), 'y');
  EXPECT_EQ(grid->CellPressed, 0);
}

TEST(KeyGrids, RecordCellsShowAndSendByKind) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 6);
  grid->SetRecordContents(kCells, 0);
  bool swap = false;
  QVKeyGridContents* c = grid->CurrentContents(swap);
  EXPECT_STREQ(c->GetCellLabel(0, false), "$");  // glyph 0x24
  EXPECT_EQ(c->GetCellFont(0), KeyGlyphFont());
  EXPECT_STREQ(c->GetCellLabel(1, false), "@");
  EXPECT_STREQ(c->GetCellLabel(2, false), "ab");
  EXPECT_STREQ(c->GetCellLabel(2, true), "AB");
  EXPECT_EQ(c->GetCellFont(2), c->Font);
  EXPECT_EQ(c->GetCellLabel(4, false), nullptr);
  EXPECT_STREQ(c->GetCellLabel(5, false), "");

  std::vector<PegMessage> pasted = TapCell(k, grid, 1);
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted[0].type, kMsgPaste);
  EXPECT_EQ(k.field->pasted, "log(10,");
  EXPECT_EQ(KeyOf(TapCell(k, grid, 3)), 'x');
  std::vector<PegMessage> log = TapCell(k, grid, 4);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].type, PegSignalType(1027, 8));
  EXPECT_EQ(log[0].iData, 1027);
  EXPECT_EQ(log[0].source, grid);
  EXPECT_TRUE(TapCell(k, grid, 5).empty());
}

TEST(KeyGrids, ATemplateCellToAPlainFocusSendsItsText) {
  KeyboardRun k;
  QVKeyGrid* grid = AddGrid(k, 1);
  grid->SetRecordContents(kCells, 0);
  EXPECT_EQ(KeyOf(TapCell(k, grid, 0)), '/');
  // With PostToFocus cleared the template message goes straight to the parent.
  auto* parent = qvtest::MakeWindow(0, 0, 10, 10);
  k.run.manager().AddChild(parent, false);
  auto* loose = new QVKeyGrid(nullptr, PegPoint{0, 0}, 1, 1, kW, kH, QVKeyGrid::kGridStyle);
  parent->AddChild(loose, false);
  loose->PostToFocus = 0;
  loose->SetRecordContents(kCells, 0);
  loose->SendTemplate(kCells[0]);
  ASSERT_EQ(parent->Count(PegSignalType(3863, 8)), 1);
  EXPECT_EQ(parent->log.back().Pointer<const KeyCellRecord>(), &kCells[0]);
}

TEST(KeyGrids, ATemplateCellReachesAMathWindowAsItsCommand) {
  mathedit::EditorRun e;
  auto* keyboard = new ShiftKeyboard(PegRect::Make(0, 300, 319, 500));
  e.run.manager().AddChild(keyboard, false);
  auto* grid = new QVKeyGrid(keyboard, PegPoint{kX, kY}, 1, 1, kW, kH, QVKeyGrid::kGridStyle);
  keyboard->AddChild(grid, false);
  KeyCellRecord lineCells[1] = {kCells[0]};
  lineCells[0].Kind = kCellText;
  grid->SetRecordContents(kCells, 0);
  grid->SetRecordContents(lineCells, 1);
  keyboard->LineCapable = 1;
  LineModeFlag = 1;
  grid->HandleMessage(qvtest::Pointer(kMsgPointerUp, CellX(0), CellY(0)));
  e.run.Flush();
  EXPECT_EQ(e.Text(), "/");  // line mode: the linear text
  LineModeFlag = 0;
  e.window->SetText("");
  grid->HandleMessage(qvtest::Pointer(kMsgPointerUp, CellX(0), CellY(0)));
  e.run.Flush();
  EXPECT_NE(e.Text(), "/");  // a fraction template
  EXPECT_NE(e.Text().find('/'), std::string::npos);
}

TEST(KeyGrids, EveryFiredCellEndsAOneShotShiftAndReleasesTheShiftKey) {
  KeyboardRun k;
  auto* shift = new QVShiftKey(k.keyboard, PegRect::Make(260, 310, 309, 343), 2262, kKeyStyle);
  k.keyboard->AddChild(shift, false);
  QVKeyGrid* grid = AddGrid(k, 3);
  grid->SetCharContents("abc", 0);  // nothing at the shift level
  k.run.DrawAll();
  const uint16_t up = k.run.Pixel(284, 326);
  k.Tap(shift, 270, 320);
  EXPECT_EQ(k.keyboard->Shift, 1);
  EXPECT_EQ(shift->Pressed, 1);
  EXPECT_NE(k.run.Pixel(284, 326), up);  // still drawn pressed
  EXPECT_TRUE(TapCell(k, grid, 0).empty());  // no shifted contents: nothing sent
  EXPECT_EQ(k.keyboard->Shift, 0);
  EXPECT_EQ(shift->Pressed, 0);
  EXPECT_EQ(k.run.Pixel(284, 326), up);
}

TEST(KeyGrids, KeyFacesOfTheFourSizesHavePicturesOfTheirOwn) {
  EXPECT_NE(KeyFaceBitmap(50, 34), nullptr);
  EXPECT_NE(KeyFaceBitmap(42, 34), nullptr);
  EXPECT_NE(KeyFaceBitmap(29, 34), nullptr);
  EXPECT_NE(KeyFaceBitmap(30, 30), nullptr);
  EXPECT_EQ(KeyFaceBitmap(49, 33), nullptr);
  // Every glyph the keyboards use has a picture.
  const PegFont* font = KeyGlyphFont();
  EXPECT_EQ(font->height, 25);
  for (uint16_t code = 0x21; code <= 0x47; ++code) {
    if (code == 0x2A || code == 0x3B) continue;  // no cell shows these
    const PegGlyph g = PegFindGlyph(font, code);
    int set = 0;
    for (int row = 0; row < font->height; ++row)
      for (int col = 0; col < g.width; ++col) {
        const unsigned bit = g.start + static_cast<unsigned>(col);
        set += (font->strip[row * font->bytes_per_row + (bit >> 3)] >> (7 - (bit & 7))) & 1;
      }
    EXPECT_GT(set, 10) << std::hex << code;
  }
}

// No picture is cut at the cell's right edge (log base 10, solve and the
// DMS conversion once lost their last letters there), and the base box of
// log□ keeps clear of the g above it.
TEST(KeyGrids, KeyGlyphPicturesFitTheirCells) {
  const PegFont* font = KeyGlyphFont();
  auto ink = [font](uint16_t code, int col, int row) {
    const PegGlyph g = PegFindGlyph(font, code);
    const unsigned bit = g.start + static_cast<unsigned>(col);
    return ((font->strip[row * font->bytes_per_row + (bit >> 3)] >> (7 - (bit & 7))) & 1) != 0;
  };
  for (uint16_t code = 0x21; code <= 0x47; ++code) {
    const int last = PegFindGlyph(font, code).width - 1;
    for (int row = 0; row < font->height; ++row) EXPECT_FALSE(ink(code, last, row)) << std::hex << code << " row " << row;
  }
  // log□: one blank column between the text and the base box.
  int text_right = -1, box_left = 99;
  for (int col = 0; col < 30; ++col) {
    for (int row = 0; row < font->height; ++row) {
      if (!ink(0x28, col, row)) continue;
      if (row < 14 && col < 19) text_right = std::max(text_right, col);
      if (row >= 15 && row <= 19 && col >= 19) box_left = std::min(box_left, col);
    }
  }
  EXPECT_LT(text_right + 1, box_left);
}

}  // namespace
