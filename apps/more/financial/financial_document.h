// The Financial application's document: a history of calculations, like
// the pages of a browser. Each node names a page (0..14 a calculation, 15
// the menu) and owns its calculation; a menu node only ever exists alone.
// The document keeps a copy of the global format settings taken when it
// was made and writes it back when it goes.
//
// Stored form (item type 78): the signature ("Financial", "Calculations",
// 1, 0), the index of the current node, the node count N, then N times the
// page index and the calculation.
#pragma once

#include <cstdint>
#include <memory>

#include "algebra/matrix/financial/financial_format.h"
#include "apps/more/financial/financial_calculation.h"
#include "framework/documents/qv_document.h"

class FinancialPageHost;

struct FinancialCalculationNode {
  uint32_t page = kFinancialMenuPage;
  std::unique_ptr<FinancialCalculation> calculation = std::make_unique<FinancialCalculation>();
  FinancialCalculationNode* next = nullptr;
  FinancialCalculationNode* previous = nullptr;
};

constexpr uint32_t kFinancialDocumentTypeId = 236;
constexpr uint16_t kFinancialDocumentVersion = 1;
constexpr uint8_t kFinancialItemType = 78;

class FinancialDocument : public QVDocument {
 public:
  explicit FinancialDocument(FinancialPageHost* host);
  ~FinancialDocument() override;

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeId() const override { return kFinancialDocumentTypeId; }
  uint16_t Version() const override { return kFinancialDocumentVersion; }

  // One new menu node with an empty calculation.
  void ResetHistory();
  // The whole chain deleted, then ResetHistory (Clear All).
  void Reset();
  // Appends after the current node (dropping the nodes after it, and the
  // menu node when it is current); the node becomes current and last.
  void Push(FinancialCalculationNode* node);
  void PushPage(uint32_t page);
  // Moves the current node one step; false at the end of the chain.
  bool Forward();
  bool Back();

  // Writes into the main-memory item in two passes (size, then data);
  // answers the file's error code.
  int32_t SaveToItem(const char* item, const char* folder);
  // Reads the item when it exists; true when it existed.
  bool LoadFromItem(const char* item, const char* folder, bool deleteAfterRead);

  FinancialCalculationNode* First() const { return first_; }
  FinancialCalculationNode* Last() const { return last_; }
  FinancialCalculationNode* Current() const { return current_; }
  // 1-based position of the current node and the node count.
  uint32_t CurrentPosition() const;
  uint32_t NodeCount() const;
  FinancialPageHost* Host() const { return host_; }
  const FinancialFormat& SavedFormats() const { return savedFormats_; }
  // The saved formats take the current global settings.
  void AdoptGlobalFormats();
  // The global settings are reset to the saved formats (saved).
  void RestoreGlobalFormats() const;

 private:
  void DeleteChain();

  FinancialFormat savedFormats_;
  FinancialPageHost* host_;
  FinancialCalculationNode* first_ = nullptr;
  FinancialCalculationNode* last_ = nullptr;
  FinancialCalculationNode* current_ = nullptr;
};
