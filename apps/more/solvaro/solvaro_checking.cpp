// The Check commands of the work area: every line of a zone after its top
// line is marked against the top line (mode 1) or the line before it (mode
// 2). Expression zones ask the kernel's judge; equation and inequation
// zones compare the solutions of both lines.
#include <string>

#include "apps/more/solvaro/input_screening.h"
#include "apps/more/solvaro/relation_comparison.h"
#include "apps/more/solvaro/relation_solving.h"
#include "apps/more/solvaro/solvaro_module.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "platform/break_poll.h"
#include "system/busy_state.h"

namespace solvaro {

namespace {

// Both tables are indexed by verdict. For expressions 0 is a match, 1 a difference, 2 a text that
// did not pass the screening and 3 an empty side; so verdict 1 gives mark 5 in an expression zone
// and mark 2 in a relation zone.
constexpr uint32_t kExpressionMarks[4] = {4, 5, 6, 0};
constexpr uint32_t kRelationMarks[4] = {1, 2, 3, 0};

// 'x in R' (a one-letter variable) as 'x=x', true for every x.
std::string AllRealsAsIdentity(const std::string& text) {
  const std::vector<uint16_t> c = DecodeChars(text);
  // The positions are fixed: the letter at 0, a blank at 1 and 'in R' from 2. In 'xy in R' it
  // starts at 3, so that text comes back unchanged. The size test guards c[1].
  if (FindText(text, "in R") != 2 || c.size() < 2 || c[1] != ' ') return text;
  const std::string v = CharText(c[0]);
  return v + "=" + v;
}

// The verdict of an expression line against its reference.
uint32_t JudgeExpressions(const std::string& ref, const std::string& cur, bool hasCondition,
                          const std::string& condition) {
  const std::string refPart = SplitAt(ref, '|', 0);
  const std::string curPart = SplitAt(cur, '|', 0);
  // Both parts are screened before they are put into the command, because EvaluateText runs the
  // text as an entry. The condition gets its own screening below for the same reason.
  if (ScreenExpression(refPart).code != 0 || ScreenExpression(curPart).code != 0) return 2;
  if (ref.empty() || cur.empty()) return 3;
  if (hasCondition && ScreenProgramText(condition).code != 0) return 2;
  // With 'x+x', '2x' and the condition 'x>0' the command is 'judge(x+x = 2x|x>0)'. An answer other
  // than TRUE, an error text included, counts as a difference.
  std::string command = "judge(" + refPart + " = " + curPart;
  if (hasCondition) command += "|" + condition;
  command += ")";
  return EvaluateText(command) == "TRUE" ? 0 : 1;
}

}  // namespace

void WorkArea::PlaceCaretAtEnd(MathWindowQV* editor) {
  if (editor != nullptr) editor->PlaceCursorAtEnd();
}

// CheckRange takes the condition from the top line alone and cuts the other lines at their bar, so
// a condition further down would be dropped without notice. Empty lines and other row types do not
// count as the first line.
bool WorkArea::CheckVerticalBars(int first, int last) const {
  bool seen = false;
  for (int r = first; r <= last; ++r) {
    const Row* row = RowAt(r);
    if (row == nullptr || row->Type() != kRowEquation) continue;
    const std::string text = row->LinearText(true).Text();
    if (text.empty()) continue;
    if (seen && CountChar(text, '|') > 0) return false;
    seen = true;
  }
  return true;
}

// False means that this work area is gone and the caller must not touch its members again. A
// misplaced bar shows its own message and still returns true, so CheckAllZones goes on to the next
// zone.
bool WorkArea::CheckRange(int mode, int first, int last) {
  for (int r = first; r <= last; ++r)
    if (Row* row = RowAt(r); row != nullptr && row->Editor() != nullptr) row->Editor()->HideCursor();
  if (!CheckVerticalBars(first, last)) {
    ShowSolvaroError("You must only place vertical lines on the first non-empty line.");
    return true;
  }
  std::vector<std::string> texts;
  // A line that could run as Program statements as typed is never judged
  // (the kernel's printed form may have left the statements out).
  std::vector<bool> refused;
  // The texts are copied before the kernel runs. A row that is not an equation line gets an empty
  // entry, which keeps r - first valid as the index into both vectors.
  for (int r = first; r <= last; ++r) {
    const Row* row = RowAt(r);
    const bool line = row != nullptr && row->Type() == kRowEquation;
    texts.push_back(line ? row->Text() : std::string());
    refused.push_back(line && ScreenProgramText(row->LinearText().Text()).code != 0);
  }
  auto text = [&](int r) -> const std::string& { return texts[static_cast<size_t>(r - first)]; };
  auto isRefused = [&](int r) { return refused[static_cast<size_t>(r - first)]; };
  int top = first;
  while (top <= last && text(top).empty()) ++top;
  // With every line empty the search runs past the end; going back to first keeps text(top) in
  // range.
  if (top > last) top = first;
  int kind = 0;
  // The first line that has text and is not kNoSolution decides for the whole zone, as 'No
  // Solution' does not tell an equation from an inequation. If there is none, kind stays 0 and the
  // zone is treated as expressions.
  for (int r = first; r <= last; ++r) {
    if (!text(r).empty() && text(r) != kNoSolution) {
      kind = LineKind(text(r));
      break;
    }
  }
  const bool hasCondition = CountChar(text(top), '|') > 0;
  const std::string condition = hasCondition ? SplitAt(text(top), '|', 1) : std::string();

  shell::BusyBegin();
  for (int r = top + 1; r <= last; ++r) {
    // Break ends the check with the marks made so far.
    if (platform::PollCalculationBreak() != 0) break;
    // The loop starts below top, so r - 1 is never above the top line.
    const std::string& ref = mode == 1 ? text(top) : text(r - 1);
    const std::string& cur = text(r);
    uint32_t mark = 0;
    if (isRefused(r) || isRefused(mode == 1 ? top : r - 1)) {
      // 6 and 3 are the entries for verdict 2 in the two mark tables.
      mark = kind == 0 ? 6 : 3;
    } else if (kind == 0) {
      mark = HasRelation(SplitAt(cur, '|', 0)) ? 7 : kExpressionMarks[JudgeExpressions(ref, cur, hasCondition, condition)];
    } else {
      // Each comparison gets its own copy of the zone's condition.
      std::string ownCondition = condition;
      const CheckResult result = CompareRelations(AllRealsAsIdentity(SplitAt(ref, '|', 0)),
                                                  AllRealsAsIdentity(SplitAt(cur, '|', 0)), kind, hasCondition,
                                                  ownCondition);
      // A code beyond the table leaves the row's mark as it was.
      if (result.code > 3) continue;
      mark = kRelationMarks[result.code];
    }
    // The work area may have been taken down during the comparison, so this is asked before RowAt
    // reads a member. IdleNotify is called on this way out too, to pair with BusyBegin.
    if (WorkArea::Existing() != this) {
      shell::IdleNotify();
      return false;
    }
    if (Row* row = RowAt(r)) row->SetMark(mark);
  }
  shell::IdleNotify();
  return WorkArea::Existing() == this;
}

void WorkArea::RewriteLine(int row) {
  Row* r = RowAt(row);
  if (r == nullptr || r->Type() != kRowEquation || r->Editor() == nullptr) return;
  const QVString text = r->LinearText();
  if (text.ByteLength() == 0) return;
  // The new text is made before ClearClient empties the editor it was read from.
  const std::string dotted = InsertMultiplicationDots(text.Text());
  MathWindowQV* editor = r->Editor();
  editor->MoveCursorToEnd();
  editor->ClearClient();
  r->SetContent(QVString(dotted.c_str()));
}

// Keeps an empty line below the last filled one. Rows may be added here, so callers have to read
// the zone's range afterwards.
void WorkArea::ExtendZoneIfFilled() {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return;
  if (RowAt(last)->LinearText().ByteLength() > 0) {
    AddLine(last + 1);
    Layout();
  }
}

uint16_t WorkArea::ZoneVariable() const {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return 'x';
  std::string joined;
  for (int r = first; r <= last; ++r) {
    const Row* row = RowAt(r);
    if (row == nullptr || row->Type() != kRowEquation) continue;
    // The condition is cut off and the words 'or' and 'and' become commas, so that their letters
    // are not taken for variables. Lines with 'No Solution' or 'in R' are emptied for the same
    // reason.
    std::string text = ReplaceAndWithComma(ReplaceOrWithComma(SplitAt(row->LinearText(true).Text(), '|', 0)));
    if (text == kNoSolution || FindText(text, "in R") != -1) text.clear();
    joined += " " + text;
  }
  uint8_t flags[52];
  CollectLetters(flags, joined);
  // Letters are tried in the order A, a, B, b and so on, so a zone with 'x=2a' yields 'a', not
  // 'x'. Capitals sit at 0 to 25 of flags, small letters at 26 to 51.
  for (int i = 0; i < 26; ++i) {
    if (flags[i] != 0) return static_cast<uint16_t>('A' + i);
    if (flags[26 + i] != 0) return static_cast<uint16_t>('a' + i);
  }
  return 'x';
}

void WorkArea::CheckZone(int mode) {
  const int focused = FocusedIndex();
  RewriteLine(focused);
  ExtendZoneIfFilled();
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) {
    ShowSolvaroError("No work area is selected");
    return;
  }
  // A mode other than 1 or 2 is kept as 3, which the status bar shows as an empty field.
  const auto stored = static_cast<uint32_t>(mode == 1 || mode == 2 ? mode : 3);
  ZoneAt(zone)->check = stored;
  ClearZoneMarks();
  if (module_ != nullptr) module_->PostRedraw();
  ApplyZoneModes(zone);
  if (!CheckRange(mode, first, last)) return;
  ZoneAt(zone)->check = stored;
  ShowZone(zone);
  if (module_ != nullptr) module_->PostRedraw();
  if (Row* row = RowAt(focused)) PlaceCaretAtEnd(row->Editor());
}

void WorkArea::CheckAllZones(int mode) {
  const int focused = FocusedIndex();
  RewriteLine(focused);
  const auto stored = static_cast<uint32_t>(mode == 1 || mode == 2 ? mode : 3);
  for (Zone& z : zones_) z.check = stored;
  ClearAllMarks();
  if (module_ != nullptr) module_->PostRedraw();
  const int zones = ZoneCount();
  for (int z = 0; z < zones; ++z) {
    int first = 0, last = 0;
    if (ZoneRows(z, first, last)) {
      if (RowAt(last)->LinearText().ByteLength() > 0 && AddLine(last + 1)) Layout();
    } else if (ZoneCount() == 0 && AddLine(-1)) {
      Layout();
    }
    // Asked again because AddLine may have moved the zone's last row.
    if (!ZoneRows(z, first, last)) return;
    ApplyZoneModes(z);
    if (!CheckRange(mode, first, last)) return;
    if (Zone* zone = ZoneAt(z)) zone->check = stored;
    if (module_ != nullptr) module_->PostRedraw();
  }
  if (Row* row = RowAt(focused)) PlaceCaretAtEnd(row->Editor());
  int shown = 0;
  if (ZoneOfRow(focused, shown)) ShowZone(shown);
}

}  // namespace solvaro
