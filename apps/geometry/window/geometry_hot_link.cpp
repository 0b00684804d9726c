#include "apps/geometry/window/geometry_hot_link.h"

#include <memory>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_clipboard.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_list.h"
#include "storage/objects/qv_string.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"

namespace geomapp {
namespace {

// The other end's value as an object (held), or null.
gobject* SourceObject(GeometryDocument* owner, const QVHotLinkClient& client, gobject* linked, QVLinkableRef& hold) {
  const QVClipboard* value = client.Server() != nullptr ? client.Server()->CurrentValue() : nullptr;
  if (owner == nullptr || value == nullptr || linked == nullptr) return nullptr;
  hold.Assign(owner->ObjectFromClipboard(value, linked->GetTypeCode() == gtype::kFunction));
  return static_cast<gobject*>(hold.Get());
}

// True when the drawing already holds a live object linked to the source's
// end (the same document and linked object): dropping the same link again
// adds nothing.
bool HoldsLiveLinkTo(GeometryDocument* document, const QVHotLinkClient& source) {
  const QVList& links = document->Links();
  for (int32_t i = 0; i < static_cast<int32_t>(links.Count()); ++i) {
    auto* client = dynamic_cast<QVHotLinkGeometryClient*>(reinterpret_cast<QVLinkableObject*>(links.At(i)));
    if (client == nullptr || client->Server() == nullptr) continue;
    const QVHotLinkClient* peer = client->Server()->OtherClient(client);
    const gobject* object = client->LinkedObject();
    if (peer != nullptr && peer->Document() == source.Document() && peer->Linked() == source.Linked() &&
        object != nullptr && !object->IsRemoved())
      return true;
  }
  return false;
}

// A copy of the object with what it stands on, made into list (null when the
// object cannot be copied).
gobject* CopyInto(gobject* object, gob_list& list) {
  if (object == nullptr) return nullptr;
  object->MarkForRebuild();
  object->ClearCloneCache();
  return object->CloneInto(list);
}

}  // namespace

QVHotLinkGeometryClient::QVHotLinkGeometryClient(GeometryDocument* owner, gobject* linked)
    : QVHotLinkClient(owner, linked) {}

GeometryDocument* QVHotLinkGeometryClient::Owner() const { return static_cast<GeometryDocument*>(Document()); }

gobject* QVHotLinkGeometryClient::LinkedObject() const { return static_cast<gobject*>(Linked()); }

int QVHotLinkGeometryClient::ApplyValue() {
  gobject* linked = LinkedObject();
  QVLinkableRef hold;
  gobject* made = SourceObject(Owner(), *this, linked, hold);
  if (made == nullptr || !linked->IsSameKind(made)) return kRejected;
  if (linked->HasSameGeometry(made)) return kUnchanged;
  GeometryDocument& d = *Owner();
  // A solve that fails leaves the object as it was. The present value is
  // kept in a copy of its own: the object's saved state is the drawing's
  // Undo, which a link update must leave alone.
  gob_list kept;
  gobject* before = CopyInto(linked, kept);
  if (before == nullptr) return kRejected;
  linked->CopyValueFrom(made);
  d.engine.dirty = 1;
  if (d.engine.Solve() != 0) {
    linked->CopyValueFrom(before);
    d.engine.dirty = 1;
    d.engine.Solve();
    return kRejected;
  }
  d.NotifyChanged();
  return kApplied;
}

bool QVHotLinkGeometryClient::IsInSync() {
  gobject* linked = LinkedObject();
  QVLinkableRef hold;
  gobject* made = SourceObject(Owner(), *this, linked, hold);
  return made != nullptr && linked->IsSameKind(made) && linked->HasSameGeometry(made);
}

QVClipboard* QVHotLinkGeometryClient::MakeValue() {
  gobject* linked = LinkedObject();
  // A measurement offers its value alone (its caption is not part of it).
  if (auto* m = linked != nullptr && linked->GetTypeCode() == gtype::kMeasurement ? dynamic_cast<gmeasurement*>(linked)
                                                                                   : nullptr) {
    const QVString value = m->GetPreciseValueText();
    if (value.ByteLength() != 0) return new QVTextClipboard(value);
  }
  auto list = std::make_unique<gob_list>();
  if (linked != nullptr) {
    gobject* copy = CopyInto(linked, *list);
    list->SetMarkedAll(false);
    if (copy != nullptr) copy->displayFlags |= gdisplay::kMarked;
  }
  return new GeometryClipboard(nullptr, list.release(), true);
}

QVHotLinkClient* QVHotLinkGeometryClient::Clone() { return new QVHotLinkGeometryClient(Owner(), LinkedObject()); }

QVClipContent* MakeHotLinkGeometryClient(GeometryDocument* document, gobject* object) {
  if (document == nullptr || object == nullptr) return nullptr;
  return new QVLinkClientContent(new QVHotLinkGeometryClient(document, object));
}

bool DropHotLink(GeometryDocument* document, QVClipboard* dropped) {
  if (document == nullptr || dropped == nullptr) return false;
  QVClipContent* carried = nullptr;
  dropped->GetObject(carried);
  std::unique_ptr<QVClipContent> owned(carried);
  auto* content = dynamic_cast<QVLinkClientContent*>(carried);
  std::unique_ptr<QVHotLinkClient> source(content != nullptr ? content->Take() : nullptr);
  if (source == nullptr || HoldsLiveLinkTo(document, *source)) return false;
  // The source's present value, made into an object of the drawing.
  std::unique_ptr<QVClipboard> value(source->MakeValue());
  QVLinkableRef hold;
  hold.Assign(document->ObjectFromClipboard(value.get(), false));
  auto* made = static_cast<gobject*>(hold.Get());
  if (made == nullptr) return false;
  if (value->HasFormat(kClipGeometryObjects)) {
    // Another drawing's object comes with what it stands on: the copies
    // are pasted and the one of the object's kind linked.
    GeometryClipData data;
    value->GetData(&data, kClipGeometryObjects);
    const uint32_t type = made->GetTypeCode();
    if (document->PasteObjects(data.list, false, OBCDPoint()) == 0) return false;
    made = nullptr;
    document->ForEachSelected([&](gobject* o) {
      if (made == nullptr && o->GetTypeCode() == type) made = o;
    });
    if (made == nullptr) return false;
  } else {
    document->ApplyCurrentStyle(made);
    document->engine.AddObject(made);
    document->engine.Solve();
  }
  // The source publishes, the drawing's object applies.
  LinkObjects(source.release(), new QVHotLinkGeometryClient(document, made));
  return true;
}

}  // namespace geomapp
