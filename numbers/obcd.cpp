// Operations that make, inspect and convert numbers.
#include "numbers/obcd.h"
