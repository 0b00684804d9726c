// What the Style command gathers from the objects it works on: how many
// take part, the dialog's level (1 colour only, 2 or 3 lines, 5 lines and
// fills), whether texts take part, and each value merged over the objects
// (255 none seen, 252 mixed; a fill level of 2 and a thickness of 0 mixed);
// and how the values
// confirmed in the dialog go back to one object, as far as its kind takes
// them.
#pragma once

#include <cstdint>
#include <vector>

class gobject;

namespace geomapp {

constexpr uint16_t kStyleUnseen = 255;
constexpr uint16_t kStyleMixed = 252;
constexpr uint16_t kStyleMixedFillLevel = 2;
constexpr uint16_t kStyleNoFill = 254;
constexpr uint16_t kStyleMixedThickness = 0;

struct StyleCollection {
  uint32_t counted = 0;
  uint32_t level = 1;
  bool text = false;
  uint16_t colour = kStyleUnseen;
  uint16_t thickness = kStyleUnseen;
  uint16_t lineStyle = kStyleUnseen;
  uint16_t fill = kStyleUnseen;
  uint16_t fillLevel = kStyleUnseen;
  // A polygon's fill is styled instead of the shapes' own fills.
  bool polygonFill = false;
};

// The shown objects' values (congruence marks and relations do not take
// part); an unfilled area shape counts as fill 254 at defaultFillLevel.
// Points and texts take the colour only, function graphs and point plots
// no colour; lines and curves take the line style and thickness, arcs,
// circles and ellipses also the fill; a measurement drawn as an angle
// symbol takes the colour, line style and thickness of its symbol.
// In polygon fill mode the shapes' own fills take no part.
StyleCollection CollectStyle(const std::vector<gobject*>& objects, uint16_t defaultFillLevel,
                             bool polygonFill = false);
// Every value of the collection that is not mixed (nor unseen) given to
// the object by the rules of its kind; false when it takes none.
bool ApplyCollectedStyle(gobject* object, const StyleCollection& values);

}  // namespace geomapp
