// The check of the Verify window: the first line evaluated alone becomes the
// reference; every later line is compared with it by the judge, the
// difference and the ratio tests until one fails.
#include <string>

#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/verify/verify_evaluation.h"
#include "apps/main/verify/verify_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/documents/app_state_records.h"
#include "framework/dialogs/calc_error_message.h"
#include "framework/draw_bracket.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "platform/tick_clock.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// Message numbers for the box that reports a failed step; the lookup in CheckLine supplies the
// English text as a fallback.
enum : int32_t {
  kVerifyCheckErrorTitle = 340,
  kMessageNotEquivalent = 1412,
};
constexpr uint16_t kFailureBoxStyle = 34;
constexpr uint32_t kOkMarkMs = 500;
constexpr int16_t kOkMarkSize = 64;
// The kernel's complex modes.
constexpr int kKernelReal = 1;
constexpr int kKernelComplex = 2;
// "Invalid Dimension" in the judge or difference test counts as not equivalent.
constexpr uint32_t kCasErrInvalidDimensionCode = 9;

// The OK mark shown over the window while a step is confirmed.
class VerifyOKPopup : public QVWindow {
 public:
  // The mode is reduced to one flag at construction, so a later mode change does not alter a mark
  // already on screen.
  VerifyOKPopup(const PegRect& rect, uint8_t mode) : QVWindow(rect, 1), complex_(mode == kVerifyModeComplex) {}
  void Draw() override {
    DrawBracket bracket(this);
    QVWindow::Draw();
    PegScreen* screen = PegGetScreen();
    if (screen == nullptr) return;
    // A check mark; the complex mode's mark has a second frame.
    PegColor colour;
    const int16_t x = client.left, y = client.top;
    screen->Line(this, static_cast<int16_t>(x + 12), static_cast<int16_t>(y + 32), static_cast<int16_t>(x + 26),
                 static_cast<int16_t>(y + 48), colour, 5);
    screen->Line(this, static_cast<int16_t>(x + 26), static_cast<int16_t>(y + 48), static_cast<int16_t>(x + 52),
                 static_cast<int16_t>(y + 14), colour, 5);
    // The frame runs from 3 to 60 in both directions from the client corner, just inside the 64
    // pixel mark.
    if (complex_) {
      const PegRect inner = PegRect::Make(static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 3),
                                          static_cast<int16_t>(x + kOkMarkSize - 4),
                                          static_cast<int16_t>(y + kOkMarkSize - 4));
      screen->Rectangle(this, inner, colour, 1);
    }
  }

 private:
  bool complex_;
};

// A null focus is refused here, which makes PrepareCheck return null and CheckFrom do nothing but
// redraw.
bool IsMathWindow(const PegThing* thing) {
  return thing != nullptr && (thing->type_code == kTypeInnerMathWindow || thing->type_code == 'Y');
}

// The setup bytes of one line's check, written back on every way out.
struct SetupRestore {
  SetupFlagsSnapshot snapshot;
  ~SetupRestore() {
    WriteSetupFlags(snapshot);
    snapshot.Apply();
  }
};

// The kernel's complex mode made to agree with the window's mode for a run.
class ComplexModeScope {
 public:
  explicit ComplexModeScope(uint8_t mode) : saved_(CasGetComplexMode()) {
    const int wanted = mode == kVerifyModeComplex ? kKernelComplex : kKernelReal;
    if (saved_ != wanted) {
      CasSetComplexMode(wanted);
      changed_ = true;
    }
  }
  ~ComplexModeScope() {
    if (changed_) CasSetComplexMode(saved_);
  }
  ComplexModeScope(const ComplexModeScope&) = delete;
  ComplexModeScope& operator=(const ComplexModeScope&) = delete;

 private:
  int saved_;
  bool changed_ = false;
};

// The conversion's return value is not looked at; the result may stay unset, so callers test IsSet
// before putting it into a line.
LMORef DisplayOf(const std::string& text) {
  LMORef display;
  LinearTextToMathObject(display, QVString(text.c_str()), 0, 0, 1, nullptr, nullptr);
  return display;
}

}  // namespace

// Picks the line the check starts at and removes empty lines on the way. Returns null when the
// focus is no math window or, in scope 1, belongs to no line. isFirst comes back true only if the
// start is the top line, which tells CheckLine to set the reference instead of comparing.
PegThing* VERIFYModuleWindow::PrepareCheck(PegThing* focus, bool& isFirst) {
  if (!IsMathWindow(focus) || lines_.empty()) return nullptr;
  PegThing* start = lines_.front();
  isFirst = true;
  referenceText_ = LineText(start);
  // Removes an empty line the walk passes (the first line is only emptied).
  auto removeEmpty = [this](PegThing* line) {
    FocusLine(line);
    DeleteLine(line);
  };
  if (scope_ == 1) {
    size_t i = 0;
    for (;;) {
      if (i >= lines_.size()) return nullptr;
      PegThing* line = lines_[i];
      if (InnerOf(line) == focus) {
        start = line;
        break;
      }
      if (LineText(line).empty()) {
        const bool first = i == 0;
        const size_t before = lines_.size();
        removeEmpty(line);
        // DeleteLine may just empty a line instead of removing it, as with the only step of two
        // lines. The walk restarts only if the count really dropped; otherwise it would find the
        // same empty line forever. With lines "x^2-1", "", "x-1", "(x-1)*(x+1)" and focus in the
        // last, index 1 goes, the walk restarts, and the start is found at index 2.
        if (!first && lines_.size() < before) {
          i = 0;
          isFirst = true;
          referenceText_ = LineText(lines_.front());
          continue;
        }
      }
      ++i;
      isFirst = false;
    }
  }
  // Every other empty line goes, scanning from the first line.
  for (size_t i = 0; i < lines_.size();) {
    PegThing* line = lines_[i];
    if (line == start || !LineText(line).empty()) {
      ++i;
      continue;
    }
    const bool first = i == 0;
    const bool last = i + 1 == lines_.size();
    removeEmpty(line);
    if (first) {
      ++i;
    } else if (last) {
      break;
    } else {
      i = 0;
    }
  }
  FocusLine(start);
  return start;
}

// Checks lines downwards until CheckLine returns 0 or no line follows. The final redraw also runs
// when there was nothing to check.
void VERIFYModuleWindow::CheckFrom(PegThing* focus) {
  ComplexModeScope complexMode(mode_);
  bool isFirst = false;
  PegThing* line = nullptr;
  {
    DrawBracket bracket(this);
    line = PrepareCheck(focus, isFirst);
  }
  while (line != nullptr) {
    if (IsLine(line) && CheckLine(line, isFirst) == 0) break;
    isFirst = false;
    if (first_child == nullptr || first_child->next == nullptr) break;
    // The next line is looked up after the check because a success may have appended an empty
    // step. That step is then visited, returns 1 for its empty text, and ends the walk.
    line = NextLine(line);
  }
  RedrawAll();
}

// Returns 0 to stop the run and 1 to go on; skipped lines also return 1. The setup bytes are
// restored on return, so after any message box has closed.
int VERIFYModuleWindow::CheckLine(PegThing* line, bool isFirst) {
  SetupRestore restore;
  MathWindowQV* w = InnerOf(line);
  PegThing* next = NextLine(line);
  if (w == nullptr) return 1;
  if (line->type_code == kVerifyInputLineKind && static_cast<WorksheafMathWindowQV*>(line)->IsResultMode()) {
    FocusLine(next);
    return 1;
  }
  const std::string text = LineText(line);
  if (text.empty()) return 1;
  const LMORef display = DisplayOf(text);
  uint32_t error = 0;
  auto appendAndFocusNext = [&] {
    if (next == nullptr) {
      AddStepLine(LMORef(DisplayOf("")));
      next = NextLine(line);
    }
    FocusLine(next);
  };
  auto caretToStart = [&] { w->SetCursorAt(0, true); };
  // With an empty reference, a later line is merely evaluated for errors and gets no mark. The
  // first line becomes the reference, read back after its display form is set because that can
  // change the text.
  if (referenceText_.empty() || isFirst) {
    VerifyEvaluate(text, error, VerifyKind::kAlone, 0, 0);
    if (error != 0) {
      GetCalcErrorMessage(static_cast<int32_t>(error));
      caretToStart();
      return 0;
    }
    if (!isFirst) return 1;
    if (display.IsSet()) w->SetMathObject(display);
    referenceText_ = LineText(line);
    ShowReference();
    appendAndFocusNext();
    return 1;
  }
  shell::SetSetupFlag(1, 1);
  shell::SetSetupFlag(0, 0);
  auto fail = [&] {
    RedrawAll();
    shell::ShowMessageBox(shell::MessageTextOr(kVerifyCheckErrorTitle, "ERROR!"),
                          shell::MessageTextOr(kMessageNotEquivalent, "Sorry, not equivalent"), kFailureBoxStyle);
    caretToStart();
    FocusLine(line);
    return 0;
  };
  // Invalid Dimension gets the not equivalent box; other errors show the kernel's own message.
  // Both stop the run.
  auto kernelError = [&] {
    if (error == kCasErrInvalidDimensionCode) return fail();
    RedrawAll();
    GetCalcErrorMessage(static_cast<int32_t>(error));
    caretToStart();
    return 0;
  };
  auto succeed = [&] {
    ShowOKPopup();
    if (display.IsSet()) w->SetMathObject(display);
    appendAndFocusNext();
    return 1;
  };
  // A judge answer other than "0" is not yet a failure: the difference and ratio tests still
  // follow.
  if (mode_ != kVerifyModePositive && !VerifyReferenceIsListOrWith()) {
    const std::string answer =
        VerifyEvaluate("judge(" + referenceText_ + "=" + text + ")", error, VerifyKind::kCompare, mode_, 1);
    if (error != 0) return kernelError();
    if (answer == "0") return succeed();
  }
  // Wrapping both texts in expand() makes the minus apply to the whole step: "x^2-1" and "x-1"
  // give simplify(expand(x^2-1)-expand(x-1)).
  std::string command = "simplify(expand(" + referenceText_ + ")-expand(" + text + "))";
  for (uint8_t pass = 1; pass <= 2; ++pass) {
    const std::string answer = VerifyEvaluate(command, error, VerifyKind::kCompare, mode_, pass);
    if (error != 0) return kernelError();
    if (answer == "0") return succeed();
    // Only the positive mode gets a second pass, which evaluates the first pass's answer again; an
    // empty answer leaves nothing to evaluate.
    if (mode_ != kVerifyModePositive || answer.empty()) break;
    command = answer;
  }
  const std::string ratio =
      VerifyEvaluate("simplify(" + referenceText_ + ")/simplify(" + text + ")", error, VerifyKind::kRatio, mode_, 1);
  // An error here does not go through kernelError; it ends as not equivalent like any ratio other
  // than "1".
  if (error == 0 && ratio == "1") return succeed();
  return fail();
}

// Blocks for the half second, even without a presentation manager, so a run takes the same time on
// the tick clock either way.
void VERIFYModuleWindow::ShowOKPopup() {
  const int16_t left = static_cast<int16_t>((outer.right - outer.left) / 2 - 36);
  const int16_t top = static_cast<int16_t>(outer.top + (outer.bottom - outer.top) / 4);
  const PegRect r = PegRect::Make(left, top, static_cast<int16_t>(left + kOkMarkSize),
                                  static_cast<int16_t>(top + kOkMarkSize));
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) {
    platform::WaitTicksMs(kOkMarkMs);
    return;
  }
  auto* popup = new VerifyOKPopup(r, mode_);
  popup->RemoveStatus(kStatusAcceptsFocus);
  manager->AddChild(popup, true);
  platform::WaitTicksMs(kOkMarkMs);
  // The popup is detached before it is deleted, so the manager is not left holding a dead child.
  manager->RemoveChild(popup, true);
  delete popup;
}
