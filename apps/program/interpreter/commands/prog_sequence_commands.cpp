// The sequence commands of programs: SeqSelOn and SeqSelOff select or
// deselect one of the nine recursion-formula variables in the Sequence
// application's records, and SeqType sets its sequence type from one of the
// type texts. The records belong to the application, which serves them
// through the framework's sequence-records hook.
#include <string>

#include "algebra/core/input/keyword_table.h"
#include "apps/program/interpreter/prog_arg_cursor.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_commands.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/commands/prog_graph_tables.h"
#include "framework/sequence_records_hook.h"

namespace prog {
namespace {

constexpr uint16_t kTokSeqSelOn = 0xE851;
// The first recursion-formula variables of sequence a: a(n+1), a(n+2), and
// the explicit aE(n); b and c follow at these steps.
constexpr uint16_t kTokNextOfA = 0xE437, kTokTwoOfA = 0xE438, kTokExplicitOfA = 0xE455;
constexpr uint16_t kRecursionTokenStep = 5;

// The sequence (1 to 3) and group of a recursion-formula variable, written
// as its token or spelled out; false for any other name.
bool RecursionFormulaOf(const std::string& text, int32_t* sequence, int32_t* group) {
  uint16_t token = 0;
  if (text.size() == 2) token = static_cast<uint16_t>(static_cast<uint8_t>(text[0]) << 8 | static_cast<uint8_t>(text[1]));
  if (token < kTokNextOfA || token > kTokExplicitOfA + 2) token = KeywordToken(text.c_str());
  for (int32_t s = 0; s < 3; ++s) {
    const uint16_t step = static_cast<uint16_t>(kRecursionTokenStep * s);
    const int32_t found = token == kTokNextOfA + step         ? kSequenceGroupNext
                          : token == kTokTwoOfA + step         ? kSequenceGroupTwo
                          : token == kTokExplicitOfA + s       ? kSequenceGroupExplicit
                                                               : -1;
    if (found < 0) continue;
    *sequence = s + 1;
    *group = found;
    return true;
  }
  return false;
}

}  // namespace

uint16_t ProgSequenceSelectCommand(ProgPosition* pos, uint16_t token) {
  ProgArgs args(pos);
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  if (!present) return 2;
  if (uint16_t code = args.End()) return code;
  int32_t sequence = 0, group = 0;
  if (!RecursionFormulaOf(text, &sequence, &group)) return 2;
  SequenceRecords().selectDefinition(sequence, group, token == kTokSeqSelOn);
  ProgGraph().refresh(0);
  return 0;
}

uint16_t ProgSeqTypeCommand(ProgPosition* pos) {
  ProgArgs args(pos);
  std::string text;
  if (uint16_t code = args.String(&text)) return code;
  if (uint16_t code = args.End()) return code;
  const int32_t type = SequenceTypeOf(text);
  if (type < 0) return 2;
  SequenceRecords().setSequenceType(type);
  ProgGraph().refresh(0);
  return 0;
}

}  // namespace prog
