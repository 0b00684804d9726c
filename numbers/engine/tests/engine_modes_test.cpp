// Engine modes, the external library through a fake loader, and dispatch.
#include <gtest/gtest.h>

#include <string>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/host_double.h"
#include "testing/bcd_literals.h"

using qvtest::Num;
using qvtest::Packed;
using qvtest::Text;
using qvtest::Work;

namespace {

// A fake external library: whether the file and its export exist, and what
// the loader was asked.
struct FakeLibrary {
  // Loading and finding the export can fail separately, so each has its own switch, and both fail
  // unless a test turns them on.
  bool present = false;
  bool has_export = false;
  int loads = 0, finds = 0, fills = 0, releases = 0, adds = 0;
  std::string loaded_name, export_name;
  void* released = nullptr;
};
// The loader consists of plain function pointers without a context argument, so the callbacks can
// reach the switches and counters only through a global.
FakeLibrary g_fake;
// Only its address matters, as a non-null handle that the release can be compared with.
int g_fake_handle;

// Returns 42 whatever the operands, so the sum of 1 and 2 tells which engine ran: 3 from the
// built-in or double arithmetic, 42 from the library.
uint32_t FakeAdd(BcdWorkNumber* a, const BcdWorkNumber*) {
  ++g_fake.adds;
  *a = Work(Num("42"));
  return 0;
}

// Fills the add slot only; every other entry stays empty.
void FakeFill(BcdEngineTable* table) {
  ++g_fake.fills;
  table->Add = FakeAdd;
}

void* FakeLoad(const char* name) {
  ++g_fake.loads;
  g_fake.loaded_name = name;
  return g_fake.present ? &g_fake_handle : nullptr;
}

BcdExternalFillFn FakeFind(void*, const char* name) {
  ++g_fake.finds;
  g_fake.export_name = name;
  return g_fake.has_export ? FakeFill : nullptr;
}

void FakeRelease(void* handle) {
  ++g_fake.releases;
  g_fake.released = handle;
}

const BcdExternalLoader kFakeLoader = {FakeLoad, FakeFind, FakeRelease};

class EngineModes : public ::testing::Test {
 protected:
  // The counters are cleared before each test, and tests then expect a new load or fill.
  // Installing a loader therefore has to drop a library obtained by an earlier test.
  void SetUp() override {
    g_fake = FakeLibrary{};
    BcdSetExternalLoader(&kFakeLoader);
    BcdSetEngineMode(1);
  }
  // Takes the fake loader away and goes back to mode 1, so that later tests in the same process do
  // not meet the fake library.
  void TearDown() override {
    BcdSetExternalLoader(nullptr);
    BcdSetEngineMode(1);
  }
  // Goes through the dispatching call, so the result depends on the current mode.
  static std::string Add(const char* a, const char* b) {
    BcdWorkNumber wa = Work(Num(a)), wb = Work(Num(b));
    BcdEngineAdd(&wa, &wb);
    return Text(Packed(wa));
  }
};

TEST_F(EngineModes, SwitchesBetweenBuiltinAndHostDoubles) {
  // BcdSetEngineMode returns the mode that was in force before the call, and the tests below rely
  // on this to follow each switch.
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  EXPECT_EQ(BcdCurrentEngineTable(), BcdBuiltinTable());
  EXPECT_EQ(BcdSetEngineMode(1), 1u);
  EXPECT_EQ(BcdCurrentEngineTable(), BcdBuiltinTable());

  EXPECT_EQ(BcdSetEngineMode(0), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 0u);
  // Doubles have no table of routines, so a null pointer is the normal state here and callers of
  // BcdCurrentEngineTable must expect it.
  EXPECT_EQ(BcdCurrentEngineTable(), nullptr);
  // Mode 0 computes on doubles: 13 significant digits.
  BcdWorkNumber a = Work(Num("1")), b = Work(Num("3"));
  BcdEngineDivide(&a, &b);
  EXPECT_EQ(Text(Packed(a)), "3.333333333333E-1");

  EXPECT_EQ(BcdSetEngineMode(1), 0u);
  EXPECT_EQ(BcdCurrentEngineTable(), BcdBuiltinTable());

  // Any other value behaves like 0 and is reported as given.
  EXPECT_EQ(BcdSetEngineMode(7), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 7u);
  EXPECT_EQ(BcdCurrentEngineTable(), nullptr);
  EXPECT_EQ(Add("1", "2"), "3E+0");
  // None of these modes may touch the loader; only mode 2 asks for the library.
  EXPECT_EQ(g_fake.loads, 0);
}

TEST_F(EngineModes, MissingLibraryLeavesTheModeAndRetriesEachTime) {
  // A failed switch also returns the earlier mode, so the return value cannot tell success from
  // failure; only BcdGetEngineMode shows it.
  EXPECT_EQ(BcdSetEngineMode(2), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  EXPECT_EQ(BcdCurrentEngineTable(), BcdBuiltinTable());
  EXPECT_EQ(g_fake.loaded_name, "CAL.DLL");
  EXPECT_EQ(BcdSetEngineMode(0), 1u);
  EXPECT_EQ(BcdSetEngineMode(2), 0u);
  EXPECT_EQ(BcdGetEngineMode(), 0u);
  EXPECT_EQ(BcdCurrentEngineTable(), nullptr);
  // Each request for mode 2 tried the load again, and without a handle no export was looked up.
  EXPECT_EQ(g_fake.loads, 2);
  EXPECT_EQ(g_fake.finds, 0);
}

TEST_F(EngineModes, LibraryWithoutTheExportStaysLoadedAndOnlyTheLookupRepeats) {
  g_fake.present = true;
  EXPECT_EQ(BcdSetEngineMode(2), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  EXPECT_EQ(BcdSetEngineMode(2), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  // The handle is kept after the failed lookup, so the second request goes straight to the export.
  EXPECT_EQ(g_fake.loads, 1);
  EXPECT_EQ(g_fake.finds, 2);
  EXPECT_EQ(g_fake.export_name, "SetTOBCDAPI");
  EXPECT_EQ(g_fake.releases, 0);
  BcdReleaseExternalEngine();
  EXPECT_EQ(g_fake.releases, 1);
  EXPECT_EQ(g_fake.released, &g_fake_handle);
}

TEST_F(EngineModes, LibraryFillsItsTableOnce) {
  g_fake.present = g_fake.has_export = true;
  EXPECT_EQ(BcdSetEngineMode(2), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 2u);
  ASSERT_NE(BcdCurrentEngineTable(), nullptr);
  // The library fills a table of its own, which keeps the built-in one intact for the return to
  // mode 1.
  EXPECT_NE(BcdCurrentEngineTable(), BcdBuiltinTable());
  EXPECT_EQ(Add("1", "2"), "4.2E+1");
  EXPECT_EQ(g_fake.adds, 1);

  EXPECT_EQ(BcdSetEngineMode(1), 2u);
  EXPECT_EQ(Add("1", "2"), "3E+0");
  EXPECT_EQ(BcdSetEngineMode(2), 1u);
  EXPECT_EQ(BcdGetEngineMode(), 2u);
  // Coming back to mode 2 reuses the filled table without a second load or fill.
  EXPECT_EQ(g_fake.loads, 1);
  EXPECT_EQ(g_fake.fills, 1);
}

TEST_F(EngineModes, AnEntryTheLibraryLeavesEmptyRunsTheBuiltinRoutine) {
  auto divide = [] {
    BcdWorkNumber a = Work(Num("2")), b = Work(Num("3"));
    BcdEngineDivide(&a, &b);
    return qvtest::Hex(Packed(a));
  };
  auto classify = [] {
    OBCD x = Num("-inf");
    return BcdEngineClassify(&x);
  };
  // Taken while mode 1 is still current, as the reference for the same division in mode 2. The
  // comparison is on the hex of the packed numbers, so it covers their stored form and not just
  // the printed value.
  std::string builtin_quotient = divide();
  g_fake.present = g_fake.has_export = true;
  ASSERT_EQ(BcdSetEngineMode(2), 1u);
  EXPECT_EQ(divide(), builtin_quotient);
  EXPECT_EQ(classify(), kBcdClassMinusInfinity);
  BcdWorkNumber w = Work(Num("0.5"));
  OBCD packed = {};
  BcdEnginePack(&w, &packed);
  EXPECT_EQ(Text(packed), "5E-1");
}

TEST_F(EngineModes, BuiltinAdditionLeavesEveryModeAsItWas) {
  auto add_builtin = [] {
    BcdWorkNumber a = Work(Num("1")), b = Work(Num("2"));
    EXPECT_EQ(BcdEngineAddBuiltin(&a, &b), 1u);
    return Text(Packed(a));
  };
  auto subtract_builtin = [] {
    BcdWorkNumber a = Work(Num("1")), b = Work(Num("2"));
    BcdEngineSubtractBuiltin(&a, &b);
    return Text(Packed(a));
  };
  EXPECT_EQ(add_builtin(), "3E+0");

  BcdSetEngineMode(0);
  EXPECT_EQ(add_builtin(), "3E+0");
  EXPECT_EQ(subtract_builtin(), "-1E+0");
  EXPECT_EQ(BcdGetEngineMode(), 0u);
  EXPECT_EQ(BcdCurrentEngineTable(), nullptr);

  g_fake.present = g_fake.has_export = true;
  BcdSetEngineMode(2);
  // The pointer is kept to show that the built-in addition leaves the very same table current
  // afterwards, and the fill count shows that it was not filled anew.
  const BcdEngineTable* external = BcdCurrentEngineTable();
  EXPECT_EQ(add_builtin(), "3E+0");
  EXPECT_EQ(g_fake.adds, 0);  // never the library's routine
  EXPECT_EQ(BcdGetEngineMode(), 2u);
  EXPECT_EQ(BcdCurrentEngineTable(), external);
  EXPECT_EQ(g_fake.fills, 1);
}

}  // namespace
