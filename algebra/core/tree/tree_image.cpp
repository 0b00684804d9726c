#include "algebra/core/tree/tree_image.h"

#include <cstring>

#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

void Put(CasTreeImage& out, const void* bytes, size_t n) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  out.insert(out.end(), b, b + n);
}

// One node: a presence byte, then opcode, flags, count and what the kind
// holds; an operator's first argument and its chain of cells (a count, then
// each item) follow, as CasCopyTree walks them.
void PutTree(CasTreeImage& out, const CasNode* node) {
  out.push_back(node != nullptr ? 1 : 0);
  if (node == nullptr) return;
  CasDepthGuard guard;
  Put(out, node, 4);
  switch (node->opcode) {
    case kOpInteger: {
      const BigInt* v = CasIntegerValue(node);
      Put(out, v, v->length + 2u);
      break;
    }
    case kOpReal:
    case kOpVariable:
      Put(out, reinterpret_cast<const uint8_t*>(node) + 4, 12);
      break;
    case kOpString: {
      const char* text = CasStringText(node);
      out.push_back(text != nullptr ? 1 : 0);
      if (text != nullptr) Put(out, text, std::strlen(text) + 1);
      break;
    }
    default: {
      PutTree(out, CasFirstArg(node));
      uint32_t cells = 0;
      for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) ++cells;
      Put(out, &cells, sizeof cells);
      for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) PutTree(out, CasCellItem(c));
      break;
    }
  }
}

CasNode* TakeTree(const uint8_t*& p) {
  if (*p++ == 0) return nullptr;
  CasDepthGuard guard;
  CasNode head;
  std::memcpy(&head, p, 4);
  p += 4;
  CasNode* n = CasNewNode(head.opcode, head.count);
  n->flags = head.flags;
  switch (head.opcode) {
    case kOpInteger: {
      const auto* v = reinterpret_cast<const BigInt*>(p);
      n->first = CasRefOf(BigIntCopy(v));
      p += v->length + 2u;
      break;
    }
    case kOpReal:
    case kOpVariable:
      std::memcpy(reinterpret_cast<uint8_t*>(n) + 4, p, 12);
      p += 12;
      break;
    case kOpString:
      if (*p++ != 0) {
        const char* text = reinterpret_cast<const char*>(p);
        n->first = CasRefOf(CasStrDup(text));
        p += std::strlen(text) + 1;
      }
      break;
    default: {
      n->first = CasRefOf(TakeTree(p));
      uint32_t cells = 0;
      std::memcpy(&cells, p, sizeof cells);
      p += sizeof cells;
      CasArgCell* tail = nullptr;
      for (uint32_t i = 0; i < cells; ++i) {
        CasArgCell* c = CasNewCell(nullptr, nullptr);
        if (tail != nullptr)
          tail->next = CasRefOf(c);
        else
          n->rest = CasRefOf(c);
        tail = c;
        c->item = CasRefOf(TakeTree(p));
      }
      break;
    }
  }
  return n;
}

}  // namespace

CasTreeImage CasImageOfTree(const CasNode* tree) {
  CasTreeImage image;
  PutTree(image, tree);
  return image;
}

CasNode* CasTreeFromImage(const CasTreeImage& image) {
  if (image.empty()) return nullptr;
  const uint8_t* p = image.data();
  return TakeTree(p);
}
