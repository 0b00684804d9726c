// QVHotLinkGeometryClient: a drawing's end of a hot link (type code 503).
// It keeps one object of the drawing in step with a value that lives in
// another document (a notebook's expression, another drawing's object):
// the value the other end publishes is made into an object of the same
// kind and given to the linked one; the linked object's own value goes out
// as a clipboard of a copy of it. Also the drag's link offer and the drop
// of a link onto a drawing.
#pragma once

#include <cstdint>

#include "framework/documents/qv_hot_link.h"

class QVClipContent;
class QVClipboard;
class gobject;

namespace geomapp {

class GeometryDocument;

constexpr uint32_t kHotLinkGeometryClientCode = 503;

class QVHotLinkGeometryClient : public QVHotLinkClient {
 public:
  QVHotLinkGeometryClient() = default;
  QVHotLinkGeometryClient(GeometryDocument* owner, gobject* linked);

  uint32_t TypeCode() const override { return kHotLinkGeometryClientCode; }
  // The other end's value given to the linked object: kApplied (the
  // drawing solved, its document told), kRejected (no value, no object, or
  // an object of another kind), kUnchanged (equal already).
  int ApplyValue() override;
  // A clipboard of a copy of the linked object, the copy alone selected.
  QVClipboard* MakeValue() override;
  // True when the other end's value is an object of the linked one's kind
  // and equal to it.
  bool IsInSync() override;
  QVHotLinkClient* Clone() override;

  GeometryDocument* Owner() const;
  gobject* LinkedObject() const;
};

// The object of the drawing as the link a drag carries (format 2).
QVClipContent* MakeHotLinkGeometryClient(GeometryDocument* document, gobject* object);
// A dropped link (format 2): the object its source's value describes made
// in the drawing and linked to the source; false when none was made.
bool DropHotLink(GeometryDocument* document, QVClipboard* dropped);

}  // namespace geomapp
