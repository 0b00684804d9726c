// The arena allocator, the cell pools and the heap reset.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "platform/host_arena.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using HeapTest = qvtest::CasKernelTest;

TEST(HeapTables, ChunkSizesAndBins) {
  struct Case {
    uint32_t request, chunk;
  } const cases[] = {{0, 16}, {11, 16}, {12, 16}, {13, 20}, {16, 20}, {120, 124}, {524288, 524292 & ~3u}};
  for (const auto& c : cases) EXPECT_EQ(CasArenaChunkSize(c.request), c.chunk) << c.request;
  // Sizes that can never fit are refused (no wrap of size + 7).
  EXPECT_EQ(CasArenaChunkSize(0xFFFFFFFFu), 0u);
  EXPECT_EQ(CasArenaChunkSize(0xFFFFFFFAu), 0u);
  EXPECT_EQ(CasArenaChunkSize(kCasArenaSize + 1), 0u);

  struct Bin {
    uint32_t size, bin;
  } const bins[] = {{16, 4}, {124, 31}, {128, 32}, {380, 39}, {384, 40}, {1404, 47},
                    {1408, 48}, {3452, 52}, {3456, 53}, {4096, 54}, {7548, 54}, {7552, 62}, {200000, 62}};
  for (const auto& b : bins) EXPECT_EQ(CasArenaBinIndex(b.size), b.bin) << b.size;
}

TEST_F(HeapTest, PoolChoiceBySize) {
  void* a = CasAlloc(8);
  void* b = CasAlloc(9);
  void* c = CasAlloc(16);
  void* d = CasAlloc(17);
  EXPECT_TRUE(CasPoolOwns(CasPool8(), a));
  EXPECT_TRUE(CasPoolOwns(CasPool16(), b));
  EXPECT_TRUE(CasPoolOwns(CasPool16(), c));
  EXPECT_FALSE(CasIsPoolCell(d));
  EXPECT_EQ(CasArenaBlockChunkSize(d), 24u);
}

TEST_F(HeapTest, PoolExhaustionFallsThroughToTheArena) {
  std::vector<void*> cells;
  for (int i = 0; i < 6144; ++i) cells.push_back(CasAlloc(8));
  for (void* c : cells) ASSERT_TRUE(CasPoolOwns(CasPool8(), c));
  EXPECT_EQ(CasPool8()->nextFresh, 0u);
  void* extra = CasAlloc(8);
  EXPECT_FALSE(CasIsPoolCell(extra));
  uint32_t top = CasArenaTopSize();
  CasFree(extra);  // back to the arena, not to the pool: it merges into the top
  EXPECT_EQ(CasPool8()->freeList, 0u);
  EXPECT_EQ(CasArenaTopSize(), top + 16);
  // A freed cell is the next one handed out once the block is used up.
  CasFree(cells[100]);
  EXPECT_EQ(CasAlloc(8), cells[100]);
}

TEST_F(HeapTest, FreeMergesWithTopAndNeighbours) {
  uint32_t top0 = CasArenaTopSize();
  void* a = CasArenaAlloc(100);
  void* b = CasArenaAlloc(100);
  void* c = CasArenaAlloc(100);
  EXPECT_EQ(CasArenaTopSize(), top0 - 3 * 104);
  CasArenaFree(a);  // filed into its bin
  EXPECT_EQ(CasArenaBinLength(26), 1u);
  CasArenaFree(b);  // merges with a
  EXPECT_EQ(CasArenaBinLength(26), 0u);
  EXPECT_EQ(CasArenaBinLength(CasArenaBinIndex(208)), 1u);
  CasArenaFree(c);  // just below the top: merges with a+b into the top
  EXPECT_EQ(CasArenaTopSize(), top0);
  EXPECT_EQ(CasArenaBinLength(CasArenaBinIndex(208)), 0u);
}

TEST_F(HeapTest, FreedChunksAreReusedAndSplit) {
  void* big = CasArenaAlloc(1000);
  void* guard = CasArenaAlloc(20);
  CasArenaFree(big);
  void* small = CasArenaAlloc(200);  // split from the freed chunk
  EXPECT_EQ(small, big);
  EXPECT_EQ(CasArenaBinLength(64), 1u);  // the rest is the last remainder
  void* next = CasArenaAlloc(200);       // served from the remainder
  EXPECT_EQ(static_cast<uint8_t*>(next), static_cast<uint8_t*>(small) + 204);
  CasArenaFree(guard);
}

TEST_F(HeapTest, ReallocKeepsContents) {
  auto* p = static_cast<uint8_t*>(CasAlloc(16));
  for (int i = 0; i < 16; ++i) p[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(CasRealloc(p, 12), p);  // a 16-byte cell stays
  auto* q = static_cast<uint8_t*>(CasRealloc(p, 20));
  EXPECT_FALSE(CasIsPoolCell(q));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(q[i], i + 1);
  // Growing and shrinking arena blocks, in place and moved.
  void* blocker = CasArenaAlloc(40);
  auto* r = static_cast<uint8_t*>(CasRealloc(q, 3000));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r[i], i + 1);
  r = static_cast<uint8_t*>(CasRealloc(r, 100));
  EXPECT_EQ(CasArenaBlockChunkSize(r), 104u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r[i], i + 1);
  CasFree(blocker);
}

TEST_F(HeapTest, ExhaustionRaisesFourAndResetRecovers) {
  std::vector<void*> blocks;
  int code = KernelRaise([&] {
    for (;;) blocks.push_back(CasAlloc(1000));
  });
  EXPECT_EQ(code, 4);
  EXPECT_GT(blocks.size(), 200u);
  EXPECT_EQ(KernelRaise([] { CasAlloc(0xFFFFFFF9u); }), 4);  // refused, no wrap
  EXPECT_EQ(KernelRaise([] { CasArenaRealloc(CasArenaAlloc(20), 0xFFFFFFFFu); }), 4);
  CasHeapReset();
  EXPECT_EQ(KernelRaise([] { CasAlloc(100000); }), 0);
}

TEST_F(HeapTest, LockedHeapIsNotReset) {
  auto* p = static_cast<uint32_t*>(CasAlloc(64));
  *p = 0xC0FFEEu;
  uint32_t top = CasArenaTopSize();
  CasLockHeap();
  CasHeapReset();
  EXPECT_EQ(CasArenaTopSize(), top);
  EXPECT_EQ(*p, 0xC0FFEEu);
  CasUnlockHeap();
  CasHeapReset();
  EXPECT_GT(CasArenaTopSize(), top);
}

// Whatever ran since the last reset (nothing at all, cells taken and given
// back, chunks filed in bins or merged into the top), the next reset leaves
// the heap as a reset always does: the same top, no filed chunk, both pools
// handing out their first cells again.
TEST_F(HeapTest, AResetAfterAnyWorkLeavesTheResetHeap) {
  struct Heap {
    uint32_t top;
    uint32_t filed;
    void* cell8;
    void* cell16;
    void* chunk;
  };
  auto observe = [] {
    Heap h{CasArenaTopSize(), 0, nullptr, nullptr, nullptr};
    for (uint32_t bin = 1; bin <= 64; ++bin) h.filed += CasArenaBinLength(bin);
    h.cell8 = CasAlloc(8);
    h.cell16 = CasAlloc(16);
    h.chunk = CasAlloc(40);
    CasHeapReset();
    return h;
  };
  CasHeapReset();
  const Heap reset = observe();
  struct Case {
    const char* work;
    void (*run)();
  } const cases[] = {
      {"nothing", [] {}},
      {"a cell of each pool", [] {
         CasAlloc(8);
         CasAlloc(16);
       }},
      {"a cell given back", [] { CasFree(CasAlloc(16)); }},
      {"a chunk given back to the top", [] { CasFree(CasAlloc(200)); }},
      {"a chunk filed, then merged", [] {
         void* a = CasAlloc(60);
         void* b = CasAlloc(60);
         CasFree(a);
         CasFree(b);
       }},
      {"a chunk left in use", [] { CasAlloc(3000); }},
      {"a chunk grown in place", [] { CasRealloc(CasAlloc(40), 400); }},
  };
  for (const Case& c : cases) {
    c.run();
    CasHeapReset();
    const Heap after = observe();
    EXPECT_EQ(after.top, reset.top) << c.work;
    EXPECT_EQ(after.filed, 0u) << c.work;
    EXPECT_EQ(after.cell8, reset.cell8) << c.work;
    EXPECT_EQ(after.cell16, reset.cell16) << c.work;
    EXPECT_EQ(after.chunk, reset.chunk) << c.work;
  }
}

TEST_F(HeapTest, SettingUpTwiceRaisesFour) { EXPECT_EQ(KernelRaise([] { AlgebraHeap(); }), 4); }

TEST(HeapSetUp, MissingHostBlockIsFatal) {
  CasForgetArena();
  platform::HostReleaseAlgebraArena();
  int code = CasGuard([] { CasAlloc(10); });
  EXPECT_EQ(code, kCasFatalCode);
  EXPECT_STREQ(CasFatalMessage(), "Failed to allocate ");
}

}  // namespace
