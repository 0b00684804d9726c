// The Sequence application's recursion table a user waits for, against the
// 60 Hz frame (16.7 ms): the default range 0 to 5 of a second-order
// recursion with Σ display and the Quot column (budget 6 frames), and 100
// rows of two sequences of which one refers to the other (budget 60 frames);
// and the RUN window's expansion of an entry that sums 100 terms of a
// recursion before the entry is evaluated (budget 60 frames).
#include <benchmark/benchmark.h>

#include <string>

#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/sequence/sequence_references.h"
#include "framework/install_framework_services.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"

namespace {

struct RecursionBench {
  RecursionBench() {
    McsInitArena();
    shell::StartAlgebraKernel();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    graphtable::InstallGraphTableServices();
    shell::RecreateSystemDefaults();
    shell::ResetApplicationData("Graph");
  }
  static void Value(uint32_t id, int32_t n) {
    OBCD v;
    BcdFromInt32(n, &v);
    graphtable::WriteSequenceValue(id, &v);
  }
  static void Start(int32_t sequence, int32_t slot, int32_t n) {
    OBCD v;
    BcdFromInt32(n, &v);
    graphtable::StoreSequenceStartValue(sequence, slot, v);
  }
};

void BM_FibonacciDefaultRange(benchmark::State& state) {
  RecursionBench bench;
  shell::SetSetupFlag(graphtable::kSetupSequenceKind, 2);
  shell::SetSetupFlag(graphtable::kSetupSigmaDisplay, 1);
  graphtable::SetSequenceDisplayChoice(2);
  RecursionBench::Start(1, 1, 1);
  RecursionBench::Start(1, 2, 1);
  graphtable::StoreSequenceFormula(1, graphtable::kSeqKindTwo0, "a\xec\xfe\xec\xfa\xec\xf1+a\xec\xfe");
  graphtable::SetSequenceSelected(1, graphtable::kSeqKindTwo0, 1);
  RecursionBench::Value(graphtable::kTokenSqStart, 0);
  RecursionBench::Value(graphtable::kTokenSqEnd, 5);
  for (auto _ : state)
    if (graphtable::MakeRecursionTable() != 0) state.SkipWithError("the table was not built");
}
BENCHMARK(BM_FibonacciDefaultRange)->Unit(benchmark::kMillisecond);

void BM_LinkedSequencesHundredRows(benchmark::State& state) {
  RecursionBench bench;
  RecursionBench::Start(1, 1, 1);
  RecursionBench::Start(2, 1, 0);
  graphtable::StoreSequenceFormula(1, graphtable::kSeqKindNext0, "a\xec\xfe/2+1");
  graphtable::StoreSequenceFormula(2, graphtable::kSeqKindNext0, "b\xec\xfe+a\xec\xfe");
  graphtable::SetSequenceSelected(2, graphtable::kSeqKindNext0, 1);
  RecursionBench::Value(graphtable::kTokenSqStart, 0);
  RecursionBench::Value(graphtable::kTokenSqEnd, 99);
  for (auto _ : state)
    if (graphtable::MakeRecursionTable() != 0) state.SkipWithError("the table was not built");
}
BENCHMARK(BM_LinkedSequencesHundredRows)->Unit(benchmark::kMillisecond);

void BM_SigmaEntryOfHundredTerms(benchmark::State& state) {
  RecursionBench bench;
  RecursionBench::Start(1, 1, 1);
  graphtable::StoreSequenceFormula(1, graphtable::kSeqKindNext0, "a\xec\xfe/2+1");
  const std::string entry = "\xeeQ(a\xec\xfe,0,99)";
  for (auto _ : state)
    if (graphtable::ExpandSequenceReferences(entry) == entry) state.SkipWithError("the sum was not expanded");
}
BENCHMARK(BM_SigmaEntryOfHundredTerms)->Unit(benchmark::kMillisecond);

}  // namespace
