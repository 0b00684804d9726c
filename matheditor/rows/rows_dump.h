// The text form of a positioning window of equation rows, for headless
// checks (`qvprobe screen`'s dump): `rows N`, one `row ID C TITLE|PROMPT
// TEXT|PROMPT TEXT…` per row from top to bottom (C the check box 1 or 0, `-`
// without one; TITLE empty without a title bar; TEXT a field's linear
// text), then `focus ROW FIELD` (0 0 when the focus is in no field). The
// lines are calculator texts: the caller writes them in its own encoding.
#pragma once

#include <string>
#include <vector>

namespace rows {

class PositioningWindow;

std::vector<std::string> DescribeRows(const PositioningWindow& window);

}  // namespace rows
