#include "testing/generator_check.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qvtest {

GeneratorResult CheckGenerated(const std::string& script, const std::string& committed) {
  namespace fs = std::filesystem;
  const fs::path source = QV_TESTING_SOURCE_DIR;
  // The generator's own --check compares what it makes with the committed
  // file (a generator whose output is slow to make answers from its kept
  // verdict when nothing it depends on changed) and says "is not current"
  // when they differ; any other failure is the generator's own.
  const std::string command = "/usr/bin/python3 '" + (source / "tools/gen" / script).string() + "' --check --out '" +
                              (source / committed).string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return GeneratorResult::kFailed;
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return GeneratorResult::kCurrent;
  std::fputs(output.c_str(), stderr);
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 1 &&
      output.find(" is not current: run ") != std::string::npos)
    return GeneratorResult::kOutdated;
  return GeneratorResult::kFailed;
}

}  // namespace qvtest
