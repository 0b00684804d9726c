// The probe's subcommand registry. Each cmd_*.cpp file defines one subcommand
// and registers it with QVPROBE_COMMAND; main() looks the first argument up here.
#pragma once

#include <string>
#include <vector>

namespace qvprobe {

// A subcommand receives the arguments after its own name and returns the exit code.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;
  CommandFn run;
};

bool RegisterCommand(const Command& command);
const std::vector<Command>& Commands();

}  // namespace qvprobe

#define QVPROBE_COMMAND(ident, name, usage, fn) \
  static const bool qvprobe_registered_##ident = ::qvprobe::RegisterCommand({name, usage, fn})
