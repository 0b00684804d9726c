/*
 * Holds the one pointer through which the interpreter reaches its console and dialogs.
 */
#include "apps/program/interpreter/prog_io_hooks.h"

namespace prog {
namespace {

uint16_t NoConsole() { return 0; }
uint16_t NoPrint(const char*, uint16_t) { return 0; }
uint16_t NoLocate(int32_t, int32_t, const char*, uint16_t) { return 0; }
uint16_t NoMessage(const char*, const char*) { return 0; }
uint16_t NoInput(const char*, const char*, const VarRef*, uint32_t) { return kProgDialogClosed; }
uint16_t NoInputFunction(const char*, const char*, const ProgFunctionRecord*) { return kProgDialogClosed; }

const ProgIoHooks kDefaults{NoConsole, NoConsole, NoPrint, NoLocate, NoMessage, NoMessage, NoInput, NoInputFunction};
// Never null, since a null argument to SetProgIoHooks selects the defaults; ProgIo can therefore
// dereference it unchecked. Only the pointer is kept, so an installed table must outlive its use.
const ProgIoHooks* g_hooks = &kDefaults;

}  // namespace

void SetProgIoHooks(const ProgIoHooks* hooks) { g_hooks = hooks != nullptr ? hooks : &kDefaults; }
const ProgIoHooks& ProgIo() { return *g_hooks; }

}  // namespace prog
