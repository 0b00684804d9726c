// Folder apps/main/notebook: the Worksheaf notebook, a column of text and
// math strips in one scrolling window, kept between runs as a work copy. It
// builds its strips from the Main application's math and text strip windows
// (apps/main) and calls the framework, the shell, the math objects and the
// algebra kernel.
//
// WorksheafSetupBlock: the notebook's copy of the 40 setup bytes of
// "system"/"StupFLG1" and the 9 financial-format bytes, stored in the
// notebook stream and applied when a notebook is read. The notebook folder
// block: the items of the notebook's own main-memory folder "Wshf".
#pragma once

#include <cstdint>

class QVReadFile;
class QVWriteFile;

constexpr int kSetupBlockBytes = 40;
constexpr int kSetupBlockFinancialBytes = 9;
constexpr int16_t kSetupBlockVersion = 20;

struct WorksheafSetupBlock {
  uint8_t financial[kSetupBlockFinancialBytes] = {};
  uint8_t setup[kSetupBlockBytes] = {};
  int16_t version = kSetupBlockVersion;
  int16_t status = 0;

  // Built from the current settings.
  WorksheafSetupBlock();
  // Copies take version and bytes; the status starts at 0.
  WorksheafSetupBlock(const WorksheafSetupBlock& other);
  WorksheafSetupBlock& operator=(const WorksheafSetupBlock& other);

  // Refreshes the bytes from the settings, then the new form: status,
  // version, the 40 bytes, the count 9 and the financial bytes.
  void Write(QVWriteFile& file);
  // The new form (documents from version 13 on), then Apply. A count above
  // 9 is read whole; the first 9 bytes are kept.
  void Read(QVReadFile& file);
  // The old form (versions 6 to 12): status and the 40 bytes; version 3 and
  // the current financial bytes; then Apply, the migration and Capture.
  void ReadBeforeV13(QVReadFile& file);
  // Writes both sets of bytes into the settings (migrating a block below
  // version 4) and reloads the cached setup flags.
  void Apply();
  // The notebook's bytes 0-5 and 32, 34-37 over the current setup.
  void ApplyNotebookBytes();
  // Reads the current settings into the block; the read's result.
  int32_t Capture();
};

// The notebook's main-memory folder, "Wshf".
extern const char kNotebookFolder[];

// Empties the folder, or creates it when it is missing; 0 or the store's
// error.
int32_t PrepareNotebookFolder(const char* folder);
// The folder block: name, item count, then name, type, size and data of
// each item.
void WriteNotebookFolder(QVWriteFile& file, const char* folder);
// Fills the folder named in the stream (emptied or created first). An item
// that cannot be made is skipped with its error posted; a size larger than
// the stream holds ends the block with 95.
void ReadNotebookFolder(QVReadFile& file);
