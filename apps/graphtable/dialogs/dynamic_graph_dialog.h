// ModifyDialog: the Dynamic Graph settings of the graph window. Auto or
// Manual ("Graph2D" element 1), the names of the two variables (the
// elements of "Modify" in folder "system", at most 8 characters) and each
// variable's start, end and step (GconWStart ... GconHStep). OK (1020)
// writes them all once every field passes; Cancel (1003) changes nothing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

class PegRadioButton;

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kDynamicOkId = 1020, kDynamicCancelId = 1003;
inline constexpr uint16_t kDynamicAutoId = 2500, kDynamicManualId = 2501;
inline constexpr uint16_t kDynamicNumberId = 3000, kDynamicNameId = 3001;

class ModifyDialog : public QVDialog {
 public:
  ModifyDialog();
  int32_t HandleMessage(const PegMessage& message) override;

  // Row 0 to 7 top to bottom: the first name, its start, end and step, the
  // second name and its three numbers.
  LineEdit* Row(int row) const { return row >= 0 && row < 8 ? rows_[row] : nullptr; }
  const OBCD& Number(int i) const { return numbers_[i]; }
  // `dynamic mode=auto|manual rows=T0|T1|...|T7`.
  void Dump(std::FILE* out) const;

 private:
  int RowOf(const PegThing* thing) const;
  // The row's text taken: a number evaluated into its copy, a name checked;
  // false after the error (the focus left on the row).
  bool TakeRow(int row);
  // The row's kept value shown again (an emptied row).
  void RestoreRow(int row);
  void MoveFocus(int row, int by);
  bool Accept();

  LineEdit* rows_[8] = {};
  OBCD numbers_[6]{};
  PegRadioButton* auto_ = nullptr;
  PegRadioButton* manual_ = nullptr;
};

uint32_t RunDynamicGraphSettings();
bool DumpDynamicGraphDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
