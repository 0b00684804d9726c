#include "apps/more/financial/financial_calendar_page.h"

#include "algebra/matrix/financial/financial_format.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {


constexpr int16_t kDateLeft = 100;
constexpr int16_t kDayWidth = 40;
constexpr int16_t kMonthWidth = 40;
constexpr int16_t kYearWidth = 70;
constexpr int16_t kSeparatorGap = 8;
constexpr uint16_t kSeparatorStyle = 0x4041;

}  // namespace

FinancialCalenderTabPage::FinancialCalenderTabPage(FinancialDocument* document, const PegRect& rect, int titleIndex)
    : FinancialPage(document, rect, titleIndex), dateOrder_(static_cast<uint32_t>(FinancialFormatGet(kFormatDateOrder))) {}

void FinancialCalenderTabPage::PlaceDate(uint32_t monthId, uint32_t dayId, uint32_t yearId, uint16_t firstSeparator,
                                         int16_t y) {
  uint32_t order[3] = {monthId, dayId, yearId};
  if (dateOrder_ == 1) {
    order[0] = dayId;
    order[1] = monthId;
  } else if (dateOrder_ == 2) {
    order[0] = yearId;
    order[2] = dayId;
  }
  int16_t x = kDateLeft;
  for (int k = 0; k < 3; ++k) {
    QVOBCDEdit* edit = FieldEdit(order[k]);
    if (edit == nullptr) continue;
    const int16_t width = I16(edit->outer.right - edit->outer.left + 1);
    const int16_t height = I16(edit->outer.bottom - edit->outer.top);
    edit->Resize(PegRect::Make(x, y, x + width - 1, y + height));
    x = I16(x + width);
    if (k == 2) break;
    PegThing* separator = FindChildById(static_cast<uint16_t>(firstSeparator + k), false);
    if (separator == nullptr) continue;
    const int16_t sepWidth = I16(separator->outer.right - separator->outer.left);
    const int16_t left = I16(x + kSeparatorGap);
    separator->Resize(PegRect::Make(left, y + 5, left + sepWidth, y + 5 + (separator->outer.bottom - separator->outer.top)));
    x = I16(separator->outer.right);
  }
}

void FinancialCalenderTabPage::AddDateFields(uint32_t monthId, uint32_t dayId, uint32_t yearId,
                                             uint16_t firstSeparator, bool narrowYears) {
  AddLabel(monthId);
  struct Part {
    uint32_t field;
    int16_t width;
    int32_t low, high;
  };
  const Part parts[3] = {{monthId, kMonthWidth, 1, 12},
                         {dayId, kDayWidth, 1, 31},
                         {yearId, kYearWidth, narrowYears ? 1902 : 1901, narrowYears ? 2097 : 2099}};
  int16_t height = 0;
  for (const Part& part : parts) {
    auto* edit = new QVIntEdit(part.width, "", static_cast<uint16_t>(kFieldEditBase + part.field));
    edit->SetIntRange(part.low, part.high);
    ListenToEdit(edit);
    height = I16(edit->outer.bottom - edit->outer.top);
    edit->Resize(PegRect::Make(kDateLeft, layout_, kDateLeft + part.width - 1, layout_ + height));
    AddChild(edit, false);
  }
  for (uint16_t k = 0; k < 2; ++k) {
    AddChild(new PegPrompt(kDateLeft, I16(layout_ + 5), "/", static_cast<uint16_t>(firstSeparator + k), kSeparatorStyle,
                           PegGetDefaultFont()),
             false);
  }
  PlaceDate(monthId, dayId, yearId, firstSeparator, I16(layout_));
  layout_ = static_cast<uint16_t>(layout_ + height + 5);
}

void FinancialCalenderTabPage::RelayoutDateFields(uint32_t monthId, uint32_t dayId, uint32_t yearId,
                                                  uint16_t firstSeparator) {
  QVOBCDEdit* month = FieldEdit(monthId);
  if (month == nullptr) return;
  PlaceDate(monthId, dayId, yearId, firstSeparator, month->outer.top);
  Invalidate();
  PostRedraw();
}

void FinancialCalenderTabPage::ShowValues() {
  FinancialPage::ShowValues();
  const auto order = static_cast<uint32_t>(FinancialFormatGet(kFormatDateOrder));
  if (order == dateOrder_) return;
  dateOrder_ = order;
  RelayoutDateFields(27, 28, 29, 2000);
  RelayoutDateFields(30, 31, 32, 2010);
}
