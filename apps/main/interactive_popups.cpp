// The dialog classes of the Interactive items that have one, by item id.
#include "apps/main/generated/interactive_popup_rows.h"
#include "apps/main/interactive_distribution_popup.h"
#include "apps/main/interactive_financial_popup.h"
#include "apps/main/interactive_fourier_popup.h"
#include "apps/main/interactive_menu.h"
#include "apps/main/interactive_mode_popup.h"

namespace {

constexpr uint16_t kIfftItem = 505;
constexpr uint16_t kFftItem = 506;
constexpr uint16_t kFourierItem = 508;
constexpr uint16_t kFirstFinancialItem = 678;
constexpr uint16_t kLastFinancialItem = 703;
constexpr uint16_t kFirstDistributionItem = 637;
constexpr uint16_t kLastDistributionItem = 657;
constexpr uint16_t kFirstHypergeoItem = 673;
constexpr uint16_t kLastHypergeoItem = 675;

}  // namespace

// The popup table is searched first and the fixed id ranges only after it. The result is a newly
// allocated dialog, or null for an id that neither covers.
RUNCASIntractive* CreateInteractivePopup(uint16_t id, const char* title, char* selection) {
  for (const InteractivePopupRow& row : kInteractivePopupRows) {
    if (row.command != id) continue;
    // The first row of the item whose kind is listed decides, since each case returns. The classes
    // that serve several items also take the id.
    switch (row.popup) {
      case kPopupDiff: return new RUNCASIntractiveDiffPopup(title, selection);
      case kPopupIntegral: return new RUNCASIntractiveIntegratePopup(title, selection);
      case kPopupFMinFMax: return new RUNCASIntractiveFMinFMaxPopup(id, title, selection);
      case kPopupList1: return new RUNCASIntractiveList1Popup(id, title, selection);
      case kPopupList2: return new RUNCASIntractiveList2Popup(id, title, selection);
      case kPopupSolve: return new RUNCASIntractiveSolvePopup(title, selection);
      case kPopupDsolve: return new RUNCASIntractiveDsolvePopup(title, selection);
      case kPopupLaplace: return new RUNCASIntractiveLaplacePopup(title, selection);
    }
  }
  // Ids 505 to 508 share one class; the last argument is true for 505 and 506 and false for 507
  // and 508.
  if (id >= kIfftItem && id <= kFourierItem) return new RUNCASIntractiveFourierPopup(title, selection, id <= kFftItem);
  if (id >= kFirstFinancialItem && id <= kLastFinancialItem)
    return new RUNCASIntractiveFinancialPopup(title, selection, id);
  // Two separate ranges lead to the same class. An id in the gap, such as 660, matches neither and
  // ends at the null below.
  if ((id >= kFirstDistributionItem && id <= kLastDistributionItem) ||
      (id >= kFirstHypergeoItem && id <= kLastHypergeoItem))
    return new RUNCASInteractiveDistributionPopup(title, selection, id);
  return nullptr;
}
