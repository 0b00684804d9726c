// Stand-in for the variable display window (the variables of one folder
// with their commands and value views), which the rest of the Variable
// Manager's issue builds: it shows nothing and answers Cancel, so the
// Variable Manager stays open.
#include "apps/storage/variables/variable_display.h"

#include "guikit/core/peg_message.h"

uint16_t RunVariableDisplay(const char*, int32_t) { return kButtonCancel; }
