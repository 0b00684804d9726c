// Executing math strips (EXE on an input line, on an answer line, the
// execute button), the answers they leave, and pasting text and formulas
// into the notebook as strips.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "apps/main/notebook/worksheaf_clipboard.h"
#include "apps/main/notebook/worksheaf_undo.h"

#include <string>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/variables/variable_images.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "system/busy_state.h"
#include "storage/hooks/heap_check.h"
#include "storage/objects/calc_chars.h"
#include "system/messages.h"

namespace {

// Serves both as the number of the text written into a refused answer line and as the number of
// the error box.
constexpr int32_t kErrorAnswerRefused = 4;

// A strip without an inner window reads as empty text, which callers treat like a blank line.
std::string LinearTextOf(PegThing* strip) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (inner == nullptr) return "";
  QVString text;
  inner->CopyLinearText(text, false);
  return text.Text();
}

}  // namespace

void WorksheafModuleWindow::ExecuteKey() {
  // The limits are checked before dispatching, because splitting a text strip adds one to the
  // notebook.
  if (!CheckHeapAvailable(kStripHeapReserve, 1) || Notebook()->stripCount >= kMaxStrips) {
    RecoverFromHeapError(0);
    return;
  }
  PegThing* strip = CurrentStrip();
  if (IsHotLinkStrip(strip)) {
    UpdateHotLink(strip, true);
  } else if (IsTextStrip(strip)) {
    SplitAtCaret(strip);
  }
}

void WorksheafModuleWindow::UpdateHotLink(PegThing* strip, bool undo) {
  if (!IsHotLinkStrip(strip)) return;
  auto* hotlink = static_cast<WorksheafHotlinkWindowQV*>(strip);
  LinkableMathWindow* inner = hotlink->LinkWindow();
  if (inner == nullptr || !WorksheafHotlinkWindowQV::CheckLinkText(inner, true, false)) return;
  // The undo record is made after the link text has passed the check but before it is published,
  // so a rejected link leaves no record behind.
  if (undo) AddUndoRecord(new WorksheafUndoHotlink(this, hotlink));
  WorksheafHotlinkWindowQV::PublishText(inner);
  inner->HideCaret();
  Notebook()->NotifyChangedFrom(this);
  EnsureTrailingText();
  // The content set again from a copy of itself, laid out afresh.
  LMORef content = inner->GetContent();
  if (content.IsSet()) {
    LMORef copy(content->Clone());
    if (copy.IsSet()) inner->SetMathObject(copy);
  }
  hotlink->Relayout();
  FocusStrip(hotlink, true);
}

// On refusal the line is not left with its former content: it shows the error text, and false
// tells the caller that the result itself is not there.
bool WorksheafModuleWindow::SetAnswerContent(MathWindowQV* answer, const LMORef& result) {
  if (answer == nullptr) return false;
  answer->HideCaret();
  bool accepted = answer->SetMathObject(result);
  if (!accepted) {
    char text[256];
    CasErrorTextBounded(text, sizeof text, kErrorAnswerRefused);
    answer->SetMathObject(LMORef(new StringMathObject(QVString(text))));
  }
  answer->Invalidate();
  return accepted;
}

bool WorksheafModuleWindow::SetStripText(PegThing* strip, const char* text) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  if (inner == nullptr) return false;
  if (IsMathStrip(strip)) {
    LMORef parsed;
    LinearTextToMathObject(parsed, QVString(text), 0, 1, 0, nullptr, nullptr);
    // Text that does not parse leaves the strip's present content in place, unlike a parsed result
    // that the window refuses, which SetAnswerContent replaces by an error text.
    if (!parsed.IsSet()) return false;
    const bool accepted = SetAnswerContent(inner, parsed);
    static_cast<WorksheafMathWindowQV*>(strip)->Relayout();
    return accepted;
  }
  if (IsTextStrip(strip)) {
    inner->SetText(text);
    static_cast<WorksheafTextWindowQV*>(strip)->FitToContent();
    strip->Invalidate();
    return true;
  }
  return false;
}

bool WorksheafModuleWindow::ExecuteMathStrip(WorksheafMathWindowQV* strip) {
  if (strip == nullptr || strip->IsResultMode() || strip->GetInnerWindow() == nullptr) return false;
  // The input is read before execution because it is needed afterwards to tell whether the entry
  // stores a value.
  const std::string input = LinearTextOf(strip);
  PegThing* answer = AnswerPartner(strip);
  bool result = true;
  // A blank input counts as success and drops its old answer line. ExecuteFrom then keeps the
  // caret on that input.
  if (input.empty()) {
    if (answer != nullptr) RemoveFromNotebook(answer, false, false);
  } else {
    shell::BusyBegin();
    QVString shown;
    {
      // A box the execution shows runs the loop: what the user does there
      // may take the strip out of the notebook and discard it (a key typed
      // into another strip drops the undo record that owned it). The kit
      // frees it only once this scope has ended.
      PegActiveHandlerScope running(strip);
      strip->ExecuteStrip(shown, false);
      if (Notebook()->IndexOf(strip) < 0) {
        Invalidate();
        PostRedraw();
        return false;
      }
    }
    // A value the input stored (⇒, :=) that its answer line refuses shows
    // done: the variable holds it, as the refusal's error would advise.
    const bool stored = EntryStoresValue(input);
    // Execution that shows nothing counts as failed: the focus returns to the input, and an
    // existing answer line is not changed.
    if (shown.Text()[0] == '\0') {
      FocusStrip(strip, false);
      result = false;
    } else if (answer != nullptr) {
      result = SetStripText(answer, shown.Text());
      // The stored-value result is tried only after the real one has failed, and if it is accepted
      // the execution counts as successful.
      if (!result && stored && IsMathStrip(answer)) {
        result = SetAnswerContent(WorksheafDocument::StripWindow(answer), StoredValueResult());
        static_cast<WorksheafMathWindowQV*>(answer)->Relayout();
      }
    } else {
      LMORef parsed;
      LinearTextToMathObject(parsed, shown, 0, 1, 0, nullptr, nullptr);
      if (!parsed.IsSet()) {
        result = false;
      } else {
        WorksheafMathWindowQV* line = NewMathStrip("", true);
        if (line == nullptr) {
          result = false;
        } else {
          bool accepted = SetAnswerContent(line->GetInnerWindow(), parsed);
          if (!accepted && stored) accepted = SetAnswerContent(line->GetInnerWindow(), StoredValueResult());
          // The new line is laid out before it is inserted, because insertion places it by the
          // height it has at that moment.
          line->Relayout();
          InsertStripAfter(strip, line, false, false);
          FocusStrip(strip, false);
          // The box appears only after the answer line is in the notebook and the input has the
          // focus again, so the notebook is complete behind it.
          if (!accepted) shell::ShowErrorBox(kErrorAnswerRefused, 0);
          result = accepted;
        }
      }
    }
  }
  Invalidate();
  PostRedraw();
  return result;
}

bool WorksheafModuleWindow::ExecuteFrom(PegThing* inner, bool single, bool reset) {
  PegThing* start = StripOfWindow(inner);
  // "Answer" first: the answer line itself, else the last one above.
  PegThing* source = nullptr;
  if (IsAnswerLine(start)) {
    source = start;
  } else if (start != nullptr) {
    // The walk stops at the starting strip, so the last assignment is the nearest answer above it.
    // For input, answer A, input, answer B, input with the start at the last input, B is found.
    for (PegThing* strip : Notebook()->strips) {
      if (strip == start) break;
      if (IsAnswerLine(strip)) source = strip;
    }
  }
  // With no answer line above, "Answer" is set to 0. It is stored before the first strip runs, so
  // that the strip can refer to it.
  std::string answer = source != nullptr ? LinearTextOf(source) : "0";
  StripSelectWrappers(answer);
  CasStoreAnswerText(answer.c_str());
  if (start == nullptr) start = FirstStrip();
  WorksheafMathWindowQV* last = nullptr;
  bool ok = true;
  PegMessageQueue* queue = PegGetMessageQueue();
  // The strips are walked by index: executing inserts answer lines.
  WorksheafDocument* notebook = Notebook();
  // The size is read again on each turn. If the input at index 0 gains an answer at index 1, the
  // next turn meets that answer, skips it, and goes on to the input now at index 2. An unknown
  // start gives -1 and nothing runs.
  for (int i = notebook->IndexOf(start); i >= 0 && static_cast<size_t>(i) < notebook->strips.size(); ++i) {
    PegThing* strip = notebook->strips[static_cast<size_t>(i)];
    if (!IsMathInput(strip)) continue;
    auto* math = static_cast<WorksheafMathWindowQV*>(strip);
    if (reset) math->ResetDecimalOverride();
    last = math;
    // The first failure ends the run, and the step to a following input further down is skipped.
    if (!ExecuteMathStrip(math)) {
      ok = false;
      break;
    }
    // Content messages left in the queue by the execution are removed and replaced by a direct
    // MarkModified. Size messages are dropped too; the column is laid out once at the end.
    if (queue != nullptr && queue->PurgeType(kMsgMathContentChanged)) MarkModified();
    if (queue != nullptr) queue->PurgeType(kMsgMathSizeChanged);
    if (single) break;
  }
  if (ok && last != nullptr) {
    PegThing* target = last;
    if (!LinearTextOf(last).empty()) {
      // The caret moves past the answer to the next math input. If no strip follows, a new input
      // is appended; if another kind follows, a new input is put in front of it. A blank input
      // skips all this and keeps the focus.
      target = NextStrip(last);
      if (IsAnswerLine(target)) target = NextStrip(target);
      if (target == nullptr) {
        target = NewMathStrip("", false);
        if (target != nullptr) InsertStripAfter(nullptr, target, false, false);
      } else if (!IsMathInput(target)) {
        PegThing* made = NewMathStrip("", false);
        if (made != nullptr) InsertStripBefore(target, made);
        target = made;
        PostRedraw();
      }
    }
    if (target != nullptr) {
      FocusStrip(target, true);
      RefreshToolbar(WorksheafDocument::StripWindow(target));
    }
  }
  MarkModified();
  LayoutStrips(true, true);
  return ok;
}

void WorksheafModuleWindow::RefreshCurrentAnswer() {
  WorksheafMathWindowQV* input = CurrentMathStrip();
  PegThing* answer = AnswerPartner(input);
  if (MathWindowQV* inner = WorksheafDocument::StripWindow(answer)) {
    // Only the number fields of the answer line are updated; the input is not executed again.
    inner->UpdateNumberFields(true);
    ScrollToCurrent();
    PostRedraw();
  }
}

// ---- Paste -------------------------------------------------------------------------------------

PegThing* WorksheafModuleWindow::PasteInsertionPoint() {
  LayoutStrips(false, false);
  PegThing* strip = CurrentStrip();
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  // The result is the strip to insert after. For a text strip, a caret at the end or inside a
  // nested object gives the strip itself, a caret at the start gives the strip above, and a caret
  // in between splits the text and gives its first half.
  if (IsTextStrip(strip) && inner != nullptr) {
    LMORef content = inner->GetContent();
    const bool topLevel = content.IsSet() && inner->Caret.object.Raw() == content.Raw();
    if (!topLevel || inner->Caret.index >= content->Length) return strip;
    if (inner->Caret.index == 0) return PreviousStrip(strip);
    return SplitForInsertion(strip, false);
  }
  // Pasting on an input goes after its answer line, which keeps the pair together.
  if (IsMathInput(strip) && AnswerPartner(strip) != nullptr) return AnswerPartner(strip);
  return strip;
}

void WorksheafModuleWindow::FinishInsertion(PegThing* last) {
  // The layout runs even if no strip was added, in which case last is null and the focus stays.
  LayoutStrips(true, true);
  if (last != nullptr) FocusStrip(last, true);
  RefreshStatus();
  PostRedraw();
}

bool WorksheafModuleWindow::InsertTextLines(const char* text, PegThing* after) {
  DrawBracket bracket(this);
  PegThing* last = nullptr;
  bool ok = true;
  std::string line;
  const auto flush = [&]() {
    // The strip limit is tested for each line, but CanAddStrip only when the count is a multiple
    // of four: at 8 strips it is asked, at 9 to 11 only the limit counts.
    if (Notebook()->stripCount >= kMaxStrips ||
        (Notebook()->stripCount % 4 == 0 && !CanAddStrip(false))) {
      ok = false;
      return;
    }
    WorksheafTextWindowQV* strip = NewTextStrip(line.c_str());
    if (strip == nullptr || !InsertStripAfter(after, strip, false, false)) {
      ok = false;
      return;
    }
    // The insertion point moves along with each line; otherwise every line would go directly after
    // the first point and the text would come out in reverse order.
    after = strip;
    last = strip;
  };
  for (const char* p = text; ok; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (c == 0) {
      // The rest is flushed even when empty, so "a" followed by a line break gives the strip "a"
      // and a blank one, and empty text gives one blank strip.
      flush();
      break;
    }
    if (c == '\r' || c == '\n') {
      flush();
      // Two different break characters in a row count as one break, two equal ones as two. A
      // carriage return and line feed between "a" and "b" give two strips, while two line feeds
      // give a blank strip between them.
      if ((p[1] == '\r' || p[1] == '\n') && p[1] != *p) ++p;
      line.clear();
      continue;
    }
    line += static_cast<char>(c);
    // A two-byte character is stepped over whole.
    if (PegCharSize(p) == 2) line += *++p;
  }
  // Lines inserted before a failure stay in the notebook and are still laid out; the false result
  // reports that the text is incomplete.
  FinishInsertion(last);
  return ok;
}

bool WorksheafModuleWindow::InsertMathLines(const LMORef& object, PegThing* after) {
  if (!object.IsSet()) return false;
  QVString text;
  object->GetLinearText(text);
  const std::string linear = text.Text();
  // Content with line breaks is inserted as plain text, one strip for each line. Without breaks
  // the object itself is copied into a single text strip and keeps its structure.
  if (linear.find('\r') != std::string::npos || linear.find('\n') != std::string::npos)
    return InsertTextLines(linear.c_str(), after);
  DrawBracket bracket(this);
  if (Notebook()->stripCount >= kMaxStrips) return false;
  WorksheafTextWindowQV* strip = NewTextStrip("");
  if (strip == nullptr) return false;
  if (!strip->GetMathWindow()->SetMathObject(object->CopySpan(MathSpan(0, object->Length)))) {
    delete strip;
    return false;
  }
  strip->FitToContent();
  if (!InsertStripAfter(after, strip, false, false)) return false;
  FinishInsertion(strip);
  return true;
}

void WorksheafModuleWindow::Paste() {
  QVMainFrame* frame = Frame();
  // A missing frame, an empty clipboard and one of another class all end in null here, and nothing
  // is pasted.
  auto* clip = dynamic_cast<QVClipboard*>(frame != nullptr ? frame->GetClipboardContents() : nullptr);
  if (clip == nullptr) return;
  if (auto* strips = dynamic_cast<WorksheafClipboard*>(clip); strips != nullptr && strips->Strips() != nullptr) {
    // Strips taller than the column takes are refused; the notebook stays.
    if (StripsHeight() + strips->Strips()->StripsHeight() > kStripColumnLimit) {
      RecoverFromHeapError(0);
      return;
    }
    // Finding the insertion point may split a text strip, so it happens inside the undo group: the
    // split and the pasted strips are undone together. The group is closed whether or not the
    // paste succeeded.
    BeginUndoGroup();
    const bool ok = strips->Strips()->InsertStripsOf(this, PasteInsertionPoint());
    EndUndoGroup();
    if (!ok) RecoverFromHeapError(0);
    return;
  }
  // Richer forms are tried first: whole strips, then math, then text. A clipboard that offers both
  // math and text is therefore pasted as math, and a failure there does not fall through to the
  // text.
  if (clip->HasFormat(kClipMultiLineMath)) {
    QVCountedRef held;
    clip->GetData(&held, kClipMultiLineMath);
    LMORef object(static_cast<LinearMathObject*>(held.Raw()));
    BeginUndoGroup();
    const bool ok = InsertMathLines(object, PasteInsertionPoint());
    EndUndoGroup();
    if (!ok) RecoverFromHeapError(0);
    return;
  }
  if (clip->HasFormat(kClipMultiLineText)) {
    QVString text;
    clip->GetData(&text, kClipMultiLineText);
    BeginUndoGroup();
    const bool ok = InsertTextLines(text.Text(), PasteInsertionPoint());
    EndUndoGroup();
    if (!ok) RecoverFromHeapError(0);
  }
}
