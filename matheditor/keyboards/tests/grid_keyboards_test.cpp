// The grid keyboards: where their keys lie, what each cell sends to the
// focus in portrait and landscape (through the pen on the screen), the line
// mode shared by the math keyboards, caps lock on the letters, the edit keys
// of the landscape forms and moving a keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "matheditor/keyboards/grid_keyboards.h"
#include "matheditor/keyboards/key_grid.h"
#include "matheditor/keyboards/keypad_edit_keys.h"
#include "matheditor/keyboards/tests/keyboard_test_fixture.h"
#include "matheditor/tests/math_editor_fixture.h"
#include "platform/host_display.h"

namespace grid_keyboards_test {

constexpr int kW = 49, kH = 33;
// The keyboards' rectangles as the keypad pages give them.
const PegRect kPortraitRect = PegRect::Make(3, 304, 248, 469);
const PegRect kLandscapeRect = PegRect::Make(3, 150, 395, 282);

// Sets the host's screen to landscape over a kit run and back to portrait
// at the end of a test.
struct ScreenMode {
  explicit ScreenMode(qvtest::KitRun& run, bool portrait) {
    if (portrait) return;
    platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
    platform::LcdWidth() = 528;
    platform::LcdHeight() = 320;
    const PegRect screen = PegRect::Make(0, 0, 527, 319);
    PegMessage resize(kMsgResize, &run.manager());
    resize.SetRect(screen);
    run.manager().HandleMessage(resize);
    run.manager().Resize(screen);
  }
  ~ScreenMode() { platform::ResetHostDisplay(); }
};

// A grid keyboard on the screen under a focused recording field.
struct GridRun {
  GridRun(uint8_t kind, bool portrait) : run(portrait ? 320 : 528, portrait ? 528 : 320), mode(run, portrait) {
    LineModeFlag = 0;
    keyboard = MakeGridKeyboard(kind, portrait, portrait ? kPortraitRect : kLandscapeRect);
    run.manager().AddChild(keyboard, false);
    field = new keystest::PasteField(PegRect::Make(0, 0, 319, 40), 0, 0);
    run.manager().AddChild(field, false);
    run.manager().SetFocus(field);
    run.Flush();
    field->log.clear();
  }
  ~GridRun() { LineModeFlag = 0; }

  // Pen down and up at a point of the keyboard's client area, routed by the
  // presentation manager to the key under it; what the field received: key
  // codes as their characters, pasted texts, and signals as "<id>".
  std::string Tap(int x, int y) {
    x += keyboard->client.left;
    y += keyboard->client.top;
    qvtest::Route(run, kMsgPointerDown, x, y);
    qvtest::Route(run, kMsgPointerUp, x, y);
    std::string out;
    for (const PegMessage& m : field->log) {
      if (m.type == kMsgKey) {
        if (m.iData > 0xFF) out += static_cast<char>(m.iData >> 8);
        out += static_cast<char>(m.iData & 0xFF);
      } else if (m.type == kMsgPaste) {
        out += field->pasted;
      } else if (m.type >= kMsgFirstSignal) {
        out += "<" + std::to_string(m.iData) + ">";
      }
    }
    lastLog = field->log;
    field->log.clear();
    return out;
  }
  // The centre of the cell in column c and row r of 49 × 33 cells.
  std::string TapCell(int c, int r, int width = kW) { return Tap(c * width + width / 2, r * kH + kH / 2); }

  qvtest::KitRun run;
  ScreenMode mode;
  GridKeyboard* keyboard = nullptr;
  keystest::PasteField* field = nullptr;
  std::vector<PegMessage> lastLog;
};

struct CellCase {
  uint8_t kind;
  bool portrait;
  int column;  // in cells of 49 pixels (41 on the portrait Var keyboard) from the client's left edge
  int row;
  const char* sends;
};

// What a cell sends to a plain field (not a math window), so that template
// cells send their linear text. Empty cells send nothing.
const CellCase kCellCases[] = {
    {kKeyboardMath1, true, 1, 0, "/"},
    {kKeyboardMath1, true, 2, 0, "\xee\x50("},
    {kKeyboardMath1, true, 4, 1, "^(1/2)"},
    {kKeyboardMath1, true, 4, 4, "\xee\x07"},
    {kKeyboardMath2, true, 0, 3, "[[,]]"},
    {kKeyboardMath2, true, 4, 3, "\xee\x52("},
    {kKeyboardMath3, true, 4, 2, "|"},
    {kKeyboardMath3, true, 4, 4, "\xee\x0b("},
    {kKeyboardTrig, true, 0, 4, "sinh\xed\xfc("},
    {kKeyboardTrig, true, 4, 4, ""},
    {kKeyboardAdvance, true, 0, 1, "a\xec\xfe"},
    {kKeyboardAdvance, true, 4, 1, ""},
    {kKeyboardAdvance, true, 3, 2, ""},
    {kKeyboardAdvance, true, 4, 4, ""},
    {kKeyboardAdvance, true, 2, 4, "heaviside("},
    {kKeyboardNumber, true, 0, 0, "="},
    {kKeyboardNumber, true, 4, 1, "/"},
    {kKeyboardNumber, true, 3, 2, "6"},
    {kKeyboardNumber, true, 4, 4, "+"},
    {kKeyboardVar, true, 0, 0, "\xed\xa1"},
    {kKeyboardVar, true, 5, 3, "\xed\xb8"},
    {kKeyboardVar, true, 1, 4, "\xed\xba"},
    {kKeyboardVar, true, 2, 4, ""},
    {kKeyboardVar, true, 4, 4, "\xee\x0f"},
    {kKeyboardMath1, false, 5, 0, ""},
    {kKeyboardMath1, false, 6, 0, "log("},
    {kKeyboardMath1, false, 3, 1, "abs("},
    {kKeyboardMath1, false, 7, 2, ""},
    {kKeyboardMath1, false, 2, 3, "()"},
    {kKeyboardMath2, false, 7, 0, ""},
    {kKeyboardMath2, false, 7, 2, "[[,],[,]]"},
    {kKeyboardMath3, false, 7, 2, "="},
    {kKeyboardMath3, false, 1, 3, "\xee\x0b("},
    {kKeyboardTrig, false, 0, 3, "^("},
    {kKeyboardTrig, false, 1, 3, ""},
    {kKeyboardAdvance, false, 3, 0, ""},
    {kKeyboardAdvance, false, 7, 1, "rSolve("},
    {kKeyboardAdvance, false, 5, 2, "\xec\xfa\xec\xf1"},
    {kKeyboardAdvance, false, 2, 3, "heaviside("},
    {kKeyboardVar, false, 7, 1, "\xed\xb0"},
    {kKeyboardVar, false, 6, 2, "\xed\xb7"},
    {kKeyboardVar, false, 2, 3, "\xed\xba"},
    {kKeyboardNumber, false, 7, 0, ""},
    {kKeyboardNumber, false, 5, 1, "/"},
    {kKeyboardNumber, false, 7, 2, "="},
    {kKeyboardNumber, false, 2, 3, "\xee\x03"},
};

TEST(GridKeyboards, EachCellSendsItsTableEntryFromItsPlace) {
  for (const CellCase& c : kCellCases) {
    GridRun g(c.kind, c.portrait);
    const int width = c.kind == kKeyboardVar && c.portrait ? 41 : kW;
    EXPECT_EQ(g.TapCell(c.column, c.row, width), c.sends)
        << "kind " << int(c.kind) << (c.portrait ? " portrait" : " landscape") << " cell " << c.column << ","
        << c.row;
  }
}

TEST(GridKeyboards, LandscapeEditKeysFillTheLastRow) {
  const struct {
    int column;
    const char* sends;
  } cases[] = {{3, "\x08"}, {4, "<1027>"}, {5, "<1028>"}, {6, "ans"}, {7, "\x0d"}};
  for (uint8_t kind : {kKeyboardMath1, kKeyboardVar, kKeyboardNumber, kKeyboardAdvance}) {
    GridRun g(kind, false);
    for (const auto& c : cases) EXPECT_EQ(g.TapCell(c.column, 3), c.sends) << int(kind) << " column " << c.column;
  }
}

TEST(GridKeyboards, MathKeyboardsLayOutTheLineKeyAndFiveRows) {
  GridRun g(kKeyboardMath1, true);
  const PegRect& c = g.keyboard->client;
  EXPECT_EQ(g.keyboard->LineCapable, 1);
  PegThing* line = nullptr;
  for (PegThing* k = g.keyboard->first_child; k != nullptr; k = k->next)
    if (k->id == kLineKeyId) line = k;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->outer, PegRect::Make(c.left, c.top, c.left + kW, c.top + kH));
  const int cells[5] = {4, 5, 5, 5, 5};
  for (int r = 0; r < 5; ++r) {
    QVKeyGrid* grid = g.keyboard->RowGrids[r];
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->parent, g.keyboard);
    EXPECT_EQ(grid->Columns, cells[r]);
    EXPECT_EQ(grid->outer.left, c.left + (r == 0 ? kW : 0));
    EXPECT_EQ(grid->outer.top, c.top + kH * r);
    EXPECT_EQ(grid->outer.right, c.left + 5 * kW);
  }
}

TEST(GridKeyboards, LandscapeKeysFitTheKeyboard) {
  GridRun g(kKeyboardMath1, false);
  const PegRect& c = g.keyboard->client;
  const int cells[4] = {7, 8, 8, 3};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g.keyboard->RowGrids[r]->Columns, cells[r]);
  EXPECT_EQ(g.keyboard->RowGrids[4], nullptr);
  for (PegThing* k = g.keyboard->first_child; k != nullptr; k = k->next) {
    EXPECT_GE(k->outer.left, c.left);
    EXPECT_LE(k->outer.right, c.right);
    EXPECT_GE(k->outer.top, c.top);
    EXPECT_LE(k->outer.bottom, c.bottom);
    if (k->id == kEditKeyExeId) {
      EXPECT_EQ(k->outer, PegRect::Make(c.left + 7 * kW, c.bottom - kH, c.left + 8 * kW, c.bottom));
    }
  }
}

TEST(GridKeyboards, LineModeMakesTemplateCellsSendTheirTextInEveryMathKeyboard) {
  GridRun g(kKeyboardMath1, true);
  g.field->type_code = 'X';  // the field stands for a math editor window
  EXPECT_EQ(g.TapCell(1, 0), "<3863>");
  ASSERT_EQ(g.lastLog.size(), 1u);
  const auto* record = g.lastLog[0].Pointer<const KeyCellRecord>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->CommandId, 3863);
  // The Line key turns line-input mode on: the same cell sends "/".
  EXPECT_EQ(g.TapCell(0, 0), "");
  EXPECT_EQ(LineModeFlag, 1u);
  EXPECT_EQ(g.TapCell(1, 0), "/");
  EXPECT_EQ(g.TapCell(4, 1), "^(1/2)");
  // Cells that are texts anyway are unchanged.
  EXPECT_EQ(g.TapCell(2, 1), "ln(");
  // The mode is shared: a landscape math keyboard follows it, the letters do not.
  auto other = std::unique_ptr<GridKeyboard>(MakeGridKeyboard(kKeyboardMath2, false, kLandscapeRect));
  bool swap = false;
  EXPECT_EQ(other->RowGrids[1]->CurrentContents(swap), other->RowGrids[1]->Contents[1]);
  auto var = std::unique_ptr<GridKeyboard>(MakeGridKeyboard(kKeyboardVar, false, kLandscapeRect));
  EXPECT_EQ(var->RowGrids[0]->CurrentContents(swap), var->RowGrids[0]->Contents[0]);
  // Off again: the template returns.
  EXPECT_EQ(g.TapCell(0, 0), "");
  EXPECT_EQ(g.TapCell(1, 0), "<3863>");
}

TEST(GridKeyboards, NumberNegationArrivesAsKey45WithModifierBits3) {
  for (bool portrait : {true, false}) {
    GridRun g(kKeyboardNumber, portrait);
    // Portrait cell 20 is column 0 of row 4; landscape row 2 column 4.
    g.TapCell(portrait ? 0 : 4, portrait ? 4 : 2);
    ASSERT_EQ(g.lastLog.size(), 1u);
    EXPECT_EQ(g.lastLog[0].type, kMsgKey);
    EXPECT_EQ(g.lastLog[0].iData, 45);
    EXPECT_EQ(g.lastLog[0].KeyModifiers(), 3);
    // The division key shows 0xEE15 but sends "/".
    EXPECT_EQ(g.TapCell(portrait ? 4 : 5, 1), "/");
  }
}

TEST(GridKeyboards, VarLettersWithCapsLockSendTheUpperCaseForms) {
  {
    GridRun g(kKeyboardVar, true);
    const PegRect& c = g.keyboard->client;
    EXPECT_EQ(g.Tap(c.Width() - 20, 4 * kH + 10), "");  // the caps-lock key
    EXPECT_EQ(g.keyboard->CapsLock, 1);
    EXPECT_EQ(g.TapCell(0, 0, 41), "\xec\xa1");
    EXPECT_EQ(g.TapCell(1, 4, 41), "\xec\xba");
    EXPECT_EQ(g.Tap(c.Width() - 20, 4 * kH + 10), "");
    EXPECT_EQ(g.TapCell(0, 0, 41), "\xed\xa1");
  }
  {
    GridRun g(kKeyboardVar, false);
    EXPECT_EQ(g.TapCell(7, 2), "");  // the caps-lock key ends the third row
    EXPECT_EQ(g.keyboard->CapsLock, 1);
    EXPECT_EQ(g.TapCell(0, 0), "\xec\xa1");
    EXPECT_EQ(g.TapCell(1, 3), "\xec\xb9");
  }
}

TEST(GridKeyboards, FractionKeyInAMathWindowInsertsATemplateOrInLineModeASlash) {
  mathedit::EditorRun e;
  LineModeFlag = 0;
  GridKeyboard* keyboard = MakeGridKeyboard(kKeyboardMath1, true, kPortraitRect);
  e.run.manager().AddChild(keyboard, false);
  const int x = keyboard->client.left + kW + kW / 2, y = keyboard->client.top + kH / 2;
  auto tapFraction = [&] {
    qvtest::Route(e.run, kMsgPointerDown, x, y);
    qvtest::Route(e.run, kMsgPointerUp, x, y);
  };
  tapFraction();
  e.Type("1");
  const std::string fraction = e.Text();
  EXPECT_NE(fraction.find('/'), std::string::npos);
  EXPECT_NE(fraction, "/1");
  e.Command(1030);  // select all
  e.Key(kKeyBackspace);
  LineModeFlag = 1;
  tapFraction();
  e.Type("1");
  EXPECT_EQ(e.Text(), "/1");
  LineModeFlag = 0;
}

TEST(GridKeyboards, MovingAKeyboardMovesItsKeys) {
  GridRun g(kKeyboardMath1, false);
  PegRect before[16];
  int n = 0;
  for (PegThing* k = g.keyboard->first_child; k != nullptr && n < 16; k = k->next) before[n++] = k->outer;
  EXPECT_EQ(n, 10);  // the Line key, four row grids and five edit keys
  PegRect moved = g.keyboard->outer;
  moved.Shift(20, -40);
  g.keyboard->Resize(moved);
  n = 0;
  for (PegThing* k = g.keyboard->first_child; k != nullptr && n < 16; k = k->next, ++n) {
    PegRect expected = before[n];
    expected.Shift(20, -40);
    EXPECT_EQ(k->outer, expected);
  }
  EXPECT_EQ(g.TapCell(2, 3), "()");
}

}  // namespace grid_keyboards_test
