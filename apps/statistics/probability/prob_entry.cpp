/*
 * Wraps a read-only math window as one entry and moves content in with SetContent and out as
 * linear text. The constructor stores the kind byte in type_code, and the window later tells
 * descriptions from results by it. The free functions at the end let code that holds a plain
 * PegThing ask whether it is an entry and reach its math window.
 */
#include "apps/statistics/probability/prob_entry.h"

#include "storage/objects/qv_string.h"

namespace {

// Both length limits of an entry's math window.
constexpr int16_t kEntryLimit = 30720;

}  // namespace

ProbabilityEntry::ProbabilityEntry(const PegRect& rect, uint8_t kind)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           0, 0, 1, kind == kProbTextEntryKind ? 1 : 0, kEntryLimit, kEntryLimit, 0) {
  type_code = kind;
  if (Inner == nullptr) return;
  Inner->id = kind == kProbTextEntryKind ? kProbTextInnerId : kProbMathInnerId;
  // The entries show what an experiment gave; they are not edited.
  Inner->SetReadOnly(true);
  // A description runs over several lines.
  if (kind == kProbTextEntryKind) {
    Inner->SetEditBoxes(false);
    Inner->Options = static_cast<uint8_t>(Inner->Options | kMathKeepRunFonts);
  }
}

// A key from the inner window is copied, given this entry as its source and handed to the parent
// at once; the result is 0 even without a parent.
int32_t ProbabilityEntry::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey && message.source == Inner) {
    if (parent != nullptr) {
      PegMessage up = message;
      up.target = parent;
      up.source = this;
      parent->HandleMessage(up);
    }
    return 0;
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

std::string ProbabilityEntry::LinearText(bool selectionOnly) const {
  if (Inner == nullptr) return {};
  QVString text;
  Inner->CopyLinearText(text, selectionOnly);
  return text.Text();
}

bool ProbabilityEntry::SetContent(const LMORef& object) {
  if (Inner == nullptr || !object.IsSet()) return false;
  // Relayout runs after a refusal too, so the height fits whatever the window holds then.
  const bool taken = Inner->SetMathObject(object);
  Relayout();
  return taken;
}

bool IsProbabilityEntry(const PegThing* thing) { return dynamic_cast<const ProbabilityEntry*>(thing) != nullptr; }

bool IsMathEntry(const PegThing* thing) {
  auto* entry = dynamic_cast<const ProbabilityEntry*>(thing);
  return entry != nullptr && entry->IsMath();
}

MathWindowQV* ProbabilityEntryMathWindow(PegThing* thing) {
  auto* entry = dynamic_cast<ProbabilityEntry*>(thing);
  return entry != nullptr ? entry->GetMathWindow() : nullptr;
}
