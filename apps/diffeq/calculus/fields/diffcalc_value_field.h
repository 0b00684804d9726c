// Folder apps/diffeq/calculus/fields: the labelled one-line fields of the
// Tangent page (the coordinates of D and E, rise, run, slope, equation). A
// box holds a prompt and a text field that draws one pair of colours while
// editable and another while read-only, turns the arrow and EXE keys into
// signals or hands them to its owner, and lets the owner refuse a focus
// change (the pointer-down that tried it is then ignored). It calls the GUI
// kit and the framework's window base only.
#pragma once

#include <cstdint>

#include "framework/qv_window.h"
#include "guikit/core/peg_rect.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/objects/qv_string.h"

struct PegFont;
class PegPrompt;

namespace diffcalc {

inline constexpr uint16_t kFieldEditableStyle = 0x8108, kFieldReadOnlyStyle = 0xA008;
inline constexpr uint16_t kFieldReadOnlyBackground = 0xEF7D, kFieldReadOnlyText = 0x0000;
inline constexpr uint16_t kFieldMaxLength = 1365;
inline constexpr int16_t kFieldHeight = 25;
// The signals of a read-only field: up, down, EXE.
inline constexpr uint8_t kFieldSignalUp = 11, kFieldSignalDown = 12, kFieldSignalExe = 13;

// Where a box puts its prompt and its field, and their colours.
struct IADiffCalcFieldLayout {
  uint16_t id = 0;
  uint16_t promptX = 0, promptY = 0;
  const char* promptText = "";
  uint16_t promptColour = 0x0000, promptBackground = 0xFFFF;
  uint16_t fieldId = 0;
  uint16_t fieldX = 0, fieldY = 0;
  uint16_t fieldText = 0x0000, fieldBackground = 0xFFFF;
  uint8_t readOnly = 0;
};

class IADiffCalcString : public PegString {
 public:
  IADiffCalcString(const PegRect& rect, uint16_t id, bool readOnly, uint16_t text, uint16_t background);
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  bool Editing() const { return editing_ != 0; }
  bool IsReadOnly() const { return (style & kStringEditable) == 0; }
  void SetSwallowNextPointer(bool on) { swallowNextPointer_ = on ? 1 : 0; }
  bool SwallowsNextPointer() const { return swallowNextPointer_ != 0; }

 private:
  int32_t ToOwner(const PegMessage& message);

  uint16_t editableText_, editableBackground_;
  uint8_t editing_ = 0;
  uint16_t swallowNextPointer_ = 0;
};

class IADiffCalcEditBox : public QVWindow {
 public:
  IADiffCalcEditBox(const PegRect& rect, uint16_t style, IADiffCalcFieldLayout layout);
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  IADiffCalcString* GetField() const { return field_; }
  PegPrompt* Prompt() const { return prompt_; }
  void SetText(const QVString* text);
  void SetRawText(const char* text);
  void GetText(QVString& out) const;
  void SetReadOnly(bool readOnly);
  void FocusField(bool selectAll);

 private:
  PegPrompt* prompt_ = nullptr;
  IADiffCalcString* field_ = nullptr;
};

// The screen's width of the whole text in the font plus 3, and its height;
// 0 without a font.
int16_t TextWidthPlus3(const char* text, const PegFont* font);
int16_t TextHeightOf(const char* text, const PegFont* font);

}  // namespace diffcalc
