/*
 * Passes the frame and rows of a calculation layout on to the owning window and gathers the rows'
 * labels and values as two texts in step. Titles, prompts and selectors reach the window only, so
 * Paste does not write them.
 */
#include "apps/statistics/calc/sw_disp_stat_builder.h"

#include "apps/statistics/calc/sw_disp_stat_window.h"

SWDispStatBuilder::SWDispStatBuilder(SWDispStatWindow* owner) : CalcResultDisp(kCalcResultKindBuilder), owner_(owner) {}

void SWDispStatBuilder::BuildFrame(int16_t, int16_t, const char* title, const char* subtitle) {
  if (owner_ == nullptr) return;
  if (title != nullptr && title[0] != 0) owner_->AddTextLine(title);
  // A window of type 3 or 14 takes the selector in place of the subtitle; for other types it
  // returns false and the subtitle line is added.
  if (!owner_->AddFormSelector() && subtitle != nullptr && subtitle[0] != 0) owner_->AddTextLine(subtitle);
}

void SWDispStatBuilder::BuildFrameForm(int16_t, int16_t, const char* title, int32_t form, const char* formula) {
  if (owner_ == nullptr) return;
  if (title != nullptr && title[0] != 0) owner_->AddTextLine(title);
  if (!owner_->AddFormSelector(form) && formula != nullptr && formula[0] != 0) owner_->AddTextLine(formula);
}

void SWDispStatBuilder::AddCopyFormulaRow(int16_t, int16_t, const char* prompt) {
  if (owner_ == nullptr) return;
  owner_->AddTextLine(prompt, true);
  owner_->AddCopyFormulaSelector();
}

void SWDispStatBuilder::AddTextRow(const char* label, const char* value, bool, int relation) {
  if (owner_ != nullptr) owner_->AddResultRow(label, value, relation);
  if (!results_.empty()) results_ += ',';
  // One entry goes into both texts for every row, so a label and its value keep the same position.
  results_ += value != nullptr && value[0] != 0 ? value : "Undefined";
  if (!labels_.empty()) labels_ += ',';
  labels_ += '"';
  labels_ += label != nullptr ? label : "";
  labels_ += '"';
}
