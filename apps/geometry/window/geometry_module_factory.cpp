/*
 * Turns a stored type code into a newly made object, and attaches the factory that does so to a
 * reader; OpenFromReader does this before it reads anything.
 */
#include "apps/geometry/window/geometry_module_factory.h"

#include <new>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_hot_link.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/documents/stream_object_makers.h"
#include "storage/stream/qv_read_file.h"

namespace geomapp {
namespace {

constexpr uint32_t kHotLinkMathClientCode = 504;
constexpr uint32_t kLinkableMathStringCode = 506;

}  // namespace

QVSequenceableObject* GeometryModuleFactory::CreateObject(uint32_t typeCode) {
  switch (typeCode) {
    // With nothrow, a failed allocation gives null, the same result as an unknown code such as
    // 505, so callers can't tell the two apart.
    case GeometryDocument::kTypeId: return new (std::nothrow) GeometryDocument();
    case kHotLinkGeometryClientCode: return new (std::nothrow) QVHotLinkGeometryClient();
    case kHotLinkMathClientCode:
    case kLinkableMathStringCode: return MakeRegisteredStreamObject(typeCode);
    default: return nullptr;
  }
}

void GeometryModuleWindow::RegisterFactories(QVReadFile& file) {
  // A reader that already handles code 1 gets no second factory, so repeated calls are harmless.
  if (!file.Factory().Handles(kGeometryModuleFactoryCode)) file.AddFactory(new GeometryModuleFactory);
}

}  // namespace geomapp
