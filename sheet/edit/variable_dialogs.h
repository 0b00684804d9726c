// The Import and Export dialogs of the sheet. Export asks for a variable
// (a new name allowed), a type (LIST, MATRIX, EXPR) and the range; its OK
// runs the export checks (a reserved list name only as LIST, EXPR only for
// one cell, the overwrite question for a reserved name or an existing
// item). Import asks for a variable and the target cell; its button runs
// the Variable Manager, whose INPUT types the chosen "folder\name" into the
// focused field.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/edit/mcs_var_edits.h"
#include "sheet/edit/reference_edits.h"
#include "sheet/edit/sheet_dialog.h"
#include "sheet/model/cell_address.h"

class PegComboBox;

inline constexpr uint16_t kImportVariableButtonId = 2637;

struct SheetExportChoice {
  std::string item;
  std::string folder;
  SheetRange range{};
  int32_t type = 0;  // 0 LIST, 1 MATRIX, 2 EXPR
};

class SheetExportDialog : public SheetDialog {
 public:
  SheetExportDialog(const SheetRange& range, SheetExportChoice* result);
  uint32_t ValidateAll() override;
  QVMCSVarEdit* variable = nullptr;
  PegComboBox* type = nullptr;
  QVRangeEdit* range = nullptr;

 private:
  SheetExportChoice* result_;
};

class SheetImportDialog : public SheetDialog {
 public:
  SheetImportDialog(CellAddress target, CellAddress* resultCell, std::string* resultText);
  int32_t HandleMessage(const PegMessage& message) override;
  uint32_t ValidateAll() override;
  QVMCSImportEdit* variable = nullptr;
  QVReferenceEdit* cell = nullptr;

 private:
  CellAddress* resultCell_;
  std::string* resultText_;
};

// 1 on OK with the choice filled, else 0.
int32_t RunExportDialog(const SheetRange& range, SheetExportChoice* choice);
// 1 on OK: the target cell and the variable text (the item alone when the
// folder is empty, else folder "\" item).
int32_t RunImportDialog(CellAddress* target, std::string* variable);
