// The object base: names within 14 bytes, derived names, the undo copy, the
// rank, the marked-colour permutation and the highlight rule.
#include "geometry/objects/gobject.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/relations.h"
#include "geometry/objects/tests/test_objects.h"
#include "numbers/obcd_values.h"

namespace {

using geomtest::test_vertex;

TEST(GeometryObjectNames, KeepFourteenBytesOfWholeCharacters) {
  struct Case {
    std::string given;
    std::string kept;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
      // The 14th byte leads a two-byte character: the character goes.
      {"ABCDEFGHIJKLM\xEC\x41", "ABCDEFGHIJKLM"},
      {"ABCDEFGHIJKL\xEC\x41", "ABCDEFGHIJKL\xEC\x41"},
      {"", ""},
  };
  for (const Case& c : cases) {
    test_vertex o;
    // The name "old" is set first, so the empty row also shows that an empty name replaces an
    // earlier one. In the other rows the cut is at 14 bytes: 13 letters and a two-byte character
    // make 15, 12 letters and the same character fit exactly.
    o.SetName(QVString("old"));
    o.SetName(QVString(c.given.c_str()));
    EXPECT_EQ(std::string(o.name), c.kept) << c.given;
  }
}

TEST(GeometryObjectNames, DeriveAddsAPrimeWhileThereIsRoom) {
  test_vertex source;
  test_vertex image;
  source.SetName(QVString("A"));
  image.DeriveNameFrom(&source);
  EXPECT_STREQ(image.name, "A'");
  // This name already fills the 14 bytes, so it is copied without a prime.
  source.SetName(QVString("ABCDEFGHIJKLMN"));
  image.DeriveNameFrom(&source);
  EXPECT_STREQ(image.name, "ABCDEFGHIJKLMN");
  // A source without a name changes nothing: the image keeps the name it had.
  test_vertex unnamed;
  image.DeriveNameFrom(&unnamed);
  EXPECT_STREQ(image.name, "ABCDEFGHIJKLMN");
}

TEST(GeometryObjectState, SwapTwiceRestoresAttributesNameAndGeometry) {
  test_vertex o;
  o.SetName(QVString("P"));
  o.AssignPoint(ObcdFromInt(1), ObcdFromInt(2));
  // The state saved here is what the first swap brings back. A swap also stores the current state,
  // so the second one returns the edits.
  o.SaveState();
  o.displayFlags = 0x1234;
  o.optionFlags = 1;
  o.attrA = 0xF986;
  o.attrE = 3;
  o.SetName(QVString("Q"));
  o.AssignPoint(ObcdFromInt(5), ObcdFromInt(6));
  o.SwapState();
  EXPECT_EQ(o.displayFlags, 0x9064 | gdisplay::kDefined);
  EXPECT_STREQ(o.name, "P");
  EXPECT_TRUE(ObcdEqual(o.geometry.a, 1));
  o.SwapState();
  EXPECT_EQ(o.displayFlags, 0x1234);
  EXPECT_EQ(o.attrA, 0xF986);
  EXPECT_EQ(o.attrE, 3);
  EXPECT_STREQ(o.name, "Q");
  EXPECT_TRUE(ObcdEqual(o.geometry.a, 5));
}

TEST(GeometryObjectRank, CountsRelationsAndPins) {
  test_vertex o;
  // With no relations, the tentative pin alone gives rank 2. UpdateRank also clears the placed and
  // scheduled flags.
  o.optionFlags |= goption::kPinnedTentatively;
  o.engineFlags |= gengine::kPlaced | gengine::kScheduled;
  o.UpdateRank();
  EXPECT_EQ(o.rank, 2u);
  EXPECT_EQ(o.engineFlags & (gengine::kPlaced | gengine::kScheduled), 0);

  test_vertex p;
  test_vertex q;
  gincidence* on = new gincidence(&p, &q);
  gconcentric* centre = new gconcentric(&p, &q);
  on->Attach();
  centre->Attach();
  p.UpdateRank();
  // The incidence counts one and the concentric relation two.
  EXPECT_EQ(p.rank, 3u);
  // A relation marked as removed stops counting although it is still attached, so 3 - 2 leaves 1.
  centre->SetChangeState(gengine::kRemoved);
  p.UpdateRank();
  EXPECT_EQ(p.rank, 1u);
  EXPECT_TRUE(p.IsRelatedTo(&q));
  EXPECT_TRUE(q.HasRelationWith(&p, gtype::kIncidence));
  EXPECT_FALSE(q.IsTangentTo(&p));
  // The vertices live on the stack, so the relations are detached before they go out of scope.
  on->Detach();
  centre->Detach();
}

TEST(GeometryObjectColours, MarkedColoursCycleThroughTheTable) {
  const uint16_t cycle[] = {0x0000, 0x0660, 0x633F, 0x07FF, 0xF986, 0xFFE0, 0xF99B, 0x0000};
  // Seven steps lead back to 0x0000, so repeated marking never leaves the table.
  for (size_t i = 0; i + 1 < std::size(cycle); ++i) EXPECT_EQ(MarkedColour(cycle[i]), cycle[i + 1]);
  EXPECT_EQ(MarkedColour(254), 254);
  EXPECT_EQ(MarkedColour(255), 255);
  // A colour outside the table becomes 0, while 254 and 255 stay as they are.
  EXPECT_EQ(MarkedColour(0xFFFF), 0);
}

class DrawCounter : public test_vertex {
 public:
  // Counts only calls that ask for the highlight and never touches the window, so the test can
  // pass a null one.
  void DrawMarked(TZWorldWindow*, bool highlight) override { calls += highlight ? 1 : 0; }
  int calls = 0;
};

TEST(GeometryObjectDrawing, HighlightNeedsADefinedShownObject) {
  DrawCounter o;
  o.displayFlags |= gdisplay::kMarked;
  o.DrawHighlight(nullptr);
  EXPECT_EQ(o.calls, 1);
  o.displayFlags &= static_cast<uint16_t>(~gdisplay::kDefined);
  o.DrawHighlight(nullptr);
  // The defined flag is restored before the shown flag is cleared, so each is tested alone; the
  // count must stay at 1.
  o.displayFlags |= gdisplay::kDefined;
  o.displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  o.DrawHighlight(nullptr);
  EXPECT_EQ(o.calls, 1);
}

}  // namespace
