// The graph window's entry dialogs of the keyboard sketches: CircleInputDialog
// (x, y and the radius) and LineInputDialog (x1, y1, x2, y2, also for the
// two points of Distance), both "Enter Value" with one number field a row,
// and SequenceDrawDialog, which asks whether a sequence is drawn by its
// terms or its sums. A field takes any expression: EXE replaces it by the
// full text of its value, OK evaluates every field (an empty one keeps the
// dialog silently, an invalid one shows its error and takes the focus).
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

namespace graphtable {

class LineEdit;

// The rows' field ids: 3000 for the first row, one more a row.
inline constexpr uint16_t kSketchFirstFieldId = 3000;

// The common part: count rows with their prompts, the first started with
// the typed key (0 none) and taking the focus.
class SketchValuesDialog : public QVDialog {
 public:
  SketchValuesDialog(const char* const* prompts, OBCD* const* targets, uint32_t count, uint16_t startKey);
  int32_t HandleMessage(const PegMessage& message) override;

  LineEdit* Field(uint16_t id) const;
  void Dump(std::FILE* out) const;

 private:
  // The line edit after (up: before) the focused one in the child list.
  LineEdit* Neighbour(PegThing* from, bool up) const;
  bool Accept();
  void EvaluateFocused();

  OBCD* targets_[4] = {};
  uint32_t count_ = 0;
};

class CircleInputDialog : public SketchValuesDialog {
 public:
  CircleInputDialog(OBCD* x, OBCD* y, OBCD* r, uint16_t startKey);
};

class LineInputDialog : public SketchValuesDialog {
 public:
  LineInputDialog(OBCD* x1, OBCD* y1, OBCD* x2, OBCD* y2, uint16_t startKey);
};

// 0 for the terms, 1 for the sums, written on OK.
class SequenceDrawDialog : public QVDialog {
 public:
  explicit SequenceDrawDialog(uint32_t* result);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  uint32_t* result_;
};

// Runs the circle (count 3: x, y, r) or the line dialog (count 4) modally:
// the modal result, the values written only with 1002.
uint32_t RunSketchValuesDialog(uint32_t count, OBCD* values, uint16_t startKey);
uint32_t RunSequenceDrawDialog(uint32_t* result);

// The dump of a sketch entry dialog on top of the screen.
bool DumpSketchValuesDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
