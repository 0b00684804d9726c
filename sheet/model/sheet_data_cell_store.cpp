// The stored form of a data cell inside the sheet document: the attribute
// group and colours, the content kind, then the formula image or the text.
#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/tree/opcodes.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/sheet_data_cell.h"
#include "storage/hooks/expr_image_swap.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint32_t kMaxTextLength = 32767;
constexpr int32_t kTextTooLong = 25;
constexpr int32_t kDamagedImage = 31;

}  // namespace

void SheetDataCell::Write(QVWriteFile& file) const {
  WriteFormat(file, false);
  const int32_t kind = ContentKind();
  file.WriteByte(static_cast<uint8_t>(kind));
  if (kind == kCellFormula || kind == kCellExpression) {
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
  ClearContent(false);
  ReadFormat(file, false);
  const uint8_t kind = file.ReadByte();
  if (!file.IsOk()) return;
  if (kind == kCellText) {
    const uint32_t length = file.ReadU32();
    if (!file.IsOk()) return;
    if (length > kMaxTextLength) {
      file.SetError(kTextTooLong);
      return;
    }
    if (length < 1) return;
    std::string text(length, '\0');
    file.ReadBytes(text.data(), length);
    if (file.IsOk()) text_ = text.c_str();
    return;
  }
  if (kind != kCellFormula && kind != kCellExpression) return;
  if (file.ReadByte() == 0 || !file.IsOk()) return;
  const uint16_t size = file.ReadU16();
  if (!file.IsOk()) return;
  std::vector<uint8_t> image(size, 0);
  file.ReadBytes(image.data(), size);
  if (!file.IsOk()) return;
  // The header word (handheld order) must be the stored size, a multiple of 4.
  const uint16_t header = size >= 2 ? static_cast<uint16_t>((image[0] << 8) | image[1]) : 0;
  if (size < 4 || header != size || size % 4 != 0 || ExprImageSwap(image.data(), size, 1) != 0) {
    file.SetError(kDamagedImage);
    return;
  }
  CasAppNode* tree = CasDecodeImageGuarded(image.data());
  if (tree == nullptr || (tree->opcode == kOpResultWord && CasResultWordCodeGuarded(tree) == kDamagedImage)) {
    FreeExprTreeWith(tree, CasAppHeapRelease);
    file.SetError(kDamagedImage);
    return;
  }
  if (kind == kCellFormula) {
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
