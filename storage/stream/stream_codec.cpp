/*
 * Moves bytes between a stream and its owner's item, either as they are or through a
 * sliding-window compressor. When writing, Compress gathers bytes in the window, Encode turns each
 * load into tokens, and TransportWrite sends them through buffer A, buffer B or straight to the
 * owner. When reading, ReadData has DecodeToken fill the window and hands bytes out from there. A
 * writer's counting and storing passes must deliver the same bytes in the same modes, because the
 * last load is recognised by comparing their totals.
 */
#include "storage/stream/stream_codec.h"

#include <algorithm>
#include <cstring>

#include "storage/hooks/cas_heap_hold.h"
#include "storage/files/qv_file_system.h"

StreamCodec::StreamCodec(int readingForm, int buffered)
    : windowSize_(readingForm != 0 ? kCodecReadWindow : kCodecWriteWindow), buffered_(buffered != 0) {}

StreamCodec::~StreamCodec() {
  // A codec that took the hold for its read buffer gives it back too.
  if (buffered_ || heapHeld_) ReleaseCasHeap();
}

bool StreamCodec::OwnerOk() const {
  return owner_ != nullptr && (owner_->Flags() & kQVFileOpen) && owner_->ErrorCode() == 0;
}

int StreamCodec::OwnerError() const { return owner_ != nullptr ? owner_->ErrorCode() : 0; }

void StreamCodec::SetOwnerError(int32_t code, bool messageId) {
  if (owner_ == nullptr) return;
  if (messageId) owner_->SetFlags(kQVFileMessageError);
  owner_->SetError(code);
}

// ---- Modes ------------------------------------------------------------------

int StreamCodec::SetMode(int mode) {
  int previous = mode_;
  if (owner_ == nullptr) return previous;
  // The error is only recorded; the switch below still takes place.
  if ((previous == 0 && mode == 1) || (previous == 1 && mode == 0)) SetOwnerError(kCodecErrorBadMode, true);
  // The window is set up once; its history stays over later switches.
  if (mode == kCodecModeLz77 && !window_.HasBlock()) window_.Init(windowSize_);
  mode_ = mode;
  return previous;
}

int StreamCodec::SetModeForWriting(int mode, int storing) {
  int previous = mode_;
  if (previous == kCodecModeLz77 && mode == kCodecModePlain) {
    // The pending load has to go out before the mode changes, or plain bytes written next would
    // reach the item ahead of it.
    CompressAll(storing);
    window_.Reset();
  } else if (previous == kCodecModePlain && mode == kCodecModeLz77) {
    window_.Init(windowSize_);
  }
  mode_ = mode;
  return previous;
}

int StreamCodec::WriteModeByte(int mode, int storing) {
  uint8_t byte = static_cast<uint8_t>(mode);
  // Written before the switch, so on leaving mode 3 this byte joins the last compressed load, and
  // a reader must still be decoding when it fetches it.
  Write(&byte, 1, storing);
  return SetModeForWriting(mode, storing);
}

// ---- Byte transport ---------------------------------------------------------

int StreamCodec::BufferWrite(Buffer& buffer, const uint8_t* bytes, uint32_t n) {
  while (n > 0) {
    // A full buffer is emptied at once, so there is room here and a piece is never 0 bytes. With
    // 40950 bytes held and 20 to write, 10 fill the buffer, it goes to the owner, and the other 10
    // start it afresh.
    uint32_t piece = std::min(n, kCodecBufferSize - buffer.fill);
    std::memcpy(buffer.bytes.data() + buffer.fill, bytes, piece);
    buffer.fill += piece;
    bytes += piece;
    n -= piece;
    if (buffer.fill == kCodecBufferSize) {
      owner_->Write(buffer.bytes.data(), kCodecBufferSize);
      buffer.fill = 0;
    }
  }
  // The owner's Write result is not looked at above; a failure shows here through the owner's
  // error code.
  return OwnerOk() ? 1 : 0;
}

int StreamCodec::TransportWrite(const uint8_t* bytes, uint32_t n) {
  if (owner_ == nullptr) return 0;
  if (buffered_ && bufferA_.present) return BufferWrite(bufferA_, bytes, n);
  if (writeBufferedB_ && bufferB_.present) return BufferWrite(bufferB_, bytes, n);
  owner_->Write(bytes, n);
  return OwnerOk() ? 1 : 0;
}

int StreamCodec::BufferRead(Buffer& buffer, uint8_t* out, uint32_t n) {
  while (n > 0) {
    if (buffer.position == buffer.fill) {
      // Refill from the item; a dry buffer with nothing left to fetch is a
      // read beyond the data.
      uint32_t piece = std::min(kCodecBufferSize, buffer.toFetch);
      if (piece == 0) {
        // An error recorded earlier is kept, so the first cause stays visible.
        if (OwnerError() == 0) SetOwnerError(kCodecErrorReadPastEnd, false);
        return 0;
      }
      if (buffer.bytes.size() < piece) buffer.bytes.resize(kCodecBufferSize);
      if (!owner_->Read(buffer.bytes.data(), piece)) return 0;
      buffer.toFetch -= piece;
      buffer.position = 0;
      buffer.fill = piece;
    }
    uint32_t take = std::min(n, buffer.fill - buffer.position);
    std::memcpy(out, buffer.bytes.data() + buffer.position, take);
    buffer.position += take;
    out += take;
    n -= take;
  }
  return 1;
}

int StreamCodec::TransportRead(uint8_t* buffer, uint32_t n) {
  if (owner_ == nullptr) return 0;
  if (readBufferedA_ && bufferA_.present) return BufferRead(bufferA_, buffer, n);
  if (readBufferedB_ && bufferB_.present) return BufferRead(bufferB_, buffer, n);
  return owner_->Read(buffer, n) ? 1 : 0;
}

// Reads the first piece now and leaves the rest to BufferRead. For 100000 bytes, 40960 are read
// here and 59040 stay in toFetch, fetched later as 40960 and 18080.
void StreamCodec::FillReadBufferA(uint32_t size) {
  if (!bufferA_.present) {
    bufferA_.bytes.assign(kCodecBufferSize, 0);
    bufferA_.present = true;
    HoldCasHeap();
    heapHeld_ = true;
  }
  bufferA_.position = 0;
  bufferA_.fill = 0;
  uint32_t first = std::min(size, kCodecBufferSize);
  bufferA_.toFetch = size - first;
  if (owner_ != nullptr && first > 0 && owner_->Read(bufferA_.bytes.data(), first)) bufferA_.fill = first;
}

void StreamCodec::ResetBufferA() {
  bufferA_ = Buffer();
  bufferA_.bytes.assign(kCodecBufferSize, 0);
  bufferA_.present = true;
  HoldCasHeap();
  heapHeld_ = true;
}

void StreamCodec::FlushBufferA() {
  if (buffered_ && bufferA_.present && bufferA_.fill != 0 && owner_ != nullptr)
    owner_->Write(bufferA_.bytes.data(), bufferA_.fill);
  bufferA_.fill = 0;
  bufferA_.position = 0;
}

void StreamCodec::ResetBufferB() {
  bufferB_ = Buffer();
  bufferB_.bytes.assign(kCodecBufferSize, 0);
  bufferB_.present = true;
}

void StreamCodec::LoadBufferB(const uint8_t* bytes, uint32_t n) {
  // The new Buffer has toFetch 0, so reading past these n bytes ends in the read-past-end error
  // instead of touching the owner.
  bufferB_ = Buffer();
  bufferB_.bytes.assign(std::max(n, kCodecBufferSize), 0);
  if (n > 0) std::memcpy(bufferB_.bytes.data(), bytes, n);
  bufferB_.present = true;
  bufferB_.fill = n;
}

// Without write batching nothing is sent and the content is just dropped. BufferBFill is 0
// afterwards, so collected bytes must be taken before this call.
void StreamCodec::FlushBufferB() {
  if (writeBufferedB_ && bufferB_.present && bufferB_.fill != 0 && owner_ != nullptr)
    owner_->Write(bufferB_.bytes.data(), bufferB_.fill);
  bufferB_.fill = 0;
  bufferB_.position = 0;
}

// ---- Writing ----------------------------------------------------------------

void StreamCodec::Write(const uint8_t* bytes, uint32_t n, int storing) {
  if (storing) {
    // Added before Compress runs, because its test for the last load compares totals that include
    // the present bytes.
    storedInput_ += n;
    if (mode_ == kCodecModePlain) {
      TransportWrite(bytes, n);
    } else if (mode_ == kCodecModeLz77) {
      Compress(bytes, n, 1);
    }
  } else {
    countedInput_ += n;
    if (mode_ == kCodecModePlain) {
      countedOutput_ += n;
    } else if (mode_ == kCodecModeLz77) {
      Compress(bytes, n, 0);
    }
  }
}

int StreamCodec::Compress(const uint8_t* bytes, uint32_t n, int storing) {
  if (!window_.HasBlock()) window_.Init(windowSize_);
  const uint32_t capacity = window_.Capacity();
  int ok = 1;
  // The 63 bytes kept free equal the longest match. In a 512-byte window holding 400 bytes, 100
  // more would need 563, so the 400 are encoded first. A request of 1000 is cut into loads of 449
  // and 449, and the remaining 102 wait in the window.
  if (window_.Count() + n + 63 > capacity) {
    ok = Encode(window_.Count(), storing);
    window_.Reset();
    while (ok && n + 63 > capacity) {
      window_.Write(bytes, capacity - 63);
      ok = Encode(capacity - 63, storing);
      window_.Reset();
      bytes += capacity - 63;
      n -= capacity - 63;
    }
  }
  if (OwnerError() != 0) return ok;
  window_.Write(bytes, n);
  // The storing pass has handed over as much as the counting pass: the last
  // load is compressed now.
  if (storing && storedInput_ == countedInput_) ok = CompressAll(storing);
  return ok;
}

int StreamCodec::CompressAll(int storing) {
  if (!window_.HasBlock()) return 1;
  // In the counting pass this is what brings the final partial load into countedOutput_, since the
  // totals test in Compress applies only when storing.
  uint32_t pending = window_.Count();
  int ok = pending == 0 ? 1 : Encode(pending, storing);
  window_.Reset();
  return ok;
}

// The run is the count bytes just before end, read back from the window, so the window may be
// reset only after this. Count is at most 127: it must keep the control byte's top bit clear and
// fit the token.
int StreamCodec::EmitLiteral(uint32_t end, uint32_t count, int storing) {
  if (count == 0) return 1;
  if (!storing) {
    countedOutput_ += 1 + count;
    return 1;
  }
  uint8_t token[128];
  token[0] = static_cast<uint8_t>(count);
  for (uint32_t i = 0; i < count; ++i) token[1 + i] = window_.At(end - count + i);
  return TransportWrite(token, 1 + count);
}

int StreamCodec::EmitBackReference(uint32_t distance, uint32_t length, int storing) {
  if (!storing) {
    countedOutput_ += 2;
    return 1;
  }
  // Distance 300 with length 10 gives 0x80 | 20 | 1 = 0x95, then 300 & 0xFF = 0x2C. Distance must
  // stay below 512 and length below 64, or the bits would run into each other.
  uint8_t token[2] = {static_cast<uint8_t>(0x80 | (length << 1) | (distance >> 8)),
                      static_cast<uint8_t>(distance & 0xFF)};
  return TransportWrite(token, 2);
}

int StreamCodec::Encode(uint32_t n, int storing) {
  // The encoder's window never wraps (a load is at most 449 bytes of a
  // 512-byte ring that is reset after each load), so positions are offsets.
  uint32_t p = window_.ReadPosition();
  uint32_t literals = 0;
  while (window_.Consumed(p) < n) {
    uint32_t source = 0;
    uint32_t length = FindMatch(p, n, &source);
    // A back-reference takes two bytes, so matches of one or two bytes are left in the literal
    // run. For "abcdabcdabcd" the result is the literals "abcd", two references of distance 4 and
    // length 3, and the literals "cd".
    if (length < 3) {
      ++literals;
      ++p;
      if (literals == 127) {
        if (!EmitLiteral(p, literals, storing)) return 0;
        literals = 0;
      }
    } else {
      // Literals gathered so far go out first, so that tokens stay in the order of the data.
      if (!EmitLiteral(p, literals, storing)) return 0;
      literals = 0;
      if (!EmitBackReference(p - source, length, storing)) return 0;
      p += length;
    }
  }
  return EmitLiteral(p, literals, storing);
}

// Searches from the farthest source to the nearest, at least 4 bytes back, and returns the longest
// match found, or 0.
uint32_t StreamCodec::FindMatch(uint32_t p, uint32_t n, uint32_t* source) const {
  const uint32_t h = window_.Consumed(p);
  if (h <= 3) return 0;
  const uint32_t r = n - h;
  uint32_t best = 0;
  for (uint32_t d = h; d >= 4; --d) {
    const uint32_t q = p - d;
    if (window_.At(q) != window_.At(p)) continue;
    // Limits the match to d - 1 bytes so that source and target do not overlap, to 63 because the
    // length field has six bits, and to what is left of the load.
    uint32_t m = std::min({d - 1, 63u, r});
    if (best + 1 > m) continue;
    // Quick test one past the current best length (this may look at the
    // byte behind the load, as the format's encoder always did).
    if (window_.At(q + best + 1) != window_.At(p + best + 1)) continue;
    uint32_t count = 1;
    while (count < m && window_.At(q + count) == window_.At(p + count)) ++count;
    // The quick test skips the byte at offset best, so a candidate can still turn out shorter. On
    // a tie the nearer source wins.
    if (count >= best) {
      best = count;
      *source = q;
      // A match of 16 bytes or more is accepted without trying the nearer sources, even if one of
      // them is longer.
      if (count > 15) break;
    }
  }
  return best;
}

// ---- Reading ----------------------------------------------------------------

uint32_t StreamCodec::DecodeToken() {
  uint8_t b0 = 0;
  if (!TransportRead(&b0, 1)) return 0;
  if (b0 == 0) {
    SetOwnerError(kCodecErrorZeroControl, false);
    return 0;
  }
  if (!IsBackReference(b0)) {
    uint8_t literal[127];
    if (!TransportRead(literal, b0)) return 0;
    window_.Write(literal, b0);
    return b0;
  }
  uint8_t b1 = 0;
  if (!TransportRead(&b1, 1)) return 0;
  // The limit on History matters at the start of the data, where a distance may fit the window and
  // still point before the first byte.
  uint32_t distance = BackReferenceDistance(b0, b1);
  // A distance of 0, beyond the window or before the first decoded byte
  // names nothing that was decoded.
  if (distance == 0 || distance > windowSize_ || distance > window_.History()) {
    SetOwnerError(kCodecErrorBadDistance, true);
    return 0;
  }
  uint32_t length = BackReferenceLength(b0);
  window_.CopyBack(distance, length);
  return length;
}

// On failure the result is 0 even if part of the buffer was already filled.
uint32_t StreamCodec::ReadData(uint8_t* buffer, uint32_t n) {
  if (mode_ == kCodecModePlain) {
    countedOutput_ += n;
    return TransportRead(buffer, n) ? n : 0;
  }
  if (mode_ != kCodecModeLz77) return 0;
  if (!window_.HasBlock()) window_.Init(windowSize_);
  const uint32_t total = n;
  const uint32_t w = window_.Capacity();
  uint32_t pending = window_.Count();
  if (n <= pending) {
    window_.Read(buffer, n);
    return total;
  }
  if (n > w) {
    // More than a whole window is wanted, so what is pending goes out first and the loop below
    // starts with an empty window.
    window_.Read(buffer, pending);
    buffer += pending;
    n -= pending;
    pending = 0;
  }
  // Large requests: every token's bytes are handed out at once, so that
  // fewer than 127 bytes stay pending in the window.
  while (n + 127 >= w) {
    uint32_t k = DecodeToken();
    if (k == 0) return 0;
    window_.Read(buffer, k);
    buffer += k;
    n -= k;
  }
  uint32_t produced = 0;
  // Here n is at most 896, so even a 127-byte token begun one byte short leaves at most 1022 bytes
  // in the window, and none is overwritten unread.
  while (pending + produced < n) {
    uint32_t k = DecodeToken();
    if (k == 0) return 0;
    produced += k;
  }
  window_.Read(buffer, n);
  return total;
}
