#include "platform/desktop/desktop_open.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

DesktopOpener g_opener = nullptr;

// The first executable `name` in the folders of PATH ("" when none).
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t colon = folders.find(':', start);
    const std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return "";
}

bool SpawnOpener(const std::string& path) {
  const std::string program = FindOnPath("xdg-open");
  if (program.empty()) return false;
  // Everything the children use is made before the fork.
  std::vector<char> argument0(program.begin(), program.end());
  argument0.push_back('\0');
  std::vector<char> argument1(path.begin(), path.end());
  argument1.push_back('\0');
  char* argv[] = {argument0.data(), argument1.data(), nullptr};
  // Two forks: the opener (which may wait for the program it starts) is
  // nobody's child here, so the calculator neither waits for it nor
  // leaves it a zombie.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      execv(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace

bool OpenWithDesktop(const std::string& path) {
  if (path.empty()) return false;
  return g_opener != nullptr ? g_opener(path) : SpawnOpener(path);
}

void SetDesktopOpener(DesktopOpener opener) { g_opener = opener; }

}  // namespace platform
