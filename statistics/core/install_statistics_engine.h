// Fills the kernel's table of statistics-engine entries
// (algebra/core/runtime/statistics_engine.h) with the entries the engine
// has; the others keep their defaults. The host calls it at start-up, the
// probe before its first line.
#pragma once

void InstallStatisticsEngine();
