/*
 * Builds a table window with a notebook strip along its top and handles the messages its page
 * kinds have in common. The constructor reserves the strip above the table, and Resize keeps the
 * strip matched to the client area. Messages reach HandleSharedMessage first-hand from a caller,
 * which goes on with its own handling when the answer is false. One setup flag is held at 0 for
 * the lifetime of the page and put back by the destructor.
 */
#include "apps/diffeq/calculus/table_page.h"

#include <vector>

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/framework_services.h"
#include "framework/qv_module_window.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/setup_flags.h"

namespace diffcalc {

namespace {

constexpr uint16_t kPageBackground = 0xFFFF;
constexpr uint8_t kSetupDerivativeSlope = 22;

PegRect NotebookRect(const graphtable::TableWindow& table) {
  PegRect top = table.client;
  top.bottom = static_cast<int16_t>(top.top + kTablePageNotebookHeight);
  return top;
}

}  // namespace

IADiffCalcTablePage::IADiffCalcTablePage(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document,
                                         QVMainFrame* frame, uint8_t kind, uint8_t pageIndex)
    : graphtable::TableWindow(
          rect, opener, document, frame, kind,
          kind == kTraceModuleKind ? graphtable::TableVariant::kTrace : graphtable::TableVariant::kDerivative) {
  type_code = kind;
  if (document != nullptr) document_ = document;
  auto* page = new IADiffCalcTablePageWindow(NotebookRect(*this), 1);
  page->RemoveStatus(kStatusAcceptsFocus);
  page->SetScrollMode(kScrollVAuto);
  page->colors[0] = kPageBackground;
  auto* notebook = new IADiffCalcNoteBook(NotebookRect(*this), opener, document, frame, 1);
  notebook->SetPageClient(pageIndex, page);
  AddChild(notebook, false);
  SetTopOffset(static_cast<uint16_t>(kTablePageNotebookHeight));
  // The rectangle is unchanged; the call lays the table out again with the top offset just set.
  Resize(outer);
  notebook_ = notebook;
  // Must be read before the next line clears it, since the destructor writes this value back: a
  // flag of 1 becomes 0 while the page exists and 1 again afterwards.
  savedDerivativeSetting_ = shell::GetSetupFlag(kSetupDerivativeSlope);
  shell::SetSetupFlag(kSetupDerivativeSlope, 0);
}

IADiffCalcTablePage::~IADiffCalcTablePage() {
  shell::SetSetupFlag(kSetupDerivativeSlope, static_cast<uint8_t>(savedDerivativeSetting_));
}

void IADiffCalcTablePage::Resize(const PegRect& rect) {
  // The base goes first because NotebookRect reads the client rectangle; in the other order the
  // notebook would get the strip of the old size.
  graphtable::TableWindow::Resize(rect);
  if (notebook_ != nullptr) notebook_->Resize(NotebookRect(*this));
}

// True means the message is used up and *result is its answer, which stays 0 except after a focus
// gain.
bool IADiffCalcTablePage::HandleSharedMessage(const PegMessage& message, GraphToolState* tools, int32_t* result) {
  *result = 0;
  const uint16_t type = message.type;
  if (type == kMsgGainFocus) {
    // The focus message goes straight to QVModuleWindow's handler, past any handling in the table
    // class, and AfterBecameCurrent runs only once that has returned.
    ClearFocusLost();
    *result = QVModuleWindow::HandleMessage(message);
    AfterBecameCurrent();
    return true;
  }
  if (type == kMsgCommand) {
    SendGraphRefresh(this);
    return true;
  }
  if (type == kEndPageMessage) {
    // The page is set before the graph module closes, so code run by the closing already finds the
    // function page in the document.
    if (document_ != nullptr) document_->SetPage(kFunctionPage);
    CloseGraphModule();
    return true;
  }
  if (SignalOf(message) != kSignalClicked) return false;
  const uint16_t command = CommandOf(message);
  if (command == kPartnerFirstFocusId) {
    SendGraphRefresh(this);
    return true;
  }
  // With null tools a graph tool command is left to the caller.
  if (tools != nullptr && IsGraphToolCommand(command)) {
    OnGraphToolCommand(*tools, message, this);
    return true;
  }
  return false;
}

QVString IADiffCalcTablePage::ShownFunctionText() {
  QVString f, shown;
  ReadTextVariable(kSystemFolder, kFunctionVariable, f);
  std::vector<uint8_t> tokens;
  TokeniseQVString(tokens, f);
  // DetokeniseToQVString gets a pointer without a length, so the tokens need this end mark; it
  // also gives an empty function one valid byte to read.
  tokens.push_back(0);
  graphtable::DetokeniseToQVString(&shown, tokens.data());
  return shown;
}

}  // namespace diffcalc
