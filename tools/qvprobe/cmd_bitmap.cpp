// `qvprobe bitmap`: the bitmap editor's view from the command line, one
// operation a line:
//
//   zoom F W H HEX     a picture of W x H pixels (HEX: its rows of
//                      (W + 7) / 8 bytes, top row first, the leftmost pixel
//                      in the most significant bit, a set bit black) shown by
//                      the view at factor F (1, 2 or 4): "screen W' H' HEX",
//                      the view's pixels on the LCD in the same form
//   point F X Y        the picture point under the view point (X, Y) at
//                      factor F: "picture X Y"
//   hv FX FY MX MY     the horizontal/vertical line's moving end for the
//                      fixed end F and the pen at M: "point X Y"
//   vector X1 Y1 X2 Y2 W
//                      the ends of the arrow head's two strokes of the
//                      vector from 1 to 2 in line width W: "head AX AY BX BY"
//   fill W H HEX X1 Y1 X2 Y2 PATTERN WIDTH
//                      the picture after the rectangle's pattern fill inside
//                      the line width (replacing): "picture HEX"
//   edit OP W H HEX    the picture lifted whole as a floating selection and
//                      OP applied (invert, flipv, fliph or rotate), then
//                      dropped: "picture HEX"
//   move W H HEX L T R B DX DY
//                      the band (L, T)-(R, B) lifted, moved by (DX, DY) with
//                      the cursor keys and dropped: "picture HEX"
//
// A malformed line prints "error: ..." and the probe goes on.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"
#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/l16_screen.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

class ProbeScreen : public L16Screen {
 public:
  ProbeScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {}
  void MemoryToScreen() override {}
};

// The kit's three globals for the time of the command.
class ProbeKit {
 public:
  ProbeKit() {
    PegSetScreen(&screen_);
    PegSetMessageQueue(&queue_);
    manager_ = new PegPresentationManager(PegRect::Make(0, 0, 319, 527));
    PegSetPresentationManager(manager_);
  }
  ~ProbeKit() {
    delete manager_;
    PegSetPresentationManager(nullptr);
    PegSetMessageQueue(nullptr);
    PegSetScreen(nullptr);
  }
  PegPresentationManager* Manager() { return manager_; }

 private:
  ProbeScreen screen_;
  PegMessageQueue queue_;
  PegPresentationManager* manager_ = nullptr;
};

bool ReadInts(std::istringstream& in, long* out, int n) {
  for (int i = 0; i < n; ++i) {
    if (!(in >> out[i])) return false;
  }
  return true;
}

bool ParseHex(const std::string& hex, std::vector<uint8_t>& out) {
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = hex.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (end == nullptr || *end != 0) return false;
    out.push_back(static_cast<uint8_t>(v));
  }
  return true;
}

std::string Zoom(ProbeKit& kit, long factor, long width, long height, const std::string& hex) {
  std::vector<uint8_t> bytes;
  const size_t row = static_cast<size_t>((width + 7) / 8);
  if (!ParseHex(hex, bytes) || bytes.size() != row * static_cast<size_t>(height)) return "error: bad picture";
  QVBitmap picture;
  if (!CreateWhitePicture(picture, width, height)) return "error: no room";
  std::copy(bytes.begin(), bytes.end(), picture.Record()->data);
  auto* parent = new PegWindow(PegRect::Make(0, 0, 319, 527), 0);
  auto* view = new BitmapEditorWindow(parent->client, &picture, nullptr);
  parent->AddChild(view, false);
  kit.Manager()->AddChild(parent, false);
  view->SetZoomLevel(factor == 4 ? 3 : factor == 2 ? 2 : 1);
  PegScreen* screen = PegGetScreen();
  screen->Invalidate(PegRect::Make(0, 0, 319, 527));
  screen->BeginDraw(kit.Manager());
  kit.Manager()->Draw();
  screen->EndDraw();
  const PegRect r = view->client;
  char head[64];
  std::snprintf(head, sizeof head, "screen %d %d ", r.Width(), r.Height());
  std::string out = head;
  for (int y = r.top; y <= r.bottom; ++y) {
    uint8_t byte = 0;
    int bits = 0;
    for (int x = r.left; x <= r.right; ++x) {
      byte = static_cast<uint8_t>((byte << 1) | (screen->GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)) == 0 ? 1 : 0));
      if (++bits == 8) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        out += pair;
        byte = 0;
        bits = 0;
      }
    }
    if (bits != 0) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02X", static_cast<uint8_t>(byte << (8 - bits)));
      out += pair;
    }
  }
  kit.Manager()->RemoveChild(parent, false);
  PegGetMessageQueue()->PurgeObject(parent);
  delete parent;
  return out;
}

std::string PictureHex(const QVBitmap& picture) {
  std::string out = "picture ";
  const PegBitmap* record = picture.Record();
  const size_t row = MonochromeRowBytes(*record);
  const uint8_t tail = static_cast<uint8_t>(0xFF00 >> (record->width % 8));
  for (int y = 0; y < record->height; ++y) {
    for (size_t i = 0; i < row; ++i) {
      uint8_t byte = record->data[static_cast<size_t>(y) * row + i];
      if (i + 1 == row && record->width % 8 != 0) byte = static_cast<uint8_t>(byte & tail);
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02X", byte);
      out += pair;
    }
  }
  return out;
}

// The picture of a line's W H HEX, and a view over it in a parent window.
struct PictureView {
  QVBitmap picture;
  PegWindow* parent = nullptr;
  BitmapEditorWindow* view = nullptr;
  ProbeKit* kit = nullptr;
  bool Open(ProbeKit& k, long width, long height, const std::string& hex) {
    std::vector<uint8_t> bytes;
    const size_t row = static_cast<size_t>((width + 7) / 8);
    if (width < 1 || height < 1 || width > 300 || height > 400 || !ParseHex(hex, bytes) ||
        bytes.size() != row * static_cast<size_t>(height) || !CreateWhitePicture(picture, width, height))
      return false;
    std::copy(bytes.begin(), bytes.end(), picture.Record()->data);
    kit = &k;
    parent = new PegWindow(PegRect::Make(0, 0, 319, 527), 0);
    view = new BitmapEditorWindow(parent->client, &picture, nullptr);
    parent->AddChild(view, false);
    k.Manager()->AddChild(parent, false);
    view->Relayout();
    return true;
  }
  ~PictureView() {
    if (parent == nullptr) return;
    kit->Manager()->RemoveChild(parent, false);
    PegGetMessageQueue()->PurgeObject(parent);
    delete parent;
  }
};

std::string Line(ProbeKit& kit, const std::string& line) {
  std::istringstream in(line);
  std::string op;
  in >> op;
  long v[5] = {};
  if (op == "zoom") {
    std::string hex;
    if (!ReadInts(in, v, 3) || !(in >> hex)) return "error: zoom F W H HEX";
    if ((v[0] != 1 && v[0] != 2 && v[0] != 4) || v[1] < 1 || v[2] < 1 || v[1] * v[0] > 310 || v[2] * v[0] > 520)
      return "error: the zoomed picture must fit the screen";
    return Zoom(kit, v[0], v[1], v[2], hex);
  }
  if (op == "point") {
    if (!ReadInts(in, v, 3) || (v[0] != 1 && v[0] != 2 && v[0] != 4)) return "error: point F X Y";
    QVBitmap picture;
    CreateWhitePicture(picture, 64, 64);
    auto* parent = new PegWindow(PegRect::Make(0, 0, 319, 527), 0);
    auto* view = new BitmapEditorWindow(parent->client, &picture, nullptr);
    parent->AddChild(view, false);
    kit.Manager()->AddChild(parent, false);
    view->SetZoomLevel(v[0] == 4 ? 3 : v[0] == 2 ? 2 : 1);
    const QVPoint p = view->ScreenToPicture(
        QVPoint(static_cast<int16_t>(v[1] + view->client.left), static_cast<int16_t>(v[2] + view->client.top)));
    kit.Manager()->RemoveChild(parent, false);
    PegGetMessageQueue()->PurgeObject(parent);
    delete parent;
    return "picture " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
  if (op == "hv") {
    if (!ReadInts(in, v, 4)) return "error: hv FX FY MX MY";
    const QVPoint p = ConstrainHVLine(QVPoint(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1])),
                                      QVPoint(static_cast<int16_t>(v[2]), static_cast<int16_t>(v[3])));
    return "point " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
  if (op == "vector") {
    if (!ReadInts(in, v, 5)) return "error: vector X1 Y1 X2 Y2 W";
    QVPoint a, b;
    VectorHeadPoints(QVPoint(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1])),
                     QVPoint(static_cast<int16_t>(v[2]), static_cast<int16_t>(v[3])), static_cast<int32_t>(v[4]), a, b);
    return "head " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
           std::to_string(b.y);
  }
  if (op == "fill") {
    std::string hex;
    long r[6] = {};
    PictureView pv;
    if (!ReadInts(in, v, 2) || !(in >> hex) || !ReadInts(in, r, 6) || !pv.Open(kit, v[0], v[1], hex))
      return "error: fill W H HEX X1 Y1 X2 Y2 PATTERN WIDTH";
    pv.view->FillRectPattern(QVPoint(static_cast<int16_t>(r[0]), static_cast<int16_t>(r[1])),
                             QVPoint(static_cast<int16_t>(r[2]), static_cast<int16_t>(r[3])), static_cast<int32_t>(r[4]),
                             static_cast<int32_t>(r[5]));
    return PictureHex(pv.picture);
  }
  if (op == "edit" || op == "move") {
    std::string what, hex;
    long r[6] = {};
    PictureView pv;
    if (op == "edit" && !(in >> what)) return "error: edit OP W H HEX";
    if (!ReadInts(in, v, 2) || !(in >> hex) || (op == "move" && !ReadInts(in, r, 6)) || !pv.Open(kit, v[0], v[1], hex))
      return "error: " + op + " needs a picture";
    BitmapEditorWindow* view = pv.view;
    view->SetModeById(kBitmapModeSelect);
    if (op == "edit") {
      view->SelectAll();
      QVBitmapSelection* lifted = view->CurrentSelection();
      if (lifted == nullptr || lifted->IsEmpty()) return "error: nothing lifted";
      QVBitmapSelection& s = *lifted;
      if (what == "invert") {
        s.Invert();
      } else if (what == "flipv") {
        s.FlipVertical();
      } else if (what == "fliph") {
        s.FlipHorizontal();
      } else if (what == "rotate") {
        s.FlipVertical();
        s.FlipHorizontal();
      } else {
        return "error: edit invert|flipv|fliph|rotate";
      }
    } else {
      TZEvent down{kTZPointerDown, 0, QVPoint(static_cast<int16_t>(r[0]), static_cast<int16_t>(r[1]))};
      TZEvent up{kTZPointerUp, 0, QVPoint(static_cast<int16_t>(r[2]), static_cast<int16_t>(r[3]))};
      view->HandleEvent(&down);
      view->HandleEvent(&up);
      for (long k = 0; k < std::labs(r[4]); ++k) {
        TZEvent key{kTZKey, r[4] < 0 ? 608 : 609, QVPoint()};
        view->HandleEvent(&key);
      }
      for (long k = 0; k < std::labs(r[5]); ++k) {
        TZEvent key{kTZKey, r[5] < 0 ? 606 : 607, QVPoint()};
        view->HandleEvent(&key);
      }
    }
    view->EndModeEdit();
    return PictureHex(pv.picture);
  }
  return "error: unknown operation " + op;
}

int RunBitmap(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe bitmap < OPERATIONS\n");
    return 2;
  }
  ProbeKit kit;
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    std::printf("%s\n", Line(kit, line).c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(bitmap, "bitmap", "(the bitmap editor's zoomed drawing, coordinates, line constraint and arrow heads)",
                RunBitmap);
