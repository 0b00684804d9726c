/*
 * Shows fifteen text buttons, one for each calculation, and turns a page number into the page
 * object that performs it. The buttons carry consecutive ids from kMenuChoiceBase, and the key
 * handling relies on this: it finds a neighbour by adding or subtracting one from the focused id.
 * Enter makes the focused choice send its click signal, and whatever the page does not handle goes
 * on to FinancialPage.
 */
#include "apps/more/financial/financial_pages.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/buttons/text_button.h"

namespace {

constexpr uint16_t kChoiceStyle = 0x8041;
constexpr int kChoiceHeight = 20;
constexpr uint16_t kChoiceUpKey = 606;
constexpr uint16_t kChoiceDownKey = 607;


}  // namespace

FinancialCalculationMenuPage::FinancialCalculationMenuPage(FinancialDocument* document, const PegRect& rect)
    : FinancialPage(document, rect, static_cast<int>(kFinancialMenuPage)) {
  const int top = layout_;
  for (int k = 0; k < 15; ++k) {
    // Each row's bottom is the next row's top: row 0 runs from top to top + 20, row 1 from top +
    // 20 to top + 40.
    const PegRect r = PegRect::Make(client.left + 20, top + kChoiceHeight * k, client.right - 20,
                                    top + kChoiceHeight * (k + 1));
    auto* button = new PegTextButton(r, FinancialText(1731 + static_cast<uint32_t>(k)),
                                     static_cast<uint16_t>(kMenuChoiceBase + k), kChoiceStyle, 0xFFFF);
    // The choices take the focus: Up and Down move among them, EXE
    // chooses.
    button->AddStatus(kStatusAcceptsFocus);
    AddChild(button, false);
  }
  // The last row ends at top + 300, so the layout position lands 19 below it, at top + 319.
  layout_ = static_cast<uint16_t>(top + kChoiceHeight * 16 - 1);
}

PegThing* FinancialCalculationMenuPage::FirstFocus() { return FindChildById(kMenuChoiceBase, false); }

int32_t FinancialCalculationMenuPage::HandleMessage(const PegMessage& message) {
  // No field takes "Solve" here.
  if (message.type == PegSignalType(kStatusFieldBase, kSignalClicked)) return 0;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // The parent test comes before the id range, so a focused thing elsewhere with an id in the same
  // range is not taken for a choice.
  if (message.type == kMsgKey && focus != nullptr && focus->parent == this && focus->id >= kMenuChoiceBase &&
      focus->id < kMenuChoiceBase + 15) {
    const uint16_t key = message.iData;
    if (key == kKeyEnter) {
      focus->CheckSendSignal(kSignalClicked);
      return 0;
    }
    if (key == kChoiceDownKey || key == kChoiceUpKey) {
      // Computed as a signed int and checked against both ends: Up on the first choice gives
      // kMenuChoiceBase - 1 and Down on the last gives kMenuChoiceBase + 15. Both leave the focus
      // where it is, and the key still counts as handled.
      const int next = focus->id + (key == kChoiceDownKey ? 1 : -1);
      if (next >= kMenuChoiceBase && next < kMenuChoiceBase + 15)
        if (PegThing* choice = FindChildById(static_cast<uint16_t>(next), false)) {
          if (parent != nullptr && parent->IsWindow()) static_cast<PegWindow*>(parent)->ScrollIntoView(choice->outer);
          manager->SetFocus(choice);
        }
      return 0;
    }
  }
  return FinancialPage::HandleMessage(message);
}

void FinancialCalculationMenuPage::Resize(const PegRect& rect) {
  FinancialPage::Resize(rect);
  // Runs after the base class has resized the page, because the new edges come from client. Only
  // left and right change; the rows keep their top and bottom.
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code != kTypeTextButton) continue;
    PegRect r = c->outer;
    r.left = static_cast<int16_t>(client.left + 20);
    r.right = static_cast<int16_t>(client.right - 20);
    c->Resize(r);
  }
}

FinancialPage* MakeFinancialPage(int page, FinancialDocument* document, const PegRect& rect) {
  switch (page) {
    case 0: return MakeSimpleInterestPage(document, rect);
    case 1: return MakeCompoundInterestPage(document, rect);
    case 2: return MakeCashFlowPage(document, rect);
    case 3: return MakeAmortizationPage(document, rect);
    case 4: return MakeInterestConversionPage(document, rect);
    case 6:
    case 8: return MakeDatePage(page, document, rect);
    case 7: return MakeDepreciationPage(document, rect);
    case 15: return new FinancialCalculationMenuPage(document, rect);
    // Reached by 5 and 9 to 14, which are business pages, and by numbers outside 0 to 15, which
    // give null. Callers must be ready for null.
    default: return page > 4 && page < 15 ? MakeBusinessPage(page, document, rect) : nullptr;
  }
}
