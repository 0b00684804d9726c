// Stand-in for the hot-link client's operations that the document calls
// (the link partner's document and the server's changed bit). Until the hot
// links are built no client exists, so no link has another end.
#include "framework/qv_linkable_object.h"

QVDocument* LinkClientPartnerDocument(QVLinkableObject*) { return nullptr; }

void MarkLinkClientServerLinked(QVLinkableObject*) {}
