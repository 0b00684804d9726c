#include "testing/generator_check.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "testing/probe_run.h"

namespace qvtest {

GeneratorResult CheckGenerated(const std::string& script, const std::string& committed) {
  namespace fs = std::filesystem;
  const fs::path source = QV_TESTING_SOURCE_DIR;
  // The generator's own --check compares what it makes with the committed
  // file (a generator whose output is slow to make answers from its kept
  // verdict when nothing it depends on changed) and says "is not current"
  // when they differ; any other failure is the generator's own.
  const qvtesting::ProbeResult run = qvtesting::RunCommand(
      "/usr/bin/python3 '" + (source / "tools/gen" / script).string() + "' --check --out '" +
      (source / committed).string() + "'");
  if (run.status == 0) return GeneratorResult::kCurrent;
  std::fputs(run.output.c_str(), stderr);
  if (run.status == 1 && run.output.find(" is not current: run ") != std::string::npos)
    return GeneratorResult::kOutdated;
  return GeneratorResult::kFailed;
}

}  // namespace qvtest
