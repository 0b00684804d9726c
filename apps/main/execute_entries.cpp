// Executing entries of the work area: EXE on a line, the answer, the
// recomputation of the lines below an edited entry and the history's
// memory check.
#include <cstdio>
#include <cstring>
#include <string>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/numbers/base_n/base_n.h"
#include "apps/main/runcas_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

// Size of the Base-N result buffer.
constexpr size_t kBaseNBufferSize = 3072;
constexpr uint32_t kHistoryLimit = 65536;
constexpr uint32_t kFreeMemoryReserve = 100;

// The override byte that marks a line evaluated in Base-N with a radix.
uint8_t BaseNOverride(int32_t radix) {
  switch (radix) {
    case 2: return 5;
    case 8: return 6;
    case 16: return 7;
    default: return 4;
  }
}

std::string LinearTextOf(WorksheafMathWindowQV* line) {
  QVString text;
  line->GetInnerWindow()->CopyLinearText(text, true);
  return text.Text();
}

// The shown frame still holds a work area.
bool WorkAreaShown(const RUNCASModuleWindow* area) {
  QVMainFrame* frame = GetMainFrame();
  return frame != nullptr && frame->HasWindowKind(area->type_code) != 0;
}

uint32_t RoundUp4(uint32_t n) { return (n + 3) & ~uint32_t{3}; }

}  // namespace

void StripSelectWrappers(std::string& text) {
  static const char kMark[] = "select(";
  size_t at = 0;
  while ((at = text.find(kMark, at)) != std::string::npos) {
    text.erase(at, sizeof kMark - 1);
    int depth = 1;
    size_t i = at;
    for (; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      if (text[i] == ')' && --depth == 0) break;
    }
    if (i >= text.size()) return;  // no closing bracket: only the mark goes
    text.erase(i, 1);
    at = i;
  }
}

bool EntryStoresValue(const std::string& entry) {
  return entry.find("\xEE\x0F") != std::string::npos || entry.find(":=") != std::string::npos;
}

LMORef StoredValueResult() {
  LMORef done;
  LinearTextToMathObject(done, QVString("done"), 0, 1, 0, nullptr, nullptr);
  return done;
}

bool RUNCASModuleWindow::ExecuteEntry(WorksheafMathWindowQV* line) {
  WorksheafMathWindowQV* after = LineAfter(line);
  // A line standing for one that cannot be shown is passed over.
  if (line->IsPlaceholder()) return after != nullptr;
  MathWindowQV* inner = line->GetInnerWindow();
  if (line->IsResultMode()) {
    std::string text = LinearTextOf(line);
    StripSelectWrappers(text);
    if (CasStoreAnswerText(text.c_str()) != 0) {
      shell::ShowErrorBox(4, 0);
      return false;
    }
    SetFocusLine(after);
    return true;
  }
  refusedLine_ = nullptr;
  std::string entry = LinearTextOf(line);
  const bool repeat = entry.empty();
  if (repeat) {
    if (repeatGuard_ != 0 && LineAfter(after) == nullptr) {
      SetFocusLine(after);
      return true;
    }
    WorksheafMathWindowQV* previous = LineBefore(LineBefore(line));
    if (previous == nullptr) return false;
    DrawBracket bracket(this);
    entry = LinearTextOf(previous);
    if (entry.empty()) return false;
    inner->SetCursorAt(0, 1);
    inner->InsertMathObject(previous->GetInnerWindow()->GetContent());
    inner->SetCursorAt(0, 1);
  }
  StripSelectWrappers(entry);
  uint8_t resultOverride = 0;
  QVString resultText;
  const int32_t radix = EntryRadix();
  if (radix != 0) {
    inner->SetCursorAt(0, 1);
    resultOverride = BaseNOverride(radix);
    line->SetDecimalOverrideByte(resultOverride);
    char buffer[kBaseNBufferSize] = {};
    const int code = BaseNCalculate(entry.c_str(), buffer, radix);
    if (code != 0) {
      shell::ShowErrorBox(code, 0);
      KeepRefused(line);
      return false;
    }
    resultText = QVString(buffer);
  } else {
    EvaluateEntryLine(line, resultText);
    if (resultText.Text()[0] == '\0') {
      KeepRefused(line);
      return false;
    }
    inner->SetCursorAt(0, 1);
  }
  if (resultText.Text()[0] == '\0' || !WorkAreaShown(this)) return false;
  LMORef result;
  if (radix != 0) {
    result = LMORef(new StringMathObject(resultText));
  } else {
    LinearTextToMathObject(result, resultText, 0, 1, 0, nullptr, nullptr);
  }
  if (result.Object() == nullptr) return false;
  uint32_t resultLength = static_cast<uint32_t>(std::strlen(resultText.Text()));
  // The entry has run: a value it stored that the history has no room for
  // is shown as "done" rather than refused with "Insufficient Memory", as
  // the variable holds it.
  const bool stored = radix == 0 && EntryStoresValue(entry);
  if (stored && !MakeHistoryRoom(resultLength, after, result)) {
    result = StoredValueResult();
    resultLength = 4;
  }
  if (!CheckHistoryMemory(static_cast<uint32_t>(entry.size()), resultLength, after, result)) return false;
  repeatGuard_ = 1;
  DrawBracket bracket(this);
  showingStoredValue_ = stored;
  const bool redrawn = AppendResult(after, result, resultOverride);
  showingStoredValue_ = false;
  if (!redrawn) SetFocusLine(after);
  // CheckHistoryMemory deleted the item: it is written again now, also when
  // the last result was replaced or the previous entry repeated, so that a
  // save of the calculator's state before the window closes keeps it.
  SaveHistory();
  return true;
}

void RUNCASModuleWindow::KeepRefused(WorksheafMathWindowQV* line) {
  refusedLine_ = line;
  refusedText_ = LinearTextOf(line);
}

bool RUNCASModuleWindow::IsRefusedAsIs(WorksheafMathWindowQV* line) const {
  return line != nullptr && line == refusedLine_ && LinearTextOf(line) == refusedText_;
}

int32_t RUNCASModuleWindow::EntryRadix() { return MainBaseNMode(); }

void RUNCASModuleWindow::EvaluateEntryLine(WorksheafMathWindowQV* line, QVString& result) {
  line->ExecuteStrip(result, false);
}

void RUNCASModuleWindow::ExecuteFromLine(PegThing* innerWindow) {
  WorksheafMathWindowQV* line = PrepareAnswerFor(innerWindow);
  while (line != nullptr) {
    line->ResetDecimalOverride();
    if (!ExecuteEntry(line)) break;
    ++focusIndex_;
    line = LineAfter(line);
  }
  if (WorkAreaShown(this)) RedrawAll();
}

WorksheafMathWindowQV* RUNCASModuleWindow::PrepareAnswerFor(PegThing* innerWindow) {
  focusIndex_ = 1;
  WorksheafMathWindowQV* target = LineOfWindow(innerWindow);
  if (target != nullptr && target != lines_.front()) {
    WorksheafMathWindowQV* lastResult = nullptr;
    for (WorksheafMathWindowQV* line : lines_) {
      if (line == target) break;
      ++focusIndex_;
      if (IsResultLine(line)) lastResult = line;
    }
    if (lastResult != nullptr) {
      CasStoreAnswerText(LinearTextOf(lastResult).c_str());
      return target;
    }
  }
  CasStoreAnswerText("0");
  if (lines_.empty()) return nullptr;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(lines_.front()->GetInnerWindow());
  focusIndex_ = 1;
  return lines_.front();
}

bool RUNCASModuleWindow::AppendResult(WorksheafMathWindowQV* lineAfter, const LMORef& result,
                                      uint8_t decimalOverride) {
  if (lineAfter != nullptr && IsResultLine(lineAfter)) {
    ReplaceLineContent(lineAfter, result, decimalOverride);
    if (focusIndex_ >= lineCount_ - 1) {
      SetFocusLine(lineAfter);
      RedrawAll();
      return true;
    }
    return false;
  }
  AddLine(result, 1, decimalOverride);
  if (lineCount_ > kMaxWorkAreaLines) DeleteOldestPair();
  AddLine(EmptyLineContent(), 0, decimalOverride);
  return false;
}

void RUNCASModuleWindow::ReplaceLineContent(WorksheafMathWindowQV* line, const LMORef& content,
                                            uint8_t decimalOverride) {
  if (line == nullptr) return;
  MathWindowQV* inner = line->GetInnerWindow();
  inner->SetCursorAt(0, 1);
  if (!inner->SetMathObject(content) && !(showingStoredValue_ && inner->SetMathObject(StoredValueResult()))) {
    PegScreen* screen = PegGetScreen();
    const bool open = screen != nullptr && screen->DrawNesting() > 0;
    if (open) screen->EndDraw();
    shell::ShowErrorBox(152, 0);
    if (open) screen->BeginDraw(this);
    char text[256];
    CasErrorTextBounded(text, sizeof text, 4);
    LMORef error;
    LinearTextToMathObject(error, QVString(text), 0, 0, 1, nullptr, nullptr);
    inner->SetMathObject(error);
  }
  line->SetDecimalOverrideByte(decimalOverride);
  line->Relayout();
}

bool RUNCASModuleWindow::DropOldestPairBefore(WorksheafMathWindowQV* lineAfter) {
  // The executed entry and the line after it stay (the entry is the last
  // line when nothing follows it).
  const WorksheafMathWindowQV* entry = lineAfter != nullptr ? LineBefore(lineAfter) : nullptr;
  if (lineAfter == nullptr && !lines_.empty()) entry = lines_.back();
  if (lines_.size() < 4) return false;
  for (size_t k = 0; k < 2; ++k)
    if (lines_[k] == entry || lines_[k] == lineAfter) return false;
  DeleteOldestPair();
  focusIndex_ = focusIndex_ > 2 ? focusIndex_ - 2 : 1;
  return true;
}

bool RUNCASModuleWindow::CheckHistoryMemory(uint32_t, uint32_t resultLength, WorksheafMathWindowQV* lineAfter,
                                            const LMORef& result) {
  if (MakeHistoryRoom(resultLength, lineAfter, result)) return true;
  shell::ShowErrorBox(4, 0);
  return false;
}

bool RUNCASModuleWindow::MakeHistoryRoom(uint32_t resultLength, WorksheafMathWindowQV* lineAfter,
                                         const LMORef& result) {
  // The entry has run (and stored what it stores) by now: a history that
  // has no room for its result gives up its oldest entry/result pairs
  // first, so that "Insufficient Memory" is said only when nothing is left
  // to give.
  for (;;) {
    if (PassesHistoryMemory(resultLength, lineAfter, result)) return true;
    if (!DropOldestPairBefore(lineAfter)) return false;
  }
}

bool RUNCASModuleWindow::PassesHistoryMemory(uint32_t resultLength, WorksheafMathWindowQV* lineAfter,
                                             const LMORef& result) {
  // A history kept as stored is never written, nor deleted to be written.
  if (historyKeptAsStored_) return true;
  if (!SaveHistory()) return false;
  uint8_t type = 0;
  uint32_t itemSize = 0;
  if (McsFindItem(HistoryFolder(), HistoryItem(), &type, nullptr, nullptr, &itemSize) != 0) return true;
  uint32_t total = 0, used = 0, freeSize = 0;
  McsGetMemorySizes(&total, &used, &freeSize);
  uint32_t estimate = resultLength;
  if (result.Object() != nullptr) {
    MathObjectCounts counts;
    result->CountObjects(counts);
    int64_t e = 7 * int64_t{counts.objects} + 2 * int64_t{counts.characters} + 5;
    if (lineAfter != nullptr && IsResultLine(lineAfter)) {
      MathObjectCounts old;
      lineAfter->GetInnerWindow()->GetContent()->CountObjects(old);
      e -= 7 * int64_t{old.objects} + int64_t{old.characters};
      if (e < 0) e = 0;
    }
    estimate = RoundUp4(static_cast<uint32_t>(e));
  }
  const uint32_t newSize = ((itemSize + estimate + 11) & ~uint32_t{3}) + 20;
  if (newSize > kHistoryLimit || freeSize < estimate + kFreeMemoryReserve) return false;
  McsDeleteItem(HistoryFolder(), HistoryItem());
  return true;
}
