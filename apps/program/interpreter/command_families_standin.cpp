// Stand-ins for the command families and services of later Program groups,
// until they arrive: application windows and graph sheets, graph functions,
// drawing, graph memories, sequence selection and the other graph commands,
// input and output (with the output console and its Wait), strings and the
// random seed, setup, variables and folders, communication, the Statistics
// application's commands, and the refresh of the graph applications after a run. Each command answers
// 2 ("Invalid Syntax") without reading its arguments. Define runs through
// the kernel's default line runner, which stores a one-expression function.
#include <cstring>
#include <vector>

#include "algebra/core/entries/statement_runner.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/output_buffer.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "platform/break_poll.h"
#include "platform/tick_clock.h"

namespace prog {

uint16_t ProgAppWindowCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgGraphFunctionCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgDrawCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgMemoryCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSequenceSelectCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgGraphCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSheetCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgInputOutputCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgStringCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSetupCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgVariableCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgCommunicationCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgStatAppCommand(ProgPosition*, uint16_t) { return 2; }

uint16_t ProgDefineCommand(ProgPosition* pos, uint16_t token) {
  const uint8_t* p = PosGet(pos);
  uint32_t length = 0;
  ScanToTerminator(p, kScanArgument, &length);
  std::vector<uint8_t> line = {static_cast<uint8_t>(token >> 8), static_cast<uint8_t>(token & 0xFF)};
  line.insert(line.end(), p, p + length);
  line.push_back(0);
  PosAdvance(pos, length);
  std::vector<uint8_t> image(kCasOutputBufferSize, 0);
  uint16_t code = 0;
  int trapped = CasGuard([&] {
    const uint8_t* cursor = line.data();
    code = CasKernelRunLine(&cursor, image.data(), static_cast<uint32_t>(image.size()));
  });
  if (trapped != 0) return static_cast<uint16_t>(trapped);
  return code == kStatusEnd ? 0 : code;
}

void ProgRefreshAfterChange() { VariablesChangedFlag() = false; }

uint16_t ProgWaitSeconds(uint32_t seconds) {
  // Waits on the tick clock in steps, so that Break ends the wait.
  for (uint32_t step = 0; step < seconds * 10; ++step) {
    if (platform::PollCalculationBreak() != 0) return 1;
    platform::WaitTicksMs(100);
  }
  return 0;
}

}  // namespace prog
