// Key and touch flags, and the host keys of a calculator key against a fake
// key state.
#include <gtest/gtest.h>

#include <set>

#include "storage/flash/host_key_state.h"
#include "storage/flash/key_flags.h"

namespace {

std::set<int>& KeysDown() {
  static std::set<int> keys;
  return keys;
}

bool FakeKeyState(int virtualKey) { return KeysDown().count(virtualKey) != 0; }

TEST(KeyFlags, PressesAreTakenOnce) {
  ClearKeyFlags();
  SetKeyFlag(20, 1);
  SetKeyFlag(20, 1);  // a second press before anyone looked
  EXPECT_TRUE(AnyKeyFlag());
  EXPECT_EQ(TakeKeyFlag(20), 1);
  EXPECT_EQ(TakeKeyFlag(20), 0);
  EXPECT_FALSE(AnyKeyFlag());
  SetKeyFlag(21, 2);  // not a press: returned and kept
  EXPECT_EQ(TakeKeyFlag(21), 2);
  EXPECT_EQ(TakeKeyFlag(21), 2);
  EXPECT_EQ(TakeKeyFlag(43), 0);
  EXPECT_EQ(TakeKeyFlag(-1), 0);
}

TEST(KeyFlags, ClearingLeavesTheFirstEightKeys) {
  SetKeyFlag(3, 1);
  SetKeyFlag(8, 1);
  SetKeyFlag(42, 1);
  ClearKeyFlags();
  EXPECT_FALSE(AnyKeyFlag());
  EXPECT_EQ(TakeKeyFlag(3), 1);
  SetKeyFlag(7, 1);
  EXPECT_FALSE(AnyKeyFlag());  // keys below 8 do not count
  TakeKeyFlag(7);
}

TEST(KeyFlags, Touch) {
  SetTouched();
  SetTouchPosition(12, 300);
  EXPECT_TRUE(IsTouched());
  int32_t x = 0, y = 0;
  GetTouchPosition(&x, &y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 300);
  ClearTouched();
  EXPECT_FALSE(IsTouched());
}

TEST(KeyFlags, HostKeys) {
  SetHostKeyStateHook(FakeKeyState);
  struct Case {
    int key;
    std::set<int> down;
    bool expected;
  } cases[] = {
      {9, {38}, true},    {9, {40}, false},  {14, {40}, true},  {22, {40}, true},  {21, {111}, true},
      {21, {47}, true},   {33, {97}, true},  {33, {98}, false}, {42, {16}, true},  {0, {38}, false},
      {37, {13}, false},  {41, {13}, true},
  };
  for (const Case& c : cases) {
    KeysDown() = c.down;
    EXPECT_EQ(IsHostKeyDown(c.key), c.expected) << c.key;
  }
  SetHostKeyStateHook(nullptr);
  KeysDown() = {38};
  EXPECT_FALSE(IsHostKeyDown(9));  // without a host no key is down
}

}  // namespace
