// A drag step of a figure of segments chained by congruence marks (each
// mark keeps the next segment as long as the one before), with an
// expression over their measured lengths refreshed as every drawing does:
// the dragged end freed last, the figure planned anew and solved, then the
// measurements' and the expression's texts rebuilt through the kernel.
// Measured against the 60 Hz frame budget (16.7 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "testing/cas_kernel_fixture.h"

namespace {

// The length of one segment.
class LengthSelection : public GeometrySelection {
 public:
  explicit LengthSelection(gsegment* s) { segment.Assign(s); }
  OBCD* GetValue(OBCD* out, int32_t) override {
    const auto* s = static_cast<gsegment*>(HeldObject(segment));
    *out = OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint());
    return out;
  }
  QVString* GetText(QVString* out, int32_t) override { return out; }
  OBCDPoint* GetPointValue(OBCDPoint* out, int32_t) override { return out; }
  bool IsNumber() const override { return true; }
  uint32_t GetKind() const override { return 1; }
  gobject* GetObject(int32_t i) const override { return i == 0 ? HeldObject(segment) : nullptr; }
  void Write(QVWriteFile&) override {}
  void Read(QVReadFile&) override {}
  QVLinkableRef segment;
};

void BM_DragCongruentChain(benchmark::State& state) {
  if (!qvtest::StartCasKernel()) {
    state.SkipWithError("no kernel");
    return;
  }
  CasInstallObcdValueServices();
  constraint_engine engine;
  std::vector<gsegment*> segments;
  std::vector<gmeasurement*> measured;
  gpoint* dragged = nullptr;
  std::string formula;
  for (int i = 0; i < state.range(0); ++i) {
    auto* p = new gpoint({ObcdFromInt(3 * i), ObcdFromInt(0)});
    auto* q = new gpoint({ObcdFromInt(3 * i + 1), ObcdFromInt(i % 3)});
    engine.AddObject(p);
    engine.AddObject(q);
    auto* s = new gsegment(p, q);
    engine.AddObject(s);
    if (!segments.empty()) engine.AddCongruenceMark(segments.back(), s);
    segments.push_back(s);
    auto* m = new gmeasurement(new LengthSelection(s), p->GetPoint(), gmeasurement::kNoAttachment);
    m->SetName(QVString(std::to_string(i + 1).c_str()));
    engine.AddObject(m);
    measured.push_back(m);
    formula += (i == 0 ? "@" : "+@") + std::to_string(i + 1);
    dragged = q;
  }
  auto* sum = new gexpression(OBCDPoint());
  sum->SetName(QVString("0"));
  engine.AddObject(sum);
  sum->SetExpressionText(&engine.objects, QVString(formula.c_str()), nullptr);
  engine.Solve();
  int32_t step = 0;
  for (auto _ : state) {
    engine.MoveToEnd(dragged);
    dragged->MoveTo(ObcdFromInt(step % 50), ObcdFromInt(step % 30 + 1));
    benchmark::DoNotOptimize(engine.Solve());
    for (gmeasurement* m : measured) m->RefreshText();
    sum->RefreshText();
    ++step;
  }
}
BENCHMARK(BM_DragCongruentChain)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
