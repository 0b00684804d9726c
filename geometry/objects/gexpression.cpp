// Expressions: cutting the formula into pieces, resolving the references,
// the expanded text, the evaluation through the kernel, undo, the snapshot
// copy and the stream form.
#include "geometry/objects/gexpression.h"

#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/error_text.h"
#include "geometry/objects/annotation_format_scope.h"
#include "geometry/objects/formula_snapshot.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/type_codes.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr int32_t kInvalidMeasurementMessage = 1668;
constexpr int32_t kInvalidSyntaxMessage = 345;
constexpr uint16_t kBreakStatus = 1;
// The deepest chain of expression references followed.
constexpr int kMaxReferenceDepth = 1500;

// Bytes 0xEC to 0xEE open a two-byte character. SetExpressionText keeps both bytes together, so a
// trail byte is never taken for a digit, a coordinate letter or "@".
bool IsLeadByte(unsigned char c) { return c >= 0xEC && c <= 0xEE; }

bool EndsInCoordinate(const std::string& piece) {
  return !piece.empty() && (piece.back() == 'X' || piece.back() == 'Y');
}

// The name a reference piece refers to: without the "@" and a final X or Y.
std::string ReferencedName(const std::string& piece) {
  // The piece must not be empty, which ResolveReference ensures by testing for the "@" first.
  // "@12X" gives "12", and "@12" gives "12" too.
  std::string name = piece.substr(1);
  if (EndsInCoordinate(name)) name.pop_back();
  return name;
}

QVString Message(int32_t id, const char* fallback) { return QVString(shell::MessageTextOr(id, fallback)); }

QVString InvalidMeasurementText() { return Message(kInvalidMeasurementMessage, "Invalid Measurement"); }

// The parentheses make an inserted value one operand: a value of -3 under "^2" becomes "(-3)^2"
// and not "-3^2".
QVString Parenthesised(const QVString& inner) {
  QVString out("(");
  out.Append(inner);
  out.AppendCString(")");
  return out;
}

}  // namespace

// ---- the piece lists --------------------------------------------------------------------

gexpression::SubExpList::SubExpList(const SubExpList& other) { *this = other; }

gexpression::SubExpList& gexpression::SubExpList::operator=(const SubExpList& other) {
  if (this == &other) return *this;
  // The pieces are owned singly, so each needs a new SubExpression; the copies still refer to the
  // same measurements and expressions. The old pieces stay in place until the whole copy is built.
  std::vector<std::unique_ptr<SubExpression>> copy;
  for (const auto& p : other.pieces) {
    auto piece = std::make_unique<SubExpression>();
    piece->text = p->text;
    piece->reference.Assign(p->reference.Get());
    copy.push_back(std::move(piece));
  }
  pieces = std::move(copy);
  return *this;
}

// The returned reference stays valid while further pieces are added, because the list moves only
// the pointers; Clear or an assignment to the list ends it.
gexpression::SubExpression& gexpression::SubExpList::Add() {
  pieces.push_back(std::make_unique<SubExpression>());
  return *pieces.back();
}

// ---- the object -------------------------------------------------------------------------

gexpression::gexpression(const OBCDPoint& anchor) : gannotation(anchor) {}

// One doomed measurement or expression in the current formula is enough to doom this object, since
// its value could no longer be worked out. Plain pieces hold no object and are passed over.
void gexpression::InheritDoomed() {
  if (IsDoomed()) return;
  for (const auto& p : CurrentList().pieces) {
    const gobject* o = HeldObject(p->reference);
    if (o != nullptr && o->IsDoomed()) {
      engineFlags |= gengine::kDoomed;
      return;
    }
  }
}

void gexpression::Detach() {
  // Both lists must go, not just the current one: after an edit the other list still holds the
  // previous formula's references.
  for (SubExpList& list : subExpressions) list.Clear();
  savedList.Clear();
}

QVString gexpression::ReferenceTextFor(const gobject* object) {
  QVString out("@");
  if (object != nullptr) out.Append(object->GetNameString());
  return out;
}

// Joins the pieces back into the formula as it was entered, less the spaces that SetExpressionText
// drops.
QVString gexpression::GetSourceText() const {
  QVString out;
  for (const auto& p : CurrentList().pieces) out.Append(p->text);
  return out;
}

bool gexpression::ReferencesName(const QVString& name) const {
  std::set<const gexpression*> path;
  return ReferencesNameFrom(name, path, 0);
}

// Walks depth first through the expressions this formula refers to; measurements end a branch. The
// object's own name counts as a match, which is how ResolveReference notices a chain that leads
// back to the expression being edited.
bool gexpression::ReferencesNameFrom(const QVString& name, std::set<const gexpression*>& path, int depth) const {
  if (GetNameString().Equals(name)) return true;
  // A stored cycle, or a chain too deep to follow, counts as a reference:
  // it is refused rather than followed.
  if (depth >= kMaxReferenceDepth || !path.insert(this).second) return true;
  bool found = false;
  for (const auto& p : CurrentList().pieces) {
    const auto* e = dynamic_cast<const gexpression*>(HeldObject(p->reference));
    if (e != nullptr && e->ReferencesNameFrom(name, path, depth + 1)) {
      found = true;
      break;
    }
  }
  // The set holds only the chain now being followed. Without this erase, an expression reached by
  // two separate branches would look like a cycle.
  path.erase(this);
  return found;
}

QVString gexpression::GetExpandedText(bool* cycle) const {
  std::set<const gexpression*> path;
  bool met = false;
  QVString out = ExpandedFrom(path, 0, &met);
  if (cycle != nullptr) *cycle = met;
  // The text gathered before a cycle was met is incomplete, so it is dropped.
  return met ? QVString() : out;
}

// Replaces each reference by its value or formula in parentheses and copies the other pieces
// unchanged. With measurement 1 at 3.5, the pieces "2*", "@1" and "+1" give "2*(3.5)+1". The path
// set and the depth limit work as in ReferencesNameFrom, but here they set cycle, which stops
// every level above.
QVString gexpression::ExpandedFrom(std::set<const gexpression*>& path, int depth, bool* cycle) const {
  if (depth >= kMaxReferenceDepth || !path.insert(this).second) {
    *cycle = true;
    return QVString();
  }
  QVString out;
  for (const auto& p : CurrentList().pieces) {
    gobject* o = HeldObject(p->reference);
    const std::string piece = p->text.Text();
    const bool coordinate = piece.size() > 1 && EndsInCoordinate(piece);
    if (auto* m = dynamic_cast<gmeasurement*>(o)) {
      const bool point = m->Selection() != nullptr && m->Selection()->IsPoint();
      if (coordinate && point) {
        out.Append(Parenthesised(piece.back() == 'X' ? m->GetPreciseX() : m->GetPreciseY()));
      } else {
        out.Append(Parenthesised(m->GetPreciseValueText()));
        // For a value that is not a point, the final letter is no coordinate but a variable after
        // the value: "@1X" with the value 3 becomes "(3)X".
        if (coordinate) out.AppendCString(piece.substr(piece.size() - 1).c_str());
      }
    } else if (auto* e = dynamic_cast<gexpression*>(o)) {
      const QVString inner = e->ExpandedFrom(path, depth + 1, cycle);
      if (*cycle) break;
      if (inner.ByteLength() != 0) {
        out.Append(Parenthesised(inner));
        if (coordinate) out.AppendCString(piece.substr(piece.size() - 1).c_str());
      } else {
        // An expression with nothing to insert leaves the reference text itself, as "()" would
        // stand for no value.
        out.Append(p->text);
      }
    } else {
      out.Append(p->text);
    }
  }
  path.erase(this);
  return out;
}

QVString gexpression::ApproxText(bool* cycle) const {
  const QVString t = GetExpandedText(cycle);
  // Empty text is handed back bare, so "approx()" is never built; callers take empty to mean a
  // cycle or no formula.
  if (t.ByteLength() == 0) return t;
  QVString out("approx(");
  out.Append(t);
  out.AppendCString(")");
  return out;
}

// Looks the name up among the drawing's measurements and expressions and takes the first match. An
// expression is refused if it leads back to this one, and a point value is refused without a final
// X or Y. The object's own name is never looked up, so a direct self-reference fails like an
// unknown name, as does any reference when drawing is null.
bool gexpression::ResolveReference(SubExpression& piece, const gob_list* drawing, QVString* error) const {
  const std::string text = piece.text.Text();
  if (text.empty() || text[0] != '@') return true;
  const QVString name(ReferencedName(text).c_str());
  gobject* found = nullptr;
  if (!name.Equals(GetNameString()) && drawing != nullptr) {
    gob_iterator it;
    for (gobject* o = drawing->First(it); o != nullptr && found == nullptr; o = drawing->Next(it)) {
      const uint32_t code = o->GetTypeCode();
      if ((code == gtype::kMeasurement || code == gtype::kExpression) && o->GetNameString().Equals(name)) found = o;
    }
  }
  bool accepted = false;
  if (auto* e = dynamic_cast<gexpression*>(found)) {
    accepted = !e->ReferencesName(GetNameString());
  } else if (auto* m = dynamic_cast<gmeasurement*>(found)) {
    const bool point = m->Selection() != nullptr && m->Selection()->IsPoint();
    accepted = !point || EndsInCoordinate(text);
  }
  if (accepted) {
    piece.reference.Assign(found);
    return true;
  }
  if (error != nullptr) {
    *error = InvalidMeasurementText();
    error->AppendCString(" ");
    error->Append(piece.text);
  }
  return false;
}

int32_t gexpression::SetExpressionText(const gob_list* drawing, const QVString& source, QVString* error) {
  std::string text;
  for (const char* c = source.Text(); *c != '\0'; ++c)
    if (*c != ' ') text.push_back(*c);
  // A formula of spaces alone counts as success and leaves the current formula in place.
  if (text.empty()) return -1;
  const uint32_t old = currentList;
  // The new pieces go into the spare list. Each failure below only has to set the index back to
  // old, and the earlier formula with its references is current again.
  currentList = 1 - currentList;
  SubExpList& list = CurrentList();
  list.Clear();
  std::string current;
  bool started = false;
  int32_t index = 0;
  // The loop runs one step past the last character, so that a reference at the very end is closed
  // and resolved like any other. index counts characters without the spaces, a two-byte character
  // as one.
  for (size_t at = 0; at <= text.size(); ++index) {
    // One character: a lead byte and its trail byte count as one; the end
    // is scanned as a character of code 0.
    std::string ch;
    if (at < text.size()) {
      const size_t n = IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
      ch = text.substr(at, n);
      at += n;
    } else {
      ++at;
    }
    const bool inReference = !current.empty() && current[0] == '@';
    const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
    // A reference takes one coordinate letter at most: "@12XY" is cut into "@12X" and "Y".
    const bool coordinate = ch.size() == 1 && (ch[0] == 'X' || ch[0] == 'Y') && !EndsInCoordinate(current);
    // A plain piece runs on until the next "@". A reference ends at the first character that is
    // neither a digit nor its coordinate letter, so "2*@1+1" is cut into "2*", "@1" and "+1".
    const bool fresh = !started || ch == "@" || (inReference && !digit && !coordinate);
    if (!fresh) {
      current += ch;
      continue;
    }
    if (started) {
      SubExpression& piece = list.Add();
      piece.text = QVString(current.c_str());
      if (!ResolveReference(piece, drawing, error)) {
        currentList = old;
        // The position is that of the character which closed the reference: for "2*@9+1" with no
        // object 9 it is 4, the "+".
        return index;
      }
    }
    started = true;
    current = ch;
  }
  // The last piece (empty after a reference, which the end closed).
  list.Add().text = QVString(current.c_str());
  bool cycle = false;
  const QVString approx = ApproxText(&cycle);
  int32_t status = 0;
  uint32_t position = 0;
  QVExpression parsed(approx, &status, 0, &position, 1);
  // Tested before the status, because a cycle leaves the parsed text empty and the parser's
  // verdict on that would hide the real cause.
  if (cycle) {
    if (error != nullptr) *error = InvalidMeasurementText();
    currentList = old;
    return 0;
  }
  if (status != 0) {
    if (error != nullptr) *error = Message(kInvalidSyntaxMessage, "Invalid Syntax");
    currentList = old;
    return static_cast<int32_t>(position);
  }
  // Only the formula is new at this point; valueText changes when RefreshText next runs.
  return -1;
}

void gexpression::RefreshText() { Evaluate(false, valueText); }

void gexpression::Evaluate(bool again, const QVString& previous) {
  AnnotationFormatScope format(this);
  valueText = QVString();
  bool cycle = false;
  const QVString t = ApproxText(&cycle);
  if (cycle) {
    valueText = InvalidMeasurementText();
  } else if (t.ByteLength() != 0) {
    const int saved = CasGetAngleUnit();
    const uint32_t unit = shell::GetColorMode();
    // Values from 0 to 2 are set as the kernel's angle unit; with any other value the unit already
    // in force applies.
    if (unit <= 2) CasSetAngleUnit(static_cast<int>(unit));
    int32_t status = 0;
    uint32_t position = 0;
    QVExpression result(t, &status, 1, &position, 1);
    // The kernel's unit is shared state, so it is put back before the status is looked at, and
    // thus ahead of every return below.
    CasSetAngleUnit(saved);
    if (status == kBreakStatus) {
      // Stopped by Break: once more, then the text stays as it was.
      if (again) {
        valueText = previous;
        return;
      }
      shell::IdleNotify();
      Evaluate(true, previous);
      shell::BusyBegin();
      shell::RaiseBreakRequest();
      // When the nested call completes it has already put the caption in front, so going on to the
      // caption step would add it twice.
      return;
    }
    if (status != 0) {
      valueText = QVString(shell::MessageTextOr(shell::ErrorCodeToMessageId(status)));
    } else {
      result.GetText(&valueText, nullptr);
    }
  }
  // The caption goes before whatever was produced, a result or an error message: "Area=" and 12
  // show as "Area=12".
  if (text.ByteLength() != 0) {
    QVString shown = text;
    shown.Append(valueText);
    valueText = shown;
  }
}

// ---- undo and copies --------------------------------------------------------------------

void gexpression::SaveGeometry() {
  // Copies the pieces in full, so a later edit of the current list does not reach the saved one.
  savedList = CurrentList();
  gannotation::SaveGeometry();
}

// Exchanges the current and saved formula, so a second call brings back the state before the
// first; one method serves both directions.
void gexpression::SwapGeometry() {
  SubExpList held = CurrentList();
  CurrentList() = savedList;
  savedList = held;
  gannotation::SwapGeometry();
}

void gexpression::CopyValueFrom(gobject* other) {
  auto* e = dynamic_cast<gexpression*>(other);
  if (e == nullptr) return;
  gannotation::CopyValueFrom(other);
  // Each object uses its own currentList, so the formula lands in this object's current slot
  // whichever slot the other one uses.
  CurrentList() = e->CurrentList();
}

gobject* gexpression::CloneInto(gob_list& target) {
  // Brings valueText up to date first, since the snapshot is built from the display text. The
  // target receives that snapshot and not another live expression.
  RefreshText();
  gobject* copy = NewFormulaSnapshot(GetPoint(), this, GetDisplayText());
  if (copy == nullptr) return nullptr;
  copy->displayFlags |= gdisplay::kMarked;
  target.Append(copy);
  return copy;
}

// ---- stream form ------------------------------------------------------------------------

int gexpression::Write(QVWriteFile& file) {
  gannotation::Write(file);
  // Only the current list is stored; the spare and the saved list are not written. Each piece is
  // its text, a word of 1 or 0, and after a 1 the referenced object, the order Read depends on.
  const SubExpList& list = CurrentList();
  file.WriteU32(static_cast<uint32_t>(list.Count()));
  for (const auto& p : list.pieces) {
    p->text.Write(file);
    gobject* o = HeldObject(p->reference);
    file.WriteU32(o != nullptr ? 1 : 0);
    if (o != nullptr) file.WriteObject(o);
  }
  return 1;
}

int gexpression::Read(QVReadFile& file) {
  gannotation::Read(file);
  SubExpList& list = CurrentList();
  list.Clear();
  // A failure in the base part leaves an empty formula and not the pieces held before.
  if (!file.IsOk()) return 1;
  const uint32_t count = file.ReadU32();
  // Each piece takes at least eight bytes: a count beyond what the item
  // holds is a damaged stream.
  const uint64_t need = static_cast<uint64_t>(count) * 8;
  // The product is formed in 64 bits because a count of 0x20000000 times 8 would wrap to 0 in 32
  // bits and pass the test.
  if (file.IsOk() && IsNonNegative32(count) && count > 0 &&
      (need > 0x7FFFFFFF || !file.LengthFits(static_cast<uint32_t>(need)))) {
    file.SetFormatError();
    return 1;
  }
  for (uint32_t i = 0; IsNonNegative32(count) && i < count && file.IsOk(); ++i) {
    SubExpression& piece = list.Add();
    piece.text.Read(file);
    if (!file.IsOk()) break;
    if (file.ReadU32() == 1 && file.IsOk()) {
      gobject* o = ReadKeptObject<gobject>(file);
      const uint32_t code = o != nullptr ? o->GetTypeCode() : 0;
      // The formula code handles just these two types, so any other object marks the stream as
      // damaged, and the loop then ends through IsOk.
      if (o != nullptr && code != gtype::kMeasurement && code != gtype::kExpression) file.SetFormatError();
      else piece.reference.Assign(o);
    }
  }
  // The result is 1 after a failure too; errors are carried by the file's state, which the caller
  // has to ask.
  return 1;
}
