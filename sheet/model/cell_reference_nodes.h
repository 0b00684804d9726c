// Cell and range references inside formula trees: variable nodes whose
// eight name bytes are "!", the kind (1 cell, 2 range), the first corner's
// column as a signed byte and its row as a big-endian 16-bit number, and for
// a range the second corner the same way. A part that does not fit its
// bytes is stored as 0 and so becomes an invalid reference.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "sheet/model/cell_address.h"

inline constexpr uint8_t kReferenceMark = '!';
inline constexpr int kCellReferenceKind = 1;
inline constexpr int kRangeReferenceKind = 2;

// Decoding codes.
inline constexpr int32_t kNotAReference = 2;
inline constexpr int32_t kInvalidRangeValue = 28;
inline constexpr int32_t kInvalidReference = 33;
inline constexpr int32_t kReferenceRequired = 43;

void EncodeCellReferenceName(CellAddress a, uint8_t name[8]);
void EncodeRangeReferenceName(CellAddress first, CellAddress second, uint8_t name[8]);
// 1 or 2 for reference names, 0 for any other.
int ReferenceKindOfName(const uint8_t name[8]);
// Corner 0 or 1 of a reference name: 0, 28 for a column outside -64..64 or
// a row outside -999..999, 33 for a part that is 0. In Picture Plot mode
// the columns are mapped to 1..3.
int32_t DecodeReferenceCorner(const uint8_t name[8], int corner, CellAddress* out);
// A whole reference name decoded: 2 when it is not a reference of that
// kind, else as DecodeReferenceCorner for each corner.
int32_t DecodeCellReferenceName(const uint8_t name[8], CellAddress* out);
int32_t DecodeRangeReferenceName(const uint8_t name[8], SheetRange* out);
// The raw corner without checks or mapping.
CellAddress RawReferenceCorner(const uint8_t name[8], int corner);

// On application-heap trees.
int ReferenceKind(const CasAppNode* node);
int32_t DecodeCellReference(const CasAppNode* node, CellAddress* out);  // 2 when not a cell reference
int32_t DecodeRangeReference(const CasAppNode* node, SheetRange* out);  // 2 when not a range reference
// On kernel trees.
int ReferenceKind(const CasNode* node);
CasNode* NewCellReferenceNode(uint32_t packed);
CasNode* NewRangeReferenceNode(int16_t row1, int16_t col1, int16_t row2, int16_t col2);

// The tree holds a reference node; or a reference or a call of a
// spreadsheet function (cell, range, row, col, count, cellIf). Iterative:
// any depth.
bool TreeHasReference(const CasAppNode* tree);
bool TreeHasReferenceOrSheetFunction(const CasAppNode* tree);
// The tree holds a node of one of the opcodes.
bool TreeHasOpcode(const CasAppNode* tree, const uint8_t* opcodes, int count);

// Calls visit on every node of an application tree, parents before
// children (iterative: any depth); visit answers false to stop.
template <class Visit>
void ForEachAppNode(CasAppNode* tree, Visit&& visit);
bool AppNodeIsOperator(const CasAppNode* node);

template <class Visit>
void ForEachAppNode(CasAppNode* tree, Visit&& visit) {
  std::vector<CasAppNode*> pending;
  if (tree != nullptr) pending.push_back(tree);
  while (!pending.empty()) {
    CasAppNode* node = pending.back();
    pending.pop_back();
    if (!visit(node)) return;
    if (!AppNodeIsOperator(node)) continue;
    std::vector<CasAppNode*> args;
    if (node->payload != nullptr) args.push_back(static_cast<CasAppNode*>(node->payload));
    for (CasAppCell* c = node->rest; c != nullptr; c = c->next)
      if (c->item != nullptr) args.push_back(c->item);
    for (auto it = args.rbegin(); it != args.rend(); ++it) pending.push_back(*it);
  }
}
