// EditAnimationWindow: the window beside a drawing where the user edits its
// animations: the number of steps of a run, each animation's start and end
// (typed into fields that take effect when the window is left) and Remove
// buttons for animations and traces (which act at once and renumber the
// rows). It works on the drawing's animation list directly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/qv_module_window.h"

class PegMessage;
class QVMainFrame;

namespace geomapp {

class GeometryDocument;

// The decimal text of value from the place 10^(count − 1) down, leading
// zeros left out ("0" for 0, "-" before a negative value's magnitude); the
// empty text for a count below 1.
std::string FormatIntegerDigits(int32_t value, int32_t count);
// The integer at the start of the text (an optional sign, then digits; what
// follows is ignored), saturating at the 32-bit limits, *fits false when it
// had to. False for a text without digits (out untouched).
bool ReadSaturatingInteger(const char* text, int32_t* out, bool* fits);

class EditAnimationWindow : public QVModuleWindow {
 public:
  static constexpr uint8_t kWindowKind = 222;
  static constexpr uint16_t kStepFieldId = 2001;
  static constexpr uint16_t kFirstAnimationId = 2002;

  EditAnimationWindow(const PegRect& rect, QVMainFrame* frame, GeometryDocument* document);

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  // Leaving the window applies what was typed.
  void OnActivationLost() override;
  void Refresh() override { Rebuild(); }
  void Draw() override;

  // The typed step count and ranges given to the list; a refused part sets
  // the drawing's animation-error flag, the rest is still applied.
  void Apply();
  // The rows built anew when the list changed.
  void Rebuild();
  // A Remove button or a field of the control id.
  void DispatchControl(uint16_t id);

  GeometryDocument* Drawing() const;
  int32_t FirstTraceId() const { return firstTraceId_; }
  int32_t LastId() const { return lastId_; }

 private:
  void BuildControls();
  void RemoveControls();
  std::string FieldText(uint16_t id) const;
  void SetFieldText(uint16_t id, const char* text);

  int32_t animationTop_ = 0;
  int32_t traceTop_ = 0;
  int32_t firstAnimationId_ = kFirstAnimationId;
  int32_t firstTraceId_ = kFirstAnimationId;
  int32_t lastId_ = kFirstAnimationId - 1;
};

// The active editor's text form: `steps N` and `animation K START END` a
// row (K from 1); false when another window is active.
bool DumpEditAnimationWindow(std::FILE* out);

}  // namespace geomapp
