#include "apps/more/financial/financial_format_window.h"

#include "algebra/matrix/financial/financial_format.h"
#include "apps/more/financial/financial_calculation.h"
#include "apps/more/financial/financial_page.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {


constexpr uint16_t kListStyle = 2;
constexpr uint16_t kSelectionSignal = 13;

}  // namespace

FinancialFormatWindow::FinancialFormatWindow(const PegRect& rect, FinancialCalculation* calculation,
                                             const FinancialFormatRow* rows)
    : PegWindow(rect, 0), calculation_(calculation), built_(rect) {
  RemoveStatus(kStatusAcceptsFocus);
  layout_ = static_cast<uint16_t>(client.top + 4);
  for (const FinancialFormatRow* r = rows; r != nullptr && r->format != kFinancialTableEnd; ++r) AddRow(*r);
}

int FinancialFormatWindow::ChoiceOf(uint32_t format) const {
  const int32_t stored = calculation_ != nullptr ? calculation_->GetFormat(format) : -1;
  return FinancialFormat::ToUiValue(static_cast<int>(format), stored);
}

void FinancialFormatWindow::AddRow(const FinancialFormatRow& row) {
  auto* prompt = new PegPrompt(I16(client.left + 20), I16(layout_), FinancialText(row.title),
                               static_cast<uint16_t>(kFormatPromptBase + row.format), 0x2081, PegGetDefaultFont());
  prompt->RemoveStatus(kStatusAcceptsFocus);
  AddChild(prompt, false);
  layout_ = static_cast<uint16_t>(prompt->outer.bottom + 8);
  auto* list = new PegComboBox(PegRect::Make(client.left + 20, layout_, client.right - 10, layout_ + 80),
                               static_cast<uint16_t>(kFormatListBase + row.format), kListStyle);
  list->FillFromStringIds(row.options);
  list->FitDropHeight(false);
  AddChild(list, false);
  list->SetSelectedIndex(static_cast<int16_t>(ChoiceOf(row.format)));
  layout_ = static_cast<uint16_t>(layout_ + 34);
  PegRect r = outer;
  r.bottom = I16(list->outer.bottom + 4);
  PegWindow::Resize(r);
}

PegComboBox* FinancialFormatWindow::List(uint32_t format) {
  if (format > 8) return nullptr;
  PegThing* thing = FindChildById(static_cast<uint16_t>(kFormatListBase + format), false);
  return thing != nullptr && thing->type_code == kTypeComboBox ? static_cast<PegComboBox*>(thing) : nullptr;
}

void FinancialFormatWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code != kTypeComboBox) continue;
    PegRect r = c->outer;
    r.right = I16(client.right - 20);
    c->Resize(r);
  }
}

int32_t FinancialFormatWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  for (uint32_t i = 0; i <= 6; ++i) {
    if (type != PegSignalType(static_cast<uint16_t>(kFormatListBase + i), kSelectionSignal)) continue;
    PegComboBox* list = List(i);
    if (list != nullptr && calculation_ != nullptr && calculation_->HasFormat(i)) {
      const int choice = list->GetSelectedIndex();
      calculation_->SetFormat(i, static_cast<uint32_t>(FinancialFormat::FromUiValue(static_cast<int>(i), choice)));
      QVMainFrame* frame = GetMainFrame();
      QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
      if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && active != nullptr) {
        PegMessage shown(kMsgFinancialFormatShown, active, this);
        shown.iData = static_cast<uint16_t>(i);
        queue->Push(shown);
      }
    }
    return PegWindow::HandleMessage(message);
  }
  if (type == kMsgFinancialFormatChanged) {
    PegComboBox* list = List(message.iData);
    if (list == nullptr) return PegWindow::HandleMessage(message);
    list->SetSelectedIndex(static_cast<int16_t>(ChoiceOf(message.iData)));
    list->PostRedraw();
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    if (focus != nullptr && focus->parent != list) manager->SetFocus(focus);
    return 0;
  }
  if (type == kMsgParentResized && parent != nullptr) {
    PegRect r = outer;
    r.right = I16(parent->client.right - 1);
    Resize(r);
  }
  return PegWindow::HandleMessage(message);
}
