// The sort of lists with carried lists and the write protection it asks
// the Statistics application about, end to end through `qvprobe stat`.
#include <string>

#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(StatSortLists, OrdersAndCarries) {
  Check({
      {"sortlistsascending {3,1,2} {\"c\",\"a\",\"b\"}", "code=0 key={1E+0,2E+0,3E+0} c1={\"a\",\"b\",\"c\"}", false},
      // Strings come after numbers, so first when descending.
      {"sortlistsdescending {1,\"x\",2}", "code=0 key={\"x\",2E+0,1E+0}", false},
      {"sortlistsascending {\"b\",\"ab\",\"a\"} {1,2,3} {4,5,6}",
       "code=0 key={\"a\",\"ab\",\"b\"} c1={3E+0,2E+0,1E+0} c2={6E+0,5E+0,4E+0}", false},
      // A complex number is placed by its modulus, a real against it by |x|;
      // two reals by value.
      {"sortlistsascending {(3,4),-4,1,6}", "code=0 key={-4E+0,1E+0,(3E+0,4E+0),6E+0}", false},
      // An expression image counts as its value.
      {"sortlistsascending {5,@2+1,1} {50,30,10}", "code=0 key={1E+0,@", true},
      // Beyond seven elements the quicksort partitions.
      {"sortlistsascending {12,3,17,1,9,20,5,14,8,2,19,11,6,16,4,13,7,18,10,15}",
       "code=0 key={1E+0,2E+0,3E+0,4E+0,5E+0,6E+0,7E+0,8E+0,9E+0,1E+1,1.1E+1,1.2E+1,1.3E+1,1.4E+1,1.5E+1,1.6E+1,"
       "1.7E+1,1.8E+1,1.9E+1,2E+1}",
       false},
      {"sortlistsdescending {1,2,3,4,5,6,7,8,9,10} {\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\"}",
       "code=0 key={1E+1,9E+0,8E+0,7E+0,6E+0,5E+0,4E+0,3E+0,2E+0,1E+0} "
       "c1={\"j\",\"i\",\"h\",\"g\",\"f\",\"e\",\"d\",\"c\",\"b\",\"a\"}",
       false},
      {"sortlistsascending {2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2}",
       "code=0 key={2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,"
       "2E+0}",
       false},
  });
}

TEST(StatSortLists, CompareElements) {
  Check({
      {"compareelements {-5,(3,4)} 0 1", "code=0 relation=1", false},
      {"compareelements {1,\"a\"} 0 1", "code=0 relation=2", false},
      {"compareelements {\"a\",1} 0 1", "code=0 relation=4", false},
      {"compareelements {\"b\",\"a\"} 0 1", "code=0 relation=4", false},
      {"compareelements {2,(0,1)} 0 1", "code=0 relation=4", false},
  });
}

TEST(StatSortLists, Failures) {
  Check({
      {"let L {3,1,2}", "code=0", false},
      {"let M {1,2,3}", "code=0", false},
      {"sortlistsascending L L", "code=8", true},
      {"sortlistsascending L M M", "code=8", true},
      {"sortlistsascending L {1,2}", "code=9", true},
      {"sortlistsascending {}", "code=8 key={}", false},
      {"let N 5", "code=0", false},
      {"sortlistsascending N", "code=43", true},
      {"sortlistsascending main\\nosuch", "code=65", true},
      {"checksortablelist {1,\"a\",(1,2)} 3", "code=0", false},
      // A locked carried list: 47 and nothing changed.
      {"lock M", "code=0", false},
      {"sortlistsascending L M", "code=47", true},
      {"show L", "code=0 value={3E+0,1E+0,2E+0}", false},
      {"sortlistsascending M", "code=47", true},
      {"listiswriteprotected M", "code=0 protected=1", false},
      {"listiswriteprotected L", "code=0 protected=0", false},
      // In the folder "system" every list but the six system lists.
      {"listiswriteprotected system\\abc", "code=0 protected=1", false},
      // A one-element key holding TRUE: 16 from the admission.
      {"sortlistsascending {@true}", "code=16", true},
      {"sortlistsascending {2,1} {@true,1}", "code=16", true},
  });
}

// An element longer than any fixed operand buffer is compared in place.
TEST(StatSortLists, LongStrings) {
  std::string longer(5000, 'a'), shorter(4999, 'a');
  std::string line = "sortlistsascending {\"" + longer + "\",\"" + shorter + "\"} {1,2}";
  std::string expected = "code=0 key={\"" + shorter + "\",\"" + longer + "\"} c1={2E+0,1E+0}";
  Check({{line.c_str(), expected.c_str(), false}});
}

}  // namespace
