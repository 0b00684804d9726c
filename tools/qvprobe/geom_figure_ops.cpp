// `qvprobe geom` figure lines: one constraint engine whose objects are
// labelled by their names. Points, relations, solving and dragging, removal,
// checkpoint and undo, and the figure's stream form; with the listener on,
// each transform the engine applies to the whole figure prints first.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>

#include "geometry/constraints/construction.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "platform/files/files.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_text.h"

namespace geomprobe {
namespace {

// Writes straight to standard output while the engine is still working. The ops hand back their
// text only when they are done, which is why the transforms come out ahead of the op's own line.
class FigurePrintingListener : public transform_event_handler {
 public:
  void OnTransform(const OBCDTransform& t) override {
    std::printf("transform matrix=%s\n", MatrixEntries(t).c_str());
  }
};

struct FigureRelationKind {
  const char* word;
  uint32_t code;
};

// Used only to print a relation's kind. FigureRel has its own chain of words, so a relation that
// scripts can create must be added there as well.
const FigureRelationKind kFigureRelationKinds[] = {
    {"distance", gtype::kDistance},   {"incidence", gtype::kIncidence}, {"tangency", gtype::kTangency},
    {"radius", gtype::kRadius},       {"concentric", gtype::kConcentric}, {"direction", gtype::kDirection},
    {"angle", gtype::kAngle},         {"vectordifference", gtype::kVectorDifference},
    {"image", gtype::kImage},         {"transformdefinition", gtype::kTransformDefinition},
    {"oncurve", gtype::kOnCurve},     {"animation", gtype::kAnimation}, {"opposite", gtype::kOpposite},
    {"dependency", gtype::kDependency},
};

// A code missing from the table is still printed, by number: code 99 would give code99.
std::string FigureKindWord(uint32_t code) {
  for (const FigureRelationKind& k : kFigureRelationKinds)
    if (k.code == code) return k.word;
  return "code" + std::to_string(code);
}

// The figure's objects oldest first: the user's objects in the order they
// were added, then those only registered, oldest first (the engine keeps
// its list newest first and moves a dragged object to the end).
// Membership goes through sets: a label is looked up this way for every
// script line, and a list search per object made a figure of a few thousand
// objects take seconds a line.
template <typename F>
void FigureForEachOldestFirst(const constraint_engine& e, F f) {
  // Every element counts, removed ones too, as gob_list::Contains counts them.
  std::unordered_set<const gobject*> registered, user;
  // The Raw calls visit removed elements as well, while First and Next in the later loops skip
  // them. The sets are therefore used for membership alone, and the objects passed to f come from
  // the later loops.
  gob_iterator it;
  for (gobject* o = e.objects.FirstRaw(it); o != nullptr; o = e.objects.NextRaw(it)) registered.insert(o);
  // The iterator is reset inside the call, so each new walk starts afresh and not from where the
  // last one ended.
  for (gobject* o = e.userObjects.FirstRaw(it = gob_iterator()); o != nullptr; o = e.userObjects.NextRaw(it))
    user.insert(o);
  std::vector<gobject*> order;
  // A user object counts only while the engine also has it registered, so one that is in the user
  // list alone is passed over.
  for (gobject* o = e.userObjects.First(it = gob_iterator()); o != nullptr; o = e.userObjects.Next(it))
    if (registered.count(o) != 0) order.push_back(o);
  std::vector<gobject*> rest;
  for (gobject* o = e.objects.First(it = gob_iterator()); o != nullptr; o = e.objects.Next(it))
    if (user.count(o) == 0) rest.push_back(o);
  // The rest was gathered newest first and is turned round here. With the engine's list D C B A
  // and the user list A C, the rest is D B, and the final order is A C B D.
  order.insert(order.end(), rest.rbegin(), rest.rend());
  // The calls to f start only after all lists have been walked, so f does not run in the middle of
  // an iteration.
  for (gobject* o : order) f(o);
}

}  // namespace

// The words are more than output: FigureObjectLine compares them to pick the layout of a line.
// Changing a word here, or adding one, means changing the tests there too.
std::string FigureClassWord(const gobject* o) {
  if (o == nullptr) return "?";
  switch (o->GetTypeCode()) {
    case gtype::kPoint: return "point";
    case gtype::kLine: return "line";
    case gtype::kSegment: return "segment";
    case gtype::kVector: return "vector";
    case gtype::kSemiInfiniteLine: return "ray";
    case gtype::kBasicCircle: return "basiccircle";
    case gtype::kCircle: return "circle";
    case gtype::kArc: return "arc";
    case gtype::kPolygon: return "polygon";
    case gtype::kNgon: return "ngon";
    case gtype::kEllipse: return "ellipse";
    case gtype::kEllipse3Points: return "ellipse3";
    case gtype::kCentralConic: return "centralconic";
    case gtype::kTransform: return "transform";
    case gtype::kTranslation: return "translation";
    case gtype::kReflection: return "reflection";
    case gtype::kRotation: return "rotation";
    case gtype::kDilatation: return "dilatation";
    case gtype::kFunction: return "function";
    case gtype::kPolarFunction: return "polar";
    case gtype::kAnnotation: return "annotation";
    case gtype::kMeasurement: return "measurement";
    case gtype::kExpression: return "expression";
    case gtype::kCongruence3: return "congruence3";
    case gtype::kCongruence4: return "congruence4";
    case gtype::kAnnotation2D: return "formula";
    case gtype::kParametricCurve: return "parametric";
    case gtype::kPointPlot: return "pointplot";
    default: return "object";
  }
}

// When null comes back the reader holds an error, and callers lean on that: they do several
// lookups and check once. Relations are passed over, so a label cannot name one. If two objects
// share a label, the older one in the order above is taken.
gobject* FigureFindLabel(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* found = nullptr;
  FigureForEachOldestFirst(*s.figure, [&](gobject* o) {
    if (found == nullptr && !o->IsEdge() && label == o->GetNameString().Text()) found = o;
  });
  // An error that is already there, such as one from reading the word, is kept, so the script sees
  // the first cause and not a later one.
  if (found == nullptr && r.Error().empty()) r.Fail("no object labelled '" + label + "'");
  return found;
}

// Has the same contract as FigureFindLabel, with a type test added. A null from the lookup passes
// through the cast as null, with the error already recorded.
gpoint* FigureFindPoint(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  if (o != nullptr && o->GetTypeCode() != gtype::kPoint) {
    r.Fail("'" + std::string(o->GetNameString().Text()) + "' is not a point");
    return nullptr;
  }
  return static_cast<gpoint*>(o);
}

// Picks the layout by class word, or by dynamic_cast where a whole family of classes shares one.
// The order of the tests matters, because the line layout near the end takes whatever was not
// caught before it.
std::string FigureObjectLine(gobject* o) {
  const std::string label = o->GetNameString().Text();
  const std::string word = FigureClassWord(o);
  if (word == "function" || word == "polar" || word == "annotation") return FigureGraphLine(o);
  if (word == "measurement" || word == "expression" || word == "congruence3" || word == "congruence4")
    return FigureMeasureLine(o);
  if (word == "formula" || word == "parametric" || word == "pointplot") return FigureGraphLine(o);
  if (word == "circle" || word == "basiccircle" || word == "arc") {
    const OBCDCircle c = o->GetCircle();
    return label + " " + word + " defined=" + (o->IsDefined() ? "1" : "0") + " cx=" + Text(c.centre.x) +
           " cy=" + Text(c.centre.y) + " r=" + Text(c.radius);
  }
  // Catches the plain conic and the classes derived from it in one test. The word still tells
  // which class it was, and kind gives the conic's own flag.
  if (const auto* e = dynamic_cast<const gellipse*>(o)) {
    const OBCDEllipse& v = e->conic;
    return label + " " + word + " defined=" + (o->IsDefined() ? "1" : "0") + " kind=" + std::to_string(v.flag) +
           " centre=" + Text(v.centre) + " end1=" + Text(v.end1) + " end2=" + Text(v.end2);
  }
  if (word == "ngon") {
    const auto* n = static_cast<const gngon*>(o);
    return label + " ngon defined=" + (o->IsDefined() ? "1" : "0") + " sides=" + std::to_string(n->sideCount);
  }
  if (word == "polygon") {
    const auto* p = static_cast<const gpolygon*>(o);
    return label + " polygon defined=" + (o->IsDefined() ? "1" : "0") + " vertices=" +
           std::to_string(p->vertices.Count()) + " arcs=" + std::to_string(p->arcs.Count());
  }
  if (const auto* t = dynamic_cast<const gtransform*>(o)) return FigureTransformLine(t);
  // What is left here is a line, segment, vector or ray, each described by its line equation. A
  // new class word without a branch above would be printed as a line too.
  if (word != "point" && word != "object") {
    const OBCDLine l = o->GetLine();
    return label + " " + word + " defined=" + (o->IsDefined() ? "1" : "0") + " a=" + Text(l.a) + " b=" + Text(l.b) +
           " c=" + Text(l.c);
  }
  // An object of a class without a word shows its type code, so it still appears in the listing.
  if (o->GetTypeCode() != gtype::kPoint) return label + " code=" + std::to_string(o->GetTypeCode());
  const OBCDPoint p = o->GetPoint();
  return label + " point defined=" + (o->IsDefined() ? "1" : "0") + " x=" + Text(p.x) + " y=" + Text(p.y);
}

namespace {

// A relation may lack an end, which shows as a dash so that the columns of the line stay in place.
std::string FigureEndLabel(gobject* o) { return o == nullptr ? "-" : o->GetNameString().Text(); }

// The cast to edge is unchecked, so the caller must pass a relation. FigureRelations filters by
// IsEdge, and FigureRel passes the one it has just made.
std::string FigureRelationLine(gobject* o) {
  auto* e = static_cast<edge*>(o);
  return FigureKindWord(o->GetTypeCode()) + " " + FigureEndLabel(e->a) + " " + FigureEndLabel(e->b) + " value=" + Text(e->GetValue()) +
         " degrees=" + std::to_string(o->Degrees());
}

// Joins with a line break between the lines and none at the end. An empty list gives the caller's
// text, so the op still answers with something.
std::string FigureLines(const std::vector<std::string>& lines, const char* none) {
  if (lines.empty()) return none;
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\n") + lines[i];
  return out;
}

std::string FigurePoint(Reader& r, State& s) {
  const std::string label = r.Word();
  const OBCDPoint p = r.Point();
  // The check comes before the new, so a bad coordinate leaves no object behind.
  if (!r.Error().empty()) return "";
  auto* point = new gpoint(p);
  point->SetName(QVString(label.c_str()));
  s.figure->AddObject(point);
  return FigureObjectLine(point);
}

std::string FigurePrint(Reader& r, State& s) {
  // With a label only that object is printed; without one, all objects that are not relations, in
  // the oldest-first order. Relations have their own op.
  if (r.Remaining() != 0) {
    gobject* o = FigureFindLabel(r, s);
    return o == nullptr ? "" : FigureObjectLine(o);
  }
  std::vector<std::string> lines;
  FigureForEachOldestFirst(*s.figure, [&](gobject* o) {
    if (!o->IsEdge()) lines.push_back(FigureObjectLine(o));
  });
  return FigureLines(lines, "objects=0");
}

std::string FigureRelations(Reader&, State& s) {
  std::vector<std::string> lines;
  FigureForEachOldestFirst(*s.figure, [&](gobject* o) {
    if (o->IsEdge()) lines.push_back(FigureRelationLine(o));
  });
  return FigureLines(lines, "relations=0");
}

std::string FigurePlan(Reader&, State& s) {
  std::string out = "plan";
  const construction_list* plan = s.figure->GetPlan();
  // Each step shows as the class word of the object it puts out, in the order of the plan. A step
  // without an output shows as a question mark.
  for (size_t i = 0; i < plan->Count(); ++i) out += " " + FigureClassWord(plan->At(i)->Output());
  return out;
}

// The vector of a direction or vector difference: DX DY when given, else
// the present vector from the first object to the second.
OBCDPoint FigureVectorArgument(Reader& r, gobject* a, gobject* b) {
  if (r.Remaining() != 0) return r.Point();
  const OBCDPoint p = a->GetPoint(), q = b->GetPoint();
  // From a at (1, 2) to b at (4, 6) this gives (3, 4). Swapping the two labels on the script line
  // turns the vector round.
  return {ObcdMinus(q.x, p.x), ObcdMinus(q.y, p.y)};
}

std::string FigureRel(Reader& r, State& s) {
  const std::string kind = r.Word();
  gobject* a = FigureFindLabel(r, s);
  gobject* b = FigureFindLabel(r, s);
  if (!r.Error().empty()) return "";
  edge* relation = nullptr;
  // The number is optional and counts as zero when left out. The lambda is called only in the
  // branches that need it, so for the other kinds no number is taken from the line.
  auto value = [&r]() { return r.Remaining() != 0 ? r.Number() : ObcdZero(); };
  if (kind == "distance") relation = new gdistance(a, b, value());
  else if (kind == "incidence") relation = new gincidence(a, b);
  else if (kind == "tangency") relation = new gtangency(a, b);
  else if (kind == "radius") relation = new gradius(a, b, value());
  else if (kind == "concentric") relation = new gconcentric(a, b);
  else if (kind == "angle") relation = new gangle(a, b, value());
  else if (kind == "direction") relation = new gdirection(a, b, FigureVectorArgument(r, a, b));
  else if (kind == "vectordifference") relation = new gvector_difference(a, b, FigureVectorArgument(r, a, b));
  else {
    r.Fail("unknown relation '" + kind + "'");
    return "";
  }
  // The relation exists before its arguments are known to be good, because they are read inside
  // the constructor calls. The reader is thus checked once more here, and the engine is searched
  // for an equal relation only if that check passes.
  if (!r.Error().empty() || s.figure->FindSameRelation(relation) != nullptr) {
    // Both reasons for giving up end here. If the reader has no error, it must have been the
    // duplicate test that stopped the relation. The relation was not added to the figure, so it
    // has to be deleted by hand.
    const bool duplicate = r.Error().empty();
    delete relation;
    return duplicate ? "duplicate" : "";
  }
  s.figure->AddObject(relation);
  return FigureRelationLine(relation);
}

std::string FigureDrag(Reader& r, State& s) {
  gpoint* p = FigureFindPoint(r, s);
  const OBCDPoint to = r.Point();
  if (!r.Error().empty()) return "";
  // A drag differs from a move by two steps: the point goes to the end of the engine's list before
  // it is moved, and the figure is solved afterwards. The result is the solver's number, not the
  // point's line.
  s.figure->MoveToEnd(p);
  p->MoveTo(to.x, to.y);
  return "solve=" + std::to_string(s.figure->Solve());
}

std::string FigureMove(Reader& r, State& s) {
  gpoint* p = FigureFindPoint(r, s);
  const OBCDPoint to = r.Point();
  if (!r.Error().empty()) return "";
  // Only the point moves here. Nothing is solved, so its relations may fail to hold until a solve
  // line follows.
  p->MoveTo(to.x, to.y);
  return FigureObjectLine(p);
}

std::string FigurePin(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  if (o == nullptr) return "";
  // The flag is added with an OR, so the object's other options stay. It is written on the object
  // directly, and the figure is marked dirty by hand to let the engine know of the change.
  o->optionFlags |= goption::kPinned;
  s.figure->dirty = 1;
  return FigureObjectLine(o);
}

std::string FigureRemove(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  bool quick = false, purge = false;
  // The options may come in either order. An unknown one sets an error, and since the check stands
  // after the loop, a mistyped option removes nothing.
  while (r.Remaining() != 0) {
    const std::string w = r.Word();
    if (w == "quick") quick = true;
    else if (w == "purge") purge = true;
    else r.Fail("unknown option '" + w + "'");
  }
  if (!r.Error().empty()) return "";
  // The count is taken before and after, so the answer includes what went along with the object.
  // If the figure goes from 7 to 4, it prints removed=3.
  const uint32_t before = s.figure->Count();
  // The case with both options has to be tested first, or the plain quick branch would take it and
  // skip the purge.
  if (quick && purge) s.figure->RemoveQuickAndPurge(o);
  else if (quick) s.figure->RemoveQuick(o);
  else if (purge) s.figure->RemoveWithDependentsAndPurge(o);
  else s.figure->RemoveWithDependents(o);
  return "removed=" + std::to_string(before - s.figure->Count());
}

// The figure's stored form, or "" with the writer's code in *error (a
// figure the stored form cannot hold: more objects than its references
// name).
std::string FigureBytes(State& s, int32_t* error) {
  // The figure is written twice through one writer, before Open and after it. The data and the
  // error code are taken only after the second pass.
  probestream::ByteWriter writer;
  s.figure->Write(writer);
  writer.Open();
  s.figure->Write(writer);
  *error = writer.GetError();
  // On an error the bytes are dropped and the text is empty. Callers must go by *error and not by
  // the size of the text.
  return *error == 0 ? writer.Data() : std::string();
}

// The message goes back as the op's own text and not through the reader's Fail. The op name in it
// tells a failed write from a failed save.
std::string StoreError(const char* op, int32_t error) {
  return std::string("error: ") + op + ": the figure cannot be stored (code " + std::to_string(error) + ")";
}

// Reads into a fresh engine; the old figure stays when the bytes are bad.
std::string FigureReadFigure(const std::string& bytes, State& s) {
  // A figure may hold formulas, which the kernel parses.
  if (!MathKernelReady()) return "";
  auto fresh = std::make_unique<constraint_engine>();
  probestream::ByteReader reader(bytes);
  // The factory and both versions are set before Read, which needs them to create the stored
  // objects and to know their layout.
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(static_cast<uint16_t>(s.docVersion));
  reader.SetVersion(static_cast<uint16_t>(s.docVersion));
  fresh->Read(reader);
  if (reader.GetError() != 0) return "read=error code=" + std::to_string(reader.GetError());
  // If the old figure had a listener, the new engine gets one of its own, so printing stays on
  // across a read or load. This must happen before the old engine is replaced, as its listener is
  // what tells whether printing was on.
  if (s.figure->listener != nullptr) fresh->SetListener(new FigurePrintingListener());
  // From here on the old engine is gone, and with it the objects it held. A pointer taken from it
  // earlier must not be used any more.
  s.figure = std::move(fresh);
  return "read=ok objects=" + std::to_string(s.figure->Count());
}

std::string FigureWrite(Reader&, State& s) {
  int32_t error = 0;
  const std::string bytes = FigureBytes(s, &error);
  if (error != 0) return StoreError("write", error);
  std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // The cast to unsigned char comes first because toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "hex=" + hex;
}

std::string FigureRead(Reader& r, State& s) {
  const std::string hex = r.Word();
  std::vector<uint8_t> bytes;
  // Bad digits are turned into a reader error, so the one check below covers both a missing word
  // and a bad one, and the figure is not touched in either case.
  if (!ProbeFromHex(hex, &bytes)) r.Fail("'" + hex + "' is not hexadecimal");
  if (!r.Error().empty()) return "";
  return FigureReadFigure(std::string(bytes.begin(), bytes.end()), s);
}

// Written beside the file and renamed over it, so that a failure leaves the
// old file intact.
std::string FigureSave(Reader& r, State& s) {
  const std::string path = r.Word();
  if (!r.Error().empty()) return "";
  // A figure that cannot be stored leaves the file as it was, as the
  // Geometry application's save leaves its item.
  int32_t error = 0;
  const std::string bytes = FigureBytes(s, &error);
  // This return comes before any file access. Writing the empty text that FigureBytes gives on an
  // error would replace a good file with an empty one.
  if (error != 0) return StoreError("save", error);
  if (!platform::WriteWholeFile(path, bytes.data(), bytes.size())) return "error: save: cannot write '" + path + "'";
  return "ok";
}

std::string FigureLoad(Reader& r, State& s) {
  const std::string path = r.Word();
  if (!r.Error().empty()) return "";
  // Opened as binary so that no byte is changed by line-end translation, since the stored form is
  // not text.
  std::ifstream in(path, std::ios::binary);
  if (!in) return "error: load: cannot read '" + path + "'";
  // The extra brackets round the first iterator are needed: without them C++ would read the line
  // as the declaration of a function.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FigureReadFigure(bytes, s);
}

std::string FigureListener(Reader& r, State& s) {
  const std::string w = r.Word();
  // Each on installs a new listener, and off sets null. FigureReadFigure tests that same pointer
  // to decide whether a newly read figure prints too.
  if (w == "on") s.figure->SetListener(new FigurePrintingListener());
  else if (w == "off") s.figure->SetListener(nullptr);
  else r.Fail("on or off");
  return r.Error().empty() ? "ok" : "";
}

// Turns an engine method without arguments or result into an op. The method is a template
// argument, so each one gives a plain function that fits the table.
template <void (constraint_engine::*Step)()>
std::string FigureSimple(Reader&, State& s) {
  (s.figure.get()->*Step)();
  return "ok";
}

const std::vector<Op> kFigureOps = {
    {"point", FigurePoint},
    {"solve", [](Reader&, State& s) { return "solve=" + std::to_string(s.figure->Solve()); }},
    {"plan", FigurePlan},
    {"print", FigurePrint},
    {"relations", FigureRelations},
    {"drag", FigureDrag},
    {"move", FigureMove},
    {"pin", FigurePin},
    {"rel", FigureRel},
    {"remove", FigureRemove},
    {"checkpoint", FigureSimple<&constraint_engine::Checkpoint>},
    {"undo", FigureSimple<&constraint_engine::Undo>},
    {"clear", FigureSimple<&constraint_engine::Clear>},
    {"releaseconstraints", FigureSimple<&constraint_engine::ReleaseConstraints>},
    {"translatefigure",
     [](Reader& r, State& s) {
       const OBCDPoint v = r.Point();
       // The vector is checked before the figure is touched, so a bad number moves nothing. Both
       // returns are spelled as std::string because the lambda's type is deduced from them.
       if (!r.Error().empty()) return std::string();
       s.figure->TranslateFigure(v);
       return std::string("ok");
     }},
    {"listener", FigureListener},
    {"write", FigureWrite},
    {"read", FigureRead},
    {"save", FigureSave},
    {"load", FigureLoad},
    {"count", [](Reader&, State& s) { return "count=" + std::to_string(s.figure->Count()); }},
};

}  // namespace

const std::vector<Op>& FigureOps() { return kFigureOps; }

}  // namespace geomprobe
