// IADiffCalc2DEditBox: one row of the Function page: a coloured title, the
// prompt "y" with ":" (empty row) or "=" (row with content) and a one-line
// 2D math editor, bound to one main-memory text variable in "system". EXE in
// the row stores it at once, then validates it; a valid row passes the focus
// down (a key 607 to the parent). A change of the editor's height moves the
// prompts with it and tells the parent (message 3848). The editor is the
// rows' one-line input (matheditor/rows), which passes EXE (queued), content
// and size changes and the Up and Down keys on to the row.
#pragma once

#include <cstdint>
#include <string>

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "framework/qv_window.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/rows/labeled_math_window.h"

class PegPrompt;

namespace diffcalc {

// A prompt's place, text and colours in a row's layout.
struct EditBoxText {
  uint16_t x = 0, y = 0;
  const char* text = "";
  uint16_t textColour = 0;
  uint16_t background = 0xFFFF;
};

struct EditBoxLayout {
  uint16_t id = 1;
  // The title keeps its place when the row grows.
  uint16_t titleFixed = 1;
  EditBoxText title, prompt, separator;
  uint16_t editorId = 0;
  uint16_t editorX = 42, editorY = 24;
  uint16_t editorColour = 0;
  uint16_t editorBackground = 0xFFFF;
};

class IADiffCalc2DEditBox : public QVWindow {
 public:
  IADiffCalc2DEditBox(const PegRect& rect, EditBoxLayout layout);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  // The editor's content as normalised linear text.
  void GetText(QVString& out) const;
  std::string Text() const;
  // The content built from the linear text (an absent text: empty).
  void SetText(const QVString& text);
  void Clear();
  // The focus to the editor's math window, the caret at the end with toEnd.
  void FocusEditor(bool toEnd);
  // 0, or the tokeniser's or the 2D conversion's error code; a valid text
  // is rebuilt in the editor from its linear form.
  int32_t ValidateEntry();
  void SetVariable(const char* folder, const char* name);

  rows::FieldInput* GetEditor() const { return editor_; }
  MathWindowQV* GetEditorObject() const { return editor_ != nullptr ? editor_->GetMathWindow() : nullptr; }
  PegPrompt* Separator() const { return prompts_[2]; }
  uint16_t EditorId() const { return editorId_; }

 private:
  void UpdateSeparator();
  void FollowEditorHeight();
  void OnExe();

  EditBoxLayout layout_;
  PegPrompt* prompts_[3] = {nullptr, nullptr, nullptr};
  int16_t promptOffsets_[3] = {0, 0, 0};
  rows::FieldInput* editor_ = nullptr;
  int16_t editorInset_ = 4;
  uint16_t editorId_ = 0;
  std::string folder_ = "system";
  std::string name_;
};

}  // namespace diffcalc
