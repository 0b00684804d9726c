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

void DumpControls(std::FILE* out, int width, int height, const uint16_t* pixels);
