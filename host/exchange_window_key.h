// The host's "Exchange" command (F3 on the desktop, `exchange` in a screen
// script): the exchange window opens over the LCD while the calculator
// waits, and a second F3 closes it. It is queued to a host object of the
// kit, so that the window runs in the calculator's own loop (it is modal)
// rather than inside the pump.
#pragma once

// Queues the command: the window opens, or closes when it is open.
void QueueExchangeWindowCommand();
// True while the exchange window is open (F2 then renames).
bool ExchangeWindowIsOpen();
// The rename command of the open window (F2 while it is open).
void QueueExchangeRename();
