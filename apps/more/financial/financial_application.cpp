/*
 * Connects the Financial window to the system: it opens the window in three ways and writes its
 * contents as text. Launching builds a main frame around a new window; the module factory reuses
 * the Financial window a frame already has or makes one; the strip factory builds a window on a
 * stored item. Each way discards a window that is not complete before it is shown. The dump takes
 * its texts mostly from the live widgets, with the page's field table as the guide to its rows.
 */
#include "apps/more/financial/financial_application.h"

#include <string>

#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/financial_module_window.h"
#include "apps/more/financial/financial_pages.h"
#include "apps/more/financial/list_selection_dialog.h"
#include "apps/more/financial/spring_loaded_notebook.h"
#include "system/kernel_start.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"

namespace {

// A window that could not make all its children does not open (error 4).
FinancialModuleWindow* NewWindow(QVMainFrame* frame, QVModuleWindow* opener) {
  auto* window = new FinancialModuleWindow(QVMainFrame::ModuleArea(), opener, nullptr, frame);
  if (!window->IsComplete()) {
    // The window has not been shown yet, so it is deleted here and callers only have to test for
    // null.
    delete window;
    return nullptr;
  }
  return window;
}

QVModuleWindow* CreateFinancialWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  // A window already in the frame is returned as it is: it is neither shown again nor given the
  // focus, even when focus is true.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kFinancialWindowKind)) return shown;
  FinancialModuleWindow* window = NewWindow(frame, frame->ActiveWindow());
  if (window == nullptr) return nullptr;
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

// A notebook strip's calculations: the history in the strip's item (read at
// the first toolbar set-up, written back when the notebook pauses or closes
// the window), the financial format in the settings the strip brings along.
QVModuleWindow* CreateStripFinancialWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                           const char* item) {
  // An item name is required, since the history is kept under it. The folder is passed on
  // unchecked.
  if (frame == nullptr || item == nullptr || item[0] == '\0') return nullptr;
  auto* window = new FinancialModuleWindow(rect, frame->ActiveWindow(), nullptr, frame, folder, item);
  if (!window->IsComplete()) {
    delete window;
    return nullptr;
  }
  // Unlike the module factory, this one does not show the window or look for an existing one; it
  // only hands the new window to the caller.
  return window;
}

const char* Text(const char* text) { return text != nullptr ? text : ""; }

// The text of the first child with the id, "" when none.
std::string ChildText(PegThing* page, uint16_t childId) {
  PegThing* child = page->FindChildById(childId, false);
  if (child == nullptr) return "";
  // A child that holds no text gives an empty string, just like a missing one. The text is
  // converted from the calculator's character codes to UTF-8.
  if (auto* t = dynamic_cast<PegTextThing*>(child)) return Utf8FromCalcText(Text(t->DataGet()));
  return "";
}

}  // namespace

void LaunchFinancialApplication(PegPresentationManager* manager) {
  // The algebra kernel is started before any window or page is built.
  shell::StartAlgebraKernel();
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  // The frame is new and has no active window, so there is no opener to pass.
  FinancialModuleWindow* window = NewWindow(frame, nullptr);
  if (window == nullptr) {
    // The manager has not been given the frame yet, so it must be deleted here.
    delete frame;
    return;
  }
  frame->ShowPrimaryWindow(window, false);
  frame->SetBaseWindow(window);
  // The frame is added only when it holds its window, so the manager never gets an empty one.
  manager->AddChild(frame, false);
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  // Comes last, when the page already hangs under the manager through window and frame.
  if (FinancialPage* page = window->CurrentPage()) page->FocusFirst();
}

// Launcher and factories are looked up by these numbers, so this has to run before the application
// or one of its windows is asked for.
void RegisterFinancialApplication() {
  shell::RegisterApplication(kFinancialApplicationIndex, LaunchFinancialApplication);
  shell::RegisterModuleWindow(kFinancialWindowKind, CreateFinancialWindow);
  shell::RegisterStripWindow(kFinancialWindowKind, CreateStripFinancialWindow);
  RegisterWindowDump(kFinancialWindowKind, DumpFinancialWindow);
}

bool DumpFinancialWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The kind is checked before the cast, which is valid only for a Financial window, and before
  // the first print, so that false means nothing was written.
  if (active == nullptr || active->type_code != kFinancialWindowKind) return false;
  auto* window = static_cast<FinancialModuleWindow*>(active);
  FinancialDocument* document = window->FinDocument();
  FinancialPage* page = window->CurrentPage();
  // The page number is -1 when the window has no current page.
  std::fprintf(out, "financial page=%d history=%u/%u\n", page != nullptr ? page->PageIndex() : -1,
               document->CurrentPosition(), document->NodeCount());
  if (page != nullptr && page->PageIndex() == static_cast<int>(kFinancialMenuPage)) {
    for (uint16_t id = kMenuChoiceBase; id < kMenuChoiceBase + 15; ++id)
      std::fprintf(out, "choice %u %s\n", id, ChildText(page, id).c_str());
  } else if (page != nullptr) {
    // The table has no length; it ends at the row whose field is kFinancialTableEnd.
    for (const FinancialFieldRow* r = page->GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
      const auto label = static_cast<uint16_t>(kFieldLabelBase + r->field);
      // The label on the page comes first, as its text may differ from the table's; the table's
      // text serves rows without a label widget.
      const std::string labelText = page->FindChildById(label, false) != nullptr
                                        ? ChildText(page, label)
                                        : Utf8FromCalcText(FinancialText(r->label));
      if (r->kind == kFieldButton) {
        std::fprintf(out, "button %u %s\n", r->field, labelText.c_str());
      } else if (r->kind == kFieldList) {
        std::fprintf(out, "cash %s\n", ChildText(page, 3410).c_str());
      } else if (page->FieldEdit(r->field) != nullptr) {
        std::fprintf(out, "field %u %s|%s\n", r->field, labelText.c_str(),
                     ChildText(page, static_cast<uint16_t>(kFieldEditBase + r->field)).c_str());
      }
    }
  }
  std::fprintf(out, "status");
  for (uint16_t k = 0; k < 4; ++k) {
    PegPrompt* field = window->StatusBar() != nullptr ? window->StatusBar()->FindField(kStatusFieldBase + k) : nullptr;
    // A missing field prints as empty text, so the separators stay in place: four empty fields
    // give "status |||". The converted string is a temporary that lives until the call ends, which
    // is long enough for c_str().
    std::fprintf(out, "%s%s", k == 0 ? " " : "|", Utf8FromCalcText(field != nullptr ? Text(field->DataGet()) : "").c_str());
  }
  std::fprintf(out, "\n");
  if (PegTextBox* help = window->HelpBox(); help != nullptr && help->DataGet() != nullptr && help->DataGet()[0] != '\0')
    std::fprintf(out, "help %s\n", Utf8FromCalcText(help->DataGet()).c_str());
  QVSpringLoadedNotebook* book = window->Notebook();
  // Without a notebook the line still appears, as page=0 raised=0.
  std::fprintf(out, "notebook page=%u raised=%d\n", book != nullptr ? book->CurrentPage() : 0,
               book != nullptr && !book->IsCollapsed() ? 1 : 0);
  // The list selection while it runs over the window.
  if (ListSelectionDialog* dialog = RunningListSelection()) {
    auto* title = dynamic_cast<PegTextThing*>(dialog->TitleBar());
    std::fprintf(out, "dialog %s\n", Utf8FromCalcText(title != nullptr ? Text(title->DataGet()) : "").c_str());
    // Nothing may be selected yet; the combo line then ends after the id and a space.
    PegThing* selected = dialog->Selection() != nullptr ? dialog->Selection()->GetSelected() : nullptr;
    auto* item = dynamic_cast<PegTextThing*>(selected);
    std::fprintf(out, "combo %u %s\n", kListSelectionId,
                 Utf8FromCalcText(item != nullptr ? Text(item->DataGet()) : "").c_str());
  }
  return true;
}
