// SWDispStatBuilder: a result dialog of kind 98 that is never shown. The
// calculation layouts run on it as on the "Stat Calculation" dialog; its
// frame and rows become rows of the statistics result window that owns it,
// and it collects the row labels (each in double quotes) and values
// (comma-separated, "Undefined" for a row without one) as the list texts a
// Paste writes. Without an owner it only collects the texts.
#pragma once

#include <string>

#include "apps/statistics/calc/calc_result_disp.h"

class SWDispStatWindow;

class SWDispStatBuilder : public CalcResultDisp {
 public:
  explicit SWDispStatBuilder(SWDispStatWindow* owner);

  const std::string& ResultsText() const { return results_; }
  const std::string& LabelsText() const { return labels_; }

  void AddTextRow(const char* label, const char* value, bool first, int relation) override;

 protected:
  void BuildFrame(int16_t x, int16_t y, const char* title, const char* subtitle) override;
  void BuildFrameForm(int16_t x, int16_t y, const char* title, int32_t form, const char* formula) override;
  void AddCopyFormulaRow(int16_t x, int16_t y, const char* prompt) override;

 private:
  SWDispStatWindow* owner_;
  std::string results_;
  std::string labels_;
};
