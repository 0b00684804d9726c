// The installed accessors of the statistics graph settings (the Statistics
// application installs them when it registers).
#include "plot/graphwindow/point/stat_graph_data.h"

namespace {

StatGraphDataServices g_services;

// Without the Statistics application a setting has no summary and no
// elements (4).
bool StatGraphSummaryNone(const void*, StatGraphSummary*) { return false; }
uint32_t StatGraphElementNone(const void*, int32_t, OBCD*, OBCD*) { return 4; }

}  // namespace

void SetStatGraphDataServices(const StatGraphDataServices& services) {
  if (services.summary != nullptr) g_services.summary = services.summary;
  if (services.elementValues != nullptr) g_services.elementValues = services.elementValues;
}

void ResetStatGraphDataServices() { g_services = StatGraphDataServices{}; }

bool StatGraphSummaryOf(const void* setting, StatGraphSummary* out) {
  return (g_services.summary != nullptr ? g_services.summary : StatGraphSummaryNone)(setting, out);
}

uint32_t StatGraphElementValues(const void* setting, int32_t element, OBCD* x, OBCD* y) {
  return (g_services.elementValues != nullptr ? g_services.elementValues : StatGraphElementNone)(setting, element, x,
                                                                                                  y);
}
