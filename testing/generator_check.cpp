#include "testing/generator_check.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvtest {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

GeneratorResult CheckGenerated(const std::string& script, const std::string& committed) {
  namespace fs = std::filesystem;
  const fs::path source = QV_TESTING_SOURCE_DIR;
  const fs::path out = fs::path(QV_TESTING_BINARY_DIR) / (fs::path(committed).filename().string() + ".check");
  const std::string command = "/usr/bin/python3 '" + (source / "tools/gen" / script).string() + "' --out '" +
                              out.string() + "'";
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return GeneratorResult::kFailed;
  return ReadAll(out) == ReadAll(source / committed) ? GeneratorResult::kCurrent : GeneratorResult::kOutdated;
}

}  // namespace qvtest
