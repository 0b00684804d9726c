/*
 * Links a wizard calculation to the statistics graph window. The panels' texts are wrapped in a
 * value source, CreateDistribution builds from it the object for the calculation's entry in
 * kDistributionGraphs, and running that object yields the result code. The window itself is opened
 * by a separate function registered under command 3209, which receives the prepared graphs as an
 * integer argument and passes them on in a command message.
 */
#include "apps/statistics/wizard/wizard_distribution_graph.h"

#include "apps/statistics/wizard/generated/distribution_formulas.h"
#include "apps/statistics/wizard/sw_arg_subpanels.h"
#include "apps/statistics/wizard/sw_result_panel.h"
#include "apps/statistics/wizard/wizard_anova.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "statistics/app/stat_graph_setting.h"
#include "system/applications.h"
#include "system/busy_state.h"

namespace {

constexpr uint16_t kStatGraphTableCommand = 3209;

// Opens (or brings forward) the statistics graph window and hands it the
// prepared graphs, which it takes over.
QVModuleWindow* OpenStatGraphTable(uint16_t, QVMainFrame* frame, bool focus, intptr_t argument) {
  auto records = reinterpret_cast<StatGraphRecords>(argument);
  // A null frame stands for the main frame; when that is missing too, no window is created and the
  // result is null.
  if (frame == nullptr) frame = GetMainFrame();
  QVModuleWindow* window =
      frame != nullptr ? shell::CreateModuleWindow(kStatisticsGraphVariant, frame, focus, 0) : nullptr;
  if (window == nullptr) return nullptr;
  PegMessage draw(kMsgCommand, window, window);
  draw.iData = kStatGraphTableCommand;
  draw.SetPointer(records);
  // The message is handled by a direct call, so the window has dealt with the graphs before the
  // caller gets it back.
  window->HandleMessage(draw);
  return window;
}

}  // namespace

std::string SWPanelValueSource::ResultText(const std::string& label) const { return results_.GetValueByLabel(label); }

std::string SWPanelValueSource::ArgumentText(const std::string& label) const {
  return arguments_.GetFieldTextByLabel(label);
}

int SWPanelValueSource::LastChoice() const { return arguments_.LastChoice(); }

bool SWPanelValueSource::ListArgument(const std::string& label, std::string* folder, std::string* name) const {
  const std::string text = arguments_.GetFieldTextByLabel(label);
  return !text.empty() && WizardListFromText(text, folder, name);
}

bool SWPanelValueSource::AnovaList(int position, std::string* folder, std::string* name) const {
  // The cast gives null for an argument panel of another kind, which makes the answer false.
  // Positions count from 1 here and from 0 in the panel: position 1 reads list 0.
  const auto* anova = dynamic_cast<const SWOneWayAnovaPanel*>(&arguments_);
  return anova != nullptr && anova->GetAnovaList(position - 1, folder, name);
}

// The range test has to come first because calc indexes the table; kind 0 marks a calculation
// without a graph.
bool WizardHasDistributionGraph(int calc) { return calc >= 0 && calc <= 56 && kDistributionGraphs[calc].kind != 0; }

int32_t DrawDistributionGraph(int calc, const SWArgPanel& arguments, const SWResultPanel& results) {
  if (!WizardHasDistributionGraph(calc)) return 0;
  // Declared before dist, so the source is destroyed after the distribution built from it.
  const SWPanelValueSource source(arguments, results);
  std::unique_ptr<Distribution> dist =
      CreateDistribution(kDistributionGraphs[calc].kind, kDistributionGraphs[calc].subtype, source);
  if (dist == nullptr) return 0;
  shell::BusyBegin();
  const int32_t code = dist->Run();
  shell::IdleNotify();
  return code;
}

void RegisterDistributionGraphWindow() { shell::RegisterModuleWindow(kStatGraphTableCommand, OpenStatGraphTable); }
