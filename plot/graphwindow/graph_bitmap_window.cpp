/*
 * Keeps the graph as a stack of off-screen bitmaps and composes them onto the screen, so that a
 * redraw needs no new plotting. The window owns its layers, three one-pixel strips, an optional
 * background picture and the point pool; they are allocated and released together. Compose lays
 * the layers over each other in a fixed order, with the shown_ flags deciding on the optional
 * ones. A window made without the full set has only layer 0 and the strips, and a null kLayer1 is
 * the test for that throughout. Keys, pointer messages and arrow clicks are passed on to the
 * owning graph window.
 */
#include "plot/graphwindow/graph_bitmap_window.h"

#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "framework/controls/qv_multi_button.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_arrow_artwork.h"
#include "system/setup_flags.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/hooks/break_suppress.h"

namespace {

constexpr uint32_t kOwnTransparent = 0x00FF;
constexpr uint16_t kSignalReDraw = 48360;  // signal 8 of command 3014
constexpr int kScrollBytes = 48;           // 24 pixels

// Null without a screen or for an empty size. The caller owns the bitmap and gives it back through
// DestroyLayer.
PegBitmap* MakeBitmap(int width, int height) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || width <= 0 || height <= 0) return nullptr;
  PegBitmap* b = screen->CreateBitmap(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  if (b != nullptr) b->transparent = kOwnTransparent;
  return b;
}

// Takes the slot by reference and leaves it null, so releasing the same slot twice does no harm.
void DestroyLayer(PegBitmap*& bitmap) {
  if (bitmap != nullptr) {
    if (PegScreen* screen = PegGetScreen()) screen->DestroyBitmap(bitmap);
  }
  bitmap = nullptr;
}

size_t Bytes(const PegBitmap* b) { return b != nullptr ? size_t{b->width} * b->height * 2 : 0; }

// A bitmap of the 16-bit screen as it comes: every pixel white.
bool MadeWhite(const PegBitmap& b) {
  // Judged by the creation flag and the first and last pixel instead of a scan of the whole
  // bitmap.
  const size_t pixels = size_t{b.width} * b.height;
  return b.bits_per_pixel == 16 && (b.flags & kBitmapCreated) != 0 && pixels != 0 && b.Pixels16()[0] == 0xFFFF &&
         b.Pixels16()[pixels - 1] == 0xFFFF;
}

void Whiten(PegBitmap* b) {
  if (b != nullptr) std::memset(b->data, 0xFF, Bytes(b));
}

}  // namespace

// How many rows the layers are moved up in a window that is not full height. Both terms are made
// even, so the halving is exact: for a screen 528 rows high, (400 - 184) / 2 = 108.
int32_t GraphLayerRowOffset() {
  const int32_t h = platform::LcdHeight();
  return (((h - 128) & ~1) - (((h - 107) / 2 - 25) & ~1)) / 2;
}

GraphBitmapWindow::GraphBitmapWindow(const PegRect& rect, uint32_t full) : PegWindow(rect, 1), full_(full) {
  AllocateLayers();
  UpdateScrollArrows();
}

// The key must be 606 to 609, since the picture is used without a null test. The rectangle comes
// from outer and the picture's size, so it has to be computed again whenever the window moves.
PegRect GraphBitmapWindow::ArrowRect(uint16_t key) const {
  const PegBitmap* picture = GraphArrowPicture(key, false);
  const int w = picture->width, h = picture->height;
  const int width = platform::LcdWidth(), height = platform::LcdHeight();
  // The screen terms nearly cancel and leave a parity correction: the centre plus 2 for an even
  // screen width, plus 1 for an odd one. In cy the same pattern adds 0 for an even height and 1
  // for an odd one.
  const int cx = (outer.left + outer.right) / 2 - ((width - 11) & ~1) + width - 10;
  const int cy = (outer.top + outer.bottom) / 2 - ((height - 128) & ~1) + height - 128;
  PegRect r;
  switch (key) {
    case 606: r = PegRect::Make(cx - w / 2, outer.top, cx + w / 2, outer.top + h - 1); break;
    case 607: r = PegRect::Make(cx - w / 2, outer.bottom - h + 1, cx + w / 2, outer.bottom); break;
    case 608: r = PegRect::Make(outer.left + 2, cy - h / 2, outer.left + w + 1, cy + h / 2); break;
    default: r = PegRect::Make(outer.right - w + 1, cy - h / 2, outer.right, cy + h / 2); break;
  }
  r.ExpandByOne();
  r.Shift(-1, key == 607 ? 0 : 1);
  return r;
}

// Brings the buttons in line with setup flag 23: missing ones are made, unwanted ones destroyed. A
// slot that already matches is left alone, so repeated calls are harmless.
void GraphBitmapWindow::UpdateScrollArrows() {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  const bool wanted = shell::GetSetupFlag(23) == 1;
  for (uint16_t key = 606; key <= 609; ++key) {
    PegThing*& slot = arrows_[key - 606];
    if (!wanted && slot != nullptr) {
      Destroy(slot);
      slot = nullptr;
    } else if (wanted && slot == nullptr) {
      arrowStates_[key - 606][0] = {const_cast<PegBitmap*>(GraphArrowPicture(key, false)), key};
      arrowStates_[key - 606][1] = {const_cast<PegBitmap*>(GraphArrowPicture(key, true)), key};
      arrowStates_[key - 606][2] = {nullptr, 0};
      slot = new QVMultiButton(ArrowRect(key), arrowStates_[key - 606], 0x8003, false);
      // The id is the key code itself; HandleMessage recognises the click signal by it.
      slot->id = key;
      AddChild(slot, true);
    }
  }
  if (screen != nullptr) screen->EndDraw();
}

void GraphBitmapWindow::DrawScrollArrows() {
  if (shell::GetSetupFlag(23) != 1) return;
  for (PegThing* arrow : arrows_)
    if (arrow != nullptr) arrow->Draw();
}

void GraphBitmapWindow::Resize(const PegRect& rect) {
  // The base class goes first because ArrowRect reads the new outer.
  PegWindow::Resize(rect);
  for (uint16_t key = 606; key <= 609; ++key)
    if (arrows_[key - 606] != nullptr) arrows_[key - 606]->Resize(ArrowRect(key));
}

GraphBitmapWindow::~GraphBitmapWindow() { ReleaseLayers(); }

// Checks the parent's kind before the cast. The result is null while the window has no parent or
// sits in another kind of window, so callers must test it.
GraphWindow* GraphBitmapWindow::Owner() const {
  return parent != nullptr && parent->type_code == kGraphWindowKind ? static_cast<GraphWindow*>(parent) : nullptr;
}

uint32_t GraphBitmapWindow::PointPoolBytesFor(int width) {
  constexpr uint32_t kEntryBytes = 16;
  if (width <= static_cast<int>(kPointPoolColumns)) return kPointPoolBytes;
  // Wider screens get a pool grown in proportion to the width, rounded down to whole 16-byte
  // entries. The product is formed in 64 bits so that it cannot overflow before the division.
  const uint64_t bytes = uint64_t{kPointPoolBytes} * static_cast<uint32_t>(width) / kPointPoolColumns;
  return static_cast<uint32_t>(bytes / kEntryBytes * kEntryBytes);
}

// Expects empty slots, as it overwrites the pointers; RebuildLayers therefore releases first. It
// is all or nothing: the first failed bitmap stops the chain and whatever was made is released
// again.
bool GraphBitmapWindow::AllocateLayers() {
  const int w = platform::LcdWidth() - 9, h = platform::LcdHeight() - 127;
  bool ok = (layers_[kLayer0] = MakeBitmap(w, h)) != nullptr;
  ok = ok && (leftStrip_ = MakeBitmap(1, platform::LcdHeight() - 126)) != nullptr;
  ok = ok && (rightStrip_ = MakeBitmap(1, platform::LcdHeight() - 126)) != nullptr;
  ok = ok && (topStrip_ = MakeBitmap(w, 1)) != nullptr;
  if (ok && full_ != 0) {
    for (int layer : {kLayer2, kWork1, kWork2, kWork3, kWork4, kLayer1, kLayer4, kLayerE, kLayer3, kLayer5,
                      kLayerBlink, kLayer6, kLayer7}) {
      if ((layers_[layer] = MakeBitmap(w, h)) == nullptr) {
        ok = false;
        break;
      }
    }
    if (ok) pointPool_.assign(PointPoolBytesFor(w), 0);
  }
  if (!ok) ReleaseLayers();
  untouched_ = 0;
  if (ok) {
    // One bit per layer that is still white from its creation. ClearAllLayers skips these, which
    // saves filling a full set of fresh bitmaps. The bits are set last because ReleaseLayers
    // resets them.
    for (int layer = 0; layer < kLayerCount; ++layer)
      if (layers_[layer] != nullptr && MadeWhite(*layers_[layer])) untouched_ |= 1u << layer;
    untouched_ |= kUntouchedPool;
  }
  return ok;
}

void GraphBitmapWindow::ReleaseLayers() {
  for (PegBitmap*& layer : layers_) DestroyLayer(layer);
  DestroyLayer(leftStrip_);
  DestroyLayer(rightStrip_);
  DestroyLayer(topStrip_);
  DestroyLayer(picture_);
  pointPool_.clear();
  pointPool_.shrink_to_fit();
  untouched_ = 0;
}

// The redraw is queued, not done here, and is posted even when the allocation failed.
bool GraphBitmapWindow::RebuildLayers() {
  ReleaseLayers();
  const bool ok = AllocateLayers();
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage message(kSignalReDraw, this);
    message.iData = kCmdReDraw;
    queue->Push(message);
  }
  return ok;
}

PegBitmap* GraphBitmapWindow::TargetBitmap(uint32_t drawTarget) const {
  if (drawTarget == 3) {
    const GraphWindow* owner = Owner();
    const GraphPointState* point = owner != nullptr && owner->Engine() ? owner->Engine()->Point() : nullptr;
    // Target 3 normally draws into layer 3; while the point state runs command 3230 or 3231 it
    // goes to kLayer6 instead. Other targets up to 7 serve directly as the layer index, and larger
    // ones fall back to layer 0.
    if (point != nullptr && (point->command == 3230 || point->command == 3231)) return LayerBitmap(kLayer6);
    return LayerBitmap(kLayer3);
  }
  return LayerBitmap(drawTarget <= 7 ? static_cast<int>(drawTarget) : kLayer0);
}

uint8_t* GraphBitmapWindow::LayerBytes(int layer) const {
  PegBitmap* b = LayerBitmap(layer);
  return b != nullptr ? b->data : nullptr;
}

void GraphBitmapWindow::ClearShown() { std::memset(shown_, 0, sizeof shown_); }

// Takes ownership: the old picture is destroyed first, and null just removes it. The new one must
// not be the picture already held.
void GraphBitmapWindow::SetPicture(PegBitmap* picture) {
  DestroyLayer(picture_);
  picture_ = picture;
}

PegPoint GraphBitmapWindow::LayerOrigin() const {
  const GraphWindow* owner = Owner();
  const bool full = owner != nullptr && owner->IsFullHeight();
  PegPoint p;
  p.x = outer.left;
  // With the offset of 108 from a 528-row screen, the layers start 107 rows above the window's top
  // edge, so their upper part lies outside it.
  p.y = static_cast<int16_t>(outer.top + 1 - (full ? 0 : GraphLayerRowOffset()));
  return p;
}

// With redrawOnly the child controls and scroll arrows are not drawn and the drag offset is not
// applied. Without a screen or layers nothing happens.
void GraphBitmapWindow::Compose(bool redrawOnly) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !HasLayers()) return;
  // The layers cover the owner's hover cursor and the pixels it saved.
  if (GraphWindow* owner = Owner()) owner->ForgetHoverCursor();
  screen->BeginDraw(this);
  screen->Invalidate(client);
  PegPoint p = LayerOrigin();
  PegPoint q{static_cast<int16_t>(p.x + 1), p.y};
  const int layerW = platform::LcdWidth() - 9, layerH = platform::LcdHeight() - 127;
  if (layers_[kLayer1] == nullptr) {
    // The reduced set: layer 0 and the strips.
    screen->Bitmap(this, p, layers_[kLayer0], false, kRopCopy);
    const int16_t s = Owner() != nullptr && Owner()->IsFullHeight() ? outer.top : p.y;
    screen->Bitmap(this, PegPoint{outer.left, s}, leftStrip_, false, kRopCopy);
    screen->Bitmap(this, PegPoint{outer.left, s}, topStrip_, false, kRopCopy);
    screen->Bitmap(this, PegPoint{outer.right, s}, rightStrip_, false, kRopCopy);
    if (!redrawOnly) DrawChildren();
    screen->EndDraw();
    return;
  }
  bool copied = false;
  // The first bitmap that exists replaces what is on the screen and the later ones are combined
  // with it. The flag is needed because the picture and the first layers are optional: with none
  // of them shown, layer 0 is the one that replaces.
  auto copy = [&](PegPoint at, const PegBitmap* b) {
    if (b == nullptr) return;
    screen->Bitmap(this, at, b, false, copied ? kRopOr : kRopCopy);
    copied = true;
  };
  if (picture_ != nullptr) {
    const bool otherSize = picture_->width != layerW || picture_->height != layerH;
    const bool underlay = redrawOnly ? platform::IsLcdOnlyWindowMode() : otherSize;
    if (underlay) {
      // A picture of another size does not cover the whole layer area, so a temporary bitmap,
      // white from its creation, goes under it first.
      PegBitmap* white = MakeBitmap(layerW, layerH);
      if (white != nullptr) {
        screen->Bitmap(this, p, white, false, kRopCopy);
        DestroyLayer(white);
      }
    }
    // Centres the picture: one 10 pixels narrower than the layers moves 5 to the right.
    if (picture_->width != layerW) q.x = static_cast<int16_t>(q.x + (layerW - picture_->width) / 2);
    if (picture_->height != layerH) q.y = static_cast<int16_t>(q.y + (layerH - picture_->height) / 2);
  }
  const GraphWindow* owner = Owner();
  // In state 2 the layers follow the pointer by its distance from the start. The client area is
  // whitened because the shifted layers leave an edge uncovered. The picture stays in place, since
  // q was worked out before the shift.
  if (!redrawOnly && owner != nullptr && owner->StateCode() == 2) {
    p.x = static_cast<int16_t>(p.x + owner->PointerCurrent().x - owner->PointerStart().x);
    p.y = static_cast<int16_t>(p.y + owner->PointerCurrent().y - owner->PointerStart().y);
    PegColor white{0xFFFF, 0xFFFF, 1};
    screen->Rectangle(this, client, white, 1, kRopCopy);
  }
  copy(q, picture_);
  if (shown_[kShown1]) copy(p, layers_[kLayer1]);
  if (shown_[kShown7]) copy(p, layers_[kLayer7]);
  if (shown_[kShown2]) {
    // The break check is suppressed just for this copy; putting back the previous value, not 0,
    // keeps an outer suppression in force.
    const uint8_t saved = SwapBreakCheckSuppressed(1);
    copy(p, layers_[kLayer2]);
    SwapBreakCheckSuppressed(saved);
  }
  copy(p, layers_[kLayer0]);
  if (shown_[kShown6]) copy(p, layers_[kLayer6]);
  copy(p, layers_[kLayer4]);
  if (shown_[kShownE]) copy(p, layers_[kLayerE]);
  copy(p, layers_[kLayer3]);
  if (shown_[kShownBlink]) copy(p, layers_[kLayerBlink]);
  // The strips come after the layers and replace what lies beneath. They are placed by outer, not
  // by p, so they stay at the window's edges during a drag.
  screen->Bitmap(this, PegPoint{outer.left, outer.top}, leftStrip_, false, kRopCopy);
  screen->Bitmap(this, PegPoint{outer.left, outer.top}, topStrip_, false, kRopCopy);
  screen->Bitmap(this, PegPoint{outer.right, outer.top}, rightStrip_, false, kRopCopy);
  if (!redrawOnly) {
    DrawChildren();
    DrawScrollArrows();
  }
  screen->EndDraw();
}

void GraphBitmapWindow::Draw() { Compose(false); }
void GraphBitmapWindow::RedrawLayers() { Compose(true); }

// Coordinates count from the window's outer corner, and a point outside is ignored. The layers are
// not changed, so the next Compose draws over the pixel.
void GraphBitmapWindow::PutPixelOnScreen(int32_t x, int32_t y, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  const int32_t sx = outer.left + x, sy = outer.top + y;
  if (screen == nullptr || !outer.ContainsXY(static_cast<int16_t>(sx), static_cast<int16_t>(sy))) return;
  screen->Invalidate(PegRect::Make(sx, sy, sx, sy));
  screen->BeginDraw(this);
  screen->PutPixel(this, static_cast<int16_t>(sx), static_cast<int16_t>(sy), colour, kRopCopy);
  screen->EndDraw();
}

void GraphBitmapWindow::ClearLayer(int layer) { Whiten(LayerBitmap(layer)); }

void GraphBitmapWindow::ClearAllLayers() {
  // Nothing is cleared while the first layout is still pending.
  if (GraphWindow::FirstLayoutPending()) return;
  // Layers and a pool as they were made are white and empty already.
  for (int layer = 0; layer < kLayerCount; ++layer)
    if ((untouched_ & (1u << layer)) == 0) Whiten(layers_[layer]);
  if ((untouched_ & kUntouchedPool) == 0) std::fill(pointPool_.begin(), pointPool_.end(), 0);
  Whiten(leftStrip_);
  Whiten(rightStrip_);
  Whiten(topStrip_);
  poolCount_ = 0;
  // An empty screen keeps no result marks, except while the window itself
  // draws (a redraw of its own puts them back afterwards).
  GraphWindow* owner = Owner();
  if (owner != nullptr && !owner->IsDrawing() && owner->Engine() != nullptr) owner->Engine()->ClearResultMarks();
}

// Key 609 moves the contents 24 pixels left, any other key moves them right. Just the listed
// layers move; the others and the strips keep their contents.
void GraphBitmapWindow::ScrollLayers(uint16_t arrowKey) {
  // The moved layers no longer count as freshly white, or ClearAllLayers would skip them. The pool
  // is not scrolled, so its bit stays.
  untouched_ &= kUntouchedPool;
  const size_t rowBytes = size_t(platform::LcdWidth() - 9) * 2;
  for (int layer : {kLayer0, kLayer1, kWork1, kWork2, kWork3, kWork4, kLayer4, kLayerE}) {
    PegBitmap* b = layers_[layer];
    if (b == nullptr) continue;
    const size_t size = Bytes(b);
    uint8_t* d = b->data;
    if (arrowKey == 609) {
      // The buffer is moved as one block, so pixels pushed out of a row land at the far end of its
      // neighbour. The loop after it whitens that end in each row.
      std::memmove(d, d + kScrollBytes, size - kScrollBytes);
      for (size_t row = 0; row + rowBytes <= size; row += rowBytes) std::memset(d + row + rowBytes - 48, 0xFF, 48);
    } else {
      std::memmove(d + kScrollBytes, d, size - kScrollBytes);
      for (size_t row = 0; row + rowBytes <= size; row += rowBytes) std::memset(d + row, 0xFF, 52);
    }
  }
}

int32_t GraphBitmapWindow::HandleMessage(const PegMessage& message) {
  GraphWindow* owner = Owner();
  switch (message.type) {
    case kMsgPointerMove: case kMsgPointerDown: case kMsgPointerUp: case kMsgKey: case 75: {
      if (owner == nullptr) return parent != nullptr ? parent->HandleMessage(message) : 0;
      const uint16_t data = static_cast<uint16_t>(message.iData);
      const bool swap = owner->StateCode() == 1 &&
                        ((data >= 606 && data <= 609) || data == 43 || data == 45 || data == 61 || data == 120 ||
                         data == 0xEDB8);
      if (!swap) return owner->HandleMessage(message);
      // In state 1 these keys are handled as if the state were 0, and state 1 is set again
      // afterwards.
      owner->SetStateCode(0);
      const int32_t result = static_cast<int16_t>(owner->HandleMessage(message));
      owner->SetStateCode(1);
      return result;
    }
    case kMsgPointerEnter:
    case kMsgPointerLeave:
      // The pointer over a draw-only view: the status bar reads out where
      // it is while it stays inside.
      if (layers_[kLayer1] == nullptr || owner == nullptr || owner->StateCode() != 0) return 0;
      if (message.type == kMsgPointerEnter) {
        if (!owner->IsInactive()) SetGraphStatusPointerLayout(owner, true);
        return 0;
      }
      // Leaving restores the setting fields even if the owner has become inactive meanwhile, and
      // the owner gets the message as well.
      SetGraphStatusPointerLayout(owner, false);
      return owner->HandleMessage(message);
    default:
      break;
  }
  for (uint16_t key = 606; key <= 609; ++key) {
    if (message.type != PegSignalType(key, kSignalClicked) || arrows_[key - 606] == nullptr) continue;
    const bool allowed = layers_[kLayer1] != nullptr ? owner != nullptr && !owner->IsInactive() : owner == nullptr;
    if (!allowed || owner == nullptr) break;
    // A click on an arrow becomes a key message with the same code, so button and key share the
    // owner's handling, including the brief change from state 1 to 0.
    PegMessage press(kMsgKey, owner, this);
    press.iData = key;
    const int32_t state = owner->StateCode();
    if (state == 1) owner->SetStateCode(0);
    const int32_t result = static_cast<int16_t>(owner->HandleMessage(press));
    if (state == 1) owner->SetStateCode(1);
    return result;
  }
  return PegWindow::HandleMessage(message);
}
