// SequenceLineControl: one line of the Sequence editor. A definition line
// (slot 0) has a check box (the sequence is tabulated and drawn), the
// sequence's name ("a" with subscript n, "+1") followed by "=" or, while the
// field is empty, ":", and one math field; a start-value line (slot 1 to 3,
// subscript slot − 1) has the start value's name and a field for a number.
// EXE stores the line (the definition by token, the start value as a
// number) and moves on; emptying a definition deletes it; the notebook
// stores the lines that were edited before another window opens.
#pragma once

#include <cstdint>
#include <string>

#include "apps/graphtable/editor/line_control.h"
#include "numbers/engine/bcd_records.h"

namespace graphtable {

// The kit's object type of the editors' line controls.
inline constexpr uint8_t kLineControlType = 5;

class SequenceLineControl : public EditorLineWindow {
 public:
  // text is a display text, or null for an empty line.
  SequenceLineControl(const PegRect& rect, const char* text, int32_t sequence, uint16_t kind, int32_t slot);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Definition lines only: selecting needs a defined line whose text
  // tokenises to something; the flag goes to the "Sequence" record.
  virtual void SetSelected(bool on);

  // Stores the line: true when it failed (shown with stopOnError).
  bool Store(bool stopOnError);

  bool IsDefinition() const { return slot_ == 0; }
  bool IsDefined() const { return defined_ != 0; }
  int32_t Sequence() const { return sequence_; }
  int32_t Slot() const { return slot_; }
  uint16_t Kind() const { return kind_; }
  LineField* Field() const { return field_; }
  // The shown label ("a" subscript n "+1" then "=" or ":").
  const std::string& Label() const { return label_; }
  void LayoutFields() override;
  // Takes the field's height.
  void UpdateHeight();

 private:
  void BuildLabel();
  void PointerReleased(PegPoint point) override;
  void ShowError(int32_t code, uint32_t position, bool scroll);
  bool StoreDefinition(const std::string& text, bool stopOnError);
  bool StoreStartValue(const std::string& text, bool stopOnError);
  void StoreOnExe();
  void ContentChanged();
  void MoveTo(SequenceLineControl* line, bool alignTop);

  uint16_t kind_ = 0;
  int32_t sequence_ = 1;
  int32_t slot_ = 0;
  LineField* field_ = nullptr;
  uint32_t defined_ = 0;
  std::string label_;
};

// The full-precision text of a start value.
std::string StartValueText(const OBCD& value);

}  // namespace graphtable
