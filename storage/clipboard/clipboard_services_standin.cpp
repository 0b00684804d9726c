// Stand-in for the service the clipboard bridge asks of the 2D math objects:
// their normalising print of a line (NormalizeLinearText) leaves the line as
// it is until the math objects install theirs through ClipboardHooks().
#include <string>

bool NormalizeLinearTextStandIn(std::string&) { return true; }
