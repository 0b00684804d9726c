// IADiffCalcDocument: the interactive differential calculus's document, made
// once per run with the frame. It keeps only which page is shown, the first
// tab the page notebooks show and whether the Function page must reload its
// rows; everything else lives in the "iadc" variables (diffcalc_variables.h).
// It owns no objects: its stored form is the bare document head (type id 0,
// version 1).
#pragma once

#include <cstdint>

#include "framework/documents/qv_document.h"

namespace diffcalc {

// The pages: Function, Tangent, Deriv and D Trace.
enum DiffCalcPage : uint8_t { kFunctionPage = 0, kTangentPage = 1, kDerivativePage = 2, kTracePage = 3 };

class IADiffCalcDocument : public QVDocument {
 public:
  explicit IADiffCalcDocument(QVMainFrame* frame = nullptr) : QVDocument(frame) {}

  uint32_t TypeId() const override { return 0; }
  uint16_t Version() const override { return 1; }

  void SetPage(uint8_t page) { page_ = page; }
  uint8_t GetPage() const { return page_; }
  void SetFirstVisibleTab(uint8_t tab) { firstVisibleTab_ = tab; }
  uint8_t GetFirstVisibleTab() const { return firstVisibleTab_; }
  void SetReloadEquations(uint8_t reload) { reloadEquations_ = reload; }
  uint8_t GetReloadEquations() const { return reloadEquations_; }

 private:
  uint8_t page_ = 0;
  uint8_t firstVisibleTab_ = 0;
  uint8_t reloadEquations_ = 0;
};

}  // namespace diffcalc
