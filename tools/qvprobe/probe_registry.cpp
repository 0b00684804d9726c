/*
 * Keeps the subcommands in a function-local static, so registrations during static initialisation
 * find the vector built, whichever file runs first.
 */
#include "tools/qvprobe/probe_registry.h"

namespace qvprobe {

static std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

bool RegisterCommand(const Command& command) {
  Registry().push_back(command);
  return true;
}

const std::vector<Command>& Commands() { return Registry(); }

}  // namespace qvprobe
