// `qvprobe list`: names the subcommands this build has, one a line.
#include <cstdio>

#include "tools/qvprobe/probe_registry.h"

static int RunList(const std::vector<std::string>&) {
  for (const auto& command : qvprobe::Commands()) std::printf("%s %s\n", command.name, command.usage);
  return 0;
}

QVPROBE_COMMAND(list, "list", "(names the subcommands)", RunList);
