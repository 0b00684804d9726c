/*
 * Converts expression trees to flat byte images and back. An image is a 16-bit total size followed
 * by the nodes, parents before their arguments; each node is an opcode byte, a 16-bit count and
 * then either its own data or its arguments. A writer measures the tree with ExprImageSize,
 * provides a buffer of that size and fills it with ExprEncodeImage; ExprDecodeImage rebuilds the
 * tree. Encoder and decoder pass a moving position along and check the bytes left before touching
 * a node's data. The swap flag is shared by both directions, so an image must be read under the
 * setting it was written with.
 */
#include "algebra/core/variables/expr_image.h"

#include <cstring>
#include <utility>

#include "algebra/core/tree/argument_free_nodes.h"
#include "algebra/core/variables/bound_variables.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

uint32_t g_swapFlag = 0;
// Only ConvertBigIntFlags looks at the direction; encoding and decoding depend on the swap flag
// alone.
uint32_t g_swapDirection = 0;

bool HasBoundVariable(uint8_t op) { return op == kOpDiff || op == kOpIntegral || op == kOpLim || op == kOpSumSign || op == kOpProductSign; }

[[noreturn]] void Damaged() { CasRaiseError(kExprImageDamaged); }

void Need(const uint8_t* at, const uint8_t* end, uint32_t n) {
  // The order of the tests matters: with at beyond end the difference is negative and would turn
  // into a huge unsigned number that passes.
  if (at > end || static_cast<uint32_t>(end - at) < n) Damaged();
}

uint8_t* Room(uint8_t* at, const uint8_t* end, uint32_t n) {
  if (at > end || static_cast<uint32_t>(end - at) < n) CasRaiseError(kCasErrInsufficientMemory);
  return at;
}

// The value 0x0102 is stored as 02 01, or as 01 02 with the swap flag set; Get16 undoes either
// form.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
  if (g_swapFlag) SwapBytes16(p);
}

uint16_t Get16(const uint8_t* p) {
  uint16_t v = static_cast<uint16_t>(p[0] | p[1] << 8);
  return g_swapFlag ? static_cast<uint16_t>(v >> 8 | (v & 0xFF) << 8) : v;
}

// Bits 1 to 3 move to bits 4 to 6 and the sign moves from bit 0 to bit 7, so 0x03 becomes 0x90 and
// FlagsFromHandheld turns it back into 0x03. The other bits are dropped.
uint8_t FlagsToHandheld(uint8_t b) { return static_cast<uint8_t>(((b & 0x0E) << 3) | ((b & 1) << 7)); }
uint8_t FlagsFromHandheld(uint8_t b) { return static_cast<uint8_t>(((b >> 3) & 0x0E) | ((b & 0x80) ? 1 : 0)); }

// A string leaf's text, or the text of a 213 node's string argument (its
// only form: the decoder makes no other).
const char* TextOf(const CasNode* node) {
  if (node->opcode == kOpHeldName) {
    const CasNode* first = CasFirstArg(node);
    return first != nullptr && first->opcode == kOpString ? CasStringText(first) : nullptr;
  }
  return CasStringText(node);
}

// Arguments written for a node: none for leaves and a zero count, the first
// alone for count 1, the first and the whole chain otherwise.
template <class F>
void ForEachEncodedArg(const CasNode* node, F f) {
  // A held name is left out although it has an argument, because ExprEncode writes that argument's
  // text as the node's own data.
  if (node->opcode < kOpFraction || node->opcode == kOpHeldName || node->count == 0) return;
  f(CasFirstArg(node));
  if (node->count < 2) return;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) f(CasCellItem(c));
}

// Counts the terminator, so a null text and an empty one both take one byte.
uint32_t TextSize(const char* text) { return text == nullptr ? 1u : static_cast<uint32_t>(std::strlen(text)) + 1u; }

// The number nodes whose arguments the kernel takes as their value without
// looking: a fraction of two integers, a complex constant of two parts, π
// and e with their real value, infinity with its direction. A decoded node
// of another shape would be read as one.
bool HasTheKernelsShape(const CasNode* node) {
  const CasNode* first = CasFirstArg(node);
  switch (node->opcode) {
    case kOpFraction: {
      const CasNode* second = node->count == 2 ? CasCellItem(CasRestCells(node)) : nullptr;
      return first != nullptr && second != nullptr && first->opcode == kOpInteger && second->opcode == kOpInteger;
    }
    case kOpComplex: return node->count == 2;
    case kOpPi:
    case kOpEuler: return node->count == 1 && first != nullptr && first->opcode == kOpReal;
    case kOpInfinity: return first != nullptr;
    default: return true;
  }
}

}  // namespace

// Answers the previous setting so that a caller can restore it afterwards.
uint32_t CasSetExprImageSwapFlag(uint32_t on) {
  uint32_t old = g_swapFlag;
  g_swapFlag = on != 0 ? 1 : 0;
  return old;
}
uint32_t CasGetExprImageSwapFlag() { return g_swapFlag; }
void CasSetExprImageSwapDirection(uint32_t direction) { g_swapDirection = direction; }
uint32_t CasGetExprImageSwapDirection() { return g_swapDirection; }

void SwapBytes16(uint8_t* p) { std::swap(p[0], p[1]); }
void SwapBytes32InPlace(uint8_t* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}
void SwapObcdExponent(uint8_t* p) { std::swap(p[10], p[11]); }
void SwapBySize(uint8_t* p, uint32_t size) {
  if (size == 2) SwapBytes16(p);
  else if (size == 4) SwapBytes32InPlace(p);
  else if (size == 12) SwapObcdExponent(p);
}

// The sign is read before the byte is rewritten, because the conversion moves it: it sits in bit 7
// on entry for direction 1 and in bit 0 otherwise.
uint32_t ConvertBigIntFlags(uint8_t* flags) {
  if (g_swapDirection == 1) {
    uint32_t sign = (*flags & 0x80) ? 1 : 0;
    *flags = FlagsFromHandheld(*flags);
    return sign;
  }
  uint32_t sign = *flags & 1;
  *flags = FlagsToHandheld(*flags);
  return sign;
}

// Makes the count agree with the chain. The encoder writes the whole chain, while the decoder
// reads as many arguments as the count says, so a difference would make it take the following
// bytes for the wrong nodes. Counts of 0 and 1 are left alone.
CasNode* ExprRecountArgs(CasNode* node) {
  if (node == nullptr || node->opcode < kOpFraction || node->count < 2) return node;
  uint32_t n = 1;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) ++n;
  // The count field has 16 bits; 65536 arguments would be stored as 0.
  if (n > 0xFFFF) CasRaiseError(kCasErrInsufficientMemory);
  node->count = static_cast<uint16_t>(n);
  return node;
}

// Must agree byte for byte with what ExprEncode writes, since buffers are sized from it. Each node
// has 3 bytes of opcode and count. An integer adds its flags and length bytes, its magnitude and 4
// zero bytes, which makes length + 9; a decimal adds 12 bytes and a variable 8.
uint32_t ExprEncodedSize(CasNode* tree) {
  if (tree == nullptr) return 0;
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpInteger: return CasIntegerValue(tree)->length + 9u;
    case kOpReal: return 15;
    case kOpVariable: return 11;
    case kOpString: return TextSize(CasStringText(tree)) + 3;
    case kOpHeldName: return TextSize(TextOf(tree)) + 3;
    default: break;
  }
  // Measuring stops once the size can no longer make an image.
  uint32_t size = 3;
  ForEachEncodedArg(tree, [&](const CasNode* arg) {
    if (size <= 0x10000) size += ExprEncodedSize(const_cast<CasNode*>(arg));
  });
  return size;
}

// Adds the 2 size bytes and rounds up to a multiple of 4: a lone variable needs 2 + 11 = 13 and
// gets 16. The answer 0 means that the size does not fit the 16-bit header.
uint32_t ExprImageSize(CasNode* tree) {
  uint32_t size = 2 + ExprEncodedSize(tree);
  size = (size + 3) & ~3u;
  return size >= 0x10000 ? 0 : size;
}

uint16_t ExprImageSize16(CasNode* tree) { return static_cast<uint16_t>(ExprImageSize(tree)); }

// Returns the position after the last byte written, where the next node goes; a null tree writes
// nothing.
uint8_t* ExprEncode(CasNode* tree, uint8_t* out, const uint8_t* end) {
  if (tree == nullptr) return out;
  CasBreakCheck();
  CasDepthGuard guard;
  // Has to come before the count is written below.
  ExprRecountArgs(tree);
  Room(out, end, 3);
  out[0] = tree->opcode;
  Put16(out + 1, tree->count);
  out += 3;
  switch (tree->opcode) {
    case kOpInteger: {
      const BigInt* b = CasIntegerValue(tree);
      uint32_t n = b->length + 2u;
      Room(out, end, n + 4);
      std::memcpy(out, b, n);
      if (g_swapFlag) out[0] = FlagsToHandheld(out[0]);
      // These four bytes belong to the format: the decoder demands them and steps over them.
      std::memset(out + n, 0, 4);
      return out + n + 4;
    }
    case kOpReal: {
      Room(out, end, 12);
      // The decimal lies inside the node from byte 4 on, not behind a reference; the decoder
      // copies it back to the same offset, so both depend on the layout of CasNode.
      std::memcpy(out, reinterpret_cast<const uint8_t*>(tree) + 4, 12);
      if (g_swapFlag) SwapObcdExponent(out);
      return out + 12;
    }
    case kOpVariable:
      Room(out, end, 8);
      std::memcpy(out, CasVariableName(tree), 8);
      return out + 8;
    case kOpString:
    case kOpHeldName: {
      const char* text = TextOf(tree);
      uint32_t n = TextSize(text);
      Room(out, end, n);
      if (text != nullptr) std::memcpy(out, text, n - 1);
      out[n - 1] = 0;
      return out + n;
    }
    default: break;
  }
  ForEachEncodedArg(tree, [&](const CasNode* arg) { out = ExprEncode(const_cast<CasNode*>(arg), out, end); });
  return out;
}

// Writes no count of its own; whoever reads the list with ExprDecodeArgList must know the number
// of arguments.
uint8_t* ExprEncodeArgList(CasArgCell* chain, uint8_t* out, const uint8_t* end) {
  for (; chain != nullptr; chain = CasCellNext(chain)) out = ExprEncode(CasCellItem(chain), out, end);
  return out;
}

// The tree is not freed, though ExprRecountArgs may correct its counts. A size below 2, such as
// the 0 for a tree that is too large, leaves the buffer unwritten.
uint8_t* ExprEncodeImage(CasNode** tree, uint8_t* buffer, uint16_t size) {
  uint8_t* end = buffer + size;
  if (size < 2) return buffer;
  Put16(buffer, size);
  uint8_t* at = buffer + 2;
  if (size >= 3) at = ExprEncode(*tree, at, end);
  // Clears the bytes gained by rounding, three of them for the 13 bytes of a lone variable in an
  // image of 16.
  if (at < end) std::memset(at, 0, static_cast<size_t>(end - at));
  return buffer;
}

// Appends each cell at the tail, so the arguments keep the order of the image; n = 0 gives an
// empty chain.
CasArgCell* ExprDecodeArgList(uint16_t n, const uint8_t** cursor, const uint8_t* end) {
  CasArgCell* head = nullptr;
  CasArgCell* last = nullptr;
  for (uint32_t i = 0; i < n; ++i) {
    CasArgCell* cell = CasNewCell(nullptr, nullptr);
    if (last != nullptr) last->next = CasRefOf(cell); else head = cell;
    last = cell;
    cell->item = CasRefOf(ExprDecode(cursor, end));
  }
  return head;
}

// Reads one node with everything below it and leaves the cursor on the byte after it, which is how
// siblings find their start. Bytes that cannot form a valid node raise an error rather than return
// null.
CasNode* ExprDecode(const uint8_t** cursor, const uint8_t* end) {
  CasBreakCheck();
  CasDepthGuard guard;
  const uint8_t* at = *cursor;
  Need(at, end, 3);
  auto* node = static_cast<CasNode*>(CasAlloc(sizeof(CasNode)));
  *node = CasNode{at[0], 0, Get16(at + 1), 0, 0, 0};
  at += 3;
  switch (node->opcode) {
    case kOpInteger: {
      // The length byte must itself lie inside the image before it may size the second check: a
      // length of 3 gives n = 5 and asks for 9 bytes.
      Need(at, end, 2);
      uint32_t n = at[1] + 2u;
      Need(at, end, n + 4);
      BigInt* b = BigIntCopy(reinterpret_cast<const BigInt*>(at));
      // The flags are converted in the copy, since the image is only read.
      if (g_swapFlag) b->flags = FlagsFromHandheld(b->flags);
      node->first = CasRefOf(b);
      node->flags = kCasConstant;
      *cursor = at + n + 4;
      return node;
    }
    case kOpReal:
      Need(at, end, 12);
      std::memcpy(reinterpret_cast<uint8_t*>(node) + 4, at, 12);
      if (g_swapFlag) SwapObcdExponent(reinterpret_cast<uint8_t*>(node) + 4);
      node->flags = kCasConstant;
      *cursor = at + 12;
      return node;
    case kOpVariable:
      Need(at, end, 8);
      std::memcpy(CasVariableName(node), at, 8);
      // The image holds only the name, so the attributes start out cleared.
      CasVariableAttributes(node) = 0;
      *cursor = at + 8;
      return node;
    case kOpString:
    case kOpHeldName: {
      // The search ends at the image's end, so a text without a terminator is reported as damaged
      // instead of being read beyond it.
      const void* nul = std::memchr(at, 0, static_cast<size_t>(end - at));
      if (at >= end || nul == nullptr) Damaged();
      const char* text = reinterpret_cast<const char*>(at);
      *cursor = static_cast<const uint8_t*>(nul) + 1;
      if (node->opcode == kOpString) {
        node->first = CasRefOf(CasStrDup(text));
        return node;
      }
      // A 213 node always holds its text as a string argument, with count 1
      // as the kernel makes it: the text itself in its argument's place
      // would be freed, copied and walked as a node.
      CasNode* s = CasNewNode(kOpString, 0);
      s->first = CasRefOf(CasStrDup(text));
      node->count = 1;
      CasSetFirstArg(node, s);
      return node;
    }
    default: break;
  }
  *cursor = at;
  if (node->opcode == 0 || node->count == 0) {
    node->count = 0;
    // An operator the kernel never makes without arguments (a command,
    // a function, a relation) would have its missing first argument taken.
    if (node->opcode != 0 && !CasMayHaveNoArguments(node->opcode)) Damaged();
    // Also refuses a fraction, complex number, pi, e or infinity that claims to have no arguments.
    if (!HasTheKernelsShape(node)) Damaged();
    return node;
  }
  // The first argument must be read before the others, because both calls advance the same cursor.
  // The count is at least 1 here, so count - 1 cannot wrap.
  CasSetFirstArg(node, ExprDecode(cursor, end));
  CasSetRestCells(node, ExprDecodeArgList(static_cast<uint16_t>(node->count - 1), cursor, end));
  if (!HasTheKernelsShape(node)) Damaged();
  // Node flags are not part of the image, so the constant flag is worked out anew once the
  // arguments are in place.
  CasUpdateConstantFlag(node);
  // Comes last because the variable is the second argument, and the call may return a different
  // node from the one built here.
  if (HasBoundVariable(node->opcode) && node->count >= 2)
    return CasPrepareBoundVariables(node, CasCellItem(CasRestCells(node)));
  return node;
}

uint16_t ExprImageHeader(const uint8_t* image) { return Get16(image); }

// Byte 2 belongs to the image only when the size reaches past the header; otherwise the answer is
// 0.
uint8_t ExprImageRootOpcode(const uint8_t* image) { return ExprImageHeader(image) >= 3 ? image[2] : 0; }

uint32_t ExprImageHeaderStatus(uint16_t header) {
  if (header == 0) return 4;
  if (header == 2) return 31;
  return 0;
}

// The stored size includes its own two bytes, so image + size is the end. Decoding stops after the
// root's last argument, and zero bytes used as filling are never looked at.
CasNode* ExprDecodeImage(const uint8_t* image) {
  uint16_t size = ExprImageHeader(image);
  if (size < 3) return nullptr;
  const uint8_t* cursor = image + 2;
  return ExprDecode(&cursor, image + size);
}
