// The byte codec between the object stream and the item that holds it. In
// mode 0 bytes pass as they are; in mode 3 they are compressed with a small
// LZ77 scheme: tokens of a control byte b0 and, for back-references, one
// more byte:
//   b0 1..127   a run of b0 literal bytes follows
//   b0 128..255 back-reference, length (b0 >> 1) & 63, distance
//               ((b0 & 1) << 8) | b1
// (b0 = 0 is never written). The encoder compresses loads of at most 449
// bytes, each on its own; the decoder keeps a 1024-byte history. The codec
// also counts what a writer's counting pass would store, and offers two
// 40960-byte buffers that batch the traffic to the item.
#pragma once

#include <cstdint>
#include <vector>

#include "storage/stream/byte_ring.h"

class QVFileSystem;

constexpr int kCodecModePlain = 0;
constexpr int kCodecModeLz77 = 3;
constexpr uint32_t kCodecBufferSize = 40960;
constexpr uint32_t kCodecReadWindow = 1024;
constexpr uint32_t kCodecWriteWindow = 512;
constexpr uint32_t kCodecLoadSize = kCodecWriteWindow - 63;  // 449

// Error codes the codec records on its owner.
constexpr int32_t kCodecErrorZeroControl = 16;
constexpr int32_t kCodecErrorBadMode = 458;       // a message id: "Data ERROR!"
constexpr int32_t kCodecErrorBadDistance = 415;   // a message id
constexpr int32_t kCodecErrorReadPastEnd = 25;

inline bool IsBackReference(uint8_t b0) { return (b0 & 0x80) != 0; }
inline uint32_t BackReferenceLength(uint8_t b0) { return (b0 >> 1) & 63; }
inline uint32_t BackReferenceDistance(uint8_t b0, uint8_t b1) { return ((b0 & 1u) << 8) | b1; }

class StreamCodec {
 public:
  // readingForm 1: window 1024 (decoder), 0: window 512 (encoder).
  StreamCodec(int readingForm, int buffered);
  ~StreamCodec();
  StreamCodec(const StreamCodec&) = delete;
  StreamCodec& operator=(const StreamCodec&) = delete;

  void SetOwner(QVFileSystem* owner) { owner_ = owner; }
  QVFileSystem* Owner() const { return owner_; }
  int Mode() const { return mode_; }
  uint32_t CountedOutput() const { return countedOutput_; }
  uint32_t StoredInput() const { return storedInput_; }
  uint32_t CountedInput() const { return countedInput_; }
  uint32_t WindowSize() const { return windowSize_; }
  // Pending decoded bytes in the window (reading side).
  uint32_t PendingCount() const { return window_.HasBlock() ? window_.Count() : 0; }

  // Reading side: switches the mode (0 <-> 1 records error 458); the first
  // switch to 3 sets up the window, whose history is kept afterwards.
  int SetMode(int mode);
  // Writing side: 3 -> 0 compresses what is pending; 0 -> 3 starts a fresh
  // window.
  int SetModeForWriting(int mode, int storing);
  // Writes one byte holding the new mode (in the current mode), then
  // switches like SetModeForWriting.
  int WriteModeByte(int mode, int storing);
  // Hands bytes to the codec: stored (storing 1) or only counted.
  void Write(const uint8_t* bytes, uint32_t n, int storing);
  // Fills the buffer with n decoded bytes; n or 0 on failure.
  uint32_t ReadData(uint8_t* buffer, uint32_t n);
  // Encodes the pending bytes and empties the window; 1 when nothing was
  // pending or the encoding succeeded.
  int CompressAll(int storing);

  // Buffer A: whole-item read buffering, or write batching when the codec
  // was built buffered.
  void SetReadBufferedA(int flag) { readBufferedA_ = flag != 0; }
  int ReadBufferedA() const { return readBufferedA_ ? 1 : 0; }
  bool HasBufferA() const { return bufferA_.present; }
  bool HasBufferB() const { return bufferB_.present; }
  void FillReadBufferA(uint32_t size);
  void ResetBufferA();
  void FlushBufferA();
  // Buffer B: a memory stream read back (LoadBufferB) or write batching.
  void SetWriteBufferedB(int flag) { writeBufferedB_ = flag != 0; }
  void SetReadBufferedB(int flag) { readBufferedB_ = flag != 0; }
  int ReadBufferedB() const { return readBufferedB_ ? 1 : 0; }
  void ResetBufferB();
  void LoadBufferB(const uint8_t* bytes, uint32_t n);
  void FlushBufferB();
  // The bytes collected in buffer B (its fill).
  const uint8_t* BufferBData() const { return bufferB_.bytes.data(); }
  uint32_t BufferBFill() const { return bufferB_.fill; }

 private:
  struct Buffer {
    std::vector<uint8_t> bytes;
    bool present = false;
    uint32_t position = 0;  // next byte to hand out (reading)
    uint32_t fill = 0;      // bytes held
    uint32_t toFetch = 0;   // bytes of the item still to fetch (reading)
  };

  bool OwnerOk() const;
  int OwnerError() const;
  void SetOwnerError(int32_t code, bool messageId);
  int TransportWrite(const uint8_t* bytes, uint32_t n);
  int BufferWrite(Buffer& buffer, const uint8_t* bytes, uint32_t n);
  int TransportRead(uint8_t* buffer, uint32_t n);
  int BufferRead(Buffer& buffer, uint8_t* out, uint32_t n);
  int Compress(const uint8_t* bytes, uint32_t n, int storing);
  int Encode(uint32_t n, int storing);
  int EmitLiteral(uint32_t end, uint32_t count, int storing);
  int EmitBackReference(uint32_t distance, uint32_t length, int storing);
  uint32_t FindMatch(uint32_t p, uint32_t n, uint32_t* source) const;
  // Decodes one token into the window: the bytes it produced, 0 on failure.
  uint32_t DecodeToken();

  QVFileSystem* owner_ = nullptr;
  ByteRing window_;
  uint32_t countedOutput_ = 0;
  uint32_t windowSize_;
  int mode_ = kCodecModePlain;
  uint32_t storedInput_ = 0;
  uint32_t countedInput_ = 0;
  bool buffered_;
  Buffer bufferA_;
  bool readBufferedA_ = false;
  bool writeBufferedB_ = false;
  Buffer bufferB_;
  bool readBufferedB_ = false;
  bool heapHeld_ = false;
};
