#include "apps/statistics/graphs/stat_graph_accessors.h"

#include "plot/graphwindow/point/stat_graph_data.h"
#include "statistics/app/stat_graph_setting.h"

namespace {

// The graph type and histogram interval of every setting and, for a box
// plot, the box values it draws between: the whisker ends (the data ends
// when there are no outliers), the quartiles and the median.
bool SettingSummary(const void* setting, StatGraphSummary* out) {
  const auto* s = static_cast<const StatGraphSetting*>(setting);
  if (s == nullptr) return false;
  out->type = s->graphType;
  out->interval = s->halfBinWidth;
  out->lowOutliers.clear();
  out->highOutliers.clear();
  if (!s->IsBoxType()) return true;
  if (!s->GetBoxLow(&out->values[0], false) || !s->GetBoxQ1(&out->values[1]) || !s->GetBoxMed(&out->values[2]) ||
      !s->GetBoxQ3(&out->values[3]) || !s->GetBoxHigh(&out->values[4], false)) {
    return false;
  }
  OBCD v;
  for (int32_t i = 1; s->GetOutlier(i, &v, 0); ++i) out->lowOutliers.push_back(v);
  for (int32_t i = 1; s->GetOutlier(i, &v, 1); ++i) out->highOutliers.push_back(v);
  return true;
}

uint32_t SettingElement(const void* setting, int32_t element, OBCD* x, OBCD* y) {
  const auto* s = static_cast<const StatGraphSetting*>(setting);
  if (s == nullptr || !s->GetList1Value(element, x)) return 4;
  if (!s->GetList2Value(element, y)) *y = *x;
  return 0;
}

}  // namespace

void InstallStatGraphAccessors() {
  StatGraphDataServices services;
  services.summary = SettingSummary;
  services.elementValues = SettingElement;
  SetStatGraphDataServices(services);
}
