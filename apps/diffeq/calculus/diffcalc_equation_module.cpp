/*
 * Hosts the notebook and its equation page inside one module window and passes messages on to the
 * page that is current. The constructor builds the notebook and puts the equation window on page
 * 0; Resize and HandleMessage both allow for a null notebook. Focus and Clear All messages go to
 * the current page as copies with a new target, while a command refits the view window from the
 * function being edited. The status bar's mode fields are refreshed on focus, on commands and on
 * toolbar setup.
 */
#include "apps/diffeq/calculus/diffcalc_equation_module.h"

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_equation_window.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_status_bar.h"
#include "apps/diffeq/calculus/generated/equation_module_menus.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/framework_services.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace diffcalc {

namespace {

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;
constexpr uint16_t kWindowBackground = 0xFFFF;

}  // namespace

IADiffCalcEquationModule::IADiffCalcEquationModule(const PegRect& rect, QVModuleWindow* opener,
                                                   IADiffCalcDocument* document, QVMainFrame* frame)
    : QVModuleWindow(rect, opener, document, frame), document_(document) {
  type_code = kEquationModuleKind;
  notebook_ = new IADiffCalcNoteBook(client, nullptr, document, frame, 0);
  equations_ = new IADiffCalcEquationWindow(client, document, 0);
  // The rows take the focus, not the window itself.
  equations_->RemoveStatus(kStatusAcceptsFocus);
  equations_->SetScrollMode(kScrollVAuto);
  equations_->colors[0] = kWindowBackground;
  ResetViewWindowToInitial();
  notebook_->SetPageClient(0, equations_);
  AddChild(notebook_, false);
}

// The base runs first because the notebook is then fitted to client, the area inside this window.
void IADiffCalcEquationModule::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (notebook_ != nullptr) notebook_->Resize(client);
}

PegStatusBar* IADiffCalcEquationModule::CreateStatusBar() { return new IADiffCalcStatusBar(); }

void IADiffCalcEquationModule::FillToolbar() {
  PegThing* bar = Toolbar();
  if (bar == nullptr) return;
  auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("VIEW"), kViewWindowCommand,
                                     kToolButtonStyle, kToolButtonType, true);
  // A bar that is a QVWindow places the button through AppendButton; another kind of bar takes it
  // as a plain child.
  if (auto* window = dynamic_cast<QVWindow*>(bar)) window->AppendButton(button, false);
  else bar->AddChild(button, false);
}

void IADiffCalcEquationModule::RefreshStatusBar() { RefreshModeFields(this); }

void IADiffCalcEquationModule::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  RefreshStatusBar();
}

const PegMenuDescription* IADiffCalcEquationModule::GetMenuDescription() { return kDiffCalcEquationMenusDescription; }

int32_t IADiffCalcEquationModule::HandleMessage(const PegMessage& message) {
  PegThing* page = notebook_ != nullptr ? notebook_->GetPageClient(notebook_->CurrentPage()) : nullptr;
  if (message.type == kMsgGainFocus) {
    RefreshStatusBar();
    if (page != nullptr) {
      PegMessage forward = message;
      forward.target = page;
      // The equation window compares the source with its notebook's parent, so naming this module
      // here selects its branch that focuses the current row at once.
      forward.source = this;
      page->HandleMessage(forward);
    }
    return QVModuleWindow::HandleMessage(message);
  }
  if (message.type == kMsgCommand) {
    RefreshStatusBar();
    // The fit needs this window visible and page 0 current. It reads the text from the row's
    // editor, so an entry not yet stored counts too.
    if ((status & kStatusVisible) != 0 && page == equations_ && equations_ != nullptr) {
      QVString function;
      equations_->GetFunctionText(function);
      AutoFitViewWindow(this, function.Text());
    }
    return 0;
  }
  if (message.type == PegSignalType(kClearAllCommand, kSignalClicked)) {
    if (page != nullptr) {
      PegMessage forward = message;
      forward.target = page;
      return page->HandleMessage(forward);
    }
    return 0;
  }
  if (message.type == PegSignalType(kNotebookId, kSignalClicked)) {
    return notebook_ != nullptr ? notebook_->HandleMessage(message) : 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

}  // namespace diffcalc
