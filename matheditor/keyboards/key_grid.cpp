/*
 * Makes one key object act as a table of keys. Contents objects, held per shift level, supply a
 * cell's label, font, picture and action, and CurrentContents picks the level for drawing, hit
 * testing and firing alike. Pointer messages are turned into a cell that is drawn pressed, and
 * pointer-up activates it through the contents, which call back into the grid to send text, a
 * template or a signal. To draw a cell, the grid narrows its own client rectangle to it between
 * PrepareCell and FinishCell and uses the ordinary key drawing.
 */
#include "matheditor/keyboards/key_grid.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/keyboards/key_artwork.h"

namespace {


}  // namespace

// ---- contents --------------------------------------------------------------------------

QVKeyGridContents::QVKeyGridContents() : Font(PegGetFont(20)) {}

QVKeyGridCharContents::QVKeyGridCharContents(const char* characters, const PegFont* font)
    : LabelChars(characters), SendChars(characters) {
  // Without a font of its own the object keeps the default that the base constructor chose.
  if (font != nullptr) Font = font;
}

// The result lives in Buffer and lasts until the next call, so a caller must use it at once. A
// character code of 0 gives an empty string.
const char* QVKeyGridCharContents::CellChar(const QVString& text, int16_t cell, bool swapCase) {
  Buffer[0] = Buffer[1] = Buffer[2] = 0;
  const uint16_t code = text.CharCodeAt(cell);
  if (code != 0) EncodeCalcChar(Buffer, code);
  if (swapCase) QVString::ToggleCharCase(Buffer);
  return Buffer;
}

const char* QVKeyGridCharContents::GetCellLabel(int16_t cell, bool swapCase) {
  return CellChar(LabelChars, cell, swapCase);
}

void QVKeyGridCharContents::ActivateCell(QVKeyGridContentsSender& sender, int16_t cell, bool swapCase) {
  sender.SendGridText(CellChar(SendChars, cell, swapCase));
}

// Code 9 in the label string marks the left half of a double-width key. With codes 9 and then A in
// two columns, a press on cell 0 counts as cell 1, and cell 1 is drawn across both.
bool QVKeyGridCharContents::IsContinuation(int16_t cell) { return LabelChars.CharCodeAt(cell) == 9; }

QVKeyGridInfoContents::QVKeyGridInfoContents(const KeyCellRecord* table) : Table(table) {}

const char* QVKeyGridInfoContents::OneChar(uint8_t code, bool swapCase) {
  Buffer[0] = static_cast<char>(code);
  Buffer[1] = Buffer[2] = 0;
  if (swapCase) QVString::ToggleCharCase(Buffer);
  return Buffer;
}

// The case is toggled in a copy because the text belongs to the table; the returned pointer lasts
// until Swapped is assigned again.
const char* QVKeyGridInfoContents::MaybeSwapped(const char* text, bool swapCase) {
  if (text == nullptr || !swapCase) return text;
  Swapped.Assign(text);
  Swapped.ToggleCase();
  return Swapped.Text();
}

const char* QVKeyGridInfoContents::GetCellLabel(int16_t cell, bool swapCase) {
  if (cell < 0) return nullptr;
  const KeyCellRecord& r = Table[cell];
  switch (r.Kind) {
    case kCellChar: return OneChar(r.Char, swapCase);
    case kCellText: return r.Glyph != 0 ? OneChar(r.Glyph, swapCase) : MaybeSwapped(r.LabelText, swapCase);
    case kCellTemplate: return OneChar(r.Glyph, swapCase);
    default: return nullptr;
  }
}

const PegBitmap* QVKeyGridInfoContents::GetCellBitmap(int16_t cell) {
  if (cell < 0) return nullptr;
  return Table[cell].Kind == kCellSignal ? Table[cell].CellBitmap : nullptr;
}

// Has to choose the glyph font in just the cases where GetCellLabel returns a Glyph code, or the
// code would be drawn as an ordinary letter.
const PegFont* QVKeyGridInfoContents::GetCellFont(int16_t cell) {
  if (cell < 0) return Font;
  const KeyCellRecord& r = Table[cell];
  if (r.Kind == kCellTemplate || (r.Kind == kCellText && r.Glyph != 0)) return KeyGlyphFont();
  return Font;
}

void QVKeyGridInfoContents::ActivateCell(QVKeyGridContentsSender& sender, int16_t cell, bool swapCase) {
  if (cell < 0) return;
  const KeyCellRecord& r = Table[cell];
  switch (r.Kind) {
    case kCellChar: sender.SendGridText(OneChar(r.Char, swapCase)); return;
    case kCellText:
      if (r.CellText != nullptr) sender.SendGridText(MaybeSwapped(r.CellText, swapCase));
      return;
    case kCellTemplate: sender.SendTemplate(r); return;
    case kCellSignal: sender.SendSignalId(r.CommandId); return;
    default: return;
  }
}

// ---- the grid --------------------------------------------------------------------------

QVKeyGrid::QVKeyGrid(ShiftKeyboard* keyboard, PegPoint topLeft, uint16_t columns, uint16_t rows, uint16_t cellWidth,
                     uint16_t cellHeight, uint16_t style_value)
    : QVKey(PegRect::Make(topLeft.x, topLeft.y, topLeft.x + columns * cellWidth, topLeft.y + rows * cellHeight),
            nullptr, 0, style_value),
      Columns(columns),
      Rows(rows),
      CellWidth(cellWidth),
      CellHeight(cellHeight),
      Keyboard(keyboard) {
  style &= static_cast<uint16_t>(~kKeyHidden);
}

QVKeyGrid::~QVKeyGrid() {
  for (QVKeyGridContents*& c : Contents) {
    delete c;
    c = nullptr;
  }
}

// Takes ownership of contents even when the level is out of range, in which case it is deleted at
// once. Null empties the level. An object must not be installed at two levels, since the
// destructor deletes the levels one by one.
void QVKeyGrid::InstallContents(QVKeyGridContents* contents, int level) {
  if (level < 0 || level > 3) {
    delete contents;
    return;
  }
  if (Contents[level] != contents) delete Contents[level];
  Contents[level] = contents;
}

void QVKeyGrid::SetCharContents(const char* characters, int level) {
  SetCharContentsWithFont(characters, nullptr, level);
}

void QVKeyGrid::SetCharContentsWithFont(const char* characters, const PegFont* font, int level) {
  InstallContents(characters != nullptr ? new QVKeyGridCharContents(characters, font) : nullptr, level);
}

void QVKeyGrid::SetRecordContents(const KeyCellRecord* table, int level) {
  InstallContents(table != nullptr ? new QVKeyGridInfoContents(table) : nullptr, level);
}

// Takes rows before columns, the reverse of the constructor. The top-left corner stays fixed: 2
// rows and 3 columns of 49 × 33 cells give 147 × 66. A grid with no cells is hidden.
void QVKeyGrid::SetGridSize(uint16_t rows, uint16_t columns) {
  if (rows == Rows && columns == Columns) return;
  Rows = rows;
  Columns = columns;
  Resize(PegRect::Make(client.left, client.top, client.left + Columns * CellWidth, client.top + Rows * CellHeight));
  if (Rows == 0 || Columns == 0) {
    style |= kKeyHidden;
  } else {
    style &= static_cast<uint16_t>(~kKeyHidden);
  }
}

// Line mode overrides shift and caps lock. With caps lock on and no caps table, the normal or
// shift table is used with its case toggled, so a normal "a" becomes "A" and a shifted "A" becomes
// "a". The result can be null, which callers check.
QVKeyGridContents* QVKeyGrid::CurrentContents(bool& swapCase) {
  swapCase = false;
  if (Keyboard == nullptr) return Contents[kLevelNormal];
  if (IsLineMode(Keyboard)) return Contents[kLevelShift];
  const bool shift = Keyboard->Shift != 0;
  if (Keyboard->CapsLock != 0) {
    if (QVKeyGridContents* caps = Contents[shift ? kLevelCapsShift : kLevelCaps]) return caps;
    swapCase = true;
  }
  return Contents[shift ? kLevelShift : kLevelNormal];
}

const char* QVKeyGrid::GetLabel() {
  // A cell is current only between PrepareCell and FinishCell; outside that span the grid has no
  // label.
  if (CurrentCell < 0) return nullptr;
  bool swapCase = false;
  QVKeyGridContents* contents = CurrentContents(swapCase);
  return contents != nullptr ? contents->GetCellLabel(CurrentCell, swapCase) : nullptr;
}

// Points outside the grid count as the nearest cell: with 49-pixel cells an offset of 120 is
// column 2, and a negative one column 0. Rows and Columns must not be zero, since std::clamp needs
// its upper bound at or above its lower one; HandleMessage checks this first.
QVKeyGrid::CellPos QVKeyGrid::CellAt(uint32_t point) {
  const PegPoint p = PegUnpackPoint(point);
  const int w = std::max<int>(CellWidth, 1), h = std::max<int>(CellHeight, 1);
  int column = std::clamp((p.x - client.left) / w, 0, Columns - 1);
  const int row = std::clamp((p.y - client.top) / h, 0, Rows - 1);
  bool swapCase = false;
  QVKeyGridContents* contents = CurrentContents(swapCase);
  if (column < Columns - 1 && contents != nullptr && contents->IsContinuation(I16(row * Columns + column)))
    ++column;
  return CellPos{I16(column), I16(row)};
}

// ---- pen input -------------------------------------------------------------------------

int32_t QVKeyGrid::HandleMessage(const PegMessage& message) {
  const bool usable = (style & kKeyHidden) == 0 && Columns != 0 && Rows != 0;
  switch (message.type) {
    case kMsgPointerMove:
    case kMsgPointerDown:
    case kMsgPointer2Down: {
      if (!usable) return 0;
      const CellPos cell = CellAt(message.Point());
      // Repeated moves within the pressed cell cause no redraw; on entering another cell the old
      // one is released before the new one is drawn.
      if (CellPressed != 0 && cell == PressedCell) return 0;
      ReleaseCell();
      DrawCell(cell, true);
      PressedCell = cell;
      CellPressed = 1;
      return 0;
    }
    case kMsgPointerUp:
    case kMsgPointer2Up:
      if (!usable) return 0;
      // The tracked cell is fired, not the one under the pen; the point is used when no cell was
      // recorded.
      FireCell(PressedCell == kNoCell ? CellAt(message.Point()) : PressedCell);
      return 0;
    case kMsgPointerLeave:
      ReleaseCell();
      return 0;
    default: return QVKey::HandleMessage(message);
  }
}

// The cell is activated before ReleaseShift, because the shift state selects which contents it
// sends. The unpressed drawing comes last and so shows the level then in force.
void QVKeyGrid::FireCell(CellPos cell) {
  PressedCell = kNoCell;
  bool swapCase = false;
  if (QVKeyGridContents* contents = CurrentContents(swapCase)) contents->ActivateCell(*this, IndexOf(cell), swapCase);
  if (Keyboard != nullptr) Keyboard->ReleaseShift();
  if (CellPressed != 0) {
    DrawCell(cell, false);
    CellPressed = 0;
  }
}

void QVKeyGrid::ReleaseCell() {
  if (CellPressed == 0) return;
  DrawCell(PressedCell, false);
  CellPressed = 0;
}

// ---- drawing ---------------------------------------------------------------------------

bool QVKeyGrid::PrepareCell(CellPos cell, Saved& saved) {
  // On success the grid's client rectangle is that of one cell, so FinishCell must follow or later
  // drawing and hit tests would use the wrong area. Failure returns before client or CurrentCell
  // is changed.
  if (cell.column < 0 || cell.row < 0 || cell.column >= Columns || cell.row >= Rows) return false;
  saved = Saved{client, KeyFlags};
  bool swapCase = false;
  QVKeyGridContents* contents = CurrentContents(swapCase);
  if (contents == nullptr) return false;
  const int16_t index = IndexOf(cell);
  if (contents->IsContinuation(index)) return false;
  CurrentCell = index;
  if (const char* label = contents->GetCellLabel(index, swapCase); label != nullptr) SetFont(contents->GetCellFont(index));
  // Signal cells show their picture too; other cells have none.
  Bitmap = contents->GetCellBitmap(index);
  const int left = saved.client.left + cell.column * CellWidth;
  const int top = saved.client.top + cell.row * CellHeight;
  PegRect rect = PegRect::Make(left, top, left + CellWidth, top + CellHeight);
  // Widens the key over the continuation cell to its left, which is itself skipped above.
  if (cell.column > 0 && contents->IsContinuation(I16(index - 1))) rect.left = I16(rect.left - CellWidth);
  client = rect;
  style &= static_cast<uint16_t>(~kKeyHidden);
  return true;
}

void QVKeyGrid::FinishCell(const Saved& saved) {
  client = saved.client;
  KeyFlags = saved.keyFlags;
  CurrentCell = -1;
}

void QVKeyGrid::DrawCell(CellPos cell, bool pressed) {
  Saved saved{};
  if (!PrepareCell(cell, saved)) return;
  DrawPressedState(pressed);
  FinishCell(saved);
}

void QVKeyGrid::Draw() {
  // The whole grid is about to be painted unpressed, so no cell counts as pressed any longer.
  CellPressed = 0;
  if ((style & kKeyHidden) != 0 || !IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, client, PegColor{0x0000, 0xFFFF, kColorFill}, 1);
  // Goes from the last cell to the first, so where neighbouring rectangles meet, the upper or left
  // cell is drawn later and lies on top.
  for (int row = Rows - 1; row >= 0; --row) {
    for (int column = Columns - 1; column >= 0; --column) {
      Saved saved{};
      if (!PrepareCell(CellPos{I16(column), I16(row)}, saved)) continue;
      DrawFaceAndLabel(false);
      FinishCell(saved);
    }
  }
  screen->EndDraw();
}

// ---- delivery --------------------------------------------------------------------------

void QVKeyGrid::SendTemplate(const KeyCellRecord& record) {
  PegThing* target = parent;
  if (PostToFocus != 0) {
    target = InputFocus();
    if (target == nullptr) return;
    // A focus that takes no template commands gets the record's linear text instead; a null text
    // sends nothing.
    if (!TakesTemplateCommands(target)) {
      SendGridText(record.CellText);
      return;
    }
  }
  PegMessage m(PegSignalType(record.CommandId, kSignalClicked), target, this);
  m.iData = record.CommandId;
  // The message carries the address of the table record, so the table must outlive its handling.
  m.SetPointer(&record);
  Deliver(m);
}

void QVKeyGrid::SendSignalId(uint16_t signalId) {
  PegThing* target = parent;
  // Routed like a template but without a text fallback: with no input focus the signal is dropped.
  if (PostToFocus != 0) {
    target = InputFocus();
    if (target == nullptr) return;
  }
  PegMessage m(PegSignalType(signalId, kSignalClicked), target, this);
  m.iData = signalId;
  Deliver(m);
}

void QVKeyGrid::SendGridText(const char* text) {
  if (text != nullptr) SendText(QVString(text));
}
