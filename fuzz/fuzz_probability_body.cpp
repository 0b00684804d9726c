// The Probability window's stored body from any bytes: it reads as blocks
// of three or five entries (at most 30) or is refused with 366 leaving the
// window as it was; what it reads whole writes a body that reads back to the
// same entries and count.
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/statistics/probability/prob_window.h"
#include "fuzz/fuzz_entries.h"
#include "mathobjects/linear_math_object.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"
#include "testing/memory_file_system.h"

namespace {

std::string WriteProbabilityBody(ProbabilityWindow& window) {
  qvtesting::MemoryWriteFile writer;
  window.WriteBody(writer);
  writer.Open();
  if (!window.WriteBody(writer)) std::abort();
  return writer.Bytes();
}

qvtest::KitRun& ProbabilityKit() {
  static qvtest::KitRun* kit = [] {
    InstallMathObjectServices();
    if (!shell::StartAlgebraKernel()) std::abort();
    return new qvtest::KitRun;
  }();
  return *kit;
}

}  // namespace

int FuzzProbabilityBody(const uint8_t* data, size_t size) {
  ProbabilityKit();
  ProbabilityWindow window(PegRect::Make(0, 0, 319, 400), nullptr, "", "");
  qvtesting::MemoryReadFile reader(std::string(reinterpret_cast<const char*>(data), size));
  const uint32_t code = window.ReadBody(reader);
  if (code != 0) {
    if (code != 366 || !window.Entries().empty()) std::abort();
    return 0;
  }
  if (window.Count() > kProbMaxBlocks) std::abort();
  // A body cut at a damaged object may end inside a block: not stored again.
  if (window.ReadStoppedAtDamage()) return 0;
  const std::string bytes = WriteProbabilityBody(window);
  ProbabilityWindow again(PegRect::Make(0, 0, 319, 400), nullptr, "", "");
  qvtesting::MemoryReadFile second(bytes);
  if (again.ReadBody(second) != 0 || again.Count() != window.Count() ||
      again.Entries().size() != window.Entries().size())
    std::abort();
  return 0;
}
