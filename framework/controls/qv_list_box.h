// The framework's scrolling list of text rows over a contents object that
// answers the row count and each row's text (QVListBoxConstantContents serves
// a fixed array), the soft-key list used inside combo boxes, and QVComboBox:
// a prompt showing the chosen text, an open button and a list shown below
// the prompt while the box is open.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"

class PegComboBoxPrompt;
class PegComboBoxOpenButton;

class QVListBoxContents {
 public:
  virtual ~QVListBoxContents() = default;
  virtual int16_t Count() = 0;
  virtual const char* ItemText(int16_t index) = 0;
  virtual QVListBoxContents* Clone() = 0;
};

class QVListBoxConstantContents : public QVListBoxContents {
 public:
  // texts ends with a null pointer and is not owned.
  explicit QVListBoxConstantContents(const char* const* texts);
  int16_t Count() override { return count_; }
  // Null for an index outside the array.
  const char* ItemText(int16_t index) override;
  QVListBoxContents* Clone() override { return new QVListBoxConstantContents(texts_); }

 private:
  const char* const* texts_ = nullptr;
  int16_t count_ = 0;
};

constexpr uint8_t kTypeListBox = 154;
// Flag bit: a click signals only when it repeats the previous click's row.
constexpr uint8_t kListConfirm = 0x01;

class QVListBox : public PegWindow {
 public:
  QVListBox(const PegRect& rect, QVListBoxContents* contents, uint16_t id, uint16_t style);
  ~QVListBox() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void DrawFrame(bool fill) override;
  void Resize(const PegRect& rect) override;
  void SetScrollMode(uint8_t mode) override;
  void GetVScrollInfo(PegScrollInfo& info) override;
  void GetHScrollInfo(PegScrollInfo& info) override;

  virtual void DrawListFrame(const PegRect& rect);
  virtual void DrawItem(int16_t index, PegPoint position, bool draw_background);

  void SetContents(QVListBoxContents* contents);
  void Recalculate();
  void SetTop(int16_t index);
  void MoveSelection(int16_t delta);
  const char* SelectedText();
  int16_t RowAt(uint32_t point) const;
  void SetSelected(int16_t index) { selected_ = index; }
  void SetFlags(uint8_t flags) { flags_ = flags; }
  void SetListFont(const struct PegFont* font) { font_ = font; }

  int16_t Count() const { return count_; }
  int16_t Top() const { return top_; }
  int16_t Selected() const { return selected_; }
  int16_t VisibleRows() const { return visible_rows_; }
  int16_t RowHeight() const { return row_height_; }

 protected:
  // Draws the row text by the style's alignment; shadow as asked.
  void DrawRowText(int16_t index, PegPoint position, bool shadow);
  bool RowHighlighted(int16_t index) const;
  void BeginClip();
  void EndClip();
  void MeasureWidest();
  void RedrawAll();

  const struct PegFont* font_ = nullptr;
  PegRect saved_clip_{};
  uint16_t clip_nesting_ = 0;
  int16_t widest_ = 0;
  int16_t h_offset_ = 0;
  int16_t count_ = 0;
  int16_t visible_rows_ = 1;
  int16_t row_height_ = 18;
  int16_t top_ = 0;
  int16_t selected_ = -1;
  int16_t confirmed_ = -1;
  uint8_t flags_ = 0;
  QVListBoxContents* contents_ = nullptr;
};

class QVSoftKeyComboListBox : public QVListBox {
 public:
  QVSoftKeyComboListBox(const PegRect& rect, QVListBoxContents* contents, uint16_t id, uint16_t style);
  void UpdateClientRect() override;
  void DrawListFrame(const PegRect& rect) override;
  void DrawItem(int16_t index, PegPoint position, bool draw_background) override;
};

class QVComboBox : public PegWindow {
 public:
  QVComboBox(const PegRect& rect, uint16_t id, QVListBoxContents* contents);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void DrawFrame(bool fill) override;
  void AddStatus(uint16_t bits) override;

  void Open();
  void Close();
  bool IsOpen() const { return outer.Height() - 25 == list_height_; }
  QVSoftKeyComboListBox* List() const { return list_; }
  PegComboBoxPrompt* Prompt() const { return prompt_; }

 private:
  void TakeSelectedText();

  PegComboBoxPrompt* prompt_ = nullptr;
  PegComboBoxOpenButton* button_ = nullptr;
  QVSoftKeyComboListBox* list_ = nullptr;
  int16_t closed_height_ = 26;
  int16_t list_height_ = 0;
};
