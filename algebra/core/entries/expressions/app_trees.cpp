/*
 * Moves expression trees between the algebra arena and an application's own heap, and measures,
 * packs, edits and frees the application copies. Copier builds copies block by block and records
 * failure in a flag, while FromApp goes the other way and relies on the kernel's own allocation
 * and depth guard. SizeOf and PackInto must follow the same layout rules, since PackTree writes
 * into a block its caller sized with PackedTreeSize. The in-place edits, rounding and renaming,
 * share the Walk visitor.
 */
#include "algebra/core/entries/expressions/app_trees.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/name_compare.h"
#include "algebra/numbers/integers/bigint.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"

namespace {

constexpr uint32_t kNodeSize = sizeof(CasAppNode);
constexpr uint32_t kCellSize = sizeof(CasAppCell);
constexpr uint32_t kAlign = alignof(CasAppNode);

// Works because an alignment is a power of two: with 8, a size of 37 becomes 44 and the mask
// brings it to 40.
uint32_t RoundUp(uint32_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

// The stored length leaves out two bytes of the block, so a length of 3 means copying 5 bytes.
uint32_t BigIntBytes(const void* b) { return static_cast<const BigInt*>(b)->length + 2u; }

// Decides whether payload may be followed as a tree pointer; integers and strings keep raw bytes
// there.
bool IsOperator(uint8_t opcode) { return opcode > kOpString; }

// Every operator node, leaf and cell of tree, visited in any order; false
// when the tree is deeper than the depth bound.
template <class Visit>
bool Walk(CasAppNode* tree, Visit&& visit, uint32_t depth = 0) {
  if (tree == nullptr) return true;
  // The root counts as depth 0. Nodes visited before the bound is met have already been handed to
  // visit, so a false answer does not undo their changes.
  if (depth >= kCasMaxTreeDepth) return false;
  visit(tree);
  if (!IsOperator(tree->opcode) || tree->count == 0) return true;
  if (!Walk(static_cast<CasAppNode*>(tree->payload), visit, depth + 1)) return false;
  for (CasAppCell* c = tree->rest; c != nullptr; c = c->next)
    if (!Walk(c->item, visit, depth + 1)) return false;
  return true;
}

// Copies with the allocator; null on failure (what was made is released by the caller's free).
struct Copier {
  CasAllocatorFn alloc;
  // Once set it stays set: Block then answers null without calling alloc again, and the argument
  // loops stop, so the recursion unwinds without further allocation.
  bool failed = false;

  void* Block(uint32_t size) {
    void* p = failed ? nullptr : alloc(size);
    if (p == nullptr) failed = true;
    return p;
  }
  CasAppNode* Node(uint8_t opcode, uint8_t flags, uint16_t count) {
    auto* n = static_cast<CasAppNode*>(Block(kNodeSize));
    if (n == nullptr) return nullptr;
    // Zeroing leaves payload and rest null until they are filled, so a half-built node can be
    // walked and freed at any moment.
    std::memset(n, 0, kNodeSize);
    n->opcode = opcode;
    n->flags = flags;
    n->count = count;
    return n;
  }
  void* Bytes(const void* src, uint32_t size) {
    void* p = Block(size);
    if (p != nullptr) std::memcpy(p, src, size);
    return p;
  }
  void* Text(const char* text) {
    // Null stands for the empty text here and does not set failed, so callers must test the flag
    // and not the pointer.
    if (text == nullptr || text[0] == '\0') return nullptr;
    return Bytes(text, static_cast<uint32_t>(std::strlen(text) + 1));
  }

  CasAppNode* App(const CasAppNode* t, uint32_t depth) {
    if (t == nullptr) return nullptr;
    if (depth >= kCasMaxTreeDepth) {
      failed = true;
      return nullptr;
    }
    CasAppNode* n = Node(t->opcode, t->flags, t->count);
    if (n == nullptr) return nullptr;
    // The value bytes are copied for every kind of node, so decimals and variables need no branch
    // of their own below.
    std::memcpy(n->value, t->value, sizeof n->value);
    if (t->opcode == kOpInteger) {
      n->payload = t->payload != nullptr ? Bytes(t->payload, BigIntBytes(t->payload)) : nullptr;
    } else if (t->opcode == kOpString) {
      n->payload = Text(static_cast<const char*>(t->payload));
    } else if (IsOperator(t->opcode)) {
      n->payload = App(static_cast<const CasAppNode*>(t->payload), depth + 1);
      CasAppCell** tail = &n->rest;
      for (const CasAppCell* c = t->rest; c != nullptr && !failed; c = c->next) {
        auto* cell = static_cast<CasAppCell*>(Block(kCellSize));
        if (cell == nullptr) break;
        // The block arrives uninitialised, and the cell is linked in before its item is copied.
        // With both links cleared first, a failure inside the item still leaves a list that can be
        // freed.
        cell->item = nullptr;
        cell->next = nullptr;
        *tail = cell;
        tail = &cell->next;
        cell->item = App(c->item, depth + 1);
      }
    }
    return n;
  }

  CasAppNode* Kernel(const CasNode* t, uint32_t depth) {
    if (t == nullptr) return nullptr;
    if (depth >= kCasMaxTreeDepth) {
      failed = true;
      return nullptr;
    }
    CasAppNode* n = Node(t->opcode, t->flags, t->count);
    if (n == nullptr) return nullptr;
    switch (t->opcode) {
      case kOpInteger:
        n->payload = Bytes(CasIntegerValue(t), BigIntBytes(CasIntegerValue(t)));
        break;
      case kOpReal:
      case kOpVariable:
        // Opcode, flags and count fill the first 4 bytes of a kernel node, and the value takes the
        // 12 after them; FromApp writes to the same offset.
        std::memcpy(n->value, reinterpret_cast<const uint8_t*>(t) + 4, 12);
        break;
      case kOpString:
        n->payload = Text(CasStringText(t));
        break;
      default: {
        n->payload = Kernel(CasFirstArg(t), depth + 1);
        CasAppCell** tail = &n->rest;
        // Kernel links are arena offsets, so the list is read through the accessors and rebuilt
        // with real addresses.
        for (const CasArgCell* c = CasRestCells(t); c != nullptr && !failed; c = CasCellNext(c)) {
          auto* cell = static_cast<CasAppCell*>(Block(kCellSize));
          if (cell == nullptr) break;
          cell->item = nullptr;
          cell->next = nullptr;
          *tail = cell;
          tail = &cell->next;
          cell->item = Kernel(CasCellItem(c), depth + 1);
        }
        break;
      }
    }
    return n;
  }
};

CasNode* FromApp(const CasAppNode* t) {
  if (t == nullptr) return nullptr;
  // Counts the nesting for as long as this call runs, which is why FromApp takes no depth
  // parameter, unlike the copies made outside a guard.
  CasDepthGuard guard;
  CasNode* n = CasNewNode(t->opcode, t->count);
  n->flags = t->flags;
  switch (t->opcode) {
    case kOpInteger:
      n->first = CasRefOf(BigIntCopy(static_cast<const BigInt*>(t->payload)));
      break;
    case kOpReal:
    case kOpVariable:
      std::memcpy(reinterpret_cast<uint8_t*>(n) + 4, t->value, 12);
      break;
    case kOpString:
      // Reverses the null form that Text gives an empty string: the kernel node gets a real, empty
      // text.
      n->first = CasRefOf(CasStrDup(t->payload != nullptr ? static_cast<const char*>(t->payload) : ""));
      break;
    default: {
      CasSetFirstArg(n, FromApp(static_cast<const CasAppNode*>(t->payload)));
      CasArgCell* tail = nullptr;
      for (const CasAppCell* c = t->rest; c != nullptr; c = c->next) {
        CasArgCell* cell = CasNewCell(nullptr, nullptr);
        // The first cell hangs on the node itself, each later one on the cell before it, which
        // keeps the argument order.
        if (tail != nullptr)
          tail->next = CasRefOf(cell);
        else
          CasSetRestCells(n, cell);
        tail = cell;
        cell->item = CasRefOf(FromApp(c->item));
      }
      break;
    }
  }
  return n;
}

// Adds up the bytes PackInto will use. A branch past the depth bound counts as 0 and sets tooDeep,
// so the sum means something only while that flag is clear.
uint32_t SizeOf(const CasAppNode* t, uint32_t depth, bool* tooDeep) {
  if (t == nullptr) return 0;
  if (depth >= kCasMaxTreeDepth) {
    *tooDeep = true;
    return 0;
  }
  switch (t->opcode) {
    case kOpInteger:
      return RoundUp(kNodeSize + (t->payload != nullptr ? BigIntBytes(t->payload) : 0));
    case kOpReal:
    case kOpVariable:
      return kNodeSize;
    case kOpString:
      return t->payload != nullptr
                 ? RoundUp(kNodeSize + static_cast<uint32_t>(std::strlen(static_cast<const char*>(t->payload))) + 1)
                 : kNodeSize;
    default: {
      // On a 64-bit host, an operator with two decimal arguments takes 32 for itself, 32 for the
      // first argument, then 32 + 16 for the second and its cell: 112 bytes.
      uint32_t size = kNodeSize;
      if (t->count >= 1) size += SizeOf(static_cast<const CasAppNode*>(t->payload), depth + 1, tooDeep);
      for (const CasAppCell* c = t->rest; c != nullptr; c = c->next)
        size = RoundUp(size + SizeOf(c->item, depth + 1, tooDeep) + kCellSize);
      return size;
    }
  }
}

uint8_t* Take(uint8_t** cursor, uint32_t size) {
  uint8_t* at = *cursor;
  *cursor = at + RoundUp(size);
  return at;
}

// Places a node first, then its first argument, then each further argument followed by its cell.
// It has no depth check of its own and depends on PackTree having measured the tree.
CasAppNode* PackInto(const CasAppNode* t, uint8_t** cursor) {
  if (t == nullptr) return nullptr;
  auto* n = reinterpret_cast<CasAppNode*>(Take(cursor, kNodeSize));
  std::memcpy(n, t, kNodeSize);
  // The record copy brought over the source tree's addresses. They are cleared so that the packed
  // tree points only into its own block.
  n->payload = nullptr;
  n->rest = nullptr;
  switch (t->opcode) {
    case kOpInteger:
    case kOpString: {
      if (t->payload == nullptr) break;
      // The text "ab" needs 3 bytes with its NUL, so with 32-byte nodes and alignment 8 the cursor
      // moves 40 bytes on from the node.
      uint32_t size = t->opcode == kOpInteger
                          ? BigIntBytes(t->payload)
                          : static_cast<uint32_t>(std::strlen(static_cast<const char*>(t->payload)) + 1);
      // The payload follows the node record directly; the node and payload
      // together are rounded, as the size rule counts them.
      *cursor = reinterpret_cast<uint8_t*>(n) + kNodeSize;
      n->payload = *cursor;
      std::memcpy(*cursor, t->payload, size);
      *cursor = reinterpret_cast<uint8_t*>(n) + RoundUp(kNodeSize + size);
      break;
    }
    case kOpReal:
    case kOpVariable:
      break;
    default: {
      if (t->count >= 1) n->payload = PackInto(static_cast<const CasAppNode*>(t->payload), cursor);
      CasAppCell** tail = &n->rest;
      for (const CasAppCell* c = t->rest; c != nullptr; c = c->next) {
        CasAppNode* item = PackInto(c->item, cursor);
        auto* cell = reinterpret_cast<CasAppCell*>(Take(cursor, kCellSize));
        cell->item = item;
        cell->next = nullptr;
        *tail = cell;
        tail = &cell->next;
      }
      break;
    }
  }
  return n;
}

}  // namespace

// malloc may answer null for size 0, which the copier would take for a failure, so at least one
// byte is requested.
void* CasAppHeapAlloc(uint32_t size) { return std::malloc(size != 0 ? size : 1); }
void CasAppHeapRelease(void* block) { std::free(block); }

CasAppNode* CopyExprTreeWith(const CasAppNode* tree, CasAllocatorFn allocator) {
  if (tree == nullptr || allocator == nullptr) return nullptr;
  Copier copier{allocator};
  CasAppNode* copy = copier.App(tree, 0);
  // The flag decides and not the pointer, because a failure deep in the tree still returns a
  // non-null, partial root.
  if (!copier.failed) return copy;
  // No release function is known for a foreign allocator; the default heap's
  // copies are freed, others are left to the allocator's owner.
  if (allocator == CasAppHeapAlloc) FreeExprTreeWith(copy, CasAppHeapRelease);
  return nullptr;
}

CasAppNode* CasTreeToAppHeap(const CasNode* tree, CasAllocatorFn allocator) {
  if (tree == nullptr || allocator == nullptr) return nullptr;
  Copier copier{allocator};
  CasAppNode* copy = copier.Kernel(tree, 0);
  if (!copier.failed) return copy;
  if (allocator == CasAppHeapAlloc) FreeExprTreeWith(copy, CasAppHeapRelease);
  return nullptr;
}

CasNode* CasTreeFromAppHeap(const CasAppNode* tree) { return FromApp(tree); }

void FreeExprTreeWith(CasAppNode* tree, CasReleaseFn release) {
  if (tree == nullptr || release == nullptr) return;
  // An explicit stack replaces recursion. A node's children are pushed before the node is
  // released, since its links cannot be read afterwards.
  std::vector<CasAppNode*> pending{tree};
  while (!pending.empty()) {
    CasAppNode* n = pending.back();
    pending.pop_back();
    if (n->opcode == kOpInteger || n->opcode == kOpString) {
      if (n->payload != nullptr) release(n->payload);
    } else if (IsOperator(n->opcode)) {
      if (n->payload != nullptr) pending.push_back(static_cast<CasAppNode*>(n->payload));
      for (CasAppCell* c = n->rest; c != nullptr;) {
        // The link is read before the cell that holds it is released.
        CasAppCell* next = c->next;
        if (c->item != nullptr) pending.push_back(c->item);
        release(c);
        c = next;
      }
    }
    release(n);
  }
}

uint32_t PackedTreeSize(const CasAppNode* tree) {
  bool tooDeep = false;
  uint32_t size = SizeOf(tree, 0, &tooDeep);
  return tooDeep ? 0 : size;
}

CasAppNode* PackTree(const CasAppNode* tree, uint8_t** cursor) {
  // Measuring first turns away a tree that is too deep before anything is written, so the cursor
  // stays where it was.
  if (tree == nullptr || PackedTreeSize(tree) == 0) return nullptr;
  return PackInto(tree, cursor);
}

CasAppNode* CasNewRealAppHeap(uint32_t w0, uint32_t w1, uint32_t w2) {
  auto* n = static_cast<CasAppNode*>(CasAppHeapAlloc(kNodeSize));
  if (n == nullptr) return nullptr;
  std::memset(n, 0, kNodeSize);
  n->opcode = kOpReal;
  n->flags = kCasFinal | kCasConstant;
  // The three words fill value bytes 0 to 3, 4 to 7 and 8 to 11, each in the host's byte order.
  std::memcpy(n->value, &w0, 4);
  std::memcpy(n->value + 4, &w1, 4);
  std::memcpy(n->value + 8, &w2, 4);
  return n;
}

CasAppNode* CasRoundRealLeaves(CasAppNode* tree, int32_t digits) {
  Walk(tree, [&](CasAppNode* n) {
    if (n->opcode != kOpReal) return;
    OBCD v;
    std::memcpy(v.b, n->value, 12);
    // Only values of class 4 are rounded; a leaf of any other class keeps its 12 bytes unchanged.
    if (BcdClassify(&v) != 4) return;
    v = ObcdRoundForDisplay(v, digits);
    std::memcpy(n->value, v.b, 12);
  });
  return tree;
}

void CasRenameVariables(CasAppNode* tree, const char* oldName, const char* newName) {
  // Names are fixed 8-byte fields: a 3-letter name is followed by 5 zero bytes, and one of 8 or
  // more letters fills the field with no NUL.
  uint8_t from[8] = {}, to[8] = {};
  std::memcpy(from, oldName, strnlen(oldName, 8));
  std::memcpy(to, newName, strnlen(newName, 8));
  Walk(tree, [&](CasAppNode* n) {
    // Only the 8 name bytes are overwritten, so the attribute byte behind them survives the
    // renaming.
    if (n->opcode == kOpVariable && CasCompareNames(n->value, from) == 0) std::memcpy(n->value, to, 8);
  });
}

const CasAppNode* CasAppArg(const CasAppNode* n, uint32_t i) {
  if (n == nullptr || i >= n->count) return nullptr;
  if (i == 0) return static_cast<const CasAppNode*>(n->payload);
  const CasAppCell* c = n->rest;
  // Argument 1 is the first cell, so the loop takes i - 1 steps: none for 1, two for 3. A list
  // shorter than count ends in null.
  for (uint32_t k = 1; k < i && c != nullptr; ++k) c = c->next;
  return c != nullptr ? c->item : nullptr;
}
