// The static description tables from which menu bars and pop-up menus are
// built. A table is an array of entries ended by an entry whose id and style
// are both 0 (an entry with id 0 and a style, such as a separator, does not
// end it).
#pragma once

#include <cstdint>

struct PegMenuDescription {
  const char* text;            // used when catalogue_id is -1 or has no text
  int32_t catalogue_id;        // message id of the text, or -1
  uint16_t id;                 // the command number; in bars 1 = thin item, 55 = close button
  uint16_t style;              // item style bits
  const PegMenuDescription* submenu;
};

// The older form, without catalogue ids and reserved ids.
struct PegPlainMenuDescription {
  const char* text;
  uint16_t id;
  uint16_t style;
  const PegPlainMenuDescription* submenu;
};

// Item style bits.
enum : uint16_t {
  kMenuSeparator = 0x0100,
  kMenuCheckItem = 0x0200,
  kMenuChecked = 0x0400,
  kMenuRadioItem = 0x0800,
  kMenuDotted = 0x1000,
  kMenuCopyText = 0x2000,
  kMenuEnabled = 0x8000,
};

// Ids a menu-bar table reserves.
enum : uint16_t {
  kMenuThinItemId = 1,
  kMenuCloseButtonId = 55,
};

template <typename Entry>
inline bool IsMenuTableEnd(const Entry& entry) {
  return entry.id == 0 && entry.style == 0;
}
