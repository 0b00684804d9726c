// The wizard's graph button: the distribution behind the calculation on
// show, drawn from the argument and result panels' values.
#pragma once

#include <string>

#include "apps/statistics/wizard/distribution.h"

class SWArgPanel;
class SWResultPanel;

// The panels' values by label.
class SWPanelValueSource : public DistValueSource {
 public:
  SWPanelValueSource(const SWArgPanel& arguments, const SWResultPanel& results)
      : arguments_(arguments), results_(results) {}
  std::string ResultText(const std::string& label) const override;
  std::string ArgumentText(const std::string& label) const override;
  int LastChoice() const override;
  bool ListArgument(const std::string& label, std::string* folder, std::string* name) const override;
  bool AnovaList(int position, std::string* folder, std::string* name) const override;

 private:
  const SWArgPanel& arguments_;
  const SWResultPanel& results_;
};

// Whether the calculation has a graph (the graph button is shown).
bool WizardHasDistributionGraph(int calc);
// Draws the calculation's distribution in the busy state: 0, or the code
// of a failed step (nothing drawn for a calculation without a graph).
int32_t DrawDistributionGraph(int calc, const SWArgPanel& arguments, const SWResultPanel& results);
// Window 3209: the statistics graph window drawing the prepared graphs it
// is handed.
void RegisterDistributionGraphWindow();
