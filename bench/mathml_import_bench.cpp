// The MathML paste of a large formula, against the 60 Hz frame (16.7 ms):
// the content and the presentation text of a 20 x 20 matrix of short sums,
// read as a paste reads them (content first); and a text past the size
// limit, refused before parsing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_math_kernel.h"

#include "mathml/import/mathml_parser.h"

namespace {

std::u16string Number(int n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string MatrixContent() {
  std::u16string text = u"<math><matrix>";
  for (int r = 0; r < 20; ++r) {
    text += u"<matrixrow>";
    for (int c = 0; c < 20; ++c)
      text += u"<apply><plus/><ci>x</ci><cn type=\"integer\">" + Number(20 * r + c) + u"</cn></apply>";
    text += u"</matrixrow>";
  }
  return text + u"</matrix></math>";
}

std::u16string MatrixPresentation() {
  std::u16string text = u"<math><mrow><mo>[</mo><mrow><mtable>";
  for (int r = 0; r < 20; ++r) {
    text += u"<mtr>";
    for (int c = 0; c < 20; ++c) text += u"<mtd><mi>x+" + Number(20 * r + c) + u"</mi></mtd>";
    text += u"</mtr>";
  }
  return text + u"</mtable></mrow><mo>]</mo></mrow></math>";
}

void Paste(benchmark::State& state, const std::u16string& text) {
  if (!BenchMathKernelStarted()) {
    state.SkipWithError("no kernel");
    return;
  }
  for (auto _ : state) {
    LMORef formula;
    const bool read = ParseContentMathML(text, formula) || ParsePresentationMathML(text, formula);
    benchmark::DoNotOptimize(read);
  }
}

void BM_MathMLImportMatrix20(benchmark::State& state) {
  Paste(state, state.range(0) == 0 ? MatrixContent() : MatrixPresentation());
}
BENCHMARK(BM_MathMLImportMatrix20)->Arg(0)->Arg(1)->ArgName("presentation")->Unit(benchmark::kMillisecond);

void BM_MathMLImportOversize(benchmark::State& state) {
  std::u16string text = u"<math><mi>";
  text.append(MathMLParser::kMaxTextLength, u'x');
  Paste(state, text + u"</mi></math>");
}
BENCHMARK(BM_MathMLImportOversize)->Unit(benchmark::kMillisecond);

}  // namespace
