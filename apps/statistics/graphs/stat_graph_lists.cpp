/*
 * Names, fills and deletes the lists that lie between the user's data and the drawn graph. A work
 * entry starts with the names StatWorkListNames gives it; PrepareWorkLists then checks the source
 * lists and redirects those names to the source wherever no converted copy was needed. From then
 * on the work entry tells where to read, while deletion goes by the generated names. Graph numbers
 * run from 0 to 9, with 0 for the last regression.
 */
#include "apps/statistics/graphs/stat_graph_lists.h"

#include <cstdio>
#include <cstring>

#include "statistics/app/list_variables.h"
#include "statistics/app/stat_variables.h"
#include "statistics/commands/app_services.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// Two tokens per graph for graphs 1 to 9, side by side, which makes the 18 below.
constexpr uint16_t kFirstResultListToken = 0xE464;  // Sres11; Sres92 is 0xE475
constexpr int kResultListTokenCount = 18;

// Cuts the text to 8 characters and always ends it with a null.
void CopyName(char out[9], const char* text) {
  std::snprintf(out, 9, "%s", text);
}

// Prepares one source list into its work list: the work entry names the
// converted copy, or the source itself when no conversion was needed.
int32_t PrepareList(const char* folder, const char* name, char workFolder[9], char workName[9]) {
  uint8_t converted = 0;
  const uint16_t code = PrepareStatList(StatListRef{folder, name}, StatListRef{workFolder, workName}, &converted);
  if (code != 0) return code;
  // From here on the work entry names the user's own list, so code that moves or changes a work
  // list has to go through CopyToWork first.
  if (converted == 0) {
    CopyName(workFolder, folder);
    CopyName(workName, name);
  }
  return 0;
}

// Copies the list the work entry still takes from its source into the work
// list of that name and points the work entry at the copy.
int32_t CopyToWork(char workFolder[9], char workName[9], const char* ownName) {
  // A converted list is already in its work place and needs no second copy. The own name comes in
  // separately because PrepareList may have replaced the one in the work entry.
  if (std::strcmp(workFolder, kStatWorkFolder) == 0 && std::strcmp(workName, ownName) == 0) return 0;
  uint8_t index = 0;
  McsCreateFolder(kStatWorkFolder, &index);  // the work folder, made when missing
  if (McsCopyItem(workFolder, workName, kStatWorkFolder, ownName) != 0) return 4;
  CopyName(workFolder, kStatWorkFolder);
  CopyName(workName, ownName);
  return 0;
}

}  // namespace

void StatWorkListNames(int32_t k, StatSysEntry* work) {
  if (k < 0 || k > 9) return;
  CopyName(work->xFolder, kStatWorkFolder);
  CopyName(work->yFolder, kStatWorkFolder);
  CopyName(work->fFolder, kStatWorkFolder);
  // Prefix and one digit are exactly 8 characters, the most the field holds; hence the limit of 9
  // for k.
  std::snprintf(work->xName, 9, "sta_WKX%d", static_cast<int>(k));
  std::snprintf(work->yName, 9, "sta_WKY%d", static_cast<int>(k));
  std::snprintf(work->fName, 9, "sta_WKF%d", static_cast<int>(k));
}

void StatResultListNames(int32_t k, StatGraphSetting* record) {
  if (k < 0 || k > 9) return;
  if (k == 0) {
    record->SetList1(kStatSystemFolder, "sta_HX0");
    record->SetList2(kStatSystemFolder, "sta_HY0");
    return;
  }
  // Graph 3 gets tokens 0xE468 and 0xE469, graph 9 the last pair, 0xE474 and 0xE475.
  const uint16_t x = static_cast<uint16_t>(kFirstResultListToken + 2 * (k - 1));
  record->SetList1(kStatSystemFolder, StatResultName(x).text);
  record->SetList2(kStatSystemFolder, StatResultName(static_cast<uint16_t>(x + 1)).text);
}

// Generates the names afresh and does not take them from a work entry in use, since such an entry
// may point at the user's source lists, which would then be deleted.
void DeleteStatWorkLists() {
  for (int32_t k = 0; k < 10; ++k) {
    StatSysEntry work;
    StatWorkListNames(k, &work);
    McsDeleteItem(work.xFolder, work.xName);
    McsDeleteItem(work.yFolder, work.yName);
    McsDeleteItem(work.fFolder, work.fName);
  }
}

void DeleteStatGraphLists() {
  DeleteStatWorkLists();
  for (int32_t k = 0; k < 10; ++k) {
    StatGraphSetting record;
    StatResultListNames(k, &record);
    McsDeleteItem(record.list1Folder, record.list1Name);
    McsDeleteItem(record.list2Folder, record.list2Name);
  }
}

void DeleteStatGraphResultVars() {
  for (int i = 0; i < kResultListTokenCount; ++i) StatVarDelete(static_cast<uint16_t>(kFirstResultListToken + i));
}

// Loads and saves the whole entry so that its other settings survive the switch-off.
void ClearPreviousRegGraph() {
  StatSysEntry entry;
  entry.Load(0);
  entry.on = 0;
  entry.Save(0);
  DeleteStatGraphResultVars();
}

int32_t PrepareWorkLists(const StatSysEntry& entry, StatSysEntry* work) {
  // Keeps the generated names, because PrepareList overwrites those in work when it points to the
  // source.
  char ownX[9], ownY[9], ownF[9];
  CopyName(ownX, work->xName);
  CopyName(ownY, work->yName);
  CopyName(ownF, work->fName);
  if (int32_t code = PrepareList(entry.xFolder, entry.xName, work->xFolder, work->xName)) return code;
  const uint32_t type = entry.graphType;
  const bool freqOne = IsFrequencyOneName(entry.fName);
  switch (type) {
    case kStatGraphScatter: case kStatGraphXyLine: case 18: case kStatGraphLogisticR: {
      const bool paired = type == 18 || type == kStatGraphLogisticR;
      const int32_t nX = ListLength(entry.xFolder, entry.xName);
      const int32_t nY = ListLength(entry.yFolder, entry.yName);
      // Without a frequency list, or for the paired types, the x length stands in, so that the
      // checks below pass for it.
      const int32_t nF = entry.fName[0] == 0 || paired ? nX : ListLength(entry.fFolder, entry.fName);
      if (nX == 0 || nY == 0 || nF == 0) return 9;
      // The paired types need equally many x and y values. Scatter and xyLine may differ, as
      // BuildFilteredXYLists uses the shorter length.
      if (paired && (nX != nY || nX != nF)) return 9;
      if (int32_t code = PrepareList(entry.yFolder, entry.yName, work->yFolder, work->yName)) return code;
      if (paired) return 0;
      if (entry.fName[0] != 0) {
        if (freqOne) {
          // The empty name is how the graph builders recognise frequency one.
          work->fFolder[0] = work->fName[0] = 0;
        } else if (int32_t code = PrepareList(entry.fFolder, entry.fName, work->fFolder, work->fName)) {
          return code;
        }
      }
      // Copies are required here even when nothing was converted, because BuildFilteredXYLists may
      // move the lists away.
      if (int32_t code = CopyToWork(work->xFolder, work->xName, ownX)) return code;
      if (int32_t code = CopyToWork(work->yFolder, work->yName, ownY)) return code;
      if (!freqOne) return CopyToWork(work->fFolder, work->fName, ownF);
      return 0;
    }
    // The normal probability plot needs x alone. Types 20 to 22 have no data either and are
    // refused later by PrepareStatGraph.
    case kStatGraphNPPlot: case 20: case 21: case 22:
      return 0;
    default:
      break;
  }
  // Types that fail this test are prepared from x and frequencies alone.
  if (type >= kStatGraphLinearR || type == kStatGraphLinearABx) {
    if (int32_t code = PrepareList(entry.yFolder, entry.yName, work->yFolder, work->yName)) return code;
  }
  if (freqOne) {
    work->fFolder[0] = work->fName[0] = 0;
    return 0;
  }
  return PrepareList(entry.fFolder, entry.fName, work->fFolder, work->fName);
}
