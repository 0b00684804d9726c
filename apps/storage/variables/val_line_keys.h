// The Up and Down keys (606, 607) over a column of ValLineControl lines, as
// the Variable Manager and its variable window move: on the first or last
// line the list scrolls by one record (scrollAt gets the step and the line's
// index), otherwise the focus moves to the neighbouring enabled line, which
// becomes current; moving is set while the old line loses the focus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class ValLineControl;

// True when the key was one of the two and a line had the focus.
bool MoveAmongLines(const std::vector<ValLineControl*>& lines, uint16_t key, uint8_t& moving,
                    const std::function<void(int step, size_t index)>& scrollAt);
