// The host's "Exchange" command (F3 on the desktop, `exchange` in a screen
// script): the exchange window opens over the LCD while the calculator
// waits, and a second F3 closes it. It is queued to a host object of the
// kit, so that the window runs in the calculator's own loop (it is modal)
// rather than inside the pump.
#pragma once

#include <cstdint>
#include <string>

// Queues the command: the window opens, or closes when it is open.
void QueueExchangeWindowCommand();
// True while the exchange window is open (F2 then renames).
bool ExchangeWindowIsOpen();
// The rename command of the open window (F2 while it is open).
void QueueExchangeRename();
// The context menu of the open window's selection (Shift+F10).
void QueueExchangeContextMenu();
// A file dropped on the desktop window while the exchange window is open
// (or a screen script's `open PATH` then): queued to the window.
void QueueExchangeFileDrop(const std::string& path);
// The second word of a pen message: the modifier keys and the right
// button held (what the exchange window's drops look at).
uint32_t PenKeys(bool shift, bool ctrl, bool alt, bool right);
