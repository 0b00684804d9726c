#include "algebra/core/tree/tree_image.h"

#include <cstring>

#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

// Writes an image at the end of a byte vector: the vector is grown ahead in
// large steps and cut to the bytes written when the writer is done.
class Writer {
 public:
  explicit Writer(CasTreeImage& out) : out_(out), size_(out.size()) {}
  ~Writer() { out_.resize(size_); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Room for n more bytes; the position of the first.
  size_t Grow(size_t n) {
    if (out_.size() - size_ < n) out_.resize(2 * out_.size() + n + 64);
    const size_t at = size_;
    size_ += n;
    return at;
  }
  void Byte(uint8_t b) { out_[Grow(1)] = b; }
  void Bytes(const void* bytes, size_t n) {
    const size_t at = Grow(n);
    std::memcpy(out_.data() + at, bytes, n);
  }
  uint8_t* At(size_t at) { return out_.data() + at; }

 private:
  CasTreeImage& out_;
  size_t size_;
};

// One node: a presence byte, then opcode, flags, count and what the kind
// holds; an operator's first argument and its chain of cells (a count, then
// each item) follow, as CasCopyTree walks them.
void PutTree(Writer& out, const CasNode* node) {
  if (node == nullptr) {
    out.Byte(0);
    return;
  }
  CasDepthGuard guard;
  out.Byte(1);
  out.Bytes(node, 4);
  switch (node->opcode) {
    case kOpInteger: {
      const BigInt* v = CasIntegerValue(node);
      out.Bytes(v, v->length + 2u);
      break;
    }
    case kOpReal:
    case kOpVariable:
      out.Bytes(reinterpret_cast<const uint8_t*>(node) + 4, 12);
      break;
    case kOpString: {
      const char* text = CasStringText(node);
      out.Byte(text != nullptr ? 1 : 0);
      if (text != nullptr) out.Bytes(text, std::strlen(text) + 1);
      break;
    }
    default: {
      PutTree(out, CasFirstArg(node));
      const size_t countAt = out.Grow(sizeof(uint32_t));
      uint32_t cells = 0;
      for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) {
        ++cells;
        PutTree(out, CasCellItem(c));
      }
      std::memcpy(out.At(countAt), &cells, sizeof cells);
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
  CasAppendImageOfTree(image, tree);
  return image;
}

void CasAppendImageOfTree(CasTreeImage& image, const CasNode* tree) {
  Writer out(image);
  PutTree(out, tree);
}

CasNode* CasTreeFromImage(const CasTreeImage& image) {
  if (image.empty()) return nullptr;
  const uint8_t* p = image.data();
  return TakeTree(p);
}
