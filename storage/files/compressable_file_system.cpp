/*
 * Turns a file system's error code into message text by way of generated code-to-message tables,
 * and ties the codec to its owner when the object is built.
 */
#include "storage/files/compressable_file_system.h"

#include <algorithm>
#include <iterator>

#include "storage/generated/file_error_table_data.h"
#include "storage/messages/message_text.h"

namespace {

// The binary search needs the table in ascending order of code; *id is left alone when the code is
// absent.
bool LookUp(const FileErrorTableEntry* first, const FileErrorTableEntry* last, int32_t code, int32_t* id) {
  const FileErrorTableEntry* found =
      std::lower_bound(first, last, code, [](const FileErrorTableEntry& e, int32_t c) { return e.code < c; });
  if (found == last || found->code != code) return false;
  *id = found->messageId;
  return true;
}

}  // namespace

int32_t McsErrorMessageId(int32_t code) {
  int32_t id = 0;
  return LookUp(std::begin(kMcsErrorMessageTable), std::end(kMcsErrorMessageTable), code, &id)
             ? id
             : kMcsErrorMessageDefault;
}

// The storage table is asked first, then the other table, whose default id answers for codes found
// in neither.
int32_t FileErrorMessageId(int32_t code) {
  int32_t id = 0;
  return LookUp(std::begin(kStorageErrorMessageTable), std::end(kStorageErrorMessageTable), code, &id)
             ? id
             : McsErrorMessageId(code);
}

QVCompressableFileSystem::QVCompressableFileSystem(int readingForm, int buffered) : codec_(readingForm, buffered) {
  codec_.SetOwner(this);
  flags_ |= kQVFileCompressable;
}

void QVCompressableFileSystem::ErrorTextThroughTable(QVString& out, int32_t (*table)(int32_t)) const {
  // Code 0 wins even over a stored error text.
  if (errorCode_ == 0) {
    out = QVString();
  } else if (!errorText_.IsEmpty()) {
    out = errorText_;
  } else {
    // With the message flag set, the error code is itself the message id and skips the table.
    int32_t id = (flags_ & kQVFileMessageError) ? errorCode_ : table(errorCode_);
    const char* text = id != 0 ? GetMessageText(id) : nullptr;
    out.Assign(text != nullptr ? text : "");
  }
}
