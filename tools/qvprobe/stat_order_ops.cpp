// The `qvprobe stat` entries of the order statistics: the heap sorts of
// lists, the quartiles and median, the modes, the normal-plot scores, the
// median-median line and the sort of lists with carried lists.
#include <string>
#include <vector>

#include "numbers/obcd.h"
#include "statistics/app/list_variables.h"
#include "statistics/commands/app_services.h"
#include "statistics/descriptive/heap_sorts.h"
#include "statistics/descriptive/mode.h"
#include "statistics/descriptive/normal_plot.h"
#include "statistics/descriptive/quartiles.h"
#include "statistics/descriptive/sort_lists.h"
#include "statistics/regression/median_median_line.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

// The count n is an argument of its own and is not checked against the list's length here. The
// cast keeps its low 16 bits, so 65537 would arrive as 1.
int32_t HeapSortListOp(StatCall& call) {
  int32_t n = 0;
  std::string folder, name;
  if (!call.Integer(0, &n) || !call.Variable(1, &folder, &name)) return 0;
  int32_t code = StatHeapSortList(static_cast<uint16_t>(n), folder.c_str(), name.c_str());
  call.OutVariable("list", folder, name);
  return code;
}

// The three lists share the key's folder.
int32_t HeapSortTripleOp(StatCall& call) {
  int32_t n = 0;
  std::string folder[3], name[3];
  if (!call.Integer(0, &n)) return 0;
  // Argument 0 is the count, so list k is argument k + 1: the key is argument 1, the carried lists
  // 2 and 3.
  for (size_t k = 0; k < 3; ++k)
    if (!call.Variable(k + 1, &folder[k], &name[k])) return 0;
  int32_t code =
      StatHeapSortTriple(static_cast<uint16_t>(n), folder[0].c_str(), name[0].c_str(), name[1].c_str(), name[2].c_str());
  // All three lists are printed from folder[0], the only folder the sort was given, so the output
  // shows the lists it worked on.
  call.OutVariable("key", folder[0], name[0]);
  call.OutVariable("second", folder[0], name[1]);
  call.OutVariable("third", folder[0], name[2]);
  return code;
}

// One body for the routines that reduce a single list to one value; the table instantiates it for
// both quartiles and the median.
template <uint16_t (*Fn)(StatListRef, OBCD*)>
int32_t OrderOp(StatCall& call) {
  std::string folder, name;
  if (!call.Variable(0, &folder, &name)) return 0;
  OBCD result = Undef();
  int32_t code = Fn({folder.c_str(), name.c_str()}, &result);
  call.Out("result", result);
  return code;
}

// The counterpart of OrderOp for a list with frequencies, where the values come first and the
// frequencies second. Both references point into local strings that last until the entry returns.
template <uint16_t (*Fn)(StatListRef, StatListRef, OBCD*)>
int32_t OrderFreqOp(StatCall& call) {
  std::string folder, name, ffolder, fname;
  if (!call.Variable(0, &folder, &name) || !call.Variable(1, &ffolder, &fname)) return 0;
  OBCD result = Undef();
  int32_t code = Fn({folder.c_str(), name.c_str()}, {ffolder.c_str(), fname.c_str()}, &result);
  call.Out("result", result);
  return code;
}

// The modes go to main\pmode, shown and deleted; a failure's code goes
// into ModeN and ModeF as the calculation runner writes it.
int32_t ModeOp(StatCall& call) {
  std::string folder, name, ffolder, fname;
  int32_t hasFrequencies = 0;
  // The frequency list may be `-`, which gives empty names, but the flag after it is still
  // required. The two are passed on separately and not compared here.
  if (!call.Variable(0, &folder, &name) || !call.Variable(1, &ffolder, &fname, true) ||
      !call.Integer(2, &hasFrequencies))
    return 0;
  OBCD modeN = Undef(), modeF = Undef();
  int32_t code = StatMode({folder.c_str(), name.c_str()}, {ffolder.c_str(), fname.c_str()},
                          static_cast<uint16_t>(hasFrequencies), {"main", "pmode"}, &modeN, &modeF);
  // On a failure both values are replaced by the error, even if the routine had already written
  // one of them. On success they stay as the routine left them.
  if (code != 0) {
    BcdSetError(static_cast<uint16_t>(code), &modeN);
    BcdSetError(static_cast<uint16_t>(code), &modeF);
  }
  // The list has to be printed before the deletion below, otherwise it would show as missing.
  // Deleting it keeps these modes from being taken for the result of a later call.
  call.OutVariable("modes", "main", "pmode");
  call.Out("moden", modeN);
  call.Out("modef", modeF);
  McsDeleteItem("main", "pmode");
  return code;
}

// The sorted copy and the scores go to main\psorted and main\pscores.
int32_t NormalPlotDataOp(StatCall& call) {
  std::string folder, name;
  if (!call.Variable(0, &folder, &name)) return 0;
  int32_t code = StatNormalPlotData({folder.c_str(), name.c_str()}, {"main", "psorted"}, {"main", "pscores"});
  // Both lists are printed first and deleted afterwards, whatever the code is, so a list that was
  // not created prints as missing.
  call.OutVariable("sorted", "main", "psorted");
  call.OutVariable("scores", "main", "pscores");
  McsDeleteItem("main", "psorted");
  McsDeleteItem("main", "pscores");
  return code;
}

int32_t PlotPositionOp(StatCall& call) {
  int32_t n = 0, i = 0;
  if (!call.Integer(0, &n) || !call.Integer(1, &i)) return 0;
  OBCD p = Undef();
  // n and i are passed as unsigned values without a range check here, so a negative argument
  // arrives as a very large number.
  int32_t code = StatPlotPosition(static_cast<uint32_t>(n), static_cast<uint32_t>(i), &p);
  call.Out("p", p);
  return code;
}

int32_t NormalScoreOp(StatCall& call) {
  OBCD p{};
  if (!call.Number(0, &p)) return 0;
  OBCD z = Undef();
  int32_t code = StatNormalScore(&p, &z);
  call.Out("z", z);
  return code;
}

// q and p are independent arguments, read in that order; neither is derived from the other here.
int32_t NormalQuantileApproxOp(StatCall& call) {
  OBCD q{}, p{};
  if (!call.Number(0, &q) || !call.Number(1, &p)) return 0;
  OBCD z = Undef();
  int32_t code = StatNormalQuantileApprox(&q, &p, &z);
  call.Out("z", z);
  return code;
}

int32_t MedMedLineOp(StatCall& call) {
  std::string xf, xn, yf, yn, ff, fn;
  int32_t hasFrequencies = 0;
  if (!call.Variable(0, &xf, &xn) || !call.Variable(1, &yf, &yn) || !call.Variable(2, &ff, &fn, true) ||
      !call.Integer(3, &hasFrequencies))
    return 0;
  StatMedMedRecord record{};
  // Only the decimal values can be preset to undefined. The two counts printed at the end keep
  // their initial value from the braces if the routine does not set them.
  for (OBCD& v : record.values) v = Undef();
  int32_t code = StatMedMedLine({xf.c_str(), xn.c_str()}, {yf.c_str(), yn.c_str()}, {ff.c_str(), fn.c_str()},
                                static_cast<uint16_t>(hasFrequencies), &record);
  // The labels follow the order of record.values: the line's a and b, then three points as x and y
  // pairs, so index 6 is x3 and index 7 is y3.
  const char* names[8] = {"a", "b", "x1", "y1", "x2", "y2", "x3", "y3"};
  for (int i = 0; i < 8; ++i) call.Out(names[i], record.values[i]);
  call.OutText("first", std::to_string(record.firstCount));
  call.OutText("third", std::to_string(record.thirdStart));
  return code;
}

// The key list and up to six carried lists; the lists after the call.
template <uint16_t mode>
int32_t SortListsOp(StatCall& call) {
  // Relies on at least one argument, which is what kStatAnyArguments stands for in the table:
  // folder[0] and count - 1 below both need the key to exist.
  size_t count = call.args.size();
  // Both vectors get their full size here, so the strings do not move while the references built
  // below point into them.
  std::vector<std::string> folder(count), name(count);
  for (size_t i = 0; i < count; ++i)
    if (!call.Variable(i, &folder[i], &name[i])) return 0;
  std::vector<StatListRef> carried;
  for (size_t i = 1; i < count; ++i) carried.push_back({folder[i].c_str(), name[i].c_str()});
  // The key is passed separately and is not counted among the carried lists: three arguments give
  // a count of 2, printed as key, c1 and c2. With the key alone the count is 0.
  int32_t code = StatSortLists(static_cast<uint32_t>(count - 1), {folder[0].c_str(), name[0].c_str()},
                               carried.data(), mode);
  call.OutVariable("key", folder[0], name[0]);
  // The label is a temporary string that lives until the end of this statement. That is long
  // enough, because OutText copies its characters into the outputs.
  for (size_t i = 1; i < count; ++i) call.OutVariable(("c" + std::to_string(i)).c_str(), folder[i], name[i]);
  return code;
}

// The relation of elements A and B (their types and sizes as stored).
int32_t CompareElementsOp(StatCall& call) {
  std::string folder, name;
  int32_t a = 0, b = 0;
  if (!call.Variable(0, &folder, &name) || !call.Integer(1, &a) || !call.Integer(2, &b)) return 0;
  StatListRef list{folder.c_str(), name.c_str()};
  uint32_t sa = 0, sb = 0;
  uint8_t ta = 0, tb = 0;
  // The comparison needs each element's type and size, so both elements are looked up first. Those
  // start at 0 and the codes of the two lookups are not examined, so the comparison's own error is
  // what gets reported.
  McsGetListElement(list.folder, list.name, static_cast<uint32_t>(a), &sa, nullptr, &ta);
  McsGetListElement(list.folder, list.name, static_cast<uint32_t>(b), &sb, nullptr, &tb);
  uint16_t error = 0;
  uint16_t relation = StatCompareElements(list, static_cast<uint32_t>(a), static_cast<uint32_t>(b), ta, tb, sa, sb,
                                          &error);
  // The relation is printed and the error becomes the code, so a relation of 0 cannot be confused
  // with an error of 0.
  call.OutText("relation", std::to_string(relation));
  return error;
}

// The check's code is the whole answer; nothing is printed.
int32_t CheckSortableListOp(StatCall& call) {
  std::string folder, name;
  int32_t n = 0;
  if (!call.Variable(0, &folder, &name) || !call.Integer(1, &n)) return 0;
  return StatCheckSortableList({folder.c_str(), name.c_str()}, static_cast<uint16_t>(n));
}

int32_t ListIsWriteProtectedOp(StatCall& call) {
  std::string folder, name;
  if (!call.Variable(0, &folder, &name)) return 0;
  // The answer is printed as 1 or 0 and not returned, because the entry's code is a fixed 0.
  call.OutText("protected", std::to_string(IsListLocked(folder.c_str(), name.c_str()) ? 1 : 0));
  return 0;
}

// The template argument of SortListsOp is the mode handed to the sort: 0 for ascending, 2 for
// descending. The argument numbers must match what an entry reads; heapsorttriple has 4, the count
// and three lists.
const StatOp kOrderOps[] = {
    {"sortlistsascending", kStatAnyArguments, SortListsOp<0>},
    {"sortlistsdescending", kStatAnyArguments, SortListsOp<2>},
    {"compareelements", 3, CompareElementsOp},
    {"checksortablelist", 2, CheckSortableListOp},
    {"listiswriteprotected", 1, ListIsWriteProtectedOp},
    {"medmedline", 4, MedMedLineOp},
    {"normalplotdata", 1, NormalPlotDataOp},
    {"plotposition", 2, PlotPositionOp},
    {"normalscore", 1, NormalScoreOp},
    {"normalquantileapprox", 2, NormalQuantileApproxOp},
    {"mode", 3, ModeOp},
    {"heapsortlist", 2, HeapSortListOp},
    {"heapsorttriple", 4, HeapSortTripleOp},
    {"firstquartile", 1, OrderOp<StatFirstQuartile>},
    {"median", 1, OrderOp<StatMedian>},
    {"thirdquartile", 1, OrderOp<StatThirdQuartile>},
    {"firstquartilefreq", 2, OrderFreqOp<StatFirstQuartileFreq>},
    {"medianfreq", 2, OrderFreqOp<StatMedianFreq>},
    {"thirdquartilefreq", 2, OrderFreqOp<StatThirdQuartileFreq>},
};

}  // namespace

// Null means only that the name is not in this group; FindStatOp then goes on to the next one. The
// pointer leads into a constant table, so it stays valid and the caller must not free it.
const StatOp* FindOrderOp(const std::string& name) {
  for (const StatOp& op : kOrderOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
