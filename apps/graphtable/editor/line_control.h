// LineControl: one line of the Graph & Table editor. A check box (the
// function is drawn and tabulated), the function's name with its relation
// ("y1=", or "y1:" while the field is empty), one math input field for the
// expression (two for a parametric function, the second labelled yt<n>) and
// a sample of the line style in the function's colour. EXE in a field
// stores the function (graph_functions.h) and moves on; emptying a field
// deletes the stored function; the notebook stores every line before it
// changes the sheet.
#pragma once

#include <cstdint>
#include <string>

#include "apps/graphtable/editor/editor_line_window.h"
#include "apps/graphtable/records/graph_functions.h"
#include "matheditor/math_line_containers.h"

namespace graphtable {

inline constexpr uint16_t kFirstFieldId = 2501;
inline constexpr uint16_t kSecondFieldId = 2502;
// The width of the check-box picture and of the style picture.
inline constexpr int16_t kCheckBoxWidth = 24;
inline constexpr int16_t kStyleSampleWidth = 31;
inline constexpr int16_t kStyleSampleHeight = 9;

// A math input field of a line: it reports EXE (signal 8 of its id), content
// and height changes and the up and down keys at its edges to its line.
class LineField : public TabArrowMathWindowQV {
 public:
  LineField(const PegRect& rect, uint16_t id);
  int32_t HandleMessage(const PegMessage& message) override;
  // The normalised linear text (what is stored).
  std::string NormalizedText() const;
  // The linear text as shown.
  std::string Text() const;
  bool IsEmpty() const;
  // The field holds text that tokenises and reads as a math object.
  bool Converts() const;
  // Fills the field with a display text (as 2D math when it converts).
  void Fill(const char* text);
  // Fills it again with the stored text; while it holds the focus the caret
  // stays where it stood (at the end when it stood there or the text got
  // shorter).
  void Refill(const char* text);
  // Gives the field's math window the focus with the caret at the end.
  void FocusAtEnd();
  // Gives it the focus with the caret at a character position.
  void FocusAt(uint32_t position);
  // The caret the field takes when it next gains the focus: a byte index in
  // its linear text, -1 for the end.
  void KeepCaretAt(int32_t index) {
    keptCaret_ = index;
    keepsCaret_ = true;
  }
  int16_t Height() const { return static_cast<int16_t>(outer.bottom - outer.top + 1); }
  void PlaceAt(int16_t left, int16_t top, int16_t right);

 private:
  int32_t keptCaret_ = -1;
  bool keepsCaret_ = false;
};

class LineControl : public EditorLineWindow {
 public:
  // texts are display texts or null; the line is placed on rect's left, top
  // and right and takes its height from its fields.
  LineControl(const PegRect& rect, const char* text1, const char* text2, uint32_t number, uint16_t type,
              uint16_t colour);
  ~LineControl() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  virtual void SetSelected(bool on);

  void SetLineStyle(uint8_t style);
  void SetLineColour(uint16_t colour);
  void SetLineType(uint16_t type);
  void ChangeEmptyLineType(uint16_t type);
  void LayoutFields() override;
  // Stores the line's texts; true on error (shown when checking).
  bool StoreLine(bool check, bool deleteFirst);
  // The code of the line's last store that failed (0 when it stored).
  int32_t LastStoreError() const { return lastStoreError_; }
  // EXE in the first or second field: 0 or the store's error code.
  uint32_t StoreFirstField(bool advance);
  uint32_t StoreSecondField(bool advance);
  // Recomputes the height from the fields and places the second field.
  void UpdateHeight();

  uint16_t Type() const { return type_; }
  uint8_t Style() const { return style_; }
  uint16_t Colour() const { return colour_; }
  uint32_t Number() const { return number_; }
  bool IsParametric() const;
  bool HasText() const;
  LineField* FirstField() const { return first_; }
  LineField* SecondField() const { return second_; }
  // The shown labels ("y1=", "yt4:").
  const std::string& FirstLabel() const { return label1_; }
  const std::string& SecondLabel() const { return label2_; }

 private:
  void BuildLabels();
  int16_t FieldLeft(const std::string& label, bool empty) const;
  // The attributes the line's function is stored with.
  GraphAttributes Attributes() const;
  bool StoreField(LineField* field, bool second, bool check, bool deleteFirst);
  uint32_t StoreFieldOnExe(LineField* field, bool second, bool advance);
  void ShowStoreError(LineField* field, int32_t code, uint32_t position);
  void MoveOn(LineField* from);
  void MoveUp(LineField* from);
  // false when there is no field below (the focus stays).
  bool MoveDown(LineField* from);
  void ContentChanged(LineField* field);
  void NoteStored();
  void PointerReleased(PegPoint point) override;
  void OpenStyleDialog();
  void OpenTypeDialog();
  void ResetToDefault();
  uint16_t DefaultType() const;
  void NotifyGraphWindow();

  uint16_t type_ = 0;
  uint8_t style_ = 0;
  uint32_t number_ = 0;
  LineField* first_ = nullptr;
  LineField* second_ = nullptr;
  uint32_t firstHasText_ = 0;
  uint32_t secondHasText_ = 0;
  uint16_t colour_ = 0;
  std::string label1_;
  std::string label2_;
  // The texts of the two fields as this line last stored them: the field's
  // refill after a store (its change message comes after the store) is no
  // edit to store again.
  std::string storedText_[2];
  int32_t lastStoreError_ = 0;
};

// The line's type-change dialog: the radio buttons of the y or x family;
// 1002 with *type the chosen type.
uint32_t RunTypeChangeDialog(uint16_t* type);

}  // namespace graphtable
