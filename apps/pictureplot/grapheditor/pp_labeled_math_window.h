// PPLabeledMathWindow: the labelled input of one Graph Editor line: the
// prompt "py1:" (":" while empty, "=" once something is typed), a one-line
// 2D math input for the function of x and, on a line with content, its line
// icon in the line's colour. What was typed is parsed on EXE, on a commit
// request and when the focus leaves: the 2D form replaces the text, or the
// caret goes to the error. Touching the icon picks the line's colour, which
// is kept in the line's variable. Emptying the line unticks it, deletes its
// variable and gives it its default colour again.
#pragma once

#include <cstdint>

#include "matheditor/math_line_containers.h"
#include "storage/objects/qv_string.h"

class PegPrompt;
class PPQVEquationLineControl;
namespace rows {
class FieldInput;
}

inline constexpr uint16_t kPPLabelPromptId = 2256;
inline constexpr uint16_t kPPLineInputId = 2258;
// What a labelled window tells its line (source: the window).
inline constexpr uint16_t kPPTickRequest = PegSignalType(2251, 11);          // 0x8D3B
inline constexpr uint16_t kPPUntickRequest = PegSignalType(2251, 12);        // 0x8D3C
inline constexpr uint16_t kPPLineExe = PegSignalType(kPPLineInputId, 8);     // 0x8DA8
inline constexpr uint16_t kPPLineCommitted = PegSignalType(2259, 8);        // 0x8DB8, data 1 success
inline constexpr uint16_t kPPLineConfirmed = PegSignalType(2272, 8);        // 0x8E88
// Commit requests: signal 8 of ids 2251 to 2255.
inline constexpr uint16_t kPPCommitRequestFirst = PegSignalType(2251, 8);   // 0x8D38
inline constexpr uint16_t kPPCommitRequestLast = PegSignalType(2255, 8);    // 0x8D78

class PPLabeledMathWindow : public AbstractMathWindowQV {
 public:
  static constexpr uint8_t kEdited = 0x01;

  // id is the line index + 1; the attribute record's colour (bytes 4-5)
  // is the line's colour (null: the default colour of the line).
  PPLabeledMathWindow(const PegRect& rect, uint16_t id, const char* labelText, const char* initialText,
                      const uint8_t* attributes);
  ~PPLabeledMathWindow() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  MathWindowQV* GetMathWindow() const override;
  MathWindowQV* GetMathWindowFor(const PegThing* thing) const override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  // Parses the content (showErrors: errors are shown): true when the line
  // holds a function now.
  bool Commit(bool showErrors);
  // "Please enter a value" for an empty line, else the parse with errors
  // shown; the content is not changed.
  bool ValidateEntry();
  void UpdateLabel();
  // The input fitted to its content and the window to the input.
  void Relayout() override;
  void Layout();
  // The window takes the colour, which is stored in the variable of the
  // line index.
  static void StoreColour(PPLabeledMathWindow* window, uint16_t colour, int32_t index);
  // The linear text of the whole input.
  void GetText(QVString& out) const;
  // The text as the whole content: its 2D form, or plain text when it does
  // not convert.
  void SetContentText(const char* text);
  // The colour dialog on the line's colour; true when a colour was taken.
  bool PickColour();

  bool IsEmpty() const;
  int32_t LineIndex() const { return static_cast<int32_t>(id) - 1; }
  const char* LabelText() const;
  PegPrompt* Prompt() const { return prompt; }
  rows::FieldInput* Input() const { return input; }
  bool IsEdited() const { return (flags & kEdited) != 0; }
  void SetEdited(bool on) { flags = static_cast<uint8_t>(on ? flags | kEdited : flags & ~kEdited); }
  uint16_t Colour() const { return colour; }
  // The prompt's text drawn in the colour.
  void SetPromptColour(uint16_t value);

  QVString label;
  PegPrompt* prompt = nullptr;
  rows::FieldInput* input = nullptr;
  uint8_t flags = 0;
  uint16_t colour = 0;
  uint8_t lineStyle = 0;

 private:
  void Notify(uint16_t type, int32_t data);
  PPQVEquationLineControl* Line() const;
  bool Parse(bool showErrors, LMORef& object, int32_t& errorPosition);
  bool captured_ = false;
};
