// The stored form of a data cell inside the sheet document: the attribute
// group and colours, the content kind, then the formula image or the text.
#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/entries/stored_image_read.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/sheet_data_cell.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint32_t kMaxTextLength = 32767;
constexpr int32_t kTextTooLong = 25;
constexpr int32_t kDamagedImage = 31;

}  // namespace

void SheetDataCell::Write(QVWriteFile& file) const {
  WriteFormat(file, false);
  // The computed value is not stored, so a cell read back is Dirty and has none until it is
  // calculated.
  const int32_t kind = ContentKind();
  file.WriteByte(static_cast<uint8_t>(kind));
  if (kind == kCellFormula || kind == kCellExpression) {
    // A presence byte ahead of the image; Read stops with an empty cell when it is 0.
    file.WriteByte(1);
    QVExpression formula;
    formula.SetTree(CopyExprTreeWith(formula_, CasAppHeapAlloc));
    formula.Write(file);
  } else if (kind == kCellText) {
    file.WriteU32(static_cast<uint32_t>(text_.size()));
    file.WriteBytes(text_.data(), static_cast<uint32_t>(text_.size()));
  }
}

void SheetDataCell::Read(QVReadFile& file) {
  // The verbatim flag can stay, since ReadFormat sets it from the stream right after.
  ClearContent(false);
  ReadFormat(file, false);
  const uint8_t kind = file.ReadByte();
  if (!file.IsOk()) return;
  if (kind == kCellText) {
    const uint32_t length = file.ReadU32();
    if (!file.IsOk()) return;
    // Checked before the buffer is allocated, so a damaged length cannot ask for a huge block.
    if (length > kMaxTextLength) {
      file.SetError(kTextTooLong);
      return;
    }
    if (length < 1) return;
    std::string text(length, '\0');
    file.ReadBytes(text.data(), length);
    // Going through c_str ends the text at the first zero byte: "ab", a zero and "c" give "ab".
    if (file.IsOk()) text_ = text.c_str();
    return;
  }
  if (kind != kCellFormula && kind != kCellExpression) return;
  if (file.ReadByte() == 0 || !file.IsOk()) return;
  CasAppNode* tree = nullptr;
  if (CasReadStoredImage(file, &tree) != 0) return;
  // A formula cell always holds an image.
  if (tree == nullptr) {
    file.SetError(kDamagedImage);
    return;
  }
  if (kind == kCellFormula) {
    // Only "=" formulas have their stored references converted. On failure the tree is freed here,
    // as the cell has not adopted it yet.
    if (int32_t code = ConvertStoredReferences(&tree)) {
      FreeExprTreeWith(tree, CasAppHeapRelease);
      file.SetError(code);
      return;
    }
    SetFormula(tree, true);
  } else {
    SetFormula(tree, false);
  }
}
