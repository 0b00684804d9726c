#include "apps/main/worksheaf_math_window.h"

#include "framework/hosted_work_area.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/kernel_warnings.h"
#include "algebra/core/variables/variable_images.h"
#include "framework/documents/app_state_records.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/core/presentation_manager.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// Kernel statuses ExecuteStrip treats apart.
constexpr int32_t kStatusQuiet = 134;
constexpr int32_t kStatusVerticalView = 148;
constexpr int32_t kTitleError = 340;
constexpr int32_t kTextVerticalView = 2669;
constexpr int32_t kTitleWarning = 450;
constexpr int32_t kTextMoreSolutions = 1571;

bool ShowsErrorText(int32_t status) { return status == 4 || status == 15 || status == 17; }

}  // namespace

void RunStripMessage(int32_t titleId, int32_t textId) {
  const char* title = shell::GetMessageText(titleId);
  const char* text = shell::GetMessageText(textId);
  shell::ShowMessageBox(title != nullptr ? title : "", text != nullptr ? text : "", shell::kBoxStyleError);
}

namespace {

int16_t StripLimit(uint32_t inputSize) { return static_cast<int16_t>(inputSize > 0x7FFF ? 0x7FFF : inputSize); }

}  // namespace

WorksheafMathWindowQV::WorksheafMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id,
                                             uint32_t inputSize)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           id, 0, 1, 0, StripLimit(inputSize), StripLimit(inputSize), 0),
      tabArrowMode_(tabArrowMode) {
  Inner->id = kMathStripInnerId;
  Inner->RemoveStatus(kStatusKeepsFocus);
  Resize(rect);
}

void WorksheafMathWindowQV::MarkPlaceholder() {
  placeholder_ = true;
  if (Inner != nullptr) Inner->SetReadOnly(true);
}

void WorksheafMathWindowQV::SetResultMode(bool on) {
  resultMode_ = on;
  Inner->SetReadOnly(on);
  PlaceInner();
}

int32_t WorksheafMathWindowQV::HandleMessage(const PegMessage& message) {
  // The inner window's signals go on to the work area (its notifications
  // 3848 to 3917 are handled below).
  if (message.source == Inner && message.type == PegSignalType(Inner->id, kSignalExecute)) {
    if (parent != nullptr) {
      PegMessage up = message;
      up.target = parent;
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
    }
    return 0;
  }
  switch (message.type) {
    case kMsgMathSizeChanged:
      if (message.source == Inner && !placing_) {
        Relayout();
        PaintUncoveredStrips();
      }
      return 0;
    case kMsgKey:
      // Keys the inner window hands up (Up and Down at its edge). On a
      // result line wider than the work area, Left and Right scroll it
      // sideways, as its tab arrows do, so that all of it can be read.
      if (message.source == Inner && resultMode_ && (message.iData == 608 || message.iData == 609)) {
        if (message.iData == 608) {
          ScrollLeft();
        } else {
          ScrollRight();
        }
        return 0;
      }
      if (message.source == Inner) {
        if (parent != nullptr) {
          PegMessage up = message;
          up.target = parent;
          up.source = this;
          parent->HandleMessage(up);
        }
        return 0;
      }
      break;
    case kMsgMathFocusGained:
    case kMsgMathFocusLost:
    case kMsgMathContentChanged:
      // The work area hears of it with the inner window as the source, the
      // window whose line brings the Base-N mode in line; a notebook hears
      // of changed content.
      if ((message.type == kMsgMathFocusGained || message.type == kMsgMathContentChanged) && parent != nullptr) {
        PegMessage up = message;
        up.target = parent;
        parent->HandleMessage(up);
      }
      return 0;
    case kMsgPointerDown:
    case kMsgPointerUp: {
      // A tap beside the content: the work area takes the line, the caret
      // goes to the nearest place of the content.
      if (message.type == kMsgPointerDown && parent != nullptr) parent->HandleMessage(message);
      if (message.type == kMsgPointerDown && !Inner->IsReadOnly()) {
        const PegPoint p = PegUnpackPoint(message.Point());
        Inner->SetCursorAtPoint(QVPoint(static_cast<int16_t>(p.x - Inner->client.left),
                                         static_cast<int16_t>(p.y - Inner->client.top)));
      }
      return 0;
    }
    default:
      break;
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

void WorksheafMathWindowQV::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  DrawChildren();
  screen->EndDraw();
}

void WorksheafMathWindowQV::PaintUncoveredStrips() {
  // The inner window has shrunk (a cut, a deleted selection) and marked the
  // strips it left as invalid; they are this line's to paint, inside the
  // drawing under way, or the old text and selection stay on the screen.
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || screen->InvalidCount() <= 0 || !IsVisible()) return;
  const PegRect invalid = screen->InvalidRect() & outer;
  if (invalid.IsEmpty() || Inner->outer.ContainsRect(invalid)) return;
  Draw();
}

void WorksheafMathWindowQV::Resize(const PegRect& rect) {
  // The text area follows the rectangle: the client's edges go back to it
  // when a tab arrow goes, so a stale one (the strip's width before the
  // work area's scroll bar showed) let the caret run under the bar.
  SetTextArea(rect);
  AbstractMathWindowQV::Resize(rect);
  PlaceInner();
}

void WorksheafMathWindowQV::PlaceInner() {
  if (Inner == nullptr || placing_) return;
  placing_ = true;
  const int16_t width = static_cast<int16_t>(Inner->outer.right - Inner->outer.left);
  const int16_t height = static_cast<int16_t>(Inner->outer.bottom - Inner->outer.top);
  PegRect r;
  r.left = resultMode_ ? static_cast<int16_t>(client.right - 1 - width) : static_cast<int16_t>(client.left + 1);
  if (r.left < client.left) r.left = client.left;
  r.right = static_cast<int16_t>(r.left + width);
  const int16_t room = static_cast<int16_t>(client.bottom - client.top);
  r.top = static_cast<int16_t>(client.top + (room > height ? (room - height) / 2 : 0));
  r.bottom = static_cast<int16_t>(r.top + height);
  if (!(r == Inner->outer)) Inner->Resize(r);
  placing_ = false;
}

void WorksheafMathWindowQV::Relayout() {
  const int16_t contentHeight = static_cast<int16_t>(Inner->outer.bottom - Inner->outer.top + 3);
  const int16_t height = contentHeight > kMathLineHeight ? contentHeight : kMathLineHeight;
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + height - 1);
  const bool grew = r.bottom != outer.bottom;
  if (grew)
    Resize(r);
  else
    PlaceInner();
  if (grew && parent != nullptr) {
    PegMessage m(kMsgMathSizeChanged, parent, this);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(m);
  }
}

void WorksheafMathWindowQV::ResetDecimalOverride() {
  if (decimalOverride_ == 1 || decimalOverride_ == 2) decimalOverride_ = 0;
}

void WorksheafMathWindowQV::ToggleDecimalOverride() {
  const int m = CasGetDecimalMode();
  switch (decimalOverride_) {
    case 0: decimalOverride_ = m == 1 ? 1 : 2; break;
    case 1: decimalOverride_ = m != 1 ? 2 : 0; break;
    case 2: decimalOverride_ = m != 0 ? 1 : 0; break;
    default: break;
  }
}

void WorksheafMathWindowQV::ExecuteStrip(QVString& result, bool selectionOnly, WorkAreaGuest* guest) {
  // Whatever happens below, the 52 setup bytes are put back on the way out.
  const SetupFlagsSnapshot snapshot;
  struct Restore {
    const SetupFlagsSnapshot& s;
    ~Restore() {
      WriteSetupFlags(s);
      s.Apply();
    }
  } restore{snapshot};
  result = QVString("");
  MathWindowQV* inner = GetInnerWindow();
  if (IsResultMode()) return;
  QVString text;
  inner->CopyLinearText(text, selectionOnly);
  if (text.Text()[0] == '\0') return;
  if (guest != nullptr) text = QVString(guest->RewriteEntry(text.Text()).c_str());
  shell::BusyBegin();
  uint32_t errorPos = 0;
  const int mode = CasGetDecimalMode();
  bool switched = false;
  if (decimalOverride_ == 1 && mode == 1) {
    CasSetDecimalMode(0);
    shell::SetSetupFlag(4, 0);
    switched = true;
  } else if (decimalOverride_ == 2 && mode == 0) {
    CasSetDecimalMode(1);
    shell::SetSetupFlag(4, 1);
    switched = true;
  }
  CasEnableAssistant();
  CasSetMoreSolutionsFlag(0);
  CasCollectWarnings(1);
  int32_t status = 0;
  QVString shown;
  {
    // A Main line: the Program interpreter steps over Pause and program
    // functions may run (the end of the calculation clears the flag).
    CasSetWorkAreaEvaluationFlag(1);
    QVExpression expression(text, &status, 1, &errorPos, 1);
    CasSetWorkAreaEvaluationFlag(0);
    if (status == 0) {
      shell::SetSetupFlag(1, 1);
      shell::SetSetupFlag(0, 0);
      int32_t textStatus = 0;
      expression.GetText(&shown, &textStatus);
    }
  }
  CasDisableAssistant();
  if (switched) {
    const uint8_t back = decimalOverride_ != 2 ? 1 : 0;
    CasSetDecimalMode(back);
    shell::SetSetupFlag(4, back);
  }
  shell::IdleNotify();
  if (status == 0 && shown.Text()[0] != '\0') {
    result = shown;
    CasStoreAnswerText(shown.Text());
    if (CasGetMoreSolutionsFlag() != 0) RunStripMessage(kTitleWarning, kTextMoreSolutions);
    char warning[256];
    if (CasFetchWarning(warning, sizeof warning)) {
      const char* title = shell::GetMessageText(kTitleWarning);
      shell::ShowMessageBox(title != nullptr ? title : "WARNING!", warning, shell::kBoxStyleError);
    }
    CasCollectWarnings(0);
    return;
  }
  CasCollectWarnings(0);
  if (status == 0 || status == kStatusQuiet) return;
  if (status == kStatusVerticalView) {
    RunStripMessage(kTitleError, kTextVerticalView);
    return;
  }
  const uint32_t answer = shell::ShowErrorBox(status, 0);
  if (answer != 1000) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(inner);
    if (errorPos != 0) inner->SetCursorAt(static_cast<int>(errorPos), 1);
  }
  if (ShowsErrorText(status)) {
    char buffer[256];
    CasErrorTextBounded(buffer, sizeof buffer, status);
    result = QVString(buffer);
  }
}

WorksheafMathWindowQV* WorksheafMathWindowQV::CloneStrip() const {
  auto* copy = new WorksheafMathWindowQV(outer, TabArrowMode(), id, kMathStripBufferSize);
  copy->decimalOverride_ = decimalOverride_;
  copy->SetResultMode(IsResultMode());
  if (!copy->GetInnerWindow()->SetMathObject(GetInnerWindow()->GetContent())) {
    delete copy;
    return nullptr;
  }
  return copy;
}
