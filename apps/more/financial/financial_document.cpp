#include "apps/more/financial/financial_document.h"

#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

QVFileSignature DocumentSignature() { return QVFileSignature("Financial", "Calculations", 1, 0); }

// The highest node count a stored history may claim: each node takes at
// least 12 bytes (page index and two counts).
constexpr uint32_t kNodeBytes = 12;

}  // namespace

FinancialDocument::FinancialDocument(FinancialPageHost* host) : host_(host) {
  ResetHistory();
  AdoptGlobalFormats();
}

FinancialDocument::~FinancialDocument() {
  RestoreGlobalFormats();
  DeleteChain();
}

void FinancialDocument::AdoptGlobalFormats() {
  FinancialFormatSettings settings;
  savedFormats_ = settings;
}

void FinancialDocument::RestoreGlobalFormats() const {
  FinancialFormatSettings settings;
  static_cast<FinancialFormat&>(settings) = savedFormats_;
}

void FinancialDocument::DeleteChain() {
  for (FinancialCalculationNode* n = first_; n != nullptr;) {
    FinancialCalculationNode* next = n->next;
    delete n;
    n = next;
  }
  first_ = last_ = current_ = nullptr;
}

void FinancialDocument::ResetHistory() {
  auto* node = new FinancialCalculationNode;
  first_ = last_ = current_ = node;
}

void FinancialDocument::Reset() {
  DeleteChain();
  ResetHistory();
}

void FinancialDocument::Push(FinancialCalculationNode* node) {
  if (current_ != nullptr && current_->page == kFinancialMenuPage) DeleteChain();
  node->previous = current_;
  node->next = nullptr;
  if (current_ != nullptr) {
    for (FinancialCalculationNode* n = current_->next; n != nullptr;) {
      FinancialCalculationNode* next = n->next;
      delete n;
      n = next;
    }
    current_->next = node;
  }
  current_ = last_ = node;
  if (first_ == nullptr) first_ = node;
}

void FinancialDocument::PushPage(uint32_t page) {
  auto* node = new FinancialCalculationNode;
  node->page = page;
  Push(node);
}

bool FinancialDocument::Forward() {
  if (current_ == nullptr || current_->next == nullptr) return false;
  current_ = current_->next;
  return true;
}

bool FinancialDocument::Back() {
  if (current_ == nullptr || current_->previous == nullptr) return false;
  current_ = current_->previous;
  return true;
}

uint32_t FinancialDocument::CurrentPosition() const {
  uint32_t position = 0;
  for (FinancialCalculationNode* n = first_; n != nullptr; n = n->next) {
    ++position;
    if (n == current_) return position;
  }
  return 0;
}

uint32_t FinancialDocument::NodeCount() const {
  uint32_t count = 0;
  for (FinancialCalculationNode* n = first_; n != nullptr; n = n->next) ++count;
  return count;
}

int FinancialDocument::Write(QVWriteFile& file) {
  DocumentSignature().Write(file);
  uint32_t before = 0;
  for (FinancialCalculationNode* n = first_; n != nullptr && n != current_; n = n->next) ++before;
  file.WriteU32(before);
  file.WriteU32(NodeCount());
  for (FinancialCalculationNode* n = first_; n != nullptr; n = n->next) {
    file.WriteU32(n->page);
    n->calculation->Write(file);
  }
  return file.IsOk();
}

// Anything that cannot be a stored history gives a fresh one: a page index
// above 15, a menu node beside other nodes, a node count the item cannot
// hold, a current index past the nodes read, or any read error.
int FinancialDocument::Read(QVReadFile& file) {
  DeleteChain();
  DocumentSignature().Read(file);
  if (!file.IsOk()) {
    ResetHistory();
    return 0;
  }
  const uint32_t currentIndex = file.ReadU32();
  const uint32_t count = file.ReadU32();
  if (!file.IsOk()) {
    ResetHistory();
    return 0;
  }
  if (count == 0 || count > 0x7FFFFFFF / kNodeBytes || !file.LengthFits(count * kNodeBytes) ||
      currentIndex >= count) {
    file.SetFormatError();
  }
  for (uint32_t i = 0; i < count && file.IsOk(); ++i) {
    auto* node = new FinancialCalculationNode;
    node->page = file.ReadU32();
    const bool pageOk = node->page < kFinancialPageCount && (node->page != kFinancialMenuPage || count == 1);
    if (file.IsOk() && !pageOk) file.SetFormatError();
    if (!file.IsOk() || !node->calculation->Read(file)) {
      delete node;
      break;
    }
    // Appended at the end: the chain is built in order, current last.
    node->previous = last_;
    if (last_ != nullptr) last_->next = node;
    if (first_ == nullptr) first_ = node;
    last_ = current_ = node;
  }
  if (!file.IsOk() || first_ == nullptr) {
    DeleteChain();
    ResetHistory();
    return 0;
  }
  current_ = first_;
  for (uint32_t i = 0; i < currentIndex && current_->next != nullptr; ++i) current_ = current_->next;
  return 1;
}

int32_t FinancialDocument::SaveToItem(const char* item, const char* folder) {
  QVWriteMCSFile file(item, folder, kFinancialItemType);
  Write(file);
  file.Open();
  if (file.IsWriterOpen()) {
    Write(file);
    file.CloseItem();
  }
  return file.GetError();
}

bool FinancialDocument::LoadFromItem(const char* item, const char* folder, bool deleteAfterRead) {
  // An item left locked by an earlier run is read all the same.
  McsUnlockItem(folder, item);
  QVReadMCSFile file(item, folder, kFinancialItemType);
  if (!file.IsOk() || !file.ItemExists()) return false;
  Read(file);
  if (deleteAfterRead) file.DeleteItem();
  return true;
}
