// Page 2: cash flow. Cash (field 10) holds up to 80 values loaded from a
// list variable chosen in the list selection (never typed); NPV, IRR, the
// payback period and NFV are computed from it at the rate I%.
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/matrix/financial/cash_flow.h"
#include "algebra/matrix/financial/fin_values.h"
#include "apps/more/financial/cash_flow_page.h"
#include "apps/more/financial/financial_pages.h"
#include "apps/more/financial/list_selection_dialog.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kCashDownKey = 607;
constexpr uint32_t kMsgEmpty = 2137;
constexpr uint32_t kMsgEntries = 2138;
constexpr uint32_t kMsgRateAboveMinus100 = 2142;
constexpr uint32_t kMsgSameSign = 2147;
constexpr uint32_t kMsgOnlyReals = 2156;
constexpr uint16_t kCashPromptId = 3010;
constexpr uint16_t kCashButtonStyle = 0xA082;
// Both list readers stop at this count and drop the rest without reporting an error.
constexpr uint32_t kMaxCash = 80;
// The engine's code of a rate below -50 %.
constexpr int32_t kIrrBelowMinus50 = 28;


// Zero has a sign of its own, 0, so it differs from both positive and negative values when signs
// are compared.
int Sign(const OBCD& x) { return fin::Positive(x) ? 1 : fin::Negative(x) ? -1 : 0; }

// The value of a kind-18 element: its number, when that is a finite real.
bool ImageToReal(uint8_t* data, OBCD* out) {
  // The record lives outside the guarded block so that it can be checked afterwards. The status
  // starts at 1, so a conversion that ends before assigning it counts as failed.
  CasNumberRecord record{};
  uint32_t status = 1;
  CasGuard([&] {
    // The converter gets the address of a copy of the pointer, so the caller's pointer stays as it
    // was.
    uint8_t* image = data;
    status = CasConvertImageNumber(&image, &record, 0);
  });
  // Stands before the checks so that the heap is reset on the failing path as well as on the good
  // one.
  CasHeapReset();
  // A complex number passes only when its imaginary part is finite and zero: 3 + 0i gives 3, 3 +
  // 2i is refused.
  if (status != 0 || BcdClassify(&record.im) != kBcdClassFinite || BcdTestZero(&record.im) != kBcdRelEqual)
    return false;
  if (BcdClassify(&record.re) != kBcdClassFinite) return false;
  *out = record.re;
  return true;
}

// The values of an expression item whose image is a list.
bool ReadListImage(const char* folder, const char* name, std::vector<OBCD>* values) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != 0 || type != kElementImage || data == nullptr)
    return false;
  // The list is decoded from a copy of the item's bytes, not from the stored item itself.
  const std::vector<uint8_t> image(data, data + size);
  std::vector<CasListElement> elements;
  if (CasListImageElements(image.data(), &elements) != 0) return false;
  // Cleared only once the image has proved to be a list. An element refused later leaves the
  // values read before it in the vector, so callers must go by the return value and not by the
  // contents.
  values->clear();
  for (CasListElement& element : elements) {
    // Tested before the element is looked at, so an element past the 80th cannot make the read
    // fail, whatever its type.
    if (values->size() >= kMaxCash) break;
    OBCD value{};
    // The size must match exactly before the bytes are copied, since memcpy writes a whole OBCD.
    if (element.type == kElementReal && element.bytes.size() == sizeof(OBCD)) {
      std::memcpy(&value, element.bytes.data(), sizeof(OBCD));
    } else if (element.type != kElementImage || !ImageToReal(element.bytes.data(), &value)) {
      return false;
    }
    values->push_back(value);
  }
  return true;
}

}  // namespace

// Tries the item as a list variable first. When that fails or the type is another one, the item
// gets a second chance as an expression whose image is a list.
bool ReadCashList(const char* folder, const char* name, std::vector<OBCD>* values) {
  uint16_t count = 0;
  uint8_t type = 0;
  if (McsGetListSize(folder, name, &type, nullptr, nullptr, &count) != 0 || type != kMcsTypeList)
    return ReadListImage(folder, name, values);
  // A list of 100 elements is read as its first 80; the other 20 are not even checked.
  const uint32_t n = count > kMaxCash ? kMaxCash : count;
  values->clear();
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t kind = 0;
    // This first call tells the element's kind and size. A plain real is then read into value by
    // index, while an image is converted from the data pointer returned here.
    if (McsGetListElement(folder, name, i, &size, &data, &kind) != 0 || data == nullptr) return false;
    OBCD value{};
    if (kind == kElementReal && size == sizeof(OBCD)) {
      if (McsReadListElement(folder, name, sizeof(OBCD), i, &kind, &value) != 0) return false;
    } else if (kind != kElementImage || !ImageToReal(data, &value)) {
      return false;
    }
    values->push_back(value);
  }
  return true;
}

FinancialCashFlowTabPage::FinancialCashFlowTabPage(FinancialDocument* document, const PegRect& rect)
    : FinancialPage(document, rect, 2) {
  PegPromptLook look = PegPromptLook::Shadowed();
  const FinancialFieldRow* cash = FieldRow(kFieldCash);
  AddChild(new PegPrompt(I16(client.left + 10), I16(LayoutPosition()), FinancialText(cash != nullptr ? cash->label : 0),
                         kCashPromptId, 0x2081, PegGetDefaultFont(), look),
           false);
  // Leaves 100 for the label on the left and 20 free on the right: a client area from 0 to 319
  // gives a width of 200. Resize keeps the same right margin.
  const int16_t width = I16(client.right - client.left + 1 - 120);
  button_ = new PegTextButton(100, I16(LayoutPosition()), width, FinancialText(kMsgEmpty), kListSelectionId,
                              kCashButtonStyle, 0xFFFF);
  button_->AddStatus(kStatusAcceptsFocus);
  ListenToFocus(button_);
  AddChild(button_, false);
  // The button was placed by hand, so the layout position is moved to 10 below it before the
  // table's fields are added.
  SetLayoutPosition(static_cast<uint16_t>(button_->outer.bottom + 10));
  AddFieldsFromTable();
}

void FinancialCashFlowTabPage::ClearFields() {
  FinancialPage::ClearFields();
  SetButtonText(FinancialText(kMsgEmpty));
}

// The base class shows the ordinary fields; the button then tells how many values Cash holds, not
// the values themselves.
void FinancialCashFlowTabPage::ShowValues() {
  FinancialPage::ShowValues();
  const uint32_t n = GetValueCount(kFieldCash);
  if (n == 0) {
    SetButtonText(FinancialText(kMsgEmpty));
    return;
  }
  // "%d entries" with the count put in place of %d.
  std::string text = FinancialText(kMsgEntries);
  const size_t at = text.find("%d");
  // Only the first %d is replaced, and a text without one is shown unchanged. The text is never
  // used as a printf format, so its wording cannot upset the output.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  SetButtonText(text.c_str());
}

// The one place where the button's text changes, so that each change is followed by a redraw. It
// does nothing while there is no button.
void FinancialCashFlowTabPage::SetButtonText(const char* text) {
  if (button_ == nullptr) return;
  button_->SetText(text);
  button_->Invalidate();
  button_->PostRedraw();
}

void FinancialCashFlowTabPage::Resize(const PegRect& rect) {
  FinancialPage::Resize(rect);
  if (button_ == nullptr) return;
  PegRect r = button_->outer;
  r.right = I16(client.right - 20);
  // In a very narrow page the right edge would fall left of the button's start: with left at 100
  // and client.right at 110 it would be 90. The button then keeps its old rectangle.
  if (r.right > r.left) button_->Resize(r);
}

bool FinancialCashFlowTabPage::LoadCashList(const char* folder, const char* name) {
  std::vector<OBCD> values;
  if (!ReadCashList(folder, name, &values)) {
    ShowHelp(kMsgOnlyReals, true);
    return false;
  }
  // An empty list counts as success but replaces nothing: Cash keeps its former values and no
  // message appears.
  if (values.empty()) return true;
  if (Calculation() != nullptr) Calculation()->SetValues(kFieldCash, values.data(), static_cast<uint32_t>(values.size()));
  // Comes after SetValues because the button's text is made from the stored count.
  ShowValues();
  return true;
}

// Cash has no edit field of its own, so the list button stands in for it whenever the focus is
// sent to that field.
PegThing* FinancialCashFlowTabPage::FieldFocus(uint32_t field) {
  return field == kFieldCash ? button_ : FinancialPage::FieldFocus(field);
}

int32_t FinancialCashFlowTabPage::HandleMessage(const PegMessage& message) {
  // The list button holding the focus: EXE opens the list choice as a press
  // does, Down goes on to I%.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (message.type == kMsgKey && button_ != nullptr && manager != nullptr && manager->GetFocus() == button_) {
    // A key to the button scrolled out of view (the page's bar moved)
    // brings it back into view first, as an edit does with its caret.
    ScrollFieldIntoView(kFieldCash);
    // Calls this method again with the button's click signal, so that key and press share the
    // branch below. The second call is no key message and so cannot come back here.
    if (message.iData == kKeyEnter) return HandleMessage(PegMessage(PegSignalType(kListSelectionId, kSignalClicked), this, button_));
    if (message.iData == kCashDownKey) {
      FocusNextField(kFieldCash);
      return 0;
    }
  }
  if (message.type == PegSignalType(kListSelectionId, kSignalClicked)) {
    const FinancialFieldRow* cash = FieldRow(kFieldCash);
    ShowHelp(cash != nullptr ? cash->help : 0, false);
    // The dialog gets pointers to these strings, so they must outlive its modal run; they are read
    // only after it ends.
    std::string folder, name;
    auto* dialog = new ListSelectionDialog(&folder, &name);
    PegPresentationManager* manager = PegGetPresentationManager();
    if (manager != nullptr) manager->CenterChild(dialog);
    const uint16_t answer = dialog->ExecuteModal(false, true);
    // Any answer but OK, or OK without a name, leaves Cash untouched.
    if (answer == kButtonOk && !name.empty()) LoadCashList(folder.c_str(), name.c_str());
    return 0;
  }
  return FinancialPage::HandleMessage(message);
}

// Returns 1 with the value in result, or 0 when an input is missing or refused. The refusals found
// here put their reason in status.message first.
int FinancialCashFlowTabPage::Solve(SolveStatus& status, uint32_t f, OBCD* result) {
  const OBCD* rate = GetFieldValue(status, kFieldRate);
  const uint32_t n = GetValueCount(kFieldCash);
  const OBCD* cash = GetValues(kFieldCash);
  if (rate == nullptr || n == 0 || cash == nullptr) return 0;
  // Keeps the engine code below within the range from NPV to NFV, since it is derived from the
  // field number.
  if (f < kFieldNpv || f > kFieldNfv) return 0;
  // The rate must be strictly above -100: -99.9 passes, -100 is refused. Only NPV is held to this
  // here.
  if (f == kFieldNpv && !fin::Greater(*rate, fin::Int(-100))) {
    status.message = kMsgRateAboveMinus100;
    return 0;
  }
  if (f == kFieldIrr) {
    bool mixed = false;
    // Each value is compared with the first one, so the loop starts at 1. The values -100, 60, 60
    // are mixed; 50, 60 are not, and a single value never is.
    for (uint32_t i = 1; i < n; ++i) mixed = mixed || Sign(cash[i]) != Sign(cash[0]);
    if (!mixed) {
      status.message = kMsgSameSign;
      return 0;
    }
  }
  // NPV gives 49, the field after it 50, and so on. The field numbers must stay consecutive and in
  // the engine's order, or another quantity would be computed.
  const uint8_t code = static_cast<uint8_t>(49 + (f - kFieldNpv));
  const uint16_t failed = FinCashFlow(code, result, *rate, static_cast<uint16_t>(n), cash);
  if (FinancialEngineFailed(status, failed, *result)) return 0;
  // Checked after the engine has run, so result already holds the rate when 0 is returned; callers
  // must not use it then. A rate of exactly -50 is refused too.
  if (f == kFieldIrr && !fin::Greater(*result, fin::Int(-50))) {
    status.message = static_cast<uint32_t>(shell::ErrorCodeToMessageId(kIrrBelowMinus50));
    return 0;
  }
  status.showMessage = 0;
  return 1;
}

FinancialPage* MakeCashFlowPage(FinancialDocument* document, const PegRect& rect) {
  return new FinancialCashFlowTabPage(document, rect);
}
