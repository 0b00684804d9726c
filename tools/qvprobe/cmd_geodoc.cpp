// `qvprobe geodoc`: what a Geometry drawing keeps beside its objects, one
// operation a line: the decimal ranges of its graphs (`scale`, `union`,
// `intersect`, `valid`, `nice`) and the automatic names of new objects
// (`next`, `release`, `reset`, `names write`, `names read`). Numbers are in
// the `qvprobe bcd` text form. A bad line prints `error: ...` and the probe
// goes on; blank lines are skipped.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_name_generator.h"
#include "apps/geometry/view/geometry_special_shapes.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/commands/geometry_constructions.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "geometry/selection/selection_families.h"
#include "system/messages.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "system/install_shell.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_range.h"
#include "mathobjects/linear_math_object.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace geodocprobe {

using Reader = geomprobe::Reader;

std::string Text(const OBCD& x) { return geomprobe::Text(x); }

// One instance lives for the whole run, so what one line leaves here is what the next line works
// on. The name operations use `names` and the drawing operations use `doc`; replacing or clearing
// one does not touch the other.
struct DocState {
  std::unique_ptr<geomapp::GeometryNameGenerator> names = std::make_unique<geomapp::GeometryNameGenerator>();
  // The drawing of the document lines, made on first use, and the
  // tolerances of 32 pixels a unit.
  std::unique_ptr<geomapp::GeometryDocument> doc;
  OBCD pick{};
  OBCD snap{};
  // Creation happens once: the shell is installed before the document is constructed, and the
  // default tolerances are set in the same step. At 32 pixels a unit, pick is 3/16 = 0.1875 units
  // or 6 pixels, and snap is 1/64 unit or half a pixel. The reference is good only until Roundtrip
  // puts another document in `doc`.
  geomapp::GeometryDocument& Doc() {
    if (doc == nullptr) {
      shell::InstallSystemShell();
      doc = std::make_unique<geomapp::GeometryDocument>();
      pick = ObcdDivideByInt(ObcdFromInt(3), 16);
      snap = ObcdDivideByInt(ObcdFromInt(1), 64);
    }
    return *doc;
  }
};

// `run` returns the text to print and reports bad arguments through the reader instead. RunLine
// looks at the reader first, so whatever text comes back after a failure is dropped; that is why
// operations return "" there.
struct DocOp {
  const char* name;
  std::string (*run)(Reader& r, DocState& s);
};

// The two reads are separate statements because C++ leaves the evaluation order of function
// arguments open; written inside the constructor call, high could be read before low.
OBCDRange ReadRange(Reader& r) {
  const OBCD low = r.Number();
  const OBCD high = r.Number();
  return OBCDRange(low, high);
}

std::string RangeLine(const OBCDRange& range) { return "low=" + Text(range.low) + " high=" + Text(range.high); }

// No error test is needed in the range operations: they touch no state, and RunLine discards the
// computed line when the reader has failed.
std::string Scale(Reader& r, DocState&) {
  const OBCDRange range = ReadRange(r);
  const OBCD factor = r.Number();
  OBCDRange out;
  range.ScaleAboutCentre(&out, factor);
  return RangeLine(out);
}

std::string Union(Reader& r, DocState&) {
  const OBCDRange a = ReadRange(r);
  const OBCDRange b = ReadRange(r);
  OBCDRange out;
  OBCDRange::Union(&out, a, b);
  return RangeLine(out);
}

std::string Intersect(Reader& r, DocState&) {
  const OBCDRange a = ReadRange(r);
  const OBCDRange b = ReadRange(r);
  OBCDRange out;
  OBCDRange::Intersection(&out, a, b);
  return RangeLine(out);
}

std::string Valid(Reader& r, DocState&) { return std::string("valid=") + (ReadRange(r).IsValid() ? "1" : "0"); }

// NiceCentre hands its result back through the pointer, so `value` starts zeroed and is printed
// after the call.
std::string Nice(Reader& r, DocState&) {
  OBCD value{};
  ReadRange(r).NiceCentre(&value);
  return "value=" + Text(value);
}

// The range test runs only while the reader is still without error, so an earlier failure keeps
// its own message. An out-of-range kind is still returned, which means a caller has to look at
// Error() before using it.
int32_t ReadKind(Reader& r) {
  const int32_t kind = r.Integer();
  if (r.Error().empty() && (kind < 0 || kind >= geomapp::kNameKindCount)) r.Fail("the kind is not 0 to 8");
  return kind;
}

// The count is optional and defaults to 1; `next 0 3` prints three names of kind 0 separated by
// spaces. Everything is checked before the first NextName call, so a refused line uses up no
// names.
std::string Next(Reader& r, DocState& s) {
  const int32_t kind = ReadKind(r);
  const int32_t count = r.Remaining() != 0 ? r.Integer() : 1;
  if (r.Error().empty() && (count < 1 || count > 1000)) r.Fail("the count is not 1 to 1000");
  if (!r.Error().empty()) return "";
  std::string out;
  for (int32_t i = 0; i < count; ++i) {
    if (i != 0) out += " ";
    out += geomprobe::Utf8(s.names->NextName(kind).Text());
  }
  return out;
}

// As the document releases a deleted object's name: every sequence but 6
// and 7 may give it back; the kind only names the sequence meant.
std::string Release(Reader& r, DocState& s) {
  // Called to check the kind and to move past it; without this read, Word() below would take the
  // kind for the name.
  ReadKind(r);
  const std::string name = r.Word();
  if (!r.Error().empty()) return "";
  s.names->ReleaseName(QVString(name.c_str()));
  return "ok";
}

// Works on the generator of the name operations; the drawing and the tolerances stay as they are.
std::string Reset(Reader&, DocState& s) {
  s.names->Reset();
  return "ok";
}

// `write` prints the generator's stream form as upper-case hex, and `read` takes such bytes
// together with the version to read them as. Any other word fails with the usage text.
std::string Names(Reader& r, DocState& s) {
  const std::string what = r.Word();
  if (what == "write") {
    // The generator is written twice, once before Open() and once after it, and Data() is taken
    // only after the second pass. Roundtrip follows the same sequence for a whole document.
    probestream::ByteWriter writer;
    s.names->Write(writer);
    writer.Open();
    s.names->Write(writer);
    const std::string& bytes = writer.Data();
    std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "hex=" + hex;
  }
  if (what != "read") {
    r.Fail("names write, or names read VERSION HEX");
    return "";
  }
  const int32_t version = r.Integer();
  const std::string hex = r.Word();
  std::vector<uint8_t> bytes;
  // The upper limit matches the uint16_t casts below; 65536 would otherwise turn into version 0.
  if (r.Error().empty() && (version < 0 || version > 0xFFFF)) r.Fail("the version is out of range");
  if (r.Error().empty() && !ProbeFromHex(hex, &bytes)) r.Fail("'" + hex + "' is not hexadecimal");
  if (!r.Error().empty()) return "";
  probestream::ByteReader reader(std::string(bytes.begin(), bytes.end()));
  // Both versions are set before Read, so the generator is read with them already in place.
  reader.SetDocumentVersion(static_cast<uint16_t>(version));
  reader.SetVersion(static_cast<uint16_t>(version));
  // Reading goes into a fresh generator, so no sequence of the old one survives. It replaces the
  // old one whatever the error code is, and the code is printed for the caller to judge.
  auto names = std::make_unique<geomapp::GeometryNameGenerator>();
  names->Read(reader);
  s.names = std::move(names);
  return "code=" + std::to_string(reader.GetError());
}


// ---- the document lines ---------------------------------------------------------------------

using geomapp::ObjectLine;

// The order of this list is what `#N` counts in and what `dump` prints. Several operations also
// take it before and after a change and compare the pointers to find the new objects.
std::vector<gobject*> Listed(geomapp::GeometryDocument& d) { return geomapp::ListedObjects(d); }

std::string Tol(Reader& r, DocState& s) {
  // The document has to exist before the tolerances are stored: its creation sets the defaults, so
  // a later first use would overwrite the values given here.
  s.Doc();
  const OBCD pick = r.Number();
  const OBCD snap = r.Number();
  if (!r.Error().empty()) return "";
  s.pick = pick;
  s.snap = snap;
  return "ok";
}

// The mode is checked before Doc() is called, so a refused line does not create the document.
std::string Grid(Reader& r, DocState& s) {
  const int32_t mode = r.Integer();
  if (r.Error().empty() && (mode < 1 || mode > 3)) r.Fail("the grid mode is 1, 2 or 3");
  if (!r.Error().empty()) return "";
  s.Doc().SetGridMode(static_cast<uint32_t>(mode));
  return "ok";
}

std::string Style(Reader& r, DocState& s) {
  // The five values are read first and tested afterwards. The limit is that of the uint16_t fields
  // they are cast to: 65536 would wrap to 0.
  int32_t v[5];
  for (int32_t& x : v) x = r.Integer();
  for (int32_t x : v)
    if (r.Error().empty() && (x < 0 || x > 65535)) r.Fail("style values are 0 to 65535");
  if (!r.Error().empty()) return "";
  s.Doc().currentStyle = geomapp::GeometryStyle{static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                                static_cast<uint16_t>(v[2]), static_cast<uint16_t>(v[3]),
                                                static_cast<uint16_t>(v[4])};
  return "ok";
}

// `#3` means the third listed object, listed[2], and `#0`, `#abc` or a number past the end gives
// null. A lone `#` is compared as a name, but a longer word starting with `#` is never looked up
// by name. If two objects share a name, the first listed is returned. Positions shift as objects
// come and go, so a number holds only for the current list.
gobject* FindListed(geomapp::GeometryDocument& d, const std::string& word) {
  const std::vector<gobject*> listed = Listed(d);
  if (word.size() > 1 && word[0] == '#') {
    const long n = std::strtol(word.c_str() + 1, nullptr, 10);
    return n >= 1 && static_cast<size_t>(n) <= listed.size() ? listed[static_cast<size_t>(n - 1)] : nullptr;
  }
  for (gobject* o : listed)
    if (word == o->name) return o;
  return nullptr;
}

// The words are all resolved before any mark changes, so one unknown name leaves the previous
// selection in place. With no words the result is an empty set of marks.
std::string Select(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  std::vector<gobject*> chosen;
  while (r.Remaining() != 0) {
    const std::string word = r.Word();
    gobject* o = FindListed(d, word);
    if (o == nullptr) r.Fail("no object '" + word + "'");
    // A null may be stored here, but the reader has then failed and the return below comes before
    // the pointers are used.
    chosen.push_back(o);
  }
  if (!r.Error().empty()) return "";
  d.DeselectAllMarks();
  for (gobject* o : chosen) o->displayFlags |= gdisplay::kMarked;
  // The marks are flags on the objects, while the other operations read `d.selection`; the rebuild
  // brings that in line with the new marks.
  d.RebuildSelection();
  return "ok";
}

std::string Deselect(Reader&, DocState& s) {
  s.Doc().DeselectAllMarks();
  s.Doc().RebuildSelection();
  return "ok";
}

// The drawing is cleared in place, so tolerances set with `tol` stay in force.
std::string Clear(Reader&, DocState& s) {
  s.Doc().Clear();
  return "ok";
}

std::string Undo(Reader&, DocState& s) {
  s.Doc().SwapUndo();
  return "ok";
}

std::string Point(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  // The braces matter: a braced list is evaluated left to right, so x is read before y. With
  // parentheses the order would be left open. The other position reads depend on the same rule.
  const OBCDPoint at{r.Number(), r.Number()};
  if (!r.Error().empty()) return "";
  return ObjectLine(d, d.CreatePointAt(at, s.pick, s.snap));
}

using Between = gobject* (geomapp::GeometryDocument::*)(const OBCDPoint&, const OBCDPoint&, const OBCD&, const OBCD&);

// The document method is a template argument, so each instance is an ordinary function with the
// signature DocOp::run needs, and one body serves segment, line, ray, vector and circle.
template <Between make>
std::string Construct(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const OBCDPoint a{r.Number(), r.Number()};
  const OBCDPoint b{r.Number(), r.Number()};
  if (!r.Error().empty()) return "";
  gobject* made = (d.*make)(a, b, s.pick, s.snap);
  // A null result and a bare point both count as nothing constructed and print `none`.
  return made == nullptr || made->GetTypeCode() == gtype::kPoint ? "none" : ObjectLine(d, made);
}

using Through = gobject* (geomapp::GeometryDocument::*)(const OBCDPoint&, const OBCDPoint&, const OBCDPoint&,
                                                        const OBCD&, const OBCD&);

// The conics and arcs made from three positions.
std::string Made(geomapp::GeometryDocument& d, gobject* made) {
  return made == nullptr || made->GetTypeCode() == gtype::kPoint ? "none" : ObjectLine(d, made);
}

// The counterpart of Construct for methods that take three positions; they are read in the order
// the method receives them.
template <Through make>
std::string Construct3(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const OBCDPoint a{r.Number(), r.Number()};
  const OBCDPoint b{r.Number(), r.Number()};
  const OBCDPoint c{r.Number(), r.Number()};
  if (!r.Error().empty()) return "";
  return Made(d, (d.*make)(a, b, c, s.pick, s.snap));
}

// Stands apart from Construct3 because MakeCentralConicThrough takes an extra integer between the
// positions and the tolerances, so it does not fit the Through pointer type.
std::string Hyperbola(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const OBCDPoint a{r.Number(), r.Number()};
  const OBCDPoint b{r.Number(), r.Number()};
  const OBCDPoint c{r.Number(), r.Number()};
  if (!r.Error().empty()) return "";
  return Made(d, d.MakeCentralConicThrough(a, b, c, 1, s.pick, s.snap));
}

// As the drawing window's tangent tool: a circle's tangent at the place
// itself, a point none, any other curve's near the place.
std::string Tangent(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const std::string word = r.Word();
  const OBCDPoint at{r.Number(), r.Number()};
  // The lookup runs only on a reader without error, so a missing number is not reported as a
  // missing object.
  gobject* curve = r.Error().empty() ? FindListed(d, word) : nullptr;
  if (r.Error().empty() && curve == nullptr) r.Fail("no object '" + word + "'");
  if (!r.Error().empty()) return "";
  const uint32_t t = curve->GetTypeCode();
  if (t == gtype::kPoint) return "none";
  if (t == gtype::kArc || t == gtype::kBasicCircle || t == gtype::kCircle) return Made(d, d.CreateTangentAt(curve, at));
  return Made(d, d.MakeTangentAtPosition(curve, at, s.pick, s.snap));
}

// Acts on the current selection and passes only the snap tolerance. A false result from
// MoveSelection prints `undone`, which is an answer and not an `error:` line.
std::string Move(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const OBCDPoint from{r.Number(), r.Number()};
  const OBCDPoint to{r.Number(), r.Number()};
  if (!r.Error().empty()) return "";
  return d.MoveSelection(from, to, s.snap) ? "ok" : "undone";
}

std::string Snap(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const OBCDPoint at{r.Number(), r.Number()};
  if (!r.Error().empty()) return "";
  const OBCDPoint p = d.SnapPosition(at, s.snap);
  return "x=" + Text(p.x) + " y=" + Text(p.y);
}

std::string Roundtrip(Reader&, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  probestream::ByteWriter writer;
  d.Write(writer);
  writer.Open();
  d.Write(writer);
  probestream::ByteReader reader(writer.Data());
  auto back = std::make_unique<geomapp::GeometryDocument>();
  // The type id stands ahead of the document's own data and has to be consumed before Read. If it
  // does not match, Read is skipped and the new, unfilled document still takes the place of the
  // old one.
  if (reader.ReadU32() == geomapp::GeometryDocument::kTypeId) back->Read(reader);
  const int32_t code = reader.GetError();
  // The old document is destroyed here together with its reference `d`, so nothing may use `d`
  // past this point. The pick and snap values stay, since Doc() finds a document and does not set
  // them again.
  s.doc = std::move(back);
  return "code=" + std::to_string(code);
}

// The rest of the line as one text.
std::string RestOfLine(Reader& r) {
  // RunGeodoc has already split the line at white space, so words are joined by single spaces: `y
  // =   x` comes back as `y = x`. The reader ends up empty, so no argument can follow such a text.
  std::string text;
  while (r.Remaining() != 0) text += (text.empty() ? "" : " ") + r.Word();
  return text;
}

// The text is taken before the kernel test so that the words are consumed either way. The
// expression is placed at the origin, as the line carries no position.
std::string Expression(Reader& r, DocState& s) {
  const std::string text = RestOfLine(r);
  if (!MathKernelReady()) r.Fail("no kernel");
  if (!r.Error().empty()) return "";
  geomapp::GeometryDocument& d = s.Doc();
  gobject* made = d.MakeExpression(text.c_str(), OBCDPoint{ObcdZero(), ObcdZero()});
  return made == nullptr ? "none" : ObjectLine(d, made);
}

std::string TextLine(Reader& r, DocState& s) {
  const std::string text = RestOfLine(r);
  geomapp::GeometryDocument& d = s.Doc();
  return ObjectLine(d, d.MakeTextAnnotation(text.c_str(), OBCDPoint{ObcdZero(), ObcdZero()}));
}

// The ranges that show the whole drawing (Zoom to Fit).
std::string Fit(Reader&, DocState& s) {
  // The view exists for this call alone and is built over the drawing's object list; the ranges
  // found are printed and not kept in DocState.
  geomapp::GeometryView view(&s.Doc().Objects());
  OBCDRange x, y;
  view.FitRanges(&x, &y);
  return "x " + Text(x.low) + " " + Text(x.high) + " y " + Text(y.low) + " " + Text(y.high);
}

// One operation can print several lines here, one per object. The word `empty` stands in for an
// empty drawing, so there is still an answer line.
std::string Dump(Reader&, DocState& s) {
  std::string out;
  for (gobject* o : Listed(s.Doc())) out += (out.empty() ? "" : "\n") + ObjectLine(s.Doc(), o);
  return out.empty() ? "empty" : out;
}

// The two selected objects taken as a selection of the kind (for the
// two-object kinds the selection factory does not make yet).
class KindedPair : public geomsel::TwoEntityGeometrySelection {
 public:
  // The base class holds the two objects; only the kind reported by GetKind differs from an
  // ordinary pair.
  KindedPair(gobject* a, gobject* b, uint32_t kind) : TwoEntityGeometrySelection(a, b), kind_(kind) {}
  uint32_t GetKind() const override { return kind_; }

 private:
  uint32_t kind_;
};

// `construct OP [KIND]`: a Construct menu construction over the selection;
// the new points and lines, or the prompt.
std::string ConstructOp(Reader& r, DocState& s) {
  const std::string op = r.Word();
  // A kind of 0, or none given, means the selection is used as it stands.
  const int32_t kind = r.Remaining() != 0 ? r.Integer() : 0;
  if (!r.Error().empty()) return "";
  geomapp::GeometryDocument& d = s.Doc();
  if (kind != 0) {
    gobject* first = nullptr;
    gobject* second = nullptr;
    // The reader has not failed at this point, so the whole error text is built here and RunLine
    // passes it on unchanged.
    if (d.HitTestSelection(&first, &second) != 2) return "error: construct: the kind needs two selected objects";
    // This replaces the document's selection, not a copy of it, so later operations also see the
    // given kind until the selection is set or rebuilt.
    d.selection = GeometrySelectionRef(new KindedPair(first, second, static_cast<uint32_t>(kind)));
  }
  // Taken before the construction so that new objects can be told from old ones by pointer. An
  // existing object that merely changes is therefore not printed.
  const std::vector<gobject*> before = Listed(d);
  uint32_t prompt = 0;
  // Each construction returns 0 when it went through, or the number of the message to show.
  // Parallel and perpendicular are the same construction at an angle of 0 and of half pi.
  if (op == "midpoint") prompt = geomapp::ConstructMidpoint(d);
  else if (op == "bisector") prompt = geomapp::ConstructPerpendicularBisector(d);
  else if (op == "angle") prompt = geomapp::ConstructAngleBisector(d);
  else if (op == "parallel") prompt = geomapp::ConstructLineAtAngle(d, ObcdZero());
  else if (op == "perpendicular") prompt = geomapp::ConstructLineAtAngle(d, ObcdHalfPiValue());
  else if (op == "intersection") prompt = geomapp::ConstructIntersection(d);
  else return "error: construct: unknown construction '" + op + "'";
  if (prompt != 0) return std::string("prompt ") + shell::MessageTextOr(static_cast<int32_t>(prompt));
  std::string out;
  for (gobject* o : Listed(d)) {
    if (std::find(before.begin(), before.end(), o) != before.end()) continue;
    // Only points and lines fill this text. Another type of new object leaves it empty and is
    // passed over, so a construction that makes nothing else prints `none`.
    std::string line;
    if (o->GetTypeCode() == gtype::kPoint) {
      line = "point " + Text(o->GetPoint().x) + " " + Text(o->GetPoint().y);
    } else if (o->GetTypeCode() == gtype::kLine) {
      const OBCDLine l = o->GetLine();
      line = "line " + Text(l.a) + " " + Text(l.b) + " " + Text(l.c);
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  }
  return out.empty() ? "none" : out;
}

// The measurement box over the current selection: a code's value text, a
// typed value applied as the box applies it (a locked value unlocked
// first), the lock removed, the value placed as a measurement.
GeometrySelection* CurrentSelection(Reader& r, DocState& s) {
  // The pointer may be null when the reader has failed, so callers test Error() before using it.
  // An empty selection is reported ahead of a missing kernel.
  GeometrySelection* selected = s.Doc().selection.Get();
  if (selected == nullptr && r.Error().empty()) r.Fail("nothing selected");
  // Typed values are evaluated by the kernel.
  if (r.Error().empty() && !MathKernelReady()) r.Fail("no kernel");
  return selected;
}

std::string ValueOp(Reader& r, DocState& s) {
  const int32_t code = r.Integer();
  GeometrySelection* selected = CurrentSelection(r, s);
  if (!r.Error().empty()) return "";
  QVString text;
  // GetText takes the code itself; the operations that read, edit or unlock a value through calls
  // without a code must call SetValueIndex first.
  selected->GetText(&text, code);
  return "text=" + geomprobe::Utf8(text.Text());
}

// `math CODE`: the linear text of the selection's value as a math object
// (the exact equation of a segment between whole-number points).
std::string MathOp(Reader& r, DocState& s) {
  const int32_t code = r.Integer();
  GeometrySelection* selected = CurrentSelection(r, s);
  if (!r.Error().empty()) return "";
  selected->SetValueIndex(code);
  LMORef math;
  selected->GetValueMathObject(&math);
  QVString text;
  // A value with no math object leaves the text empty, and the line is then just `math=`.
  if (math.Get() != nullptr) math->GetLinearText(text);
  return "math=" + geomprobe::Utf8(text.Text());
}

std::string EditOp(Reader& r, DocState& s) {
  const int32_t code = r.Integer();
  // Must come after the code, since it takes all remaining words as the typed value.
  const std::string text = RestOfLine(r);
  GeometrySelection* selected = CurrentSelection(r, s);
  if (!r.Error().empty()) return "";
  geomapp::GeometryDocument& d = s.Doc();
  // Saved only after the checks have passed, so a refused line adds no undo point, and before the
  // unlock, so undo covers both the unlock and the edit.
  d.SaveUndoPoint();
  selected->SetValueIndex(code);
  if (selected->IsLocked(d.Engine())) selected->Unlock(d.Engine());
  const bool applied = selected->ApplyEdit(d.Engine(), text.c_str());
  // Asked again after the edit, so the line shows the lock state that results and not the one
  // found at the start.
  const bool locked = selected->IsLocked(d.Engine());
  return std::string("applied=") + (applied ? "1" : "0") + " locked=" + (locked ? "1" : "0");
}

std::string UnlockOp(Reader& r, DocState& s) {
  const int32_t code = r.Integer();
  GeometrySelection* selected = CurrentSelection(r, s);
  if (!r.Error().empty()) return "";
  selected->SetValueIndex(code);
  selected->Unlock(s.Doc().Engine());
  // With the lock gone the engine is solved at once, so the next operation reads solved positions.
  s.Doc().Engine().Solve();
  return "ok";
}

std::string MeasureOp(Reader& r, DocState& s) {
  const int32_t code = r.Integer();
  // Called for its checks alone; MakeMeasurement is given only the code, not the selection.
  CurrentSelection(r, s);
  if (!r.Error().empty()) return "";
  gobject* made = s.Doc().MakeMeasurement(static_cast<uint16_t>(code), 0, QVString(), true);
  return made == nullptr ? "none" : ObjectLine(s.Doc(), made);
}

// `transform rotate CENTRE ANGLE` (radians), `dilate CENTRE FACTOR`,
// `reflect LINE` and `map A B TX C D TY`: the selection's images under the
// transformation, tied to their sources as the Construct menu makes them;
// the new objects' lines, or none.
std::string TransformOp(Reader& r, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  const std::string kind = r.Word();
  gtransform* t = nullptr;
  gobject* reference = nullptr;
  if (kind == "map") {
    // The numbers arrive row by row as A B TX C D TY but go to FromAffine as the pairs {A,B},
    // {C,D} and {TX,TY}. For `map 1 0 5 0 1 2` those are {1,0}, {0,1} and {5,2}, which explains
    // the indexes 0, 1, 3, 4, 2, 5.
    OBCD v[6];
    for (OBCD& x : v) x = r.Number();
    if (!r.Error().empty()) return "";
    auto* plain = new gtransform();
    plain->transform = OBCDTransform::FromAffine({v[0], v[1]}, {v[3], v[4]}, {v[2], v[5]});
    // The matrix is filled in directly, with no reference object behind it, so the defined and
    // computed flags are set by hand before the engine gets the object.
    plain->displayFlags |= gdisplay::kDefined;
    plain->engineFlags |= gengine::kComputed;
    d.SaveUndoPoint();
    d.engine.Register(plain);
    t = plain;
  } else {
    const std::string word = r.Word();
    reference = r.Error().empty() ? FindListed(d, word) : nullptr;
    if (r.Error().empty() && reference == nullptr) r.Fail("no object '" + word + "'");
    // `reflect` has no number, so none is read; a word left after the line's name is then counted
    // as an extra argument by RunLine.
    const OBCD parameter = kind == "reflect" || !r.Error().empty() ? ObcdZero() : r.Number();
    if (!r.Error().empty()) return "";
    d.SaveUndoPoint();
    if (kind == "rotate") t = d.engine.AddRotation(reference, parameter);
    else if (kind == "dilate") t = d.engine.AddDilatation(reference, parameter);
    else if (kind == "reflect") t = d.MakeReflection(reference);
    else return "error: transform: unknown transformation '" + kind + "'";
  }
  if (t == nullptr) return "none";
  // Taken after the transformation has been made, so that object cannot appear among the new ones;
  // only what ApplyTransformToSelection adds is printed. For `map` the reference passed on is
  // null.
  const std::vector<gobject*> before = Listed(d);
  d.ApplyTransformToSelection(t, reference);
  // The lines below print the objects' geometry, so the solve has to come before them.
  d.engine.Solve();
  std::string out;
  for (gobject* o : Listed(d))
    if (std::find(before.begin(), before.end(), o) == before.end()) out += (out.empty() ? "" : "\n") + ObjectLine(d, o);
  return out.empty() ? "none" : out;
}

// The objects a typed text makes (CreateFromText, then a solve): their
// object lines in the order listed, or none.
std::string EquationOp(Reader& r, DocState& s) {
  const std::string text = RestOfLine(r);
  geomapp::GeometryDocument& d = s.Doc();
  if (!MathKernelReady()) r.Fail("no kernel");
  if (!r.Error().empty()) return "";
  const std::vector<gobject*> before = Listed(d);
  // The undo point precedes CreateFromText, so undo can return to the drawing without the typed
  // objects.
  d.SaveUndoPoint();
  if (!d.CreateFromText(text.c_str())) return "none";
  d.Engine().Solve();
  std::string out;
  for (gobject* o : Listed(d))
    if (std::find(before.begin(), before.end(), o) == before.end())
      out += (out.empty() ? "" : "\n") + ObjectLine(d, o);
  return out.empty() ? "none" : out;
}

// ---- animations ----

// `animate`: the selection's animation in the engine and the list, solved.
std::string AnimateOp(Reader&, DocState& s) {
  geomapp::GeometryDocument& d = s.Doc();
  GeometrySelection* selected = d.selection.Get();
  OBCDRect world;
  d.GetViewRect(&world);
  // No selection and a selection that offers no animation both end in `none`, with neither the
  // engine nor the list changed.
  ganimation* made = selected != nullptr ? selected->AddAnimation(d, world) : nullptr;
  if (made == nullptr) return "none";
  // The animation goes into both places: the engine solves it, and the list drives its steps for
  // `steps`, `goto`, `mode` and `step`.
  d.engine.AddObject(made);
  d.animationList.AddAnimation(made);
  d.engine.Solve();
  return "ok";
}

// `steps N`, `goto K`, `mode M`: the list's step count, position and play
// mode, then a solve.
std::string StepsOp(Reader& r, DocState& s) {
  const int32_t n = r.Integer();
  if (!r.Error().empty()) return "";
  s.Doc().animationList.SetStepCount(n);
  s.Doc().engine.Solve();
  return "ok";
}

std::string GotoOp(Reader& r, DocState& s) {
  const int32_t k = r.Integer();
  if (!r.Error().empty()) return "";
  // Going to a step is followed by a solve, so a `dump` right after it shows the drawing at that
  // step.
  s.Doc().animationList.GoToStep(k);
  s.Doc().engine.Solve();
  return "ok";
}

std::string ModeOp(Reader& r, DocState& s) {
  const int32_t mode = r.Integer();
  if (r.Error().empty() && (mode < 0 || mode > 2)) r.Fail("the mode is not 0 to 2");
  if (!r.Error().empty()) return "";
  s.Doc().animationList.playMode = mode;
  s.Doc().engine.Solve();
  return "ok";
}

// `step`: one frame of a run: true while it goes on.
std::string StepOp(Reader&, DocState& s) {
  // The answer is kept first because the solve must follow in either case, so the last frame is
  // solved too.
  const bool more = s.Doc().animationList.Step();
  s.Doc().engine.Solve();
  return more ? "true" : "false";
}

// `shape ID X1 Y1 X2 Y2 [N]`: the figure of a Special Polygon command's
// generator (2119 the regular n-gon of N vertices, 6 by default) drawn into
// the world rectangle of the two corners and solved: its object lines.
std::string ShapeOp(Reader& r, DocState& s) {
  const int32_t command = r.Integer();
  const OBCDPoint a{r.Number(), r.Number()};
  const OBCDPoint b{r.Number(), r.Number()};
  // Optional for any command, and passed to MakeSpecialShape even when the figure is not the
  // regular polygon.
  const int32_t sides = r.Remaining() != 0 ? r.Integer() : 6;
  if (!r.Error().empty()) return "";
  std::unique_ptr<geomapp::SpecialShape> shape = geomapp::MakeSpecialShape(static_cast<uint16_t>(command), sides);
  // An unknown command leaves before the undo point is saved and before the drawing is touched.
  if (shape == nullptr) return "none";
  geomapp::GeometryDocument& d = s.Doc();
  const std::vector<gobject*> before = Listed(d);
  d.SaveUndoPoint();
  shape->Generate(d, OBCDRect(a, b));
  d.Engine().Solve();
  std::string out;
  for (gobject* o : Listed(d))
    if (std::find(before.begin(), before.end(), o) == before.end())
      out += (out.empty() ? "" : "\n") + ObjectLine(d, o);
  return out.empty() ? "none" : out;
}

// RunLine searches this table from the top and takes the first equal name, so names have to be
// unique. A new operation needs only its function and a row here.
const DocOp kDocOps[] = {
    {"scale", Scale}, {"union", Union}, {"intersect", Intersect}, {"valid", Valid}, {"nice", Nice},
    {"next", Next},   {"release", Release}, {"reset", Reset},     {"names", Names},
    {"tol", Tol},     {"grid", Grid},       {"style", Style},     {"select", Select},
    {"deselect", Deselect}, {"undo", Undo}, {"point", Point},
    {"segment", Construct<&geomapp::GeometryDocument::MakeSegmentBetween>},
    {"line", Construct<&geomapp::GeometryDocument::MakeLineThrough>},
    {"ray", Construct<&geomapp::GeometryDocument::MakeRayBetween>},
    {"vector", Construct<&geomapp::GeometryDocument::MakeVectorBetween>},
    {"circle", Construct<&geomapp::GeometryDocument::MakeCircleThrough>},
    {"arc", Construct3<&geomapp::GeometryDocument::MakeArcThrough>},
    {"ellipse", Construct3<&geomapp::GeometryDocument::MakeEllipseThrough>},
    {"hyperbola", Hyperbola},
    {"parabola", Construct3<&geomapp::GeometryDocument::MakeParabolaThrough>},
    {"tangent", Tangent},
    {"fit", Fit},     {"clear", Clear},
    {"move", Move},   {"snap", Snap},       {"roundtrip", Roundtrip}, {"dump", Dump},
    {"expression", Expression}, {"text", TextLine},
    {"construct", ConstructOp},
    {"value", ValueOp}, {"edit", EditOp}, {"unlock", UnlockOp}, {"measure", MeasureOp},
    {"equation", EquationOp},
    {"math", MathOp},
    {"animate", AnimateOp}, {"steps", StepsOp}, {"goto", GotoOp}, {"mode", ModeOp}, {"step", StepOp},
    {"transform", TransformOp},
    {"shape", ShapeOp},
};

// `words` must not be empty, as words[0] is read at once; RunGeodoc skips blank lines for this
// reason. The operation gets a reader over the words after its name.
std::string RunLine(const std::vector<std::string>& words, DocState& state) {
  for (const DocOp& op : kDocOps) {
    if (words[0] != op.name) continue;
    Reader reader(std::vector<std::string>(words.begin() + 1, words.end()));
    const std::string out = op.run(reader, state);
    if (!reader.Error().empty()) return "error: " + words[0] + ": " + reader.Error();
    // Each operation decides for itself how many words it reads, so leftovers can be counted only
    // after it has run.
    if (reader.Remaining() != 0) return "error: " + words[0] + ": too many arguments";
    return out;
  }
  return "error: unknown operation '" + words[0] + "'";
}

// Returns 2 for stray arguments and 0 at the end of input; lines that printed `error: ...` do not
// change the exit code.
int RunGeodoc(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe geodoc\n");
    return 2;
  }
  CasInstallObcdValueServices();
  DocState state;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    // The text goes through `%s` because names and annotations may hold percent signs, which
    // printf would otherwise treat as conversions.
    std::printf("%s\n", RunLine(words, state).c_str());
  }
  return 0;
}

}  // namespace geodocprobe

QVPROBE_COMMAND(geodoc, "geodoc", "(one operation on a Geometry drawing's ranges and names a line)",
                geodocprobe::RunGeodoc);
