#include "apps/main/notebook/worksheaf_select.h"

#include "apps/main/notebook/worksheaf_clipboard.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "matheditor/math_state.h"
#include "matheditor/math_window.h"
#include "storage/hooks/heap_check.h"
#include "system/busy_state.h"

namespace {

constexpr uint64_t kPartialCopyReserve = 7168;

// Keys of the kit's table (backspace 8, tab 9, EXE 13, escape 27) and the
// calculator's delete and arrows.
enum : uint16_t {
  kKeyDelete = 600,
  kKeyUp = 606,
  kKeyDown = 607,
  kKeyLeft = 608,
  kKeyRight = 609,
};

}  // namespace

std::vector<PegThing*> WorksheafSelect::StripsInBand() const {
  std::vector<PegThing*> inside;
  if (active_ == 0) return inside;
  const int16_t top = Top();
  const int16_t bottom = Bottom();
  for (PegThing* strip : window_->Notebook()->strips) {
    if (strip->outer.bottom < top) continue;
    if (strip->outer.top > bottom) break;
    inside.push_back(strip);
  }
  return inside;
}

void WorksheafSelect::Highlight() {
  for (PegThing* strip : StripsInBand()) {
    MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
    if (inner != nullptr && inner->GetContent().IsSet()) inner->SelectAll();
  }
}

void WorksheafSelect::UnHighlight() {
  for (PegThing* strip : StripsInBand()) {
    if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->HideCaretAndSelection();
  }
}

void WorksheafSelect::SelectAll() {
  const auto& strips = window_->Notebook()->strips;
  if (strips.empty()) return;
  DrawBracket bracket(window_);
  if (active_ != 0) UnHighlight();
  anchor_ = PegPoint{window_->client.left, strips.front()->outer.top};
  current_ = PegPoint{window_->client.right, strips.back()->outer.bottom};
  active_ = 1;
  Highlight();
  window_->PostRedraw();
}

void WorksheafSelect::EndSelection() {
  if (active_ == 0) return;
  DrawBracket bracket(window_);
  UnHighlight();
  active_ = 0;
  window_->PostRedraw();
}

void WorksheafSelect::EndSelectionAndFocus(int16_t y) {
  EndSelection();
  PegThing* strip = window_->StripAt(y);
  if (strip == nullptr) strip = window_->LastStrip();
  if (strip == nullptr) return;
  window_->FocusStrip(strip, true);
  if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->PlaceCursorAtEnd();
}

bool WorksheafSelect::CopySelectedStrips() {
  shell::BusyBegin();
  if (active_ == 0) return true;
  const std::vector<PegThing*> band = StripsInBand();
  if (band.empty()) return true;
  WorksheafDocument* copy = window_->Notebook()->CopyStrips(band.front(), band.back(), true);
  if (copy == nullptr) return false;
  if (QVMainFrame* frame = window_->Frame()) {
    frame->SetClipboardContents(new WorksheafClipboard(copy));
  } else {
    delete copy;
  }
  return true;
}

void WorksheafSelect::DeleteSelectedStrips(bool execute) {
  if (active_ == 0) return;
  const std::vector<PegThing*> band = StripsInBand();
  const int16_t top = Top();
  active_ = 0;
  const bool heap = CheckHeapAvailable(kStripHeapReserve, 1);
  if (heap) window_->BeginUndoGroup();
  PegThing* firstPart = nullptr;
  PegThing* lastPart = nullptr;
  {
    DrawBracket bracket(window_);
    for (PegThing* strip : band) {
      MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
      const bool whole = inner == nullptr || inner->IsEverythingSelected() || !inner->SelectionShown ||
                         WorksheafModuleWindow::IsAnswerLine(strip);
      if (whole) {
        if (inner != nullptr) inner->HideCaretAndSelection();
        window_->RemoveFromNotebook(strip, false, false);
        continue;
      }
      // Part of the strip stays: a copy without the selected part replaces it.
      PegThing* copy = WorksheafDocument::CopyStrip(strip, true, kPartialCopyReserve);
      if (copy == nullptr) continue;
      MathWindowQV* copyInner = WorksheafDocument::StripWindow(copy);
      MathStateQV state;
      inner->CaptureState(state);
      copyInner->RestoreState(state, false, false);
      copyInner->DeleteSelection();
      if (!window_->ReplaceStrip(strip, copy)) continue;
      if (firstPart == nullptr) firstPart = copy;
      lastPart = copy;
    }
  }
  bool joined = false;
  if (firstPart != nullptr && lastPart != nullptr && firstPart != lastPart)
    joined = window_->JoinStrips(firstPart, lastPart, false);
  if (!joined && !window_->EnsureStrips()) window_->RequestRelayout();
  if (!joined) {
    PegThing* part = lastPart != nullptr ? lastPart : firstPart;
    if (part != nullptr && window_->Notebook()->IndexOf(part) >= 0) {
      window_->FocusStrip(part, true);
      if (MathWindowQV* inner = WorksheafDocument::StripWindow(part)) inner->PlaceCursorAtEnd();
    } else {
      EndSelectionAndFocus(top);
    }
  }
  if (execute && heap) window_->ExecuteKey();
  if (heap) window_->EndUndoGroup();
  window_->PostRedraw();
}

void WorksheafSelect::ToggleFontOfSelection() {
  if (active_ == 0) return;
  window_->BeginUndoGroup();
  {
    DrawBracket bracket(window_);
    for (PegThing* strip : StripsInBand()) {
      if (!WorksheafModuleWindow::IsMathStrip(strip)) window_->ToggleStripFont(strip);
    }
  }
  window_->EndUndoGroup();
}

void WorksheafSelect::SetDecimalOfSelection(uint8_t mode) {
  if (active_ == 0) return;
  const std::vector<PegThing*> band = StripsInBand();
  PegThing* below = window_->NextStrip(band.empty() ? nullptr : band.back());
  EndSelection();
  WorksheafMathWindowQV* first = nullptr;
  window_->BeginUndoGroup();
  {
    DrawBracket bracket(window_);
    for (PegThing* strip : band) {
      if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->HideCaret();
      if (!WorksheafModuleWindow::IsMathInput(strip)) continue;
      auto* math = static_cast<WorksheafMathWindowQV*>(strip);
      math->SetDecimalOverrideByte(mode);
      if (first == nullptr) first = math;
    }
    if (first != nullptr) window_->ExecuteFrom(first->GetInnerWindow(), false, false);
  }
  window_->EndUndoGroup();
  PegThing* focus = below != nullptr && window_->Notebook()->IndexOf(below) >= 0 ? below : window_->LastStrip();
  if (focus != nullptr) window_->FocusStrip(focus, true);
}

bool WorksheafSelect::HandleCommand(uint16_t command) {
  if (active_ == 0) return false;
  switch (command) {
    case kCmdCut:
      if (!CopySelectedStrips()) {
        EndSelectionAndFocus(current_.y);
        RecoverFromHeapError(0);
        return true;
      }
      DeleteSelectedStrips(false);
      return true;
    case kCmdCopy:
      if (!CopySelectedStrips()) {
        EndSelectionAndFocus(current_.y);
        RecoverFromHeapError(0);
      }
      return true;
    case kCmdPaste:
      // The band goes; the notebook then pastes in its place.
      DeleteSelectedStrips(false);
      return false;
    case kCmdWshfDelete:
      DeleteSelectedStrips(false);
      return true;
    case kCmdWshfFontFirst:
    case kCmdWshfFontSecond:
    case kCmdWshfFontToggle:
      ToggleFontOfSelection();
      return true;
    case kCmdWshfDecimal:
      SetDecimalOfSelection(2);
      return true;
    case kCmdWshfStandard:
      SetDecimalOfSelection(1);
      return true;
    default:
      return false;
  }
}

bool WorksheafSelect::HandleKey(uint16_t key) {
  if (active_ == 0) return false;
  switch (key) {
    case kKeyBackspace:
    case kKeyEnter:
    case kKeyDelete:
      DeleteSelectedStrips(key == kKeyEnter);
      return true;
    case kKeyTab:
      window_->PostRedraw();
      return true;
    case kKeyUp:
    case kKeyLeft:
      EndSelectionAndFocus(Top());
      return true;
    case kKeyEsc:
    case kKeyDown:
    case kKeyRight:
      EndSelectionAndFocus(Bottom());
      return true;
    default:
      // Any other key ends the band and goes on as usual.
      EndSelection();
      return false;
  }
}
