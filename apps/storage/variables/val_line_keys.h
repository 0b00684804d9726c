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

class PegThing;
class ValLineControl;

// True when the key was one of the two and a line had the focus.
bool MoveAmongLines(const std::vector<ValLineControl*>& lines, uint16_t key, uint8_t& moving,
                    const std::function<void(int step, size_t index)>& scrollAt);

// The keys of a focused Close button under such a column (the Variable
// Manager's and its variable window's default focus): Enter closes the
// dialog (Close's click, queued), Down and Tab go on to the first line when
// it is enabled. True when the key was used.
bool CloseButtonKey(PegThing* dialog, PegThing* close, const std::vector<ValLineControl*>& lines, uint16_t key);
