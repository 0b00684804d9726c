// The Check commands of the work area: every line of a zone marked against
// the zone's top line (mode 1) or the line before it (mode 2), and the
// zone's variable that "x in R" inserts.
#pragma once

#include <cstdint>

namespace solvaro {

class WorkArea;

void CheckZone(WorkArea& area, int mode);
void CheckAllZones(WorkArea& area, int mode);
// The variable of the zone of the focused line (a calculator character).
uint16_t ZoneVariable(WorkArea& area);

}  // namespace solvaro
