/*
 * Builds a row from three prompts and a math field, keeps its height and separator in step with
 * the field, and stores the field's text in a variable on EXE. The field reports through
 * HandleMessage: a size change leads to FollowEditorHeight, a content change to the separator, and
 * its clicked signal to OnExe. The constructor records each prompt's distance from the field's
 * centre, and later moves rely on those distances. SetVariable must be called before the first
 * EXE, because the variable's name starts empty.
 */
#include "apps/diffeq/calculus/diffcalc_edit_box.h"

#include <vector>

#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr uint16_t kPromptStyle = 0x2081;

// Halves are cut off: edges 24 and 43 give 33.
int16_t CentreOf(const PegRect& r) { return static_cast<int16_t>((r.top + r.bottom) / 2); }

}  // namespace

// ---- the row ---------------------------------------------------------------------------------

IADiffCalc2DEditBox::IADiffCalc2DEditBox(const PegRect& rect, EditBoxLayout layout)
    : QVWindow(rect, 0), layout_(layout), editorId_(layout.editorId) {
  id = layout_.id;
  colors[0] = 0xFFFF;
  const EditBoxText* texts[3] = {&layout_.title, &layout_.prompt, &layout_.separator};
  for (int i = 0; i < 3; ++i) {
    // Layout places are relative to the row's corner: x = 42 in a row starting at 10 lands at 52.
    auto* prompt = new PegPrompt(static_cast<int16_t>(rect.left + texts[i]->x),
                                 static_cast<int16_t>(rect.top + texts[i]->y), texts[i]->text, 0, kPromptStyle,
                                 nullptr);
    prompt->colors[0] = texts[i]->background;
    prompt->colors[2] = texts[i]->textColour;
    prompts_[i] = prompt;
    AddChild(prompt, false);
  }
  const int16_t left = static_cast<int16_t>(rect.left + layout_.editorX);
  const int16_t top = static_cast<int16_t>(rect.top + layout_.editorY);
  editor_ = new rows::FieldInput(PegRect::Make(left, top, static_cast<int16_t>(rect.right - editorInset_),
                                               static_cast<int16_t>(rect.bottom - editorInset_)),
                                 layout_.editorId, 0, true);
  editor_->colors[0] = layout_.editorBackground;
  AddChild(editor_, false);
  const int16_t centre = CentreOf(editor_->outer);
  // Measured before the first FollowEditorHeight, which uses them. A prompt at 26 beside a field
  // centred on 34 gets -8.
  for (int i = 0; i < 3; ++i) promptOffsets_[i] = static_cast<int16_t>(prompts_[i]->outer.top - centre);
  UpdateSeparator();
  // The editor took its own height: the row ends 4 pixels below it.
  FollowEditorHeight();
}

void IADiffCalc2DEditBox::SetVariable(const char* folder, const char* name) {
  // A string cannot be built from a null pointer, so null becomes empty.
  folder_ = folder != nullptr ? folder : "";
  name_ = name != nullptr ? name : "";
}

void IADiffCalc2DEditBox::GetText(QVString& out) const {
  // Cleared first, so a row without a math window answers with an empty text.
  out = QVString("");
  if (MathWindowQV* inner = GetEditorObject()) inner->GetNormalizedText(out, false);
}

std::string IADiffCalc2DEditBox::Text() const {
  QVString text;
  GetText(text);
  return text.Text();
}

void IADiffCalc2DEditBox::SetText(const QVString& text) {
  editor_->SetLinearTextOrPlain(text.Text(), 0, 0);
  // The new layout must come before FollowEditorHeight, which reads the field's bottom edge.
  editor_->Relayout();
  UpdateSeparator();
  FollowEditorHeight();
}

void IADiffCalc2DEditBox::Clear() {
  SetText(QVString(""));
  Invalidate();
  if (IsVisible()) Draw();
}

void IADiffCalc2DEditBox::FocusEditor(bool toEnd) {
  MathWindowQV* inner = GetEditorObject();
  if (inner == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(inner);
  // An empty field has no end to go to, so its caret is left alone.
  if (toEnd && !inner->IsContentEmpty()) inner->PlaceCursorAtEnd();
  editor_->ScrollCaretIntoView(true);
}

int32_t IADiffCalc2DEditBox::ValidateEntry() {
  const std::string text = Text();
  // An empty row has nothing to check.
  if (text.empty()) return 0;
  std::vector<uint8_t> tokens;
  if (const int32_t code = TokeniseQVString(tokens, QVString(text.c_str())); code != 0) return code;
  uint32_t value = 0, error = 0;
  // The field is rebuilt only after both the tokeniser and this check report no error, so refused
  // text stays as typed.
  editor_->CheckLinearText(text.c_str(), 0, 0, &value, &error);
  if (error != 0) return static_cast<int32_t>(error);
  editor_->SetLinearText(text.c_str(), 0, 0, nullptr, nullptr);
  editor_->Relayout();
  FollowEditorHeight();
  return 0;
}

void IADiffCalc2DEditBox::UpdateSeparator() {
  MathWindowQV* inner = GetEditorObject();
  const bool filled = inner != nullptr && !inner->IsContentEmpty();
  prompts_[2]->SetText(filled ? "=" : ":");
}

void IADiffCalc2DEditBox::FollowEditorHeight() {
  // With an inset of 4, a field ending at 60 makes the row end at 64.
  const int16_t bottom = static_cast<int16_t>(editor_->outer.bottom + editorInset_);
  const bool changed = bottom != outer.bottom;
  const int16_t centre = CentreOf(editor_->outer);
  // A fixed title is prompt 0, so the loop then starts at 1 and moves only the other two.
  for (int i = layout_.titleFixed != 0 ? 1 : 0; i < 3; ++i) {
    const int16_t top = static_cast<int16_t>(centre + promptOffsets_[i]);
    if (top != prompts_[i]->outer.top) prompts_[i]->Shift(0, static_cast<int16_t>(top - prompts_[i]->outer.top));
  }
  // The parent hears only of a real change of height; the prompts have been realigned either way.
  if (!changed) return;
  PegRect r = outer;
  r.bottom = bottom;
  // Calls the base directly: only the bottom edge moves, so the field's width need not be set
  // again.
  PegWindow::Resize(r);
  if (parent != nullptr) {
    PegMessage grown(kMsgMathSizeChanged, parent, this);
    parent->HandleMessage(grown);
  }
}

void IADiffCalc2DEditBox::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  // Only the right edge follows the row; the field keeps its own height.
  PegRect r = editor_->outer;
  r.right = static_cast<int16_t>(rect.right - editorInset_);
  editor_->Resize(r);
}

void IADiffCalc2DEditBox::OnExe() {
  QVString old, text;
  // The old text is read before the store overwrites it, both to restore the field after a failed
  // store and to recognise an unchanged function.
  ReadTextVariable(folder_.c_str(), name_.c_str(), old);
  GetText(text);
  const int32_t stored = StoreTextVariable(folder_.c_str(), name_.c_str(), text);
  if (stored != 0) {
    shell::ShowErrorBox(StoreErrorToMessageCode(stored), 0);
    if (old.Text()[0] != 0) SetText(old);
    return;
  }
  // The variable already holds the new text here; an error leaves the focus in the row and skips
  // the dependents.
  if (const int32_t code = ValidateEntry(); code != 0) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  // An empty old text never counts as the same, so the first entry of a function also clears the
  // dependents.
  const bool sameFunction = old.Text()[0] != 0 && std::string(old.Text()) == text.Text();
  if (parent != nullptr) {
    PegMessage down(kMsgKey, parent, GetEditorObject());
    down.iData = kKeyDown;
    parent->HandleMessage(down);
  }
  // Only the row whose editor has this id holds the function the other data depends on; storing
  // the same text again keeps that data.
  if (editorId_ == 3317 && !sameFunction) DeleteFunctionDependents();
}

int32_t IADiffCalc2DEditBox::HandleMessage(const PegMessage& message) {
  // A size message aimed at another window goes on to the base class.
  if (message.type == kMsgMathSizeChanged && message.target == this) {
    FollowEditorHeight();
    return 0;
  }
  switch (message.type) {
    case kMsgResize:
      Resize(message.Rect());
      return 0;
    case kMsgShow: {
      // The base class handles the show first, so the redraw below finds the row already shown.
      const int32_t result = QVWindow::HandleMessage(message);
      UpdateSeparator();
      Invalidate();
      Draw();
      return result;
    }
    case kMsgMathContentChanged:
      UpdateSeparator();
      Invalidate();
      if (IsVisible()) Draw();
      rows::ShowTypedField(this);
      return 0;
    // Swallowed, so a vertical scroll message does not reach the base class.
    case kMsgScrollV:
      return 0;
    default:
      break;
  }
  // The signal number depends on the row's editor id, so it cannot be a case label above.
  if (message.type == PegSignalType(editorId_, kSignalClicked)) {
    OnExe();
    return 0;
  }
  return QVWindow::HandleMessage(message);
}

}  // namespace diffcalc
