// The heap sorts of lists, the quartiles and median and the median-median
// line, end to end through
// `qvprobe stat` (which also reports work lists left in "@APLWORK").
#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(StatHeapSorts, SortListAndTriple) {
  Check({
      {"heapsortlist 2 {2,1}", "code=0 list={1E+0,2E+0}", false},
      {"heapsortlist 1 {3,1}", "code=0 list={3E+0,1E+0}", false},
      {"heapsortlist 5 {3,-1,2,2,0}", "code=0 list={-1E+0,0E+0,2E+0,2E+0,3E+0}", false},
      {"heapsortlist 3 {3,2,1,0}", "code=0 list={1E+0,2E+0,3E+0,0E+0}", false},
      // The key's moves carry both other lists.
      {"heapsorttriple 3 {3,1,2} {30,10,20} {-3,-1,-2}",
       "code=0 key={1E+0,2E+0,3E+0} second={1E+1,2E+1,3E+1} third={-1E+0,-2E+0,-3E+0}", false},
      // Elements that are not 12-byte reals are refused before any move.
      {"heapsortlist 3 {1,@x+1,3}", "code=8 list={1E+0,@", true},
      {"heapsorttriple 2 {2,1} {1,2} main\\nosuch", "code=4", true},
  });
}

TEST(StatQuartiles, TableInBothSettings) {
  Check({
      {"setup 34 0", "code=0", false},
      {"firstquartile {1,2,3,4,5,6,7,8}", "code=0 result=2.5E+0", false},
      {"median {1,2,3,4,5,6,7,8}", "code=0 result=4.5E+0", false},
      {"thirdquartile {8,7,6,5,4,3,2,1}", "code=0 result=6.5E+0", false},
      {"firstquartile {9,8,7,6,5,4,3,2,1}", "code=0 result=2.5E+0", false},
      {"median {1,2,3,4,5,6,7,8,9}", "code=0 result=5E+0", false},
      {"thirdquartile {1,2,3,4,5,6,7,8,9}", "code=0 result=7.5E+0", false},
      {"firstquartile {1,2,3,4,5,6}", "code=0 result=2E+0", false},
      {"median {6,5,4,3,2,1}", "code=0 result=3.5E+0", false},
      {"thirdquartile {1,2,3,4,5,6}", "code=0 result=5E+0", false},
      {"firstquartile {5}", "code=0 result=5E+0", false},
      {"median {1,9}", "code=0 result=5E+0", false},
      {"thirdquartile {1,2,9}", "code=0 result=9E+0", false},
      {"setup 34 1", "code=0", false},
      {"firstquartile {1,2,3,4,5,6,7,8}", "code=0 result=2E+0", false},
      {"thirdquartile {1,2,3,4,5,6,7,8}", "code=0 result=6E+0", false},
      {"firstquartile {1,2,3,4,5,6,7,8,9}", "code=0 result=3E+0", false},
      {"thirdquartile {1,2,3,4,5,6,7,8,9}", "code=0 result=7E+0", false},
      {"firstquartile {1,2,3,4,5,6}", "code=0 result=2E+0", false},
      {"thirdquartile {1,2,3,4,5,6}", "code=0 result=5E+0", false},
      {"firstquartile {1,9}", "code=0 result=1E+0", false},
  });
}

TEST(StatQuartiles, Frequencies) {
  Check({
      {"setup 34 0", "code=0", false},
      {"medianfreq {1,2,3} {2,0,2}", "code=0 result=2E+0", false},
      {"medianfreq {1,2} {1,2}", "code=0 result=2E+0", false},
      {"medianfreq {1,2} {0.5,0.5}", "code=0 result=1.5E+0", false},
      {"firstquartilefreq {1,2,3,4} {1,1,1,1}", "code=0 result=1.5E+0", false},
      {"thirdquartilefreq {1,2,3,4} {1,1,1,1}", "code=0 result=3.5E+0", false},
      {"firstquartilefreq {4,3,2,1} {1,1,1,1}", "code=0 result=1.5E+0", false},
      {"setup 34 1", "code=0", false},
      {"firstquartilefreq {1,2,3,4} {1,1,1,1}", "code=0 result=1E+0", false},
      {"thirdquartilefreq {1,2,3,4} {1,1,1,1}", "code=0 result=3E+0", false},
      // Sorted (1, 0.75), (2, 0.25): the cumulative 0.75 meets 3/4 on data.
      {"thirdquartilefreq {2,1} {0.5,1.5}", "code=0 result=1E+0", false},
  });
}

TEST(StatQuartiles, Failures) {
  Check({
      {"medianfreq {1,2} {0,0}", "code=1 result=err9", false},
      {"firstquartilefreq {1,2} {-1,2}", "code=1 result=err16", false},
      {"thirdquartilefreq {1,2} {1}", "code=1 result=err9", false},
      {"median {}", "code=1 result=err8", false},
      {"median main\\nosuch", "code=1 result=err65", false},
      // The list check admits images; the walks as 12-byte reals refuse them.
      {"firstquartile {1,@x+1,3}", "code=1 result=err8", false},
      {"medianfreq {1,@x+1,3} {1,1,1}", "code=1 result=err8", false},
      {"thirdquartilefreq {1,2,3} {1,@x+1,3}", "code=1 result=err8", false},
      {"break 1", "code=0", false},
      {"firstquartile {3,2,1}", "code=1 result=err1", false},
  });
}

TEST(StatModes, CountsAndFrequencies) {
  Check({
      {"mode {1,2,2,3,3} - 0", "code=0 modes={2E+0,3E+0} moden=2E+0 modef=2E+0", false},
      {"mode {5,1,3} - 0", "code=0 modes={1E+0,3E+0,5E+0} moden=3E+0 modef=1E+0", false},
      {"mode {4,4,4} - 0", "code=0 modes={4E+0} moden=1E+0 modef=3E+0", false},
      {"mode {1,2,1} {1,3,1} 1", "code=0 modes={2E+0} moden=1E+0 modef=3E+0", false},
      // Flag 0 means no frequencies: the list given is not read.
      {"mode {1,2,1} {1,3,1} 0", "code=0 modes={1E+0} moden=1E+0 modef=2E+0", false},
      {"mode {1,2} {2.5,2.5} 1", "code=0 modes={1E+0,2E+0} moden=2E+0 modef=2.5E+0", false},
  });
}

TEST(StatModes, Failures) {
  Check({
      {"mode {1,2,3} {0,0,0} 1", "code=9 modes=missing", true},
      {"mode {1,2,3} {1,1} 1", "code=9 modes=missing", true},
      {"mode {1,2} {1,-1} 1", "code=53 modes=missing", true},
      {"mode {1,(2,3)} - 0", "code=16 modes=missing", true},
      {"mode {1,@x+1,3} - 0", "code=8 modes=missing", true},
      {"mode {1,2} {1,@x+1} 1", "code=8 modes=missing", true},
  });
}

TEST(StatNormalPlot, SortedDataAndScores) {
  Check({
      {"normalplotdata {5}", "code=0 sorted={5E+0} scores={0E+0}", false},
      {"normalplotdata {2,1}", "code=0 sorted={1E+0,2E+0} scores={-6.74489756150324E-1,6.74489756150324E-1}", false},
      {"normalplotdata {3,1,2}",
       "code=0 sorted={1E+0,2E+0,3E+0} scores={-9.67421556732653E-1,0E+0,9.67421556732653E-1}", false},
      {"plotposition 3 1", "code=0 p=1.66666666666667E-1", false},
      {"normalscore 0.975", "code=0 z=1.95996397158435E+0", false},
      {"normalscore 0.9999999999999", "code=0 z=1E+99", false},
      {"normalscore 0", "code=0 z=-1E+99", false},
      {"normalscore 1.5", "code=53 z=err53", false},
      {"normalscore -0.1", "code=53 z=err53", false},
      // The copy keeps the image; the 12-byte sort refuses it.
      {"normalplotdata {1,@x+1,3}", "code=8 sorted={1E+0,@", true},
      {"normalplotdata {1,(2,3)}", "code=16 sorted=missing scores=missing", false},
  });
}

TEST(StatMedMedLine, GroupsAndLine) {
  Check({
      {"medmedline {1,2,3,4,5,6,7,8,9} {1,2,3,4,5,6,7,8,9} - 0",
       "code=0 a=1E+0 b=0E+0 x1=2E+0 y1=2E+0 x2=5E+0 y2=5E+0 x3=8E+0 y3=8E+0 first=3 third=6", false},
      // m = 7: groups 2, 3, 2; m = 8: groups 3, 2, 3.
      {"medmedline {7,6,5,4,3,2,1} {1,2,3,4,5,6,7} - 0", "code=0 a=-1E+0 b=8E+0", true},
      {"medmedline {1,2,3,4,5,6,7} {1,2,3,4,5,6,7} - 0",
       "code=0 a=1E+0 b=0E+0 x1=1.5E+0 y1=1.5E+0 x2=4E+0 y2=4E+0 x3=6.5E+0 y3=6.5E+0 first=2 third=5", false},
      {"medmedline {1,2,3,4,5,6,7,8} {1,2,3,4,5,6,7,8} - 0",
       "code=0 a=1E+0 b=0E+0 x1=2E+0 y1=2E+0 x2=4.5E+0 y2=4.5E+0 x3=7E+0 y3=7E+0 first=3 third=5", false},
      // The run of 2s at indices 1-3 joins the first group.
      {"medmedline {1,2,2,2,3,4,5,6,7} {1,2,3,4,5,6,7,8,9} - 0",
       "code=0 a=1.375E+0 b=6.25E-2 x1=2E+0 y1=2.5E+0 x2=3.5E+0 y2=5.5E+0 x3=6E+0 y3=8E+0 first=4 third=6", false},
  });
}

TEST(StatMedMedLine, Frequencies) {
  Check({
      // Integer frequencies 3, 3, 3 give the line of the nine repeated points.
      {"medmedline {1,2,3} {1,2,3} {3,3,3} 1",
       "code=0 a=1E+0 b=0E+0 x1=1E+0 y1=1E+0 x2=2E+0 y2=2E+0 x3=3E+0 y3=3E+0 first=1 third=2", false},
      {"medmedline {1,1,1,2,2,2,3,3,3} {1,1,1,2,2,2,3,3,3} - 0",
       "code=0 a=1E+0 b=0E+0 x1=1E+0 y1=1E+0 x2=2E+0 y2=2E+0 x3=3E+0 y3=3E+0 first=3 third=6", false},
      // Frequencies of one: the tie run of 2s joins the first group as
      // without frequencies.
      {"medmedline {1,2,2,2,3,4,5,6,7} {1,2,3,4,5,6,7,8,9} {1,1,1,1,1,1,1,1,1} 1",
       "code=0 a=1.375E+0 b=6.25E-2 x1=2E+0 y1=2.5E+0 x2=3.5E+0 y2=5.5E+0 x3=6E+0 y3=8E+0 first=4 third=6", false},
      // A point of frequency 0 is dropped; the weights pick the medians.
      {"medmedline {1,2,3,100} {1,2,3,0} {1,1,1,0} 1",
       "code=0 a=1E+0 b=0E+0 x1=1E+0 y1=1E+0 x2=2E+0 y2=2E+0 x3=3E+0 y3=3E+0 first=1 third=2", false},
      {"medmedline {1,2,3,4,5} {1,2,3,4,5} {1,5,1,1,1} 1",
       "code=0 a=1E+0 b=0E+0 x1=1E+0 y1=1E+0 x2=2E+0 y2=2E+0 x3=4E+0 y3=4E+0 first=1 third=2", false},
      // Real frequencies: the points walked by their share of the total.
      {"medmedline {1,2,3,4,5,6} {1,2,3,4,5,6} {0.5,0.5,0.5,0.5,0.5,0.5} 1",
       "code=0 a=1E+0 b=0E+0 x1=1.5E+0 y1=1.5E+0 x2=3.5E+0 y2=3.5E+0 x3=5.5E+0 y3=5.5E+0 first=2 third=4", false},
      {"medmedline {1,2,3} {1,2,3} {1,0,0} 1", "code=53", true},
      {"medmedline {1,2,3} {1,2,3} {0,0,0} 1", "code=9", true},
      {"medmedline {1,2,3} {1,2,3} {1,1} 1", "code=9", true},
      {"medmedline {1,2,3} {1,2,3} {1,@x,1} 1", "code=8", true},
      {"medmedline {2,2,2} {1,2,3} {1,1,1} 1", "code=53", true},
  });
}

TEST(StatMedMedLine, Failures) {
  Check({
      {"medmedline {2,2,2,2} {1,2,3,4} - 0", "code=53", true},
      {"medmedline {1,2} {1,2} - 0", "code=53", true},
      {"medmedline {1,2,3} {1,2} - 0", "code=9", true},
      {"medmedline {1,@x+1,3} {1,2,3} - 0", "code=8", true},
      {"medmedline {1,(2,1),3} {1,2,3} - 0", "code=16", true},
  });
}

}  // namespace
