// The controls a pen can press on the screen, for the headless script's
// `dump controls`: what the control sweep and the random-input exerciser
// read to find their targets and to see whether a press had an effect.
//
//   screen W H HASH            the LCD as drawn (a hash of its pixels; 0
//                              when the run keeps no LCD view)
//   window KIND L T R B modal|plain TITLE
//                              each window on the screen, front first
//                              (dialog, box, frame, iconmenu, popup)
//   control ID KIND L T R B STATE TEXT
//                              each shown control of the front modal
//                              window (else of every window), front to back
//                              and parent before child; KIND is button,
//                              check, radio, combo, dropdown, slider,
//                              scroll, menu (a menu bar's title), field,
//                              list or prompt (a line of text); STATE on|off
//                              for check and radio, open|closed for a combo
//                              box (TEXT its shown item), disabled for a
//                              menu bar's disabled title, inert for a
//                              button drawn as enabled that the pen does
//                              not reach, else -
//   menuitem ID enabled|disabled MARK PATH
//                              each command of the front window's menu bar
//                              (a modal window's own, else the active module
//                              window's): MARK on|off for a check or radio
//                              item, else -; PATH its titles joined by '>'
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

void DumpControls(std::FILE* out, int width, int height, const uint16_t* pixels);

// What the typing and reach judges of the control sweep read, printed by
// `dump controls MARKER` after the controls:
//   changed L T R B|none|all   the rectangle of the pixels changed since the
//                              last such dump (all: none before)
//   focus ID CLASS L T R B edit|view =TEXT|-
//                              the input focus, its drawn rectangle, edit
//                              for an editor (a field, an edit box, a math
//                              window), and the text it holds (- for none);
//                              the selected row of a closed combo box drawn
//                              focused is shown by the box, named in its place
//   caret X Y H shown|hidden OWNER CLASS L T R B focus|other
//                              the text caret, its owner's drawn rectangle,
//                              and whether the owner is the input focus
//   pulldown                   a menu's pull-down, or a drawn pop-up
//                              holding the keys for now (a drop-down's
//                              grid), is open: it takes the keys
//   keyholder ID CLASS         a thing that holds the keys for now with no
//                              such pop-up drawn (a menu bar after its
//                              press): the keys go to it, not to the focus
//   pendown                    the kit holds the pen down (it drops keys)
//   full                       the focused field holds all it takes
//   fields N M                 the fields taking typed keys in the window in
//                              front (the front modal window, else the
//                              active module window), out of view or not,
//                              and M of them below the focus (a focus on a
//                              window holding fields)
//   focusgone                  the focus is not shown (hidden, cut away, or
//                              no longer on the screen)
//   ring N                     with a dialog in front: its fields and combo
//                              boxes, the stops of its focus ring
//   outside ID button L T R B TEXT
//                              a button of the front modal window lying
//                              outside it (no pen reaches it)
//   holds ID CLASS L T R B focus|caret|- TEXT
//                              each shown thing whose text holds MARKER
//   overflow ID CLASS L T R B v|h|v-always CONTENT VISIBLE BARS MODE
//                              each shown window whose content runs past its
//                              client area (or whose scroll mode asks for a
//                              vertical bar at all times), with the kit's
//                              bars it shows (v, h, vh or -); with a modal
//                              window in front, its own alone; a closed
//                              combo box is not listed
void DumpTyping(std::FILE* out, int width, int height, const uint16_t* pixels, const std::string& marker);
