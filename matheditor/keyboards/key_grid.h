// Key grids: one window object showing a rectangle of equal cells, each
// looking and acting like a soft key of its own. What a cell shows and does
// comes from a contents object; a grid holds up to four, one for each
// combination of its keyboard's shift and caps-lock states (the shifted one
// also serves the line-input mode), and picks the right one whenever it draws
// or fires a cell. A cell sends a character or text, asks a math editor
// window for a template, or sends a command signal, all through the grid's
// own key delivery, so that it reaches the input focus like a key.
#pragma once

#include <cstdint>

#include "matheditor/keyboards/soft_keys.h"
#include "storage/objects/qv_string.h"

struct PegBitmap;
struct PegFont;

// Kinds of cell records.
enum : uint16_t {
  kCellChar = 0,
  kCellText = 1,
  kCellTemplate = 2,
  kCellSignal = 3,
};

// One cell of a keyboard table. A character cell has every other field zero;
// a character cell whose Char is 0 is an empty key.
struct KeyCellRecord {
  uint16_t Kind;
  uint8_t Char;                 // what a character cell shows and sends
  const char* LabelText;        // the caption of a text cell
  const char* CellText;         // what a text cell sends; a template cell's text where no template fits
  uint8_t Glyph;                // when not 0 the caption is this character of the key glyph font
  const PegBitmap* CellBitmap;  // the picture of a signal cell
  uint16_t CommandId;           // the command of a template cell, the signal id of a signal cell
};

// How a contents object delivers what a cell does; the grid implements it.
class QVKeyGridContentsSender {
 public:
  virtual ~QVKeyGridContentsSender() = default;
  virtual void SendTemplate(const KeyCellRecord& record) = 0;
  virtual void SendSignalId(uint16_t id) = 0;
  virtual void SendKeyCode(int16_t code) = 0;
  virtual void SendGridText(const char* text) = 0;
};

class QVKeyGridContents {
 public:
  QVKeyGridContents();
  virtual ~QVKeyGridContents() = default;
  QVKeyGridContents(const QVKeyGridContents&) = delete;
  QVKeyGridContents& operator=(const QVKeyGridContents&) = delete;

  // The caption of a cell (valid until the next call), or null.
  virtual const char* GetCellLabel(int16_t cell, bool swapCase) = 0;
  virtual const PegBitmap* GetCellBitmap(int16_t cell) = 0;
  virtual void ActivateCell(QVKeyGridContentsSender& sender, int16_t cell, bool swapCase) = 0;
  // A continuation cell belongs to the key on its right.
  virtual bool IsContinuation(int16_t) { return false; }
  virtual const PegFont* GetCellFont(int16_t) { return Font; }
  virtual void SetFont(const PegFont* font) { Font = font; }

  const PegFont* Font;  // the kit's font 20 at construction
};

// One calculator character a cell, from one string (a tab makes the cell part
// of the key on its right).
class QVKeyGridCharContents : public QVKeyGridContents {
 public:
  // A null font keeps the kit's font 20.
  QVKeyGridCharContents(const char* characters, const PegFont* font);

  const char* GetCellLabel(int16_t cell, bool swapCase) override;
  const PegBitmap* GetCellBitmap(int16_t) override { return nullptr; }
  void ActivateCell(QVKeyGridContentsSender& sender, int16_t cell, bool swapCase) override;
  bool IsContinuation(int16_t cell) override;

  char Buffer[3] = {};
  QVString LabelChars;
  QVString SendChars;

 private:
  // The cell's character of text into Buffer (empty past the end).
  const char* CellChar(const QVString& text, int16_t cell, bool swapCase);
};

// One record a cell, from a static table that covers every cell of the grid
// (the grid never asks for a cell past its own count).
class QVKeyGridInfoContents : public QVKeyGridContents {
 public:
  explicit QVKeyGridInfoContents(const KeyCellRecord* table);

  const char* GetCellLabel(int16_t cell, bool swapCase) override;
  const PegBitmap* GetCellBitmap(int16_t cell) override;
  void ActivateCell(QVKeyGridContentsSender& sender, int16_t cell, bool swapCase) override;
  const PegFont* GetCellFont(int16_t cell) override;

  char Buffer[3] = {};
  QVString Swapped;  // the last case-swapped text
  const KeyCellRecord* Table;

 private:
  const char* OneChar(uint8_t code, bool swapCase);
  const char* MaybeSwapped(const char* text, bool swapCase);
};

class QVKeyGrid : public QVKey, public QVKeyGridContentsSender {
 public:
  // Contents levels.
  static constexpr int kLevelNormal = 0;
  static constexpr int kLevelShift = 1;  // also the line-input mode
  static constexpr int kLevelCaps = 2;
  static constexpr int kLevelCapsShift = 3;
  // Style keyboards give their grids.
  static constexpr uint16_t kGridStyle = 0x8001;

  QVKeyGrid(ShiftKeyboard* keyboard, PegPoint topLeft, uint16_t columns, uint16_t rows, uint16_t cellWidth,
            uint16_t cellHeight, uint16_t style);
  ~QVKeyGrid() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // The label of the cell being drawn, else null.
  const char* GetLabel() override;

  void SendTemplate(const KeyCellRecord& record) override;
  void SendSignalId(uint16_t id) override;
  void SendKeyCode(int16_t code) override { SendKey(code); }
  void SendGridText(const char* text) override;

  // Install new contents at a level (0 to 3), deleting what was there; null
  // leaves the level empty. Nothing is redrawn.
  void SetCharContents(const char* characters, int level);
  void SetCharContentsWithFont(const char* characters, const PegFont* font, int level);
  void SetRecordContents(const KeyCellRecord* table, int level);
  // Changes the size in cells; a grid without rows or columns is hidden.
  void SetGridSize(uint16_t rows, uint16_t columns);
  // The contents for the keyboard's present state, and whether their case
  // is to be swapped (caps lock without caps contents).
  QVKeyGridContents* CurrentContents(bool& swapCase);

  struct CellPos {
    int16_t column;
    int16_t row;
    bool operator==(const CellPos&) const = default;
  };
  static constexpr CellPos kNoCell{-1, -1};

  int16_t CurrentCell = -1;
  uint16_t Columns;
  uint16_t Rows;
  uint16_t CellWidth;
  uint16_t CellHeight;
  uint8_t CellPressed = 0;
  CellPos PressedCell = kNoCell;  // none before the first press and after a cell fired
  QVKeyGridContents* Contents[4] = {};
  ShiftKeyboard* Keyboard;

 private:
  struct Saved {
    PegRect client;
    uint16_t keyFlags;
  };
  void InstallContents(QVKeyGridContents* contents, int level);
  CellPos CellAt(uint32_t point);
  int16_t IndexOf(CellPos cell) const { return static_cast<int16_t>(cell.row * Columns + cell.column); }
  bool PrepareCell(CellPos cell, Saved& saved);
  void FinishCell(const Saved& saved);
  void DrawCell(CellPos cell, bool pressed);
  void ReleaseCell();
  void FireCell(CellPos cell);
};
