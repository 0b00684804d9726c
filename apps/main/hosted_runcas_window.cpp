/*
 * Joins the work area to a guest object that the window owns and consults for its history item,
 * kind, menus, toolbar and evaluation. HandleMessage takes Clear All itself, and Select All while
 * the bottom field has the focus; other clicks from outside the lines go to the guest and, if it
 * declines, to the base work area. Focus and content messages from a line also copy its linear
 * text into the bottom field. The framework reaches all this through the two functions that
 * InstallHostedWorkArea hands over.
 */
#include "apps/main/hosted_runcas_window.h"

#include <cstdio>

#include "apps/main/main_application.h"
#include "apps/main/main_status_bar.h"
#include "framework/documents/app_state_records.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "mathml/unicode_converter.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kCmdClearAll = 1914;
constexpr uint8_t kSignalClick = 8;
constexpr uint32_t kAnswerConfirmed = 1002;
// Editable, owning a copy of its text.
constexpr uint16_t kLinearTextLineStyle = 0x2102;

// The main memory's change flags are put back whatever the evaluation of an
// entry changed, so that the windows of the application do not take a
// calculation in the work area for a change of their data.
class ChangeFlagsRestorer {
 public:
  ~ChangeFlagsRestorer() { saved_.Restore(); }

 private:
  // Constructed with the restorer, so before the evaluation starts, and still alive when the
  // destructor body calls Restore.
  McsChangeFlagsGuard saved_;
};

QVModuleWindow* CreateHostedArea(const PegRect& rect, QVMainFrame* frame, std::unique_ptr<WorkAreaGuest> guest) {
  if (guest == nullptr) return nullptr;
  return new HostedRUNCASModuleWindow(rect, frame, std::move(guest));
}

bool DumpHostedArea(QVModuleWindow* window, std::FILE* out) {
  auto* area = dynamic_cast<HostedRUNCASModuleWindow*>(window);
  // A window of another kind casts to null and gives false, with nothing written.
  if (area == nullptr || !DumpWorkAreaOf(area, out)) return false;
  const char* text = area->LinearTextLine() != nullptr ? area->LinearTextLine()->DataGet() : nullptr;
  std::fprintf(out, "linear %s\n", Utf8FromCalcTextEscaped(text != nullptr ? text : "").c_str());
  return true;
}

}  // namespace

// The base is initialised before guest_, so it can still read the history names from the
// parameter; after the move only guest_ may be used.
HostedRUNCASModuleWindow::HostedRUNCASModuleWindow(const PegRect& rect, QVMainFrame* frame,
                                                   std::unique_ptr<WorkAreaGuest> guest)
    : RUNCASModuleWindow(rect, frame, guest->HistoryFolder(), guest->HistoryItem()), guest_(std::move(guest)) {
  type_code = guest_->Kind();
  linearLine_ = new QVResizableLineEdit(LinearLineRect(), "", kLinearTextLineId, kLinearTextLineStyle,
                                        kLinearTextLineLength);
  // Outside the client area: the lines scroll, the field stays.
  linearLine_->AddStatus(kStatusNonClient);
  AddChild(linearLine_, false);
  // Virtual calls made in the base constructor do not reach this class's overrides, so the layout
  // is done again now that the field exists.
  Resize(rect);
}

// Edges are inclusive: with outer.bottom 200 the field covers rows 178 to 200, which is 23 rows,
// and the client area ends at 177.
PegRect HostedRUNCASModuleWindow::LinearLineRect() const {
  return PegRect::Make(outer.left, static_cast<int16_t>(outer.bottom - kLinearTextLineHeight + 1), outer.right,
                       outer.bottom);
}

void HostedRUNCASModuleWindow::UpdateClientRect() {
  RUNCASModuleWindow::UpdateClientRect();
  client.bottom = static_cast<int16_t>(client.bottom - kLinearTextLineHeight);
}

void HostedRUNCASModuleWindow::Resize(const PegRect& rect) {
  RUNCASModuleWindow::Resize(rect);
  if (linearLine_ == nullptr) return;
  // The base takes the whole window as client area while it is hidden.
  if (client.bottom > outer.bottom - kLinearTextLineHeight) {
    client.bottom = static_cast<int16_t>(outer.bottom - kLinearTextLineHeight);
    Relayout();
  }
  linearLine_->Resize(LinearLineRect());
}

void HostedRUNCASModuleWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  guest_->OnActivate(this);
  RefreshStatusBar();
}

// A target that is not a line's inner window, such as the linear-text field, is replaced by the
// last line; without lines the base's answer stands, even null.
PegThing* HostedRUNCASModuleWindow::GetFocusTarget() {
  PegThing* target = RUNCASModuleWindow::GetFocusTarget();
  if (target != nullptr && target->type_code == kTypeInnerMathWindow) return target;
  return Lines().empty() ? target : Lines().back()->GetInnerWindow();
}

PegStatusBar* HostedRUNCASModuleWindow::CreateStatusBar() { return new SequenceRUNCASButtonStatusBar; }

void HostedRUNCASModuleWindow::RefreshStatusBar() {
  if (auto* bar = dynamic_cast<SequenceRUNCASButtonStatusBar*>(StatusBar())) bar->Refresh();
}

void HostedRUNCASModuleWindow::FillToolbar() {
  if (Toolbar() != nullptr) guest_->FillToolbar(this);
}

void HostedRUNCASModuleWindow::DetachFromFrame() {
  guest_->ForgetToolbar();
  RUNCASModuleWindow::DetachFromFrame();
}

const PegMenuDescription* HostedRUNCASModuleWindow::GetMenuDescription() { return guest_->MenuDescription(); }

void HostedRUNCASModuleWindow::EvaluateEntryLine(WorksheafMathWindowQV* line, QVString& result) {
  // Must stay a named local: an unnamed temporary would restore the flags before the evaluation
  // ran.
  const ChangeFlagsRestorer restorer;
  line->ExecuteStrip(result, false, guest_.get());
}

void HostedRUNCASModuleWindow::ShowLinearTextOf(PegThing* mathWindow) {
  auto* window = dynamic_cast<MathWindowQV*>(mathWindow);
  if (window == nullptr) return;
  QVString text;
  window->CopyLinearText(text, false);
  // Empty text leaves the field as it was, so moving to a blank entry line keeps the last text
  // shown.
  if (text.Text()[0] == '\0') return;
  linearLine_->SetText(text.Text());
  linearLine_->Invalidate();
  linearLine_->Draw();
}

void HostedRUNCASModuleWindow::ClearAllConfirmed() {
  {
    DrawBracket bracket(this);
    // Cleared explicitly, because ShowLinearTextOf ignores the empty line that takes the focus
    // afterwards.
    linearLine_->SetText("");
    ClearAll();
  }
  if (!Lines().empty()) SetFocusLine(Lines().back());
  guest_->AfterClearAll(this);
  RefreshStatusBar();
}

int32_t HostedRUNCASModuleWindow::HandleMessage(const PegMessage& message) {
  if ((message.type == kMsgMathFocusGained || message.type == kMsgMathContentChanged) && message.source != nullptr &&
      message.source->type_code == kTypeInnerMathWindow) {
    ShowLinearTextOf(message.source);
    return RUNCASModuleWindow::HandleMessage(message);
  }
  // The lines' EXE signals are the work area's; menu and toolbar commands go
  // to the guest first.
  const bool fromLine = message.source != nullptr && message.source->type_code == kTypeInnerMathWindow;
  if (PegSignalOf(message.type) == kSignalClick && !fromLine) {
    const uint16_t command = PegSignalSource(message.type);
    if (command == kCmdClearAll) {
      if (shell::ConfirmClearAll() == kAnswerConfirmed) ClearAllConfirmed();
      // A declined confirmation also ends here, so neither the guest nor the base sees the
      // command.
      return 0;
    }
    if (command == kCmdSelectAll) {
      PegPresentationManager* manager = PegGetPresentationManager();
      PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
      // The focus may be on a child of the field, hence the ancestor test; with the focus
      // elsewhere the command goes on to the guest.
      if (focus != nullptr && (focus == linearLine_ || linearLine_->IsAncestorOf(focus))) {
        linearLine_->SelectAll();
        linearLine_->Draw();
        return 0;
      }
    }
    if (guest_->HandleCommand(this, command)) return 0;
  }
  return RUNCASModuleWindow::HandleMessage(message);
}

void InstallHostedWorkArea() {
  // Static, so the pointer handed over stays valid after the function returns.
  static constexpr HostedWorkAreaServices kServices = {CreateHostedArea, DumpHostedArea};
  SetHostedWorkAreaServices(&kServices);
}
