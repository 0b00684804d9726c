// What the Style command gathers from the objects it works on: how many
// take part, the dialog's level (1 colour only, 2 or 3 lines, 5 lines and
// fills), whether texts take part, and each value merged over the objects
// (255 none seen, 252 mixed; a fill level of 2 mixed); and how the values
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

struct StyleCollection {
  uint32_t counted = 0;
  uint32_t level = 1;
  bool text = false;
  uint16_t colour = kStyleUnseen;
  uint16_t lineStyle = kStyleUnseen;
  uint16_t fill = kStyleUnseen;
  uint16_t fillLevel = kStyleUnseen;
};

// The shown objects' values (congruence marks and relations do not take
// part); an unfilled area shape counts as fill 254 at defaultFillLevel.
StyleCollection CollectStyle(const std::vector<gobject*>& objects, uint16_t defaultFillLevel);
// Every value of the collection that is not mixed (nor unseen) given to
// the object by the rules of its kind; false when it takes none.
bool ApplyCollectedStyle(gobject* object, const StyleCollection& values);

}  // namespace geomapp
