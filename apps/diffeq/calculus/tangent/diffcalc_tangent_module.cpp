/*
 * Builds the Tangent page's module window and then works as its message switchboard. The
 * constructor puts the tangent window into the notebook. A message that arrives later is handled
 * here, given to the toolbar controller, passed to the client of the current page, sent to the
 * partner window or left to the base class. New numbers reach the graph in a fixed order: the page
 * computes and stores them, then the module sends the graph refresh.
 */
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_module.h"

#include <new>

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_status_bar.h"
#include "apps/diffeq/calculus/generated/tangent_module_menus.h"
#include "apps/diffeq/calculus/page_modules.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "guikit/core/peg_message.h"

namespace diffcalc {

namespace {

constexpr uint16_t kTangentBackground = 0xFFFF;
constexpr uint8_t kTangentAltSignal = 11;

}  // namespace

IADiffCalcTangentModule::IADiffCalcTangentModule(const PegRect& rect, QVModuleWindow* opener,
                                                 IADiffCalcDocument* document, QVMainFrame* frame)
    : QVModuleWindow(rect, opener, document, frame), document_(document) {
  type_code = kTangentModuleKind;
  // When this allocation fails toolbar_ stays null, and toolbar commands fall through
  // HandleMessage to the base class.
  toolbar_.reset(new (std::nothrow) TangentToolbar);
  notebook_ = new IADiffCalcNoteBook(client, opener, document, frame, 1);
  tangent_ = new IADiffCalcTangentWindow(client, document, 1);
  // The fields take the focus, not the window itself.
  tangent_->RemoveStatus(kStatusAcceptsFocus);
  tangent_->SetScrollMode(kScrollVAuto);
  tangent_->colors[0] = kTangentBackground;
  notebook_->SetPageClient(kTangentPage, tangent_);
  AddChild(notebook_, false);
}

IADiffCalcTangentModule::~IADiffCalcTangentModule() = default;

void IADiffCalcTangentModule::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (notebook_ != nullptr) notebook_->Resize(client);
}

PegStatusBar* IADiffCalcTangentModule::CreateStatusBar() { return new IADiffCalcStatusBar(); }

void IADiffCalcTangentModule::FillToolbar() {
  if (toolbar_ != nullptr && Toolbar() != nullptr) toolbar_->Fill(Toolbar());
}

void IADiffCalcTangentModule::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  if (toolbar_ != nullptr) {
    toolbar_->SetMenuBar(MenuBar());
    // Trace, Move Point E, E active, Show Tangent.
    toolbar_->Reset();
  }
  RefreshModeFields(this);
}

const PegMenuDescription* IADiffCalcTangentModule::GetMenuDescription() { return kDiffCalcTangentMenusDescription; }

// The client belongs to whichever page is current, so callers that need the tangent window test
// the type with dynamic_cast.
PegThing* IADiffCalcTangentModule::PageClient() const {
  return notebook_ != nullptr ? notebook_->GetPageClient(notebook_->CurrentPage()) : nullptr;
}

// With data given, its value replaces iData in the copy; without it the sender's iData goes
// through unchanged. Returns 0 when there is no page to ask.
int32_t IADiffCalcTangentModule::ForwardToPage(const PegMessage& message, const uint16_t* data) {
  PegThing* page = PageClient();
  if (page == nullptr) return 0;
  PegMessage copy = message;
  copy.target = page;
  copy.source = this;
  if (data != nullptr) copy.iData = *data;
  return page->HandleMessage(copy);
}

int32_t IADiffCalcTangentModule::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgGainFocus) {
    const int32_t result = QVModuleWindow::HandleMessage(message);
    RefreshModeFields(this);
    ForwardToPage(message);
    return result;
  }
  if (type == kMsgCommand) {
    RefreshModeFields(this);
    // The settings changed (the angle unit among them): the page's values
    // computed again and stored, so the graph shows the same numbers.
    if (auto* page = dynamic_cast<IADiffCalcTangentWindow*>(PageClient())) {
      page->Recompute();
      page->StoreValues();
    }
    // Comes last, because the graph takes its points from the variables StoreValues has just
    // written.
    SendGraphRefresh(this);
    return 0;
  }
  if (type == kEndPageMessage) {
    if (document_ != nullptr) document_->SetPage(kFunctionPage);
    // Set before the closing starts: the tangent window commits its inputs when it may lose focus,
    // and only this state stops it from raising an error box over a half-typed value.
    if (auto* page = dynamic_cast<IADiffCalcTangentWindow*>(PageClient())) page->SetLeaveState(kLeaveClosing);
    CloseGraphModule();
    return 0;
  }
  const uint16_t command = CommandOf(message);
  const uint8_t signal = SignalOf(message);
  const bool clicked = signal == kSignalClicked;
  if (command == kViewWindowCommand && clicked) {
    QVMainFrame* frame = GetMainFrame();
    QVModuleWindow* partner = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
    // Without a second window there is nobody to pass the command to, so the base class gets it.
    if (partner == nullptr) return QVModuleWindow::HandleMessage(message);
    PegMessage copy = message;
    copy.target = partner;
    copy.source = this;
    return partner->HandleMessage(copy);
  }
  if (toolbar_ != nullptr && IsGraphToolCommand(command) && clicked) {
    toolbar_->OnGraphToolCommand(message, this);
    return 0;
  }
  // The point mode and tangent commands act on signal 11 as well as on a click; the active point
  // commands 3305 and 3306 act on a click alone.
  const bool twoSignals = clicked || signal == kTangentAltSignal;
  if (toolbar_ != nullptr && (command == kMovePointE || command == kFixPointE) && twoSignals) {
    toolbar_->OnPointModeCommand(message, this);
    // The tangent window makes the x of E editable or fixed.
    const auto mode = static_cast<uint16_t>(toolbar_->GetPointMode());
    ForwardToPage(message, &mode);
    return 0;
  }
  if (toolbar_ != nullptr && (command == 3305 || command == 3306) && clicked) {
    toolbar_->OnActivePointCommand(message, this);
    return 0;
  }
  if (toolbar_ != nullptr && (command == 3307 || command == 3308) && twoSignals) {
    toolbar_->OnTangentCommand(message, this);
    return 0;
  }
  // The page answers kPartnerFirstFocusId by storing its values and asking for a refresh, which
  // comes back as kGraphRefreshId while this call is still running.
  if (clicked && (command == kPartnerFirstFocusId || command == kValuesChangedId)) {
    ForwardToPage(message);
    return 0;
  }
  if (clicked && command == kGraphRefreshId) {
    SendGraphRefresh(this);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

QVModuleWindow* CreateTangentModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame) {
  return new (std::nothrow) IADiffCalcTangentModule(rect, nullptr, document, frame);
}

}  // namespace diffcalc
