// Stand-in for the menu close button, which a later step builds (its picture,
// drawing and the close it sends). Until then the id-55 entry of a menu-bar
// table is an ordinary thin item that the bar places as a 24 x 24 square.
#include "guikit/widgets/menu_close_button.h"

PegMenuCloseButton::PegMenuCloseButton(const PegMenuDescription& entry) : PegThinMenuButton(entry) {}
