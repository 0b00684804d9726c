// Checks that a committed generated file is what its generator in tools/gen/
// makes now from the committed data files.
#pragma once

#include <string>

namespace qvtest {

enum class GeneratorResult { kCurrent, kOutdated, kFailed };

// Runs tools/gen/SCRIPT (a Python generator) with --check against the
// committed file at COMMITTED (relative to the source folder).
GeneratorResult CheckGenerated(const std::string& script, const std::string& committed);

}  // namespace qvtest

// Fails or passes the current test by the result of CheckGenerated.
#define QV_EXPECT_GENERATED_CURRENT(script, committed)                                        \
  do {                                                                                        \
    switch (::qvtest::CheckGenerated(script, committed)) {                                     \
      case ::qvtest::GeneratorResult::kCurrent: break;                                        \
      case ::qvtest::GeneratorResult::kOutdated:                                              \
        ADD_FAILURE() << committed << " is out of date: run tools/gen/" << script; break;     \
      case ::qvtest::GeneratorResult::kFailed:                                                \
        ADD_FAILURE() << "tools/gen/" << script << " failed"; break;                          \
    }                                                                                         \
  } while (0)
