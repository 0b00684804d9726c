// `qvprobe statapp` lines of the statistics graphs:
//   interval HSTART HSTEP | interval cancel | interval close
//       scripts the answer of the next "Set Interval" (without one it
//       answers OK with the values it shows)
//   graphs   prepares the switched-on statistics graphs quietly: code=N,
//            a `record` line per prepared record, a `box` line for box
//            types, then the View Window
#include <cstdio>
#include <string>
#include <vector>

#include "apps/statistics/graphs/histogram_interval.h"
#include "apps/statistics/graphs/set_interval_dialog.h"
#include "apps/statistics/graphs/stat_graph_preparation.h"
#include "mathml/unicode_converter.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_variables.h"
#include "tools/qvprobe/stat_ops.h"

namespace {

struct ScriptedInterval {
  bool set = false;
  std::string kind;  // "values", "cancel" or "close"
  std::string start, step;
};
ScriptedInterval g_interval;

// Answers the dialog as the scripted line says: the typed values go through
// the dialog's own checks and stores, as its OK does.
uint32_t ScriptedIntervalAnswer(bool closeAborts) {
  const ScriptedInterval answer = g_interval;
  g_interval = ScriptedInterval{};
  if (answer.set && answer.kind == "cancel") return kIntervalCancelId;
  if (answer.set && answer.kind == "close") return closeAborts ? kIntervalClosedAbort : kIntervalCancelId;
  SetInterval dialog(closeAborts);
  if (answer.set) {
    dialog.SetFieldTexts(CalcTextFromUtf8(answer.start).c_str(), CalcTextFromUtf8(answer.step).c_str());
  }
  for (int field = 1; field <= 2; ++field) {
    const int32_t code = dialog.CheckAndStoreField(field);
    if (code != 0) {
      std::printf("interval error=%d field=%d\n", code, field);
      return kIntervalCancelId;
    }
  }
  return kIntervalOkId;
}

std::string Text(const char* calcText) { return calcText == nullptr ? "" : Utf8FromCalcText(calcText); }

std::string ListText(const char* folder, const char* name) {
  if (folder[0] == 0 && name[0] == 0) return "";
  return std::string(folder) + "\\" + Utf8FromCalcText(ListNameText(name).c_str());
}

std::string ViewValue(uint16_t token) {
  OBCD value;
  return StatVarRead(token, &value) ? statprobe::NumberText(value) : "-";
}

void PrintRecords(StatGraphRecords records) {
  for (int k = 0; k < kStatGraphRecordCount; ++k) {
    const StatGraphSetting& r = *records[k];
    if (!r.on) continue;
    std::printf("record %d on=%d type=%d mark=%u colour=%04X points=%d label=%s formula=%s list1=%s list2=%s\n", k,
                r.on, r.graphType, r.mark, r.colour, r.GetPointCount(), Text(r.label).c_str(), Text(r.formula).c_str(),
                ListText(r.list1Folder, r.list1Name).c_str(), ListText(r.list2Folder, r.list2Name).c_str());
    if (r.IsBoxType()) {
      const StatBoxBlock& b = r.box;
      const OBCD values[] = {b.boxMin, b.q1, b.med, b.q3, b.boxMax, b.lowerFence, b.upperFence};
      std::string line = "box " + std::to_string(k);
      for (const OBCD& v : values) line += " " + statprobe::NumberText(v);
      line += " " + std::to_string(b.lowOutlierCount) + " " + std::to_string(b.highOutlierCount);
      std::printf("%s\n", line.c_str());
    }
  }
}

}  // namespace

namespace statprobe {

bool RunStatGraphLine(const std::vector<std::string>& w) {
  if (w[0] == "interval") {
    if (w.size() == 2 && (w[1] == "cancel" || w[1] == "close")) {
      g_interval = ScriptedInterval{true, w[1], "", ""};
      return true;
    }
    if (w.size() != 3) return false;
    g_interval = ScriptedInterval{true, "values", w[1], w[2]};
    return true;
  }
  if (w[0] != "graphs" || w.size() != 1) return false;
  SetSetIntervalAnswerHook(ScriptedIntervalAnswer);
  StatGraphRecords records = nullptr;
  int32_t code = 0;
  const bool ok = CreateAndPrepareStatGraphs(&records, true, &code, true);
  SetSetIntervalAnswerHook(nullptr);
  std::printf("code=%d\n", code);
  if (ok) {
    PrintRecords(records);
    FreeStatGraphRecords(records);
  }
  std::printf("view %s %s %s %s %s %s\n", ViewValue(kViewXminToken).c_str(), ViewValue(kViewXmaxToken).c_str(),
              ViewValue(kViewXdotToken).c_str(), ViewValue(kViewYminToken).c_str(), ViewValue(kViewYmaxToken).c_str(),
              ViewValue(kViewYdotToken).c_str());
  return true;
}

}  // namespace statprobe
