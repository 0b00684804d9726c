#include "framework/documents/qv_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uintptr_t> Values(const QVList& list) {
  std::vector<uintptr_t> out;
  QVListIterator it(list);
  for (uintptr_t v = it.First(); v != 0; v = it.Next()) out.push_back(v);
  return out;
}

TEST(QVList, InsertionsKeepOrderAndIgnoreZero) {
  QVList list;
  list.Append(0);
  EXPECT_EQ(list.Count(), 0u);
  list.Append(2);
  list.Append(3);
  list.Prepend(1);
  list.InsertBefore(3, 25);
  list.InsertBefore(99, 0);
  list.InsertBefore(99, 7);  // not found: prepended
  EXPECT_EQ(Values(list), (std::vector<uintptr_t>{7, 1, 2, 25, 3}));
  EXPECT_EQ(list.InsertAfter(3, 4), 1);  // after the last value: now last
  EXPECT_EQ(list.LastValue(), 4u);
  EXPECT_EQ(list.InsertAfter(1, 15), 0);
  EXPECT_EQ(list.InsertAfter(0, 6), 0);  // null existing: prepended
  EXPECT_EQ(list.InsertAfter(99, 8), 1);  // not found: appended
  EXPECT_EQ(Values(list), (std::vector<uintptr_t>{6, 7, 1, 15, 2, 25, 3, 4, 8}));
  EXPECT_EQ(list.Count(), 9u);
}

TEST(QVList, AccessAndRemoval) {
  QVList list;
  EXPECT_EQ(list.At(0), 0u);
  EXPECT_EQ(list.PopFront(), 0u);
  EXPECT_EQ(list.RemoveLast(), 0u);
  for (uintptr_t v : {10, 20, 30}) list.Append(v);
  EXPECT_EQ(list.At(-5), 10u);
  EXPECT_EQ(list.At(2), 30u);
  EXPECT_EQ(list.At(3), 0u);
  EXPECT_TRUE(list.Contains(20));
  EXPECT_FALSE(list.Contains(40));
  EXPECT_TRUE(list.ReplaceValue(20, 21));
  EXPECT_FALSE(list.ReplaceValue(20, 22));
  EXPECT_FALSE(list.ReplaceValue(21, 0));
  list.Remove(30);  // the tail: its predecessor becomes the tail
  EXPECT_EQ(list.LastValue(), 21u);
  EXPECT_EQ(list.PopFront(), 10u);
  EXPECT_EQ(list.RemoveLast(), 21u);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.FirstValue(), 0u);
  list.InsertAfterNode(nullptr, 5);
  list.InsertAfterNode(list.Tail(), 6);
  EXPECT_EQ(Values(list), (std::vector<uintptr_t>{5, 6}));
}

TEST(QVList, IterationOnOneElementAndRemovalDuringWalk) {
  QVList one(42);
  QVListIterator it(one);
  EXPECT_EQ(it.First(), 42u);
  EXPECT_EQ(it.Next(), 0u);

  QVList empty;
  QVListIterator none(empty);
  EXPECT_EQ(none.First(), 0u);

  QVList list;
  for (uintptr_t v : {1, 2, 3, 4, 5}) list.Append(v);
  QVListIterator walk(list);
  uintptr_t v = walk.First();
  while (v != 0) {
    uintptr_t next = walk.Next();
    if (v % 2 == 1) list.Remove(v);
    v = next;
  }
  EXPECT_EQ(Values(list), (std::vector<uintptr_t>{2, 4}));
}

TEST(DuplicateText, CopiesWholeTextsOfAnyLength) {
  EXPECT_EQ(DuplicateText(nullptr), nullptr);
  const std::string big(70000, 'x');
  char* copy = DuplicateText(big.c_str());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::strlen(copy), 70000u);
  delete[] copy;
}

}  // namespace
