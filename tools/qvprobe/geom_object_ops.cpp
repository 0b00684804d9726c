// `qvprobe geom` object lines: loose geometry objects by label, their flags,
// names, ends and values, checkpoint and undo, the sorted relation list, and
// the list form written out and read back as hexadecimal digits.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geometry/objects/ganimation.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/relations.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_text.h"

namespace geomprobe {
namespace {

// The document version the probe reads with unless told otherwise.
constexpr int32_t kProbeDocumentVersion = 12;

// Codes without a case print as "object"; ObjectLine adds the numeric code, so such objects can
// still be told apart.
const char* ClassName(uint32_t code) {
  switch (code) {
    case gtype::kIncidence: return "incidence";
    case gtype::kTangency: return "tangency";
    case gtype::kDistance: return "distance";
    case gtype::kAngle: return "angle";
    case gtype::kDirection: return "direction";
    case gtype::kRadius: return "radius";
    case gtype::kConcentric: return "concentric";
    case gtype::kEllipseCenter: return "ellipse_center";
    case gtype::kEllipseAxisPoint: return "ellipse_axis_point";
    case gtype::kDependency: return "dependency";
    case gtype::kVectorDifference: return "vector_difference";
    case gtype::kOnCurve: return "on_curve";
    case gtype::kOpposite: return "opposite";
    case gtype::kAnimation: return "animation";
    case gtype::kNgonCenter: return "ngon_center";
    case gtype::kNgonPoint: return "ngon_point";
    case gtype::kConicFocus: return "conic_focus";
    case gtype::kParabolaDirectrix: return "parabola_directrix";
    case gtype::kEllipseTangency: return "ellipse_tangency";
    default: return "object";
  }
}

// The mask keeps the low 16 bits, so there are four digits at most and they fit the buffer with
// their terminator: 0x1F gives "001F" and 0x12345 gives "2345".
std::string Hex4(uint32_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", v & 0xFFFFu);
  return text;
}

std::string UpperHex(const std::string& bytes) {
  std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // std::toupper is undefined for negative values other than EOF, and char may be signed, hence
  // the step through unsigned char.
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

// Looks an object up by its address in the label map, a linear scan. A null pointer gives "-", the
// same word that Join takes for an empty end.
std::string LabelOf(const State& s, const gobject* o) {
  if (o == nullptr) return "-";
  for (const auto& [label, object] : s.labels)
    if (object == o) return label;
  // An object that no label points at still gets a printable word, so output lines keep their
  // shape.
  return "?";
}

// The first cast that succeeds decides the text, so a class derived from another one tested here
// has to stand before its base. Each piece starts with a space because ObjectLine appends it
// straight after the relation's ends.
std::string Fields(const gobject* o) {
  if (const auto* r = dynamic_cast<const ganimation*>(o))
    return " tag=" + std::to_string(r->tag) + " current=" + Text(r->current) + " start=" + Text(r->start) +
           " end=" + Text(r->end) + " step=" + Text(r->step);
  if (const auto* r = dynamic_cast<const gdistance*>(o)) return " value=" + Text(r->distance);
  if (const auto* r = dynamic_cast<const gangle*>(o))
    return " value=" + Text(r->angle) + " orientation=" + std::to_string(r->orientation);
  if (const auto* r = dynamic_cast<const gradius*>(o)) return " value=" + Text(r->radius);
  if (const auto* r = dynamic_cast<const gdirection*>(o)) return " direction=" + Text(r->direction);
  if (const auto* r = dynamic_cast<const gvector_difference*>(o)) return " vector=" + Text(r->vector);
  if (const auto* r = dynamic_cast<const gon_curve*>(o)) return " tag=" + std::to_string(r->tag);
  if (const auto* r = dynamic_cast<const gngon_point*>(o)) return " index=" + std::to_string(r->index);
  if (const auto* r = dynamic_cast<const gconic_focus*>(o)) return " index=" + std::to_string(r->index);
  return "";
}

// The object must not be null: its fields are read at once. Flags and colours print as four
// hexadecimal digits, attrD and attrE in decimal, the same bases that Set reads.
std::string ObjectLine(const State& s, const std::string& label, const gobject* o) {
  std::string line = label + " " + ClassName(o->GetTypeCode()) + " code=" + std::to_string(o->GetTypeCode()) +
                     " engine=" + Hex4(o->engineFlags) + " display=" + Hex4(o->displayFlags) +
                     " option=" + Hex4(o->optionFlags) + " colours=" + Hex4(o->attrA) + "," + Hex4(o->attrB) +
                     "," + Hex4(o->attrC) + " attrd=" + std::to_string(o->attrD) +
                     " attre=" + std::to_string(o->attrE) + " name=" + Utf8(o->name);
  // Only relations have ends and extra values to show; for other objects the line stops after the
  // name. The ends print as labels, so an unset one shows as a=- or b=-.
  if (const auto* relation = dynamic_cast<const edge*>(o))
    line += " a=" + LabelOf(s, relation->a) + " b=" + LabelOf(s, relation->b) + Fields(o);
  return line;
}

// Takes one word whether or not the lookup succeeds. Null comes back only with an error recorded,
// so a handler may return an empty string on null without calling Fail itself.
gobject* Find(Reader& r, State& s) {
  const std::string label = r.Word();
  auto found = s.labels.find(label);
  if (found == s.labels.end()) {
    r.Fail("no object '" + label + "'");
    return nullptr;
  }
  return found->second;
}

std::string Line(State& s, gobject* o) { return ObjectLine(s, LabelOf(s, o), o); }

// Accepts the whole word or records an error: "1F" gives 31, while "1G" stops before its end and
// "10000" exceeds FFFF. The number is returned even after an error, so callers have to go by the
// Reader's error and not by the value.
uint32_t ParseHexWord(Reader& r, const std::string& text) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(text.c_str(), &end, 16);
  if (text.empty() || *end != 0 || v > 0xFFFF) r.Fail("'" + text + "' is not a 16-bit hexadecimal word");
  return static_cast<uint32_t>(v);
}

std::string New(Reader& r, State& s) {
  const std::string label = r.Word();
  const int32_t code = r.Integer();
  // Tested before the object is made, so a line with a missing or malformed argument creates
  // nothing and leaves the list and the labels alone.
  if (!r.Error().empty()) return "";
  gobject* o = CreateGeometryObject(static_cast<uint32_t>(code));
  if (o == nullptr) return "error: no class for type code " + std::to_string(code);
  // When a label is used again, its old object leaves the list first. Once the map entry is
  // overwritten the label no longer leads to it, and it would go on being listed as "?".
  if (auto old = s.labels.find(label); old != s.labels.end()) s.objects.Remove(old->second);
  s.objects.Append(o);
  s.labels[label] = o;
  return Line(s, o);
}

// Takes any number of KEY=VALUE words, such as engine=00FF attrd=5, and stores each field as its
// word is read. Fields named before a bad word have therefore already changed when the error is
// reported.
std::string Set(Reader& r, State& s) {
  gobject* o = Find(r, s);
  if (o == nullptr) return "";
  while (r.Remaining() != 0) {
    const std::string word = r.Word();
    const size_t eq = word.find('=');
    const std::string key = word.substr(0, eq);
    // Without "=" the key is the whole word and the value is empty. Every known key refuses an
    // empty value, so a bare "engine" ends in an error and does not pass as zero.
    const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
    if (key == "engine") {
      o->engineFlags = static_cast<uint16_t>(ParseHexWord(r, value));
    } else if (key == "display") {
      o->displayFlags = static_cast<uint16_t>(ParseHexWord(r, value));
    } else if (key == "option") {
      o->optionFlags = static_cast<uint16_t>(ParseHexWord(r, value));
    } else if (key == "colours") {
      const size_t c1 = value.find(',');
      // The second search runs only if the first comma was found, so the one test below covers
      // both missing commas. For "1,2,3" c1 is 1 and c2 is 3, which cuts out "1", "2" and "3". A
      // further comma stays in the third piece, and ParseHexWord rejects it there.
      const size_t c2 = c1 == std::string::npos ? c1 : value.find(',', c1 + 1);
      if (c2 == std::string::npos) {
        r.Fail("colours need three words");
        break;
      }
      o->attrA = static_cast<uint16_t>(ParseHexWord(r, value.substr(0, c1)));
      o->attrB = static_cast<uint16_t>(ParseHexWord(r, value.substr(c1 + 1, c2 - c1 - 1)));
      o->attrC = static_cast<uint16_t>(ParseHexWord(r, value.substr(c2 + 1)));
    } else if (key == "attrd" || key == "attre") {
      char* end = nullptr;
      // These two fields are decimal, unlike the flag and colour words: attrd=10 stores ten, and
      // 65535 is the largest value taken.
      const long v = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != 0 || v < 0 || v > 0xFFFF) r.Fail("'" + value + "' is not a word");
      (key == "attrd" ? o->attrD : o->attrE) = static_cast<uint16_t>(v);
    } else {
      r.Fail("unknown field '" + key + "'");
    }
  }
  return r.Error().empty() ? Line(s, o) : "";
}

std::string Name(Reader& r, State& s) {
  gobject* o = Find(r, s);
  const std::string text = r.Word();
  if (o == nullptr) return "";
  o->SetName(QVString(ProbeUnescape(text).c_str()));
  return Line(s, o);
}

// Sets both ends of a relation. "-" stands for no end, so `join R P -` stores P as a and null as
// b.
std::string Join(Reader& r, State& s) {
  gobject* o = Find(r, s);
  if (o == nullptr) return "";
  auto* relation = dynamic_cast<edge*>(o);
  gobject* ends[2] = {nullptr, nullptr};
  for (gobject*& end : ends) {
    const std::string label = r.Word();
    // Tested before the map is searched, so an object that was itself labelled "-" cannot be
    // reached here.
    if (label == "-") continue;
    auto found = s.labels.find(label);
    if (found == s.labels.end()) r.Fail("no object '" + label + "'");
    else end = found->second;
  }
  if (relation == nullptr) r.Fail("not a relation");
  // Both labels and the relation's type are settled before either end is stored, so a failing line
  // leaves the relation as it was. As the first error is kept, an unknown label is reported ahead
  // of "not a relation".
  if (!r.Error().empty()) return "";
  relation->a = ends[0];
  relation->b = ends[1];
  return Line(s, o);
}

std::string Value(Reader& r, State& s) {
  gobject* o = Find(r, s);
  // The number is read before the lookup is tested; the test after it then covers an unknown label
  // and a bad number alike, and the object is not touched for either.
  const OBCD v = r.Number();
  if (o == nullptr || !r.Error().empty()) return "";
  o->SetValue(v);
  return Line(s, o);
}

// Marks the object through its change state and does not take it out with the list's Remove, as
// New does for a replaced object. The label stays too, so later lines can still name the object.
std::string Remove(Reader& r, State& s) {
  gobject* o = Find(r, s);
  if (o == nullptr) return "";
  o->SetChangeState(gengine::kRemoved);
  return Line(s, o);
}

std::string List(Reader&, State& s) {
  std::string out;
  gob_iterator it;
  for (gobject* o = s.objects.First(it); o != nullptr; o = s.objects.Next(it)) {
    // The separator goes before every line but the first, so the result has no line end of its
    // own.
    if (!out.empty()) out += "\n";
    out += Line(s, o);
  }
  return out.empty() ? "objects=0" : out;
}

std::string Checkpoint(Reader&, State& s) {
  s.objects.Checkpoint();
  return "checkpoint";
}

std::string Undo(Reader&, State& s) { return std::string("changed=") + (s.objects.ToggleUndo() ? "1" : "0"); }

// The labels are appended in the order given and printed in the order the temporary list walks
// them, so the output shows that list's sorting. With no labels the line is just "order".
std::string Sorted(Reader& r, State& s) {
  sorted_by_ce_type_gob_list sorted;
  while (r.Remaining() != 0) {
    gobject* o = Find(r, s);
    if (o != nullptr) sorted.Append(o);
  }
  std::string out = "order";
  gob_iterator it;
  for (gobject* o = sorted.FirstRaw(it); o != nullptr; o = sorted.NextRaw(it)) out += " " + LabelOf(s, o);
  return out;
}

// The list goes through the writer twice, once before Open and once after, and the bytes are taken
// after the second pass. Record keeps to the same sequence.
std::string Write(Reader&, State& s) {
  probestream::ByteWriter writer;
  s.objects.Write(writer);
  writer.Open();
  s.objects.Write(writer);
  if (!writer.IsOk()) return "error: write failed with " + std::to_string(writer.GetError());
  return "hex=" + UpperHex(writer.Data());
}

std::string Read(Reader& r, State& s) {
  const std::string hex = r.Word();
  const int32_t version = r.Remaining() != 0 ? r.Integer() : kProbeDocumentVersion;
  std::vector<uint8_t> bytes;
  if (!ProbeFromHex(hex, &bytes)) r.Fail("'" + hex + "' is not hexadecimal");
  if (version < 0 || version > 0xFFFF) r.Fail("the version is out of range");
  // All arguments are checked before anything is cleared, so a bad digit string or version leaves
  // the present objects and labels in place.
  if (!r.Error().empty()) return "";
  // The labels hold bare pointers to the listed objects, so they are dropped together with the
  // list; one kept from before would name an object of the old contents.
  s.labels.clear();
  s.objects.Clear();
  probestream::ByteReader reader(std::string(bytes.begin(), bytes.end()));
  reader.AddFactory(new gobject_factory());
  // As a Geometry document: its version is the stream's document and object version.
  reader.SetDocumentVersion(static_cast<uint16_t>(version));
  reader.SetVersion(static_cast<uint16_t>(version));
  s.objects.Read(reader, true);
  // The old labels are gone, so each object is labelled by its position counted from one: three
  // objects become #1, #2 and #3. This is done whatever error the reader reports, and the result
  // line gives both the count and the error.
  for (size_t i = 0; i < s.objects.RawCount(); ++i) s.labels["#" + std::to_string(i + 1)] = s.objects.RawAt(i);
  return "read=" + std::to_string(s.objects.RawCount()) + " error=" + std::to_string(reader.GetError());
}

std::string Record(Reader& r, State&) {
  GeometryRecord record;
  record.kind = static_cast<uint32_t>(r.Integer());
  record.a = r.Number();
  record.b = r.Number();
  record.c = r.Number();
  if (!r.Error().empty()) return "";
  probestream::ByteWriter writer;
  record.Write(writer);
  writer.Open();
  record.Write(writer);
  return "hex=" + UpperHex(writer.Data());
}

// Takes four words: the kind, then a, b and c. It does not test for errors itself; a failed read
// stays recorded in the Reader. SameGeometry calls it twice and so takes eight words.
GeometryRecord ReadRecord(Reader& r) {
  GeometryRecord record;
  record.kind = static_cast<uint32_t>(r.Integer());
  record.a = r.Number();
  record.b = r.Number();
  record.c = r.Number();
  return record;
}

std::string SameGeometry(Reader& r, State&) {
  const GeometryRecord first = ReadRecord(r);
  const GeometryRecord second = ReadRecord(r);
  return std::string("result=") + (first.HasSameGeometry(second) ? "1" : "0");
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The names are the words of the probe's lines and can differ from the functions they run:
// "listremove" runs Remove.
const std::vector<Op>& ObjectOps() {
  static const std::vector<Op> ops = {
      {"new", New},     {"set", Set},           {"name", Name},     {"join", Join},
      {"value", Value}, {"listremove", Remove},     {"list", List},     {"listcheckpoint", Checkpoint},
      {"listundo", Undo},   {"sorted", Sorted},     {"listwrite", Write},   {"listread", Read},
      {"record", Record}, {"samegeometry", SameGeometry},
  };
  return ops;
}

}  // namespace geomprobe
