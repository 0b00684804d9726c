/*
 * Holds the conic hooks in one static table that starts with defaults, so a caller can call
 * through it before anything is installed.
 */
#include "plot/graphwindow/variants/conics_graph_services.h"

namespace {

constexpr int32_t kConicsNotFoundCode = 21;

uint16_t NoConicItems(int32_t) { return 0; }
bool NoConicItem(int32_t, uint32_t*, int32_t*) { return false; }
int32_t ConicsNotFound(const std::string&, uint32_t, int32_t, const OBCD*, const OBCD&, const OBCD&, ConicAnalysisAnswer*) {
  return kConicsNotFoundCode;
}

ConicsGraphServices ConicsDefaults() { return ConicsGraphServices{NoConicItems, NoConicItem, ConicsNotFound}; }

ConicsGraphServices& ConicsCurrent() {
  static ConicsGraphServices services = ConicsDefaults();
  return services;
}

}  // namespace

void SetConicsGraphServices(const ConicsGraphServices* s) {
  ConicsGraphServices& c = ConicsCurrent();
  // Starting again from the defaults drops hooks of an earlier install, and the null tests below
  // keep a null pointer out of the table.
  c = ConicsDefaults();
  if (s == nullptr) return;
  if (s->gsolveMask != nullptr) c.gsolveMask = s->gsolveMask;
  if (s->gsolveItem != nullptr) c.gsolveItem = s->gsolveItem;
  if (s->compute != nullptr) c.compute = s->compute;
}

const ConicsGraphServices& ConicsServices() { return ConicsCurrent(); }
