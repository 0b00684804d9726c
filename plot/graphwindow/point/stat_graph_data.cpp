// The installed accessors of the statistics graph settings.
#include "plot/graphwindow/point/stat_graph_data.h"

bool StatGraphSummaryNone(const void* setting, StatGraphSummary* out);
uint32_t StatGraphElementNone(const void* setting, int32_t element, OBCD* x, OBCD* y);

namespace {

StatGraphDataServices g_services;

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
