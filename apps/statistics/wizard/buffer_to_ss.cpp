#include "apps/statistics/wizard/buffer_to_ss.h"

#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "system/messages.h"

BufferToSS::BufferToSS(const std::string& cell) {
  if (!ParseSheetCellRef(cell, &row_, &column_)) {
    failed_ = 1;
    shell::ShowErrorBox(2, 0);
  }
}

void BufferToSS::SetSingleMode() {
  single_ = 1;
  limit_ = 0;
  text_.clear();
}

int32_t BufferToSS::Add(const std::string& value) {
  if (failed_ != 0) return -1;
  if (single_ != 0) {
    text_ = value;
    return Flush() == 0 ? 0 : -1;
  }
  if (length_ + static_cast<int32_t>(value.size()) > limit_ && Flush() != 0) return -1;
  if (count_ > 0) {
    text_ += ',';
    ++length_;
  }
  text_ += '"';
  text_ += value;
  text_ += '"';
  length_ += static_cast<int32_t>(value.size()) + 2;
  ++count_;
  return 0;
}

int32_t BufferToSS::Flush() {
  if (failed_ != 0) return -1;
  // Nothing pending: nothing pasted (a second flush would paste the last
  // value again over the same cell).
  if (single_ != 0 ? text_.empty() : count_ == 0) return 0;
  if (single_ == 0) text_ += '}';
  if (PasteToSpreadsheet(text_, SheetCellName(row_, column_)) != 0) {
    failed_ = 1;
    return -1;
  }
  // Single mode moves one row a value, so that values do not overwrite
  // each other.
  row_ += single_ != 0 ? 1 : count_;
  count_ = 0;
  length_ = 0;
  text_ = single_ != 0 ? std::string() : std::string("{");
  return 0;
}
