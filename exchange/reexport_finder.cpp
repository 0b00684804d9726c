// The re-export's search: the running calculator as the root of a
// temporary exchange document, searched depth-first for the saved item,
// whose blocks its client makes as for any export.
#include "exchange/reexport_finder.h"

#include <list>

#include "exchange/objects/qwx_object.h"
#include "exchange/ui/qwx_exchange_document.h"

namespace exchange {
namespace {

// Holds (folder, name, tag) and the first match.
class ReexportFinder {
 public:
  ReexportFinder(const std::string& folder, const std::string& name, uint32_t tag)
      : folder_(folder), name_(name), tag_(tag) {}

  void Visit(QWXObjectRef object) {
    if (found_ || !object) return;
    const int type = object->GetObjectType();
    bool descend = false;
    if (type == QWXObjectTypes::kBookmark) {
      descend = true;
    } else if (object->GetTag() == tag_) {
      if (type == QWXObjectTypes::kFolder) descend = object->KeyNameField() == folder_;
      if (type == QWXObjectTypes::kDataParent) descend = true;
      if (type == QWXObjectTypes::kItem && object->KeyNameField() == name_) {
        found_ = object;
        return;
      }
    }
    if (!descend) return;
    if (object->IsNotListed()) object->CreateChildren();
    // A copy: listing may change the children.
    const std::list<QWXObjectRef> children = object->Children();
    for (const QWXObjectRef& child : children) {
      if (found_) return;
      Visit(child);
    }
  }
  QWXObjectRef Found() const { return found_; }

 private:
  const std::string& folder_;
  const std::string& name_;
  uint32_t tag_;
  QWXObjectRef found_;
};

}  // namespace

bool FindReexportItem(const std::string& folder, const std::string& name, uint32_t tag, std::string& header,
                      std::string& data) {
  QWExchangeDocument document;
  ReexportFinder finder(folder, name, tag);
  finder.Visit(document.GetActiveDocumentAsRoot());
  QWXObjectRef item = finder.Found();
  return item && item->GetExportHeader(nullptr, header, 1) && item->GetExportData(nullptr, data);
}

}  // namespace exchange
