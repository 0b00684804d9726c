// LabeledMathWindow: one input field of an equation row: a prompt (y1'=,
// t0:, x3=) and a one-line 2D math input. The prompt carries the row's
// number and ends in ":" while the input is empty and "=" once it holds
// something; the field grows with its input and tells its row (message 3848,
// queued). What was typed is converted on EXE and when the focus leaves: the
// 2D form replaces the text, or the caret goes to the error; a numeric field
// becomes its number. Each outcome reaches the row as a notification.
#pragma once

#include <cstdint>

#include "matheditor/math_line_containers.h"
#include "storage/objects/qv_string.h"

class PegPrompt;

namespace rows {

inline constexpr uint16_t kFieldPromptId = 2252;
inline constexpr uint16_t kFieldInputId = 2254;
inline constexpr uint16_t kRowCheckBoxId = 2251;
// Notifications of a field to its row.
inline constexpr uint16_t kRowCheckedSignal = PegSignalType(kRowCheckBoxId, 11);     // 36155
inline constexpr uint16_t kRowUncheckedSignal = PegSignalType(kRowCheckBoxId, 12);   // 36156
inline constexpr uint16_t kCommitRequest = PegSignalType(kRowCheckBoxId, 8);         // 36152
inline constexpr uint16_t kFieldStoredSignal = PegSignalType(2255, 8);               // 36216
inline constexpr uint16_t kFieldConfirmedSignal = PegSignalType(2268, 8);            // 36424
inline constexpr uint16_t kFieldExeSignal = PegSignalType(kFieldInputId, 8);         // 36200

// A one-line input of a row: the EXE signal (signal 8 of its id), content
// and size changes and the navigation keys (Tab, Up, Down) of its math
// window go on to its parent, the math window as their source (the input
// itself for a size change). With queueExe the EXE signal is queued, so that
// it arrives after the math window has finished with the key. displayStyle
// and the canvas words go to the math window (0: with edit boxes).
class FieldInput : public TabArrowMathWindowQV {
 public:
  explicit FieldInput(const PegRect& rect, uint16_t inputId = kFieldInputId, uint16_t frameStyle = 1,
                      bool queueExe = false, uint32_t displayStyle = 1, uint32_t canvasStyle = 0,
                      uint32_t canvasValue = 0);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  bool queueExe_ = false;
};

class LabeledMathWindow : public AbstractMathWindowQV {
 public:
  static constexpr uint8_t kModified = 0x02;
  static constexpr uint8_t kPlainName = 0x04;
  static constexpr uint8_t kNumeric = 0x08;

  LabeledMathWindow(const PegRect& rect, uint16_t id, const char* name, const char* text);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  MathWindowQV* GetMathWindow() const override;
  void SetMathWindow(MathWindowQV* window) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  // The prompt's name part: the name with the row number appended, or with
  // its trailing digits renumbered (renumber, a plain name), or as it is.
  QVString BuildPrompt(bool renumber) const;
  void UpdatePrompt(bool renumber);
  void Layout();
  void FitToInput();
  // Converts the input (report: errors are shown); true when it holds a
  // valid value now.
  bool Validate(bool report);

  void SetSuffix(const char* suffix) { suffix_ = QVString(suffix != nullptr ? suffix : ""); }
  void SetFlag(uint8_t flag, bool on) { flags_ = static_cast<uint8_t>(on ? flags_ | flag : flags_ & ~flag); }
  bool HasFlag(uint8_t flag) const { return (flags_ & flag) != 0; }
  const QVString& Name() const { return name_; }
  FieldInput* Input() const { return input_; }
  PegPrompt* Prompt() const { return prompt_; }
  const char* PromptText() const;
  bool IsEmpty() const;

 private:
  void Notify(uint16_t type, uint16_t data, bool fromField);
  // After a conversion: the row grows by what it hides of the input (and
  // the rule's extra pixels), the field takes the input's height, and the
  // row's parent hears of the new size at once.
  void GrowRowOverHiddenInput();

  QVString name_;
  QVString suffix_;
  FieldInput* input_ = nullptr;
  PegPrompt* prompt_ = nullptr;
  uint8_t flags_ = 0;
};

// The linear text of the whole content of the field's math window.
void GetFieldLinearText(const LabeledMathWindow* field, QVString& out);

// Whether a field whose converted input its row partly hides makes the row
// grow, asked of the window the frame shows as active: -1 for no growth,
// else the pixels added beyond the hidden height. The application whose
// editors ask for it (the Differential Equation Graph's equation editors)
// installs its rule when it registers; the default answers -1.
using RowGrowthRule = int32_t (*)();
void SetRowGrowthRule(RowGrowthRule rule);

}  // namespace rows
