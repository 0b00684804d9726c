#include "statistics/core/install_statistics_engine.h"

#include "algebra/core/runtime/statistics_engine.h"

void InstallStatisticsEngine() {
  // Entries join this table as the engine's kernels land.
  StatisticsEngineHooks hooks{};
  SetStatisticsEngineHooks(&hooks);
}
