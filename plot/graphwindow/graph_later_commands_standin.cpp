// Stand-in for the graph window's statistics, conics, table-point and
// sequence draws (DrawStatGraphs, ConicsDraw, DrawTablePoints,
// DrawSequence), the built-in graphs' dialog (BuiltinDialog), Draw Shade
// and the picture store and load: until they
// are built each answers 1, nothing drawn, so the window takes the failure
// path of a draw (the draw command cleared, the last picture shown again)
// or of a cancelled dialog.
#include "plot/graphwindow/graph_later_commands.h"

bool IsLaterGraphCommand(uint16_t command) {
  return (command >= 3091 && command <= 3096) || command == 3098 || command == 3225 || command == 3109 ||
         command == 3110 || command == 3111 || command == 3112 || command == 3135 ||
         (command >= 3183 && command <= 3185) || command == 3189 || (command >= 3143 && command <= 3153) ||
         command == 3207 || command == 3209 || command == 3197 || command == 3087 ||
         command == 3088 || command == 3219 || command == 3222;
}

uint32_t RunLaterGraphCommand(GraphWindow&, uint16_t) { return 1; }
