#include "algebra/core/runtime/heap.h"

#include <array>
#include <cstring>
#include <iterator>

#include "algebra/core/runtime/cas_ref.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "platform/host_arena.h"

uint8_t* g_casRefBase = nullptr;

namespace {

// Chunks are addressed by their offset from the arena base. The 65 bin heads
// live outside the arena at virtual offsets from kHeadBase on, laid so that a
// head's two words read like a chunk's links (head i's chunk offset is
// kHeadBase + 8i - 4). Head 0's forward word holds the top chunk; head 64
// holds the last split remainder.
constexpr uint32_t kBins = 65;
constexpr uint32_t kRemainderBin = 64;
constexpr uint32_t kHeadBase = 0xF0000000u;
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kMinSplit = 16;

uint32_t g_heads[kBins * 2 + 1];
uint32_t g_binmap = 0;
uint8_t* g_end = nullptr;
uint32_t g_size = 0;
uint8_t* g_start = nullptr;
bool g_locked = false;

uint32_t Rd(uint32_t off) {
  if (off >= kHeadBase) return g_heads[(off - kHeadBase) / 4];
  uint32_t v;
  std::memcpy(&v, g_casRefBase + off, 4);
  return v;
}

void Wr(uint32_t off, uint32_t v) {
  if (off >= kHeadBase) {
    g_heads[(off - kHeadBase) / 4] = v;
    return;
  }
  std::memcpy(g_casRefBase + off, &v, 4);
}

uint32_t Head(uint32_t bin) { return kHeadBase + 8 * bin - 4; }
uint32_t Fwd(uint32_t c) { return Rd(c + 4); }
uint32_t Bck(uint32_t c) { return Rd(c + 8); }
void SetFwd(uint32_t c, uint32_t v) { Wr(c + 4, v); }
void SetBck(uint32_t c, uint32_t v) { Wr(c + 8, v); }
uint32_t SizeOf(uint32_t c) { return Rd(c) & ~3u; }
uint32_t Top() { return g_heads[0]; }
void SetTop(uint32_t c) { g_heads[0] = c; }
uint32_t StartOff() { return static_cast<uint32_t>(g_start - g_casRefBase); }
uint32_t EndOff() { return static_cast<uint32_t>(g_end - g_casRefBase); }
void* Block(uint32_t c) { return g_casRefBase + c + 4; }
uint32_t ChunkOf(const void* block) { return CasRefOf(block) - 4; }

bool BinEmpty(uint32_t bin) { return Fwd(Head(bin)) == Head(bin); }

void Unlink(uint32_t c) {
  uint32_t f = Fwd(c), b = Bck(c);
  SetBck(f, b);
  SetFwd(b, f);
}

// Puts c between b and f (f = Fwd(b)).
void LinkBetween(uint32_t b, uint32_t c, uint32_t f) {
  SetFwd(c, f);
  SetBck(c, b);
  SetFwd(b, c);
  SetBck(f, c);
}

void MarkNextInUse(uint32_t c, uint32_t size) { Wr(c + size, Rd(c + size) | 1u); }

uint32_t Remainder() {
  uint32_t f = Fwd(Head(kRemainderBin));
  return f == Head(kRemainderBin) ? kNone : f;
}

void SetRemainder(uint32_t c) {
  uint32_t h = Head(kRemainderBin);
  SetFwd(h, h);
  SetBck(h, h);
  LinkBetween(h, c, h);
}

void ClearRemainder() {
  uint32_t h = Head(kRemainderBin);
  SetFwd(h, h);
  SetBck(h, h);
}

// Files a free chunk into its size bin: small bins at the forward end, large
// bins sorted by decreasing size along the forward links.
void File(uint32_t c, uint32_t size) {
  uint32_t bin = CasArenaBinIndex(size);
  uint32_t h = Head(bin);
  if (size < 128) {
    LinkBetween(h, c, Fwd(h));
    g_binmap |= 1u << (bin / 4);
    return;
  }
  if (BinEmpty(bin)) {
    g_binmap |= 1u << (bin / 4);
    LinkBetween(h, c, h);
    return;
  }
  uint32_t f = Fwd(h);
  while (f != h && SizeOf(f) > size) f = Fwd(f);
  LinkBetween(Bck(f), c, f);
}

// Gives the front s bytes of free chunk c (of size cs, already unlinked) to
// the caller and makes the rest the last remainder.
void* SplitToRemainder(uint32_t c, uint32_t cs, uint32_t s) {
  Wr(c, s | (Rd(c) & 1u));
  uint32_t rest = c + s;
  Wr(rest, (cs - s) | 1u);
  Wr(rest + cs - s - 4, cs - s);
  SetRemainder(rest);
  return Block(c);
}

void* TakeWhole(uint32_t c) {
  Unlink(c);
  MarkNextInUse(c, SizeOf(c));
  return Block(c);
}

uint32_t ChunkSizeOrRaise(uint32_t request) {
  uint32_t s = CasArenaChunkSize(request);
  if (s == 0) CasRaiseError(kCasErrInsufficientMemory);
  return s;
}

// The bitmap search from bin i for a chunk of at least s bytes.
void* SearchBins(uint32_t i, uint32_t s) {
  uint32_t g = i / 4;
  uint32_t bit = g < 32 ? 1u << g : 0;
  if (bit == 0 || bit > g_binmap) return nullptr;
  if ((g_binmap & bit) == 0) {
    while ((g_binmap & bit) == 0) {
      bit <<= 1;
      ++g;
    }
    i = 4 * g;
  }
  for (;;) {
    uint32_t start = i;
    for (;; ++i) {
      uint32_t h = Head(i);
      for (uint32_t c = Bck(h); c != h; c = Bck(c)) {
        uint32_t cs = SizeOf(c);
        if (cs < s) continue;
        Unlink(c);
        if (cs - s >= kMinSplit) return SplitToRemainder(c, cs, s);
        MarkNextInUse(c, cs);
        return Block(c);
      }
      if ((i & 3) == 3) break;
    }
    // Nothing in this group: clear its bit when the bins below the start of
    // the scan are empty too.
    for (uint32_t j = start;;) {
      if ((j & 3) == 0) {
        g_binmap &= ~bit;
        break;
      }
      --j;
      if (!BinEmpty(j)) break;
    }
    bit <<= 1;
    ++g;
    if (bit == 0 || bit > g_binmap) return nullptr;
    while ((g_binmap & bit) == 0) {
      bit <<= 1;
      ++g;
    }
    i = 4 * g;
  }
}

}  // namespace

uint32_t CasArenaChunkSize(uint32_t request) {
  if (request > kCasArenaSize) return 0;
  return request < 12 ? 16 : (request + 7) & ~3u;
}

uint32_t CasArenaBinIndex(uint32_t s) {
  if (s < 128) return s / 4;
  uint32_t q = s / 128;
  if (q <= 2) return s / 32 + 28;
  if (q <= 10) return q + 37;
  if (q <= 26) return s / 512 + 46;
  if (q <= 58) return s / 4096 + 53;
  return 62;
}

// The storage layer converts stored expression images through the kernel's
// conversion, which needs no heap: it is in place from the program's start,
// so that a state file read before any application starts the kernel, or
// written after it has ended, converts every image both ways.
[[maybe_unused]] const bool g_exprImageSwapInstalled = (CasInstallExprImageSwap(), true);

uint8_t* AlgebraHeap() {
  if (g_casRefBase != nullptr) CasRaiseError(kCasErrInsufficientMemory);
  uint8_t* block = platform::HostAlgebraArena;
  if (block == nullptr) CasFatalError("Failed to allocate heap");
  g_casRefBase = block;
  g_size = kCasArenaSize;
  g_end = block + kCasArenaSize;
  g_start = block + ((4 - reinterpret_cast<uintptr_t>(block) % 4) % 4);
  CasArenaReset();
  // With the heap up, the number layer can print numbers and read
  // expression texts.
  CasInstallObcdValueServices();
  return g_start;
}

void CasForgetArena() {
  g_casRefBase = nullptr;
  g_end = nullptr;
  g_start = nullptr;
  g_size = 0;
  // Pools carved from a forgotten arena must not hand out cells any more.
  CasForgetPools();
}

void CasReleaseArena() {
  if (g_casRefBase == nullptr) return;
  if (platform::HostAlgebraArena == g_casRefBase) platform::HostReleaseAlgebraArena();
  CasForgetArena();
}

void CasArenaReset() {
  if (g_casRefBase == nullptr) return;
  // Every head linked to itself, the remainder word clear: one copy of the
  // fixed empty layout (a running program resets the heap after every
  // statement).
  static const auto kEmptyHeads = [] {
    std::array<uint32_t, kBins * 2 + 1> heads{};
    for (uint32_t bin = 0; bin < kBins; ++bin) heads[2 * bin] = heads[2 * bin + 1] = Head(bin);
    return heads;
  }();
  static_assert(sizeof kEmptyHeads == sizeof g_heads);
  std::memcpy(g_heads, kEmptyHeads.data(), sizeof g_heads);
  g_binmap = 0;  // no stale group bits after a reset
  uint32_t top = StartOff();
  Wr(top, ((EndOff() - top) & ~3u) | 1u);
  SetTop(top);
}

void* CasArenaAlloc(uint32_t size) {
  if (g_casRefBase == nullptr) AlgebraHeap();
  uint32_t s = ChunkSizeOrRaise(size);
  uint32_t i;
  if (s < 124) {
    i = s / 4;
    if (!BinEmpty(i)) return TakeWhole(Bck(Head(i)));
    if (!BinEmpty(i + 1)) return TakeWhole(Bck(Head(i + 1)));
    i += 2;
  } else {
    i = CasArenaBinIndex(s);
    uint32_t h = Head(i);
    bool bigger = false;
    for (uint32_t c = Bck(h); c != h; c = Bck(c)) {
      uint32_t cs = SizeOf(c);
      if (cs < s) continue;
      if (cs - s >= kMinSplit) {
        bigger = true;
        break;
      }
      return TakeWhole(c);
    }
    if (!bigger) ++i;
  }

  uint32_t r = Remainder();
  if (r != kNone) {
    uint32_t rs = SizeOf(r);
    if (rs >= s && rs - s >= kMinSplit) {
      Unlink(r);
      return SplitToRemainder(r, rs, s);
    }
    ClearRemainder();
    if (rs >= s) {
      MarkNextInUse(r, rs);
      return Block(r);
    }
    File(r, rs);
  }

  if (void* found = SearchBins(i, s)) return found;

  uint32_t top = Top();
  uint32_t ts = SizeOf(top);
  if (ts >= s && ts - s >= kMinSplit) {
    Wr(top, s | (Rd(top) & 1u));
    SetTop(top + s);
    Wr(top + s, (ts - s) | 1u);
    return Block(top);
  }
  CasRaiseError(kCasErrInsufficientMemory);
}

void CasArenaFree(void* block) {
  if (block == nullptr) return;
  uint32_t c = ChunkOf(block);
  uint32_t word = Rd(c);
  uint32_t total = word & ~3u;
  uint32_t next = c + total;

  if (next == Top()) {
    total += SizeOf(next);
    if ((word & 1u) == 0) {
      uint32_t ps = Rd(c - 4);
      c -= ps;
      Unlink(c);
      total += ps;
    }
    Wr(c, total | 1u);
    SetTop(c);
    return;
  }

  Wr(next, Rd(next) & ~1u);
  bool remainder = false;
  if ((word & 1u) == 0) {
    uint32_t ps = Rd(c - 4);
    c -= ps;
    total += ps;
    if (c == Remainder())
      remainder = true;
    else
      Unlink(c);
  }
  uint32_t ns = SizeOf(next);
  if ((Rd(next + ns) & 1u) == 0) {
    total += ns;
    if (!remainder && next == Remainder()) remainder = true;
    Unlink(next);
  }
  Wr(c, total | 1u);
  Wr(c + total - 4, total);
  if (remainder)
    SetRemainder(c);
  else
    File(c, total);
}

void* CasArenaRealloc(void* block, uint32_t size) {
  if (block == nullptr) return CasArenaAlloc(size);
  uint32_t s = ChunkSizeOrRaise(size);
  uint32_t c = ChunkOf(block);
  uint32_t o = SizeOf(c);
  uint32_t total = o;

  auto move_down = [&](uint32_t p) { std::memmove(Block(p), Block(c), o - 4); };

  if (o < s) {
    uint32_t n = c + o;
    bool nextIsTop = n == Top();
    uint32_t ns = SizeOf(n);
    bool nextFree = !nextIsTop && (Rd(n + ns) & 1u) == 0;
    bool joined = false;
    if (nextFree && o + ns >= s) {
      Unlink(n);
      total = o + ns;
      joined = true;
    } else if (nextIsTop && o + ns >= s + kMinSplit) {
      Wr(c, s | (Rd(c) & 1u));
      SetTop(c + s);
      Wr(c + s, (ns + o - s) | 1u);
      return block;
    }
    if (!joined && (Rd(c) & 1u) == 0) {
      uint32_t ps = Rd(c - 4);
      uint32_t p = c - ps;
      if (nextFree && ps + o + ns >= s) {
        Unlink(p);
        Unlink(n);
        move_down(p);
        c = p;
        total = ps + o + ns;
        joined = true;
      } else if (nextIsTop && ps + o + ns >= s + kMinSplit) {
        Unlink(p);
        move_down(p);
        Wr(p, s | (Rd(p) & 1u));
        SetTop(p + s);
        Wr(p + s, (ps + o + ns - s) | 1u);
        return Block(p);
      } else if (ps + o >= s) {
        Unlink(p);
        move_down(p);
        c = p;
        total = ps + o;
        joined = true;
      }
    }
    if (!joined) {
      void* fresh = CasAlloc(size);
      uint32_t nc = ChunkOf(fresh);
      if (nc != c + o || CasIsPoolCell(fresh)) {
        std::memcpy(fresh, block, o - 4);
        CasFree(block);
        return fresh;
      }
      total = o + SizeOf(nc);
    }
  }

  if (total - s < kMinSplit) {
    Wr(c, total | (Rd(c) & 1u));
    MarkNextInUse(c, total);
    return Block(c);
  }
  Wr(c, s | (Rd(c) & 1u));
  uint32_t rest = c + s;
  Wr(rest, (total - s) | 1u);
  MarkNextInUse(rest, total - s);
  CasFree(Block(rest));
  return Block(c);
}

void CasArenaSave(CasArenaImage* image, const std::vector<std::pair<uint32_t, uint32_t>>& unused) {
  image->ranges.clear();
  image->bytes.clear();
  image->heads.clear();
  if (g_casRefBase == nullptr) return;
  // Past the top chunk's size word the arena holds nothing a chunk reads.
  const uint32_t end = Top() + 4;
  uint32_t from = StartOff();
  for (const auto& [skipFrom, skipTo] : unused) {
    if (skipTo <= from || skipFrom >= end) continue;
    if (skipFrom > from) image->ranges.emplace_back(from, skipFrom);
    from = skipTo;
  }
  if (from < end) image->ranges.emplace_back(from, end);
  for (const auto& [a, b] : image->ranges) image->bytes.insert(image->bytes.end(), g_casRefBase + a, g_casRefBase + b);
  image->heads.assign(std::begin(g_heads), std::end(g_heads));
  image->binmap = g_binmap;
}

void CasArenaRestore(const CasArenaImage& image) {
  if (g_casRefBase == nullptr || image.heads.size() != std::size(g_heads)) return;
  const uint8_t* bytes = image.bytes.data();
  for (const auto& [a, b] : image.ranges) {
    std::memcpy(g_casRefBase + a, bytes, b - a);
    bytes += b - a;
  }
  std::memcpy(g_heads, image.heads.data(), sizeof g_heads);
  g_binmap = image.binmap;
}

void CasLockHeap() { g_locked = true; }
void CasUnlockHeap() { g_locked = false; }
bool CasHeapLocked() { return g_locked; }

bool CasArenaIsSetUp() { return g_casRefBase != nullptr; }
uint8_t* CasArenaStart() { return g_start; }
uint8_t* CasArenaEnd() { return g_end; }
uint32_t CasArenaBlockChunkSize(const void* block) { return SizeOf(ChunkOf(block)); }
uint32_t CasArenaTopSize() { return g_casRefBase != nullptr ? SizeOf(Top()) : 0; }

uint32_t CasArenaTopOffset() { return g_casRefBase != nullptr ? Top() : 0; }

bool CasArenaUnchangedSince(uint32_t top) {
  // A free files its chunk in a bin (setting the bin's group bit, which only
  // a reset clears) or merges it into the top chunk; an allocation moves the
  // top or takes a filed chunk. So with no group bit, no remainder and the
  // top where it was, every chunk taken since has come back to the top.
  return g_casRefBase != nullptr && top != 0 && g_binmap == 0 && Remainder() == kNone && Top() == top &&
         SizeOf(top) == ((EndOff() - top) & ~3u);
}

uint32_t CasArenaBinLength(uint32_t bin) {
  if (g_casRefBase == nullptr || bin >= kBins || bin == 0) return 0;
  uint32_t count = 0;
  for (uint32_t c = Fwd(Head(bin)); c != Head(bin); c = Fwd(c)) ++count;
  return count;
}
