// Folder guikit/widgets/text: static prompts, the text caret and input
// states, the one-line text field, the multi-line text box and editor, and
// the small text helpers the widgets share. They call the kit's core and
// screen.
//
// The kit's one-line text entry field: one line of calculator text in a
// framed box with a caret and a selection, scrolled sideways when wider than
// the box, edited from key messages, selected by pointer drag and by Shift
// with the caret keys, taking part in cut, copy, paste and clear, and telling
// its parent what happened through signals 8 to 13. Every index is a byte
// index into the text; a two-byte character starts with a lead byte. The
// caret is drawn by the kit's shared text cursor while the field owns it.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_text_thing.h"

constexpr uint8_t kTypeString = 22;

// Style bits of a field beside the frame (style & 0x1F).
enum : uint16_t {
  kStringEditable = 0x0100,
  kStringCopyText = 0x2000,
};

// Edit flags.
enum : uint16_t {
  kStringCaretShown = 0x0001,
  kStringSelection = 0x0002,
  kStringAutoSelect = 0x0004,
  kStringDragging = 0x0008,
  kStringEdited = 0x0010,
};

constexpr uint16_t kStringNoLimit = 0xFFFF;

class PegString : public PegThing, public PegTextThing {
 public:
  PegString(const PegRect& rect, const char* text, uint16_t id, uint16_t style, uint16_t max_length = kStringNoLimit,
            uint32_t count_bytes = 0);
  // (x, y, x + text width + 5, y + 25).
  PegString(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style,
            uint16_t max_length = kStringNoLimit, uint32_t count_bytes = 0);
  // (x, y, x + width - 1, y + 25).
  PegString(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id, uint16_t style,
            uint16_t max_length = kStringNoLimit, uint32_t count_bytes = 0);
  ~PegString() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  void SetStyle(uint16_t value) override;
  // The text holder's text: cut to the maximum length and the first line;
  // the caret goes to the start (or the new text is selected whole).
  void SetText(const char* text) override;
  void SetFont(const PegFont* font) override;

  // Replaces the text but keeps the caret index and position.
  virtual void SetTextKeepCaret(const char* text);
  // A text shown anew by its owner (a stored value in its display form):
  // while the field holds the input focus, the same text leaves the caret
  // and selection where the user left them, and a new text gets the caret
  // at its end, never before it. Without the focus, as SetText.
  void ShowTextAgain(const char* text);
  virtual void SetTextId(int32_t id);
  virtual const char* TextForId(int32_t id);
  virtual int32_t GetTextId() { return text_id_; }
  virtual void SelectTextRange(const char* start, const char* end);
  virtual void SelectRange(int16_t start, int16_t end);
  virtual int16_t GetSelectionStart() { return sel_start_; }
  virtual int16_t GetSelectionEnd() { return sel_end_; }
  virtual void CaretLeft(const char* character);
  virtual void CaretRight(const char* character);
  virtual void DrawSelection();
  virtual int32_t HandleKey(uint16_t key);
  virtual void SetCaretFromPoint(uint32_t point);

  void SelectAll();
  void SelectWholeText();
  void RememberText();
  void ForgetText();
  int16_t HasSelection() const { return (flags_ & kStringSelection) ? -1 : 0; }
  void SetCaretCharIndex(int32_t n);
  int32_t HandleMessageNoFocusCopy(const PegMessage& message);
  void SetCaretShown(bool on);
  void ClearMarks();
  void UpdateCaretPosition();
  void DeleteSelection();
  void ReplaceSelection(uint16_t key);
  void CopySelection();
  // Pastes the clipboard's first line at the caret (over the selection);
  // false, with the text kept and "Too Long String" shown, when the text
  // would pass the field's limit.
  bool PasteClipboard();
  // The text a paste of line would give.
  std::string TextAfterPaste(const std::string& line) const;
  int32_t ExtendSelectionKey(uint16_t key, uint16_t modifiers);
  int16_t LastVisibleIndex(int16_t first);
  int16_t FirstVisibleFor(int16_t index);
  void AdjustScroll();
  bool ExceedsMaxLength(const char* text) const;
  bool AtMaxLength(const char* text) const;

  // State read by tests and by the input-state snapshot.
  int16_t Caret() const { return caret_; }
  int16_t FirstVisible() const { return first_visible_; }
  uint16_t Flags() const { return flags_; }
  PegPoint CaretXY() const { return PegPoint{caret_x_, caret_y_}; }
  const char* FocusCopy() const { return focus_copy_; }
  int16_t TextLength() const;
  void SetSnapshotTexts(bool on) { snapshot_texts_ = on ? 1 : 0; }
  void SetAcceptFirstTap(bool on) { accept_first_tap_ = on ? 1 : 0; }

 protected:
  // What the framework's line fields built on this one share of it.
  int SizeAt(int index) const;
  int SizeBefore(int index) const;
  int16_t WidthOf(int from, int count) const;
  void HideCaret();
  void DrawFrame(uint16_t fill);
  void DrawRun(int from, int to, int16_t& x, const PegColor& colour);

 private:
  friend class PegStringInputState;

  void Construct(const char* text, uint16_t max_length, uint32_t count_bytes);
  int16_t CaretWidth() const;
  // The text with the caret kept and the first visible index put back.
  void SetTextKeepingView(const std::string& text);
  void ShowCaretIfOwned();
  void AttachCursor();
  void SelectWholeAgain();
  void HandleGainFocus(bool focus_copy);
  void HandleLoseFocus(bool focus_copy);
  void HandleKeyMessage(const PegMessage& message);
  void HandlePointerMove(const PegMessage& message);
  void HandlePointerDown(const PegMessage& message);
  void HandlePointerUp(const PegMessage& message);
  void DrawRecessedFrame(const PegRect& rect);
  void ReplaceFocusCopy(const char* text);

 protected:
  uint8_t background_flags_ = 0;
  uint8_t recess_shading_ = 1;
  char* focus_copy_ = nullptr;
  int16_t caret_ = 0;
  int16_t anchor_ = 0;
  int16_t sel_start_ = -1;
  int16_t sel_end_ = -1;
  int16_t first_visible_ = 0;
  int16_t last_pointer_x_ = 0;
  int16_t last_visible_ = 0;
  int16_t visible_end_x_ = 0;
  uint32_t drag_just_started_ = 0;
  uint32_t count_bytes_ = 0;
  uint32_t accept_first_tap_ = 0;
  uint32_t snapshot_texts_ = 0;
  uint16_t max_length_ = kStringNoLimit;
  int16_t caret_x_ = 0;
  int16_t caret_y_ = 0;
  uint16_t flags_ = 0;
  uint16_t text_height_ = 0;
  int32_t text_id_ = -1;
};
