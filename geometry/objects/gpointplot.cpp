// Point plots in a figure: the data plot's lists, the matrix of the points
// and the stream form of the two lists.
#include "geometry/objects/gpointplot.h"

#include <algorithm>
#include <vector>

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_value_text.h"
#include "plot/framework/graphs/data_plot.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

gpointplot::gpointplot(int32_t capacity) {
  SetGraph(new DataPlot(std::max(capacity, 0)));
  SetDefined(true);
}

DataPlot* gpointplot::Plot() const { return static_cast<DataPlot*>(graph); }

int32_t gpointplot::Count() const { return Plot() != nullptr ? Plot()->PointCount() : 0; }

int32_t gpointplot::Capacity() const { return Plot() != nullptr ? Plot()->xSet->values.capacity : 0; }

void gpointplot::EnsureCapacity(int32_t n) {
  if (Plot() != nullptr && n <= Capacity()) return;
  SetGraph(new DataPlot(n));
}

void gpointplot::Clear() {
  if (Plot() != nullptr) Plot()->Clear();
  InvalidatePlot();
}

bool gpointplot::AddPoint(const OBCD& x, const OBCD& y) {
  if (Plot() == nullptr) return false;
  const int32_t before = Count();
  Plot()->AppendPoint(x, y);
  InvalidatePlot();
  return Count() != before;
}

LMORef gpointplot::ToMatrixObject() const {
  const DataPlot* plot = Plot();
  if (plot == nullptr) return LMORef();
  // A grid has at most 32767 rows.
  const int32_t rows = std::min({plot->xSet->Count(), plot->ySet->Count(), int32_t{32767}});
  if (rows == 0) return LMORef();
  std::vector<LMORef> cells;
  cells.reserve(static_cast<size_t>(rows) * 2);
  for (int32_t i = 0; i < rows; ++i) {
    for (const SimpleDataSet* set : {plot->xSet, plot->ySet}) {
      QVString text;
      ObcdFormatRounded(set->Get(i), &text, 4);
      cells.push_back(LMORef(new StringMathObject(text)));
    }
  }
  return LMORef(new MatrixMathObject(LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(rows), 2))));
}

QVString gpointplot::GetDataText() const {
  QVString text;
  const LMORef matrix = ToMatrixObject();
  if (matrix.Object() != nullptr) matrix->GetLinearText(text, nullptr);
  return text;
}

int gpointplot::Write(QVWriteFile& file) {
  gobject::Write(file);
  // A plot without a graph (undone past its making) writes two empty lists.
  const DataPlot empty(0);
  const DataPlot* plot = Plot() != nullptr ? Plot() : &empty;
  plot->xSet->values.Write(file);
  plot->ySet->values.Write(file);
  return 1;
}

int gpointplot::Read(QVReadFile& file) {
  gobject::Read(file);
  if (Plot() == nullptr) SetGraph(new DataPlot(0));
  DataPlot* plot = Plot();
  plot->xSet->values.Read(file);
  plot->ySet->values.Read(file);
  // The index set counts the x list's values.
  plot->parameterSet->count = plot->xSet->values.count;
  InvalidatePlot();
  return 1;
}
