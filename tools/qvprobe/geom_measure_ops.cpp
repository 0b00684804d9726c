// `qvprobe geom` figure lines for measurements, expressions and congruence
// marks: a measurement of a quantity of one or two objects (an angle makes
// the symbol and the label of a pair), an expression made on first use and
// given a formula, a congruence mark of two segments and its tick count.
// Measurements and expressions show their text refreshed.
#include <string>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gcongruence.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/geometry_object_selector.h"
#include "geometry/selection/selection_classes.h"
#include "algebra/core/entries/obcd_value_services.h"
#include "system/install_shell.h"
#include "system/geometry_settings.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/math_kernel.h"

namespace geomprobe {
namespace {

// The shell's setup is the kernel's, so that a measurement's number format
// (put into setup bytes 0 and 1) is the one its texts take.
void UseShellSetup() {
  static const bool installed = [] {
    shell::InstallSystemShell();
    CasInstallObcdValueServices();
    return true;
  }();
  (void)installed;
}

// The words of `measure`: the measurement code and the caption message.
struct MeasureWord {
  const char* word;
  uint16_t code;
  int32_t caption;
};

const MeasureWord kMeasureWords[] = {
    {"length", geomsel::kLengthCode, 1655},          {"distance", geomsel::kLengthCode, 1392},
    {"radius", geomsel::kRadiusCode, 1654},          {"circumference", geomsel::kCircumferenceCode, 2125},
    {"perimeter", geomsel::kCircumferenceCode, 2608}, {"area", geomsel::kAreaCode, 1660},
    {"slope", geomsel::kSlopeCode, 1653},            {"angle", geomsel::kAngleCode, 1661},
    {"coordinates", geomsel::kCoordinatesCode, 1658}, {"equation", geomsel::kEquationCode, 1656},
};

const MeasureWord* FindMeasureWord(const std::string& word) {
  for (const MeasureWord& w : kMeasureWords)
    if (word == w.word) return &w;
  return nullptr;
}

// The selection of the objects as the factory makes it, on the word's code;
// null when its class does not measure that (an arc's length is the
// circumference of its circle selection).
GeometrySelection* MeasureSelection(const MeasureWord& w, gobject* first, gobject* second) {
  uint16_t code = w.code;
  if (code == geomsel::kLengthCode && second == nullptr && first->GetTypeCode() == gtype::kArc)
    code = geomsel::kCircumferenceCode;
  GeometrySelection* selection = geomsel::CreateSelectionOf(first, second, nullptr);
  if (selection == nullptr) return nullptr;
  if (!geomsel::OffersCode(selection, code)) {
    delete selection;
    return nullptr;
  }
  selection->SetValueIndex(code);
  return selection;
}

// A caption: the message followed by ": ".
QVString Caption(int32_t message) {
  QVString caption(shell::MessageTextOr(message));
  caption.AppendCString(": ");
  return caption;
}

gmeasurement* NewMeasurement(GeometrySelection* selection, const OBCDPoint& at, uint32_t kind, const QVString& caption,
                             const std::string& label) {
  auto* m = new gmeasurement(selection, at, kind);
  m->SetName(QVString(label.c_str()));
  m->text = caption;
  m->captionKey = caption;
  m->ClearNumberFormat();
  return m;
}

std::string Measure(Reader& r, State& s) {
  const std::string label = r.Word();
  const std::string word = r.Word();
  gobject* first = FigureFindLabel(r, s);
  gobject* second = r.Remaining() != 0 ? FigureFindLabel(r, s) : nullptr;
  if (!r.Error().empty()) return "";
  UseShellSetup();
  const MeasureWord* w = FindMeasureWord(word);
  if (w == nullptr) {
    r.Fail("unknown quantity '" + word + "'");
    return "";
  }
  GeometrySelection* selection = MeasureSelection(*w, first, second);
  if (selection == nullptr) {
    r.Fail("no " + word + " of these objects");
    return "";
  }
  const QVString caption = Caption(w->caption);
  const OBCDPoint at = first->GetPoint();
  if (w->code != geomsel::kAngleCode) {
    gmeasurement* m = NewMeasurement(selection, at, gmeasurement::kNoAttachment, caption, label);
    s.figure->AddObject(m);
    return FigureObjectLine(m);
  }
  gmeasurement* symbol = NewMeasurement(selection, at, gmeasurement::kAngleSymbol, caption, label);
  gmeasurement* value = NewMeasurement(selection, at, gmeasurement::kAngleLabel, caption, label + ".label");
  gmeasurement::LinkAnglePair(symbol, value);
  s.figure->AddObject(symbol);
  s.figure->AddObject(value);
  return FigureObjectLine(symbol) + "\n" + FigureObjectLine(value);
}

gexpression* FindOrMakeExpression(const std::string& label, State& s, Reader& r) {
  Reader find({label});
  gobject* o = FigureFindLabel(find, s);
  if (o != nullptr) {
    auto* e = dynamic_cast<gexpression*>(o);
    if (e == nullptr) r.Fail("'" + label + "' is not an expression");
    return e;
  }
  auto* e = new gexpression(OBCDPoint());
  e->SetName(QVString(label.c_str()));
  e->ClearNumberFormat();
  s.figure->AddObject(e);
  return e;
}

std::string Expression(Reader& r, State& s) {
  const std::string label = r.Word();
  std::string text;
  while (r.Remaining() != 0) text += (text.empty() ? "" : " ") + r.Word();
  if (!r.Error().empty()) return "";
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return "";
  }
  UseShellSetup();
  gexpression* e = FindOrMakeExpression(label, s, r);
  if (e == nullptr) return "";
  QVString error;
  const int32_t result = e->SetExpressionText(&s.figure->objects, QVString(text.c_str()), &error);
  if (result < 0) return "result=-1";
  return "result=" + std::to_string(result) + " error=" + Utf8(error.Text());
}

std::string Congruent(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* a = FigureFindLabel(r, s);
  gobject* b = FigureFindLabel(r, s);
  if (!r.Error().empty()) return "";
  auto* p = dynamic_cast<gsegment*>(a);
  auto* q = dynamic_cast<gsegment*>(b);
  if (p == nullptr || q == nullptr || a->GetTypeCode() != gtype::kSegment || b->GetTypeCode() != gtype::kSegment ||
      p == q) {
    r.Fail("two segments");
    return "";
  }
  gobject* mark = s.figure->AddCongruenceMark(p, q);
  mark->SetName(QVString(label.c_str()));
  return FigureObjectLine(mark);
}

std::string Ticks(Reader& r, State& s) {
  auto* mark = dynamic_cast<gcongruence*>(FigureFindLabel(r, s));
  if (!r.Error().empty()) return "";
  if (mark == nullptr) {
    r.Fail("not a congruence mark");
    return "";
  }
  return "ticks=" + std::to_string(mark->GetTickMarkCount());
}

// `measureunit degree|radian|grad`: the angle unit of angle measurements
// (bits 5-6 of setup byte 38: 2 degree, 1 radian, 3 grad).
std::string MeasureUnit(Reader& r, State&) {
  const std::string word = r.Word();
  const uint8_t code = word == "degree" ? 2 : word == "radian" ? 1 : word == "grad" ? 3 : 0;
  if (code == 0) r.Fail("degree, radian or grad");
  if (!r.Error().empty()) return "";
  UseShellSetup();
  shell::SetSetupByte(38, static_cast<uint8_t>((shell::GetSetupFlag(38) & 0x9F) | (code << 5)));
  return "ok";
}

// `precise LABEL`: the value a measurement gives expressions.
std::string Precise(Reader& r, State& s) {
  auto* m = dynamic_cast<gmeasurement*>(FigureFindLabel(r, s));
  if (!r.Error().empty()) return "";
  if (m == nullptr) {
    r.Fail("not a measurement");
    return "";
  }
  return "precise=" + Utf8(m->GetPreciseValueText().Text());
}

const std::vector<Op> kMeasureOps = {
    {"measureunit", MeasureUnit},
    {"precise", Precise},
    {"measure", Measure},
    {"expression", Expression},
    {"congruent", Congruent},
    {"ticks", Ticks},
};

std::string Label(const gobject* o) { return o != nullptr ? o->GetNameString().Text() : std::string("-"); }

}  // namespace

const std::vector<Op>& MeasureOps() { return kMeasureOps; }

std::string FigureMeasureLine(gobject* o) {
  const std::string head = Label(o) + " " + FigureClassWord(o) + " defined=" + (o->IsDefined() ? "1" : "0");
  if (auto* mark = dynamic_cast<gcongruence*>(o))
    return head + " segments=" + Label(mark->GetSegmentA()) + "," + Label(mark->GetSegmentB());
  auto* a = dynamic_cast<gannotation*>(o);
  if (a == nullptr) return head;
  a->RefreshText();
  return head + " text=" + Utf8(a->GetDisplayText().Text());
}

}  // namespace geomprobe
