// Stand-in for the shell's list of user items that the catalog's User
// category shows after the user functions of "library": until the shell
// builds that list, there are no such items.
#include "system/catalog_user_list.h"

namespace shell {

char* CatalogUserList() { return nullptr; }

}  // namespace shell
