// Stand-in for the checking of working lines (each line marked as following
// from the zone's top line or the previous line, or not), which a later
// change builds through the algebra kernel. Until then the Check commands
// set no marks and the zone variable is x.
#include "apps/more/solvaro/solvaro_checking.h"

namespace solvaro {

void CheckZone(WorkArea& area, int mode) {
  (void)area;
  (void)mode;
}

void CheckAllZones(WorkArea& area, int mode) {
  (void)area;
  (void)mode;
}

uint16_t ZoneVariable(WorkArea& area) {
  (void)area;
  return 'x';
}

}  // namespace solvaro
