// qvprobe: drives numbers, the algebra kernel, files and screens from the
// command line. Each subcommand reads lines from standard input (or takes
// files), prints one result a line and never stops on a bad line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/qvprobe/probe_registry.h"

static void PrintUsage() {
  std::fprintf(stderr, "usage: qvprobe SUBCOMMAND [ARGS...]\n");
  for (const auto& command : qvprobe::Commands())
    std::fprintf(stderr, "  qvprobe %s %s\n", command.name, command.usage);
}

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    PrintUsage();
    return argc < 2 ? 2 : 0;
  }
  for (const auto& command : qvprobe::Commands()) {
    if (std::strcmp(argv[1], command.name) == 0) {
      std::vector<std::string> args(argv + 2, argv + argc);
      return command.run(args);
    }
  }
  std::fprintf(stderr, "qvprobe: unknown subcommand '%s'\n", argv[1]);
  PrintUsage();
  return 2;
}
