// The catalog's list of the user's items for its User category: 19-byte
// entries (a zero-terminated name each), ending with an empty entry; null
// when there is none. Freed with CatalogFreeList (algebra/core/input/catalog_lists.h).
#pragma once

namespace shell {

char* CatalogUserList();

}  // namespace shell
