// Main-memory references: a counted handle on one main-memory item that a
// notebook owns (folder "@REV1", a generated six-letter name). A reference
// writes its item into the notebook stream and makes it again when the
// notebook is read, hands it to the application window that edits it, and
// deletes it when the last document holding it lets go.
//
// QVMCSReference                the plain reference to one item;
// QVMCSSystemReference          an item holding the packed "system" folder
//                               (the settings that travel with a strip);
// QVMCSIncludeSystemReference   a plain reference followed by a system one;
// QVMCSRunCasReference          a Main history (type 6, window 203) with
//                               the settings.
#pragma once

#include <cstdint>
#include <string>

class QVReadFile;
class QVWriteFile;

constexpr char kReferenceFolder[] = "@REV1";
constexpr uint8_t kSystemImageType = 78;
constexpr uint8_t kRawSystemImageType = 83;
// The most names ReserveUniqueName draws before it scans for a free one:
// the 15-bit generator cycles through at most this many states.
constexpr int kMaxNameDraws = 8192;
constexpr int32_t kErrorNoFreeName = 4;

class QVMCSReference {
 public:
  QVMCSReference(uint8_t itemType, uint16_t id);
  virtual ~QVMCSReference();
  QVMCSReference(const QVMCSReference&) = delete;
  QVMCSReference& operator=(const QVMCSReference&) = delete;

  // The window of kind id on the frame (the active one, else the other
  // one) is asked to store its data into the item (message 45).
  virtual void NotifyOwnerWindow();
  // Makes the data ready for the window that shows it: a name for an item
  // that is not there yet.
  virtual int32_t Open();
  // Before a save: the window stores its data, the size is taken again.
  virtual int32_t Update();
  virtual void Read(QVReadFile& file);
  virtual void Write(QVWriteFile& file);
  // The item's bytes are kept in the calculator's own order in main memory
  // and in the stream alike, so nothing is turned.
  virtual void ConvertByteOrder(bool toNative);

  // Both names set, the size above the minimum and the item there.
  bool IsPresent() const;
  // The item's data and size when present (the item type is taken again);
  // null otherwise.
  uint8_t* GetData(uint32_t* size);
  // A name no item of the folder has: six capitals from the calculator's
  // 15-bit generator; after kMaxNameDraws draws the first free name from
  // "AAAAAA" on; 0, or kErrorNoFreeName when every name is taken.
  int32_t ReserveUniqueName();
  void DeleteItem();

  // Counted by the documents that hold it (QVMCSData).
  void Retain() { ++refCount; }
  // Deletes the reference at count 0.
  static void Release(QVMCSReference* reference);

  std::string itemName;
  std::string folderName = kReferenceFolder;
  uint32_t size = 0;
  uint16_t refCount = 0;
  uint16_t id = 0;
  uint8_t itemType = 0;
  uint8_t minimumSize = 0;
  uint8_t imageFlag = 0;

 protected:
  // The stored form's size word, type and flag bytes and data; false when
  // nothing more of this reference is stored.
  bool ReadStored(QVReadFile& file);
  bool ItemFound() const;
};

class QVMCSSystemReference : public QVMCSReference {
 public:
  QVMCSSystemReference();
  // Restores "system" from the stored image (or resets it once when there
  // is none) and completes it.
  int32_t Open() override;
  // Packs "system" into the item (type 78); 16 for an empty image, 51 for
  // one of another type.
  int32_t Update() override;
  void Read(QVReadFile& file) override;
};

class QVMCSIncludeSystemReference : public QVMCSReference {
 public:
  QVMCSIncludeSystemReference(uint8_t itemType, uint16_t id);
  void NotifyOwnerWindow() override;
  int32_t Open() override;
  int32_t Update() override;
  void Read(QVReadFile& file) override;
  void Write(QVWriteFile& file) override;
  void ConvertByteOrder(bool toNative) override;

  QVMCSSystemReference& SystemPart() { return system_; }

 private:
  QVMCSSystemReference system_;
};

class QVMCSRunCasReference : public QVMCSIncludeSystemReference {
 public:
  QVMCSRunCasReference() : QVMCSIncludeSystemReference(6, 203) {}
};

// Completes "system" after a stored image was restored: when a settings
// record of the defaults is missing, the defaults are made again under the
// restored records. True when something was missing.
bool CompleteSystemFolder();

// Raised when a stored reference carried an old settings image, or the
// restored settings had to be completed (the notebook's old-format flag).
bool& NotebookOldFormatSeen();
// Set once the notebook asked whether to convert such a notebook.
bool& NotebookOldFormatAsked();
