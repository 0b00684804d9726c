/*
 * Keeps one chart point as a counted handle to its data plus indices, so the data stay alive as
 * long as the selection does. Values are read and written at the data's source, while texts and
 * tables are made from the data itself. GetText with code 0 goes through GetValueMathObject, which
 * builds temporary views where the data have no table of their own.
 */
#include "plot/charts/data/calc_graph_selection.h"

#include "mathobjects/linear_math_object.h"
#include "plot/charts/data/derived_views.h"

CalcGraphSelection::CalcGraphSelection(CalcGraphData* data, int32_t point, int32_t series, int32_t kind)
    : data_(data), point_(point), series_(series), kind_(kind) {
  SetValueIndex(1);
}

CalcGraphSelection::CalcGraphSelection(const CalcGraphSelection& other)
    : GeometrySelection(), data_(other.data_), point_(other.point_), series_(other.series_), kind_(other.kind_) {
  // The base is constructed anew, not copied, so its value index has to be carried over by hand.
  SetValueIndex(other.valueIndex);
}

OBCD CalcGraphSelection::GetValue() {
  CalcGraphDataRef source;
  data_->GetSource(source);
  OBCD v;
  source->GetValue(v, point_, series_);
  return v;
}

void CalcGraphSelection::SetValue(OBCD value) {
  CalcGraphDataRef source;
  data_->GetSource(source);
  source->SetValue(point_, series_, value);
  // Derived data such as the histogram keep results computed from the source, so they must be
  // recalculated after the write.
  data_->Recalculate();
}

QVString* CalcGraphSelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  // Only the low 16 bits of the code count.
  switch (static_cast<uint16_t>(code)) {
    case 0: {
      LMORef table;
      GetValueMathObject(&table);
      table->GetLinearText(*out);
      break;
    }
    case 1:
      if (kind_ == 1)
        data_->GetPointPairText(*out, point_, series_);
      else
        data_->GetPointText(*out, point_, series_);
      break;
    default:
      break;
  }
  return out;
}

LMORef* CalcGraphSelection::GetValueMathObject(LMORef* out) {
  const int32_t kind = data_->GetKind();
  if (kind == kCalcGraphDataBoxWhisker || kind == kCalcGraphDataHistogram) {
    data_->MakeTable(*out, series_);
    return out;
  }
  CalcGraphDataRef left;
  if (kind_ == 1)
    left.Assign(new CalcGraphDataSubinterval(data_.Get(), 0, 0));
  else
    left.Assign(new CalcGraphDataIndex(data_->GetPointCount()));
  CalcGraphDataRef column(new CalcGraphDataSubinterval(data_.Get(), series_, series_));
  // The union puts left at series 0 and the chosen series at series 1, the two columns that the
  // inherited MakeTable reads. For series 2 of four points and kind 0, the rows pair 1, 2, 3, 4
  // with that series. The handles free the views on return; the table holds finished texts.
  CalcGraphDataRef both(new CalcGraphDataUnion(left.Get(), column.Get()));
  both->MakeTable(*out, series_);
  return out;
}
