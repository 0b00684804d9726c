// The opcode names of the evaluator's opcode table (the text column of
// algebra/core/data/opcodes.tsv, generated into opcode_texts.inc).
#include "algebra/core/output/opcode_name.h"

#include "algebra/core/generated/opcode_texts.inc"

namespace {
constexpr uint8_t kFirstNamedOpcode = 8;
constexpr uint8_t kLastNamedOpcode = 244;
}  // namespace

const char* CasOpcodeName(uint8_t opcode) {
  if (opcode < kFirstNamedOpcode || opcode > kLastNamedOpcode || kCasOpcodeTexts[opcode] == nullptr) return "unknown";
  return kCasOpcodeTexts[opcode];
}
