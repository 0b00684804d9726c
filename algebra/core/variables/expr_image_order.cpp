// Converting a stored expression image between the program's byte order and
// the handheld's, in place and without decoding it: the walk reads each
// node's opcode and count where it lies, swaps the count, the exponent word
// of a real and the layout of a big integer's flags, and steps over the
// payloads of leaves. It needs neither the algebra heap nor a started
// kernel, so state files, memory images and documents convert the same
// whether they are read before or after an application starts the kernel.
#include <cstdint>
#include <cstring>

#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/variables/expr_image.h"
#include "storage/hooks/expr_image_swap.h"

namespace {

// A 16-bit word as the image's source order holds it.
uint16_t Load16(const uint8_t* p, bool bigEndian) {
  return bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The big-integer flags between the two layouts, in the given direction.
void ConvertFlags(uint8_t* flags, int direction) {
  const uint32_t saved = CasGetExprImageSwapDirection();
  CasSetExprImageSwapDirection(direction == 1 ? 1 : 0);
  ConvertBigIntFlags(flags);
  CasSetExprImageSwapDirection(saved);
}

// Walks the tree encoded from at up to end in preorder: a node is followed
// by its arguments, so a count of nodes still to come is all the walk keeps
// (no recursion, whatever the depth). With convert false it only checks that
// every node lies inside; with convert true it swaps what it passes. False
// when a node runs past end.
bool WalkNodes(uint8_t* at, const uint8_t* end, int direction, bool convert) {
  const bool bigEndian = direction == 1;
  uint64_t pending = 1;
  auto has = [&](uint32_t n) { return at <= end && static_cast<uint64_t>(end - at) >= n; };
  while (pending > 0) {
    --pending;
    if (!has(3)) return false;
    const uint8_t opcode = at[0];
    const uint16_t count = Load16(at + 1, bigEndian);
    if (convert) SwapBytes16(at + 1);
    at += 3;
    switch (opcode) {
      case kOpInteger: {
        // flags, length L, L magnitude bytes, then four zero bytes
        if (!has(2)) return false;
        const uint32_t n = at[1] + 2u;
        if (!has(n + 4)) return false;
        if (convert) {
          ConvertFlags(at, direction);
          std::memset(at + n, 0, 4);
        }
        at += n + 4;
        continue;
      }
      case kOpReal:
        if (!has(12)) return false;
        if (convert) SwapObcdExponent(at);
        at += 12;
        continue;
      case kOpVariable:
        if (!has(8)) return false;
        at += 8;
        continue;
      case kOpString:
      case kOpHeldName: {
        const void* nul = at < end ? std::memchr(at, 0, static_cast<size_t>(end - at)) : nullptr;
        if (nul == nullptr) return false;
        at = static_cast<uint8_t*>(const_cast<void*>(nul)) + 1;
        continue;
      }
      default: break;
    }
    if (opcode != 0) pending += count;
  }
  return true;
}

}  // namespace

int ExprImageSwapSized(uint8_t* image, uint32_t size, int direction) {
  int code = 0;
  if (size < 2) {
    code = kExprImageDamaged;
  } else {
    const uint16_t header = Load16(image, direction == 1);
    // The whole walk is checked first, so that a damaged image stays as it was.
    if (header > size || (header >= 3 && !WalkNodes(image + 2, image + header, direction, false))) {
      code = kExprImageDamaged;
    } else {
      SwapBytes16(image);
      if (header >= 3) WalkNodes(image + 2, image + header, direction, true);
    }
  }
  if (code != 0 && CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  return code;
}

int ExprImageSwap(uint8_t* image, int direction) { return ExprImageSwapSized(image, kExprImageMaxSize, direction); }

void CasInstallExprImageSwap() { SetExprImageSwapHook(ExprImageSwapSized); }
