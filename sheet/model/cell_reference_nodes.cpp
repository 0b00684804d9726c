/*
 * Packs cell and range references into the eight name bytes of ordinary variable nodes and reads
 * them back. Encoding accepts any address, and the checks come at decoding, which answers 0 or a
 * code for the caller. The tree searches walk a formula with ForEachAppNode and recognise
 * references by those same name bytes.
 */
#include "sheet/model/cell_reference_nodes.h"

#include <cstring>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"

namespace {

void PutCorner(CellAddress a, uint8_t* bytes) {
  // Column 200 does not fit a signed byte and is stored as 0, which decodes as code 33; column 100
  // fits, is stored as it is and decodes as code 28.
  bytes[0] = a.column >= -128 && a.column <= 127 ? static_cast<uint8_t>(static_cast<int8_t>(a.column)) : 0;
  // The sign survives as two's complement: row -5 is stored as FF FB, and row 999 as 03 E7.
  const uint16_t row = static_cast<uint16_t>(a.row);
  bytes[1] = static_cast<uint8_t>(row >> 8);
  bytes[2] = static_cast<uint8_t>(row);
}

const uint8_t* NameOf(const CasAppNode* node) { return node->value; }

CasNode* NewReferenceNode(const uint8_t name[8]) {
  CasNode* node = CasNewVariable("!");
  // All eight bytes replace the placeholder name. They may contain zeros, as the high byte of a
  // row from 1 to 255 does, so a string copy would stop short.
  std::memcpy(CasVariableName(node), name, 8);
  return node;
}

}  // namespace

void EncodeCellReferenceName(CellAddress a, uint8_t name[8]) {
  // Clearing first gives the three bytes a cell reference does not use a fixed value, so equal
  // addresses give identical names.
  std::memset(name, 0, 8);
  name[0] = kReferenceMark;
  name[1] = kCellReferenceKind;
  PutCorner(a, name + 2);
}

void EncodeRangeReferenceName(CellAddress first, CellAddress second, uint8_t name[8]) {
  std::memset(name, 0, 8);
  name[0] = kReferenceMark;
  name[1] = kRangeReferenceKind;
  // The two corners of three bytes each fill the name exactly, at offsets 2 and 5.
  PutCorner(first, name + 2);
  PutCorner(second, name + 5);
}

int ReferenceKindOfName(const uint8_t name[8]) {
  if (name[0] != kReferenceMark) return 0;
  return name[1] == kCellReferenceKind || name[1] == kRangeReferenceKind ? name[1] : 0;
}

CellAddress RawReferenceCorner(const uint8_t name[8], int corner) {
  const uint8_t* bytes = name + 2 + 3 * corner;
  // The casts bring back the signs: FF FB becomes row -5 again.
  return {static_cast<int16_t>((bytes[1] << 8) | bytes[2]), static_cast<int8_t>(bytes[0])};
}

int32_t DecodeReferenceCorner(const uint8_t name[8], int corner, CellAddress* out) {
  CellAddress a = RawReferenceCorner(name, corner);
  if (a.column < -kSheetColumns || a.column > kSheetColumns || a.row < -kSheetRows || a.row > kSheetRows)
    return kInvalidRangeValue;
  // Tested after the limits, so a corner with one part out of range and the other 0 answers 28,
  // not 33.
  if (a.column == 0 || a.row == 0) return kInvalidReference;
  // Mapping comes last because the limits above apply to sheet columns, not to the mapped ones.
  if (SheetPicturePlotMode()) a.column = PicturePlotColumnIn(a.column);
  if (out != nullptr) *out = a;
  return 0;
}

bool AppNodeIsOperator(const CasAppNode* node) { return node->opcode >= kCasFirstOperator; }

int ReferenceKind(const CasAppNode* node) {
  if (node == nullptr || node->opcode != kOpVariable) return 0;
  return ReferenceKindOfName(NameOf(node));
}

int ReferenceKind(const CasNode* node) {
  if (node == nullptr || node->opcode != kOpVariable) return 0;
  return ReferenceKindOfName(CasVariableName(node));
}

int32_t DecodeCellReferenceName(const uint8_t name[8], CellAddress* out) {
  // A range name is refused here as well, with the same code as an ordinary variable.
  if (ReferenceKindOfName(name) != kCellReferenceKind) return kNotAReference;
  return DecodeReferenceCorner(name, 0, out);
}

int32_t DecodeRangeReferenceName(const uint8_t name[8], SheetRange* out) {
  if (ReferenceKindOfName(name) != kRangeReferenceKind) return kNotAReference;
  CellAddress a, b;
  // The first corner's code wins when both are bad, and out is written only after both corners
  // decode.
  if (int32_t code = DecodeReferenceCorner(name, 0, &a)) return code;
  if (int32_t code = DecodeReferenceCorner(name, 1, &b)) return code;
  if (out != nullptr) *out = {a.row, a.column, b.row, b.column, 0, 0};
  return 0;
}

int32_t DecodeCellReference(const CasAppNode* node, CellAddress* out) {
  // This test comes before the name bytes are read, because node may be null or something other
  // than a variable.
  if (ReferenceKind(node) == 0) return kNotAReference;
  return DecodeCellReferenceName(NameOf(node), out);
}

int32_t DecodeRangeReference(const CasAppNode* node, SheetRange* out) {
  if (ReferenceKind(node) == 0) return kNotAReference;
  return DecodeRangeReferenceName(NameOf(node), out);
}

CasNode* NewCellReferenceNode(uint32_t packed) {
  uint8_t name[8];
  EncodeCellReferenceName(UnpackCellAddress(packed), name);
  return NewReferenceNode(name);
}

CasNode* NewRangeReferenceNode(int16_t row1, int16_t col1, int16_t row2, int16_t col2) {
  uint8_t name[8];
  EncodeRangeReferenceName({row1, col1}, {row2, col2}, name);
  return NewReferenceNode(name);
}

bool TreeHasOpcode(const CasAppNode* tree, const uint8_t* opcodes, int count) {
  bool found = false;
  // The walk takes a mutable pointer, but the visitor only reads, so the cast changes nothing in
  // the tree.
  ForEachAppNode(const_cast<CasAppNode*>(tree), [&](CasAppNode* n) {
    for (int i = 0; i < count && !found; ++i) found = n->opcode == opcodes[i];
    return !found;
  });
  return found;
}

bool TreeHasReference(const CasAppNode* tree) {
  bool found = false;
  ForEachAppNode(const_cast<CasAppNode*>(tree), [&](CasAppNode* n) {
    found = ReferenceKind(n) != 0;
    // Stopping at the first hit matters, since the next node would overwrite found.
    return !found;
  });
  return found;
}

bool TreeHasReferenceOrSheetFunction(const CasAppNode* tree) {
  bool found = false;
  ForEachAppNode(const_cast<CasAppNode*>(tree), [&](CasAppNode* n) {
    if (ReferenceKind(n) != 0) {
      found = true;
    } else if (n->opcode == kOpUserFunction && n->payload != nullptr) {
      // The payload of a user function call is its callee, and the function is known by that
      // variable's name.
      const auto* callee = static_cast<const CasAppNode*>(n->payload);
      if (callee->opcode == kOpVariable) {
        const char* name = reinterpret_cast<const char*>(callee->value);
        // A name of eight bytes has no terminator, so its length is capped at 8.
        found = SheetFunctionOfName(name, strnlen(name, 8)) != kSheetFunctionNone;
      }
    }
    return !found;
  });
  return found;
}
