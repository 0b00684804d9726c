// The values are LABEL=VALUE words in UTF-8: a label of the result panel or
// of the argument panel (the same value serves both), `choice=N` the last
// condition or tail choice (0 two-tailed, 1 lower, 2 upper, 52 Left, 53
// Central, 54 Right), `anovaN=LIST` the one-way ANOVA's list N. List
// arguments (XList, YList, Freq) name lists as the wizard's fields do.
#include "tools/qvprobe/stat_dist_probe.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "apps/statistics/wizard/distribution.h"
#include "apps/statistics/wizard/wizard_anova.h"
#include "mathml/unicode_converter.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "storage/memory/element_variables.h"
#include "tools/qvprobe/stat_values.h"

namespace {

// Answers a distribution's questions from the words of the line. Keys and values are held as
// calculator text, and a label that was not given reads as an empty text.
class ProbeValues : public DistValueSource {
 public:
  std::map<std::string, std::string> values;
  int choice = 0;

  std::string ResultText(const std::string& label) const override { return Find(label); }
  std::string ArgumentText(const std::string& label) const override { return Find(label); }
  int LastChoice() const override { return choice; }
  bool ListArgument(const std::string& label, std::string* folder, std::string* name) const override {
    const std::string text = Find(label);
    // The empty text is ruled out first, so a list missing from the line counts as absent and its
    // name is never parsed.
    return !text.empty() && WizardListFromText(text, folder, name);
  }
  bool AnovaList(int position, std::string* folder, std::string* name) const override {
    // Position 2, for instance, is looked up under the label anova2.
    return ListArgument("anova" + std::to_string(position), folder, name);
  }

 private:
  std::string Find(const std::string& label) const {
    const auto found = values.find(label);
    return found != values.end() ? found->second : std::string();
  }
};

// Set only while a distribution runs. The recording callbacks capture nothing, so they reach the
// event vector of the current line through this pointer.
std::vector<std::string>* g_events = nullptr;

void Record(const std::string& line) {
  if (g_events != nullptr) g_events->push_back(line);
}

std::string Shown(const char* text) { return Utf8FromCalcText(text != nullptr ? text : ""); }

// Joins the elements of a list in the folder "system" with commas, as in 1,2,3. A list whose size
// cannot be read gives an empty text, the same as an empty list.
std::string ListText(const char* name) {
  uint16_t count = 0;
  std::string out;
  if (McsGetListSize("system", name, nullptr, nullptr, nullptr, &count) != 0) return out;
  for (uint16_t i = 0; i < count; ++i) {
    OBCD v;
    uint8_t type = 0;
    McsReadListElement("system", name, sizeof v, i, &type, &v);
    out += (i != 0 ? "," : "") + statprobe::NumberText(v);
  }
  return out;
}

// The record is zeroed first, so a service not assigned below stays empty. All callbacks append to
// one vector, which keeps the events in the order of the drawing calls.
StatGraphServices RecordingServices() {
  StatGraphServices s{};
  s.setDistGraphFunction = [](const char* formula, uint16_t) { Record("formula " + Shown(formula)); };
  s.addDistShadedRegion = [](const char*, const OBCD& lo, const OBCD& hi, uint16_t) {
    Record("shade " + statprobe::NumberText(lo) + " " + statprobe::NumberText(hi));
  };
  s.plotDistPoint = [](const OBCD& x, const OBCD& y) {
    Record("point " + statprobe::NumberText(x) + " " + statprobe::NumberText(y));
  };
  s.drawDistPointGraph = [](const char* xList, const char* yList) {
    const std::string xs = ListText(xList), ys = ListText(yList);
    std::string pairs;
    size_t a = 0, b = 0;
    // Walks both texts in step and pairs their numbers: 1,2 and 5,6 give 1:5,2:6. The walk ends
    // with the shorter list, so surplus values of the longer one are dropped.
    while (a < xs.size() && b < ys.size()) {
      const size_t ea = xs.find(',', a), eb = ys.find(',', b);
      pairs += (pairs.empty() ? "" : ",") + xs.substr(a, ea - a) + ":" + ys.substr(b, eb - b);
      if (ea == std::string::npos || eb == std::string::npos) break;
      a = ea + 1;
      b = eb + 1;
    }
    Record("points " + pairs);
  };
  s.writeDistLabel = [](const char* label, const char* value) { Record("label " + Shown(label) + Shown(value)); };
  return s;
}

}  // namespace

bool RunDistributionProbeLine(const std::vector<std::string>& w) {
  if (w.size() < 3) return false;
  char* end = nullptr;
  // The conversion must reach the end of the word: "12x" leaves end at the x and the line is
  // refused.
  const long kind = std::strtol(w[1].c_str(), &end, 10);
  if (*end != '\0') return false;
  const long subtype = std::strtol(w[2].c_str(), &end, 10);
  if (*end != '\0') return false;
  ProbeValues values;
  for (size_t i = 3; i < w.size(); ++i) {
    // The search starts at the second character, so a label has at least one character. The first
    // sign found splits the word and later ones belong to the value: a=b=c gives the label a and
    // the value b=c.
    const size_t eq = w[i].find('=', 1);
    if (eq == std::string::npos) return false;
    const std::string label = w[i].substr(0, eq), value = w[i].substr(eq + 1);
    if (label == "choice") values.choice = std::atoi(value.c_str());
    else values.values[CalcTextFromUtf8(label)] = CalcTextFromUtf8(value);
  }
  std::vector<std::string> events;
  // The event vector and the services must be in place before the distribution is created and run,
  // since its drawing steps are caught only through them.
  g_events = &events;
  const StatGraphServices recording = RecordingServices();
  SetStatDistServices(&recording);
  std::unique_ptr<Distribution> dist = CreateDistribution(static_cast<int32_t>(kind), static_cast<int32_t>(subtype), values);
  const int32_t code = dist != nullptr ? dist->Run() : -1;
  // Both pointers lead to locals of this function, so they are withdrawn as soon as the run is
  // over.
  SetStatDistServices(nullptr);
  g_events = nullptr;
  std::printf("code=%d\n", code);
  // A kind and subtype without a distribution print only code=-1, and the line still counts as
  // handled.
  if (dist == nullptr) return true;
  const ViewWindowRecord& v = dist->View();
  std::printf("view %s %s %s %s %s %s %s %s\n", statprobe::NumberText(v.xmin).c_str(),
              statprobe::NumberText(v.xmax).c_str(), statprobe::NumberText(v.xscl).c_str(),
              statprobe::NumberText(v.xdot).c_str(), statprobe::NumberText(v.ymin).c_str(),
              statprobe::NumberText(v.ymax).c_str(), statprobe::NumberText(v.yscl).c_str(),
              statprobe::NumberText(v.ydot).c_str());
  for (const std::string& e : events) std::printf("%s\n", e.c_str());
  return true;
}
