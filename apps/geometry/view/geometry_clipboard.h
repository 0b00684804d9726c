// GeometryClipboard: the selected objects of a drawing carried to another
// window, by drag and drop or copy and paste. Format 4 gives the drawing and
// its object list (the receiver takes the objects whose selected bit is
// set); formats 0 and 1 the selection's value as text and as math input.
#pragma once

#include <cstdint>

#include "framework/clipboard/qv_clipboard.h"

class gob_list;

namespace geomapp {

class GeometryDocument;

// The format of a drawing's objects, and what its GetData fills.
constexpr int kClipGeometryObjects = 4;
struct GeometryClipData {
  GeometryDocument* document = nullptr;
  gob_list* list = nullptr;
};

class GeometryClipboard : public QVClipboard {
 public:
  // ownsList: the clipboard deletes the list with itself.
  GeometryClipboard(GeometryDocument* document, gob_list* list, bool ownsList)
      : document(document), list(list), ownsList(ownsList ? 1 : 0) {}
  ~GeometryClipboard() override;

  bool HasFormat(int format) const override;
  void GetData(void* out, int format) const override;
  using QVClipboard::GetText;
  void GetText(QVString& out) const override;
  void GetMathInput(QVCountedRef& out) const override;

  GeometryDocument* document;
  gob_list* list;
  uint8_t ownsList;
};

}  // namespace geomapp
