// Picture Plot's background picture: choosing a picture file of the flash
// drive (Open, command 3000), its sizes and the four blocks it is read
// into, the picture reference items, and the Picture Plot document a
// picture may carry in its data block.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/files_screen.h"
#include "numbers/obcd_values.h"
#include "storage/objects/qv_string.h"
#include "apps/pictureplot/window/picture_plot_graph_services.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/memory/main_memory.h"
#include "storage/hooks/exchange_export.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/messages.h"

namespace {

constexpr int32_t kPictureUnreadable = 32;
constexpr int32_t kPictureRootPictures = 9;
constexpr uint32_t kBlockHeaderBytes = 32;
constexpr uint32_t kEmbeddedHead = 8;
constexpr int32_t kMaxFrames = 30;
// The calculator text of a picture path fits the document's length byte.
constexpr size_t kPicturePathTextLimit = 255;
constexpr const char* kDrivePrefix = "\\\\fls0\\";
constexpr uint32_t kExportKind = 0x5F4D4353;
// A picture made without a source picture: 310 x 401 pixels of 16 bits.
constexpr uint16_t kPlainWidth = 310;
constexpr uint16_t kPlainHeight = 401;
constexpr uint32_t kPlainImageBytes = 248620;
constexpr uint16_t kPlainFormat = 9;
// Half the picture area's height in pixels on the 528-pixel LCD.
constexpr int32_t kPictureHalfRows = 92;

uint8_t* NewBlock(uint32_t size) {
  auto* block = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
  if (block != nullptr) std::memset(block, 0, size == 0 ? 1 : size);
  return block;
}

void SplitPicturePath(const std::string& path, std::string* folder, std::string* file) {
  const size_t slash = path.rfind('\\');
  *file = slash == std::string::npos ? path : path.substr(slash + 1);
  *folder = NormaliseStorageFolder(path);
}

bool EndsWithQ2p(const std::string& file) {
  return file.size() >= 3 && std::memcmp(file.data() + file.size() - 3, "q2p", 3) == 0;
}

uint32_t Big32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

std::string NormaliseStorageFolder(const std::string& path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return std::string();
  std::string folder = path.substr(0, slash + 1);
  const std::string prefix = kDrivePrefix;
  if (folder.compare(0, prefix.size(), prefix) != 0) return std::string();
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.size() <= prefix.size() - 1) return std::string();
  FlashPath flash;
  FlashEntryInfo info;
  if (flash.GetEntryInfo(WidenText(folder).c_str(), &info) != 0 || info.type != kFlashTypeFolder)
    return std::string();
  return folder.substr(prefix.size());
}

uint32_t EmbeddedSheetCount(const uint8_t* block, uint32_t blockSize) {
  if (block == nullptr || blockSize <= kEmbeddedHead || std::memcmp(block, "0100", 4) != 0) return 0;
  const uint32_t room = blockSize - kEmbeddedHead;
  const uint32_t big = Big32(block + 4);
  if (big <= room) return big;
  uint32_t native = 0;
  std::memcpy(&native, block + 4, 4);
  if (native <= room) return native;
  return 0;
}

void PicturePlotModuleWindow::FreePictureBuffers() {
  delete[] pictureHeader_;
  delete[] pictureBlock232_;
  delete[] pictureData_;
  delete[] pictureImage_;
  pictureHeader_ = pictureBlock232_ = pictureData_ = pictureImage_ = nullptr;
  pictureImageSize_ = 0;
  embeddedSize_ = 0;
  buffersAllocated_ = 0;
}

int32_t PicturePlotModuleWindow::SizePicture(const std::u16string& path) {
  FlashPathSet reader;
  uint32_t imageSize = 0, dataSize = 0;
  const int frames = reader.ReadPictureInfo(path.c_str(), &imageSize, &dataSize);
  if (imageSize == 0 || imageSize > 0x7FFFFFFFu || dataSize > 0x7FFFFFFFu) return kPictureUnreadable;
  // The image and the data after it are stored in the file: sizes the file
  // cannot hold are a damaged header's, refused before any room is made.
  FlashPath flash;
  FlashEntryInfo entry;
  if (flash.GetEntryInfo(path.c_str(), &entry) != 0 || imageSize > entry.size || dataSize > entry.size - imageSize)
    return kPictureUnreadable;
  FreePictureBuffers();
  pictureHeader_ = NewBlock(kBlockHeaderBytes);
  pictureBlock232_ = NewBlock(kPictureCallerRecordBytes);
  pictureData_ = NewBlock(dataSize);
  pictureImage_ = NewBlock(imageSize);
  if (pictureHeader_ == nullptr || pictureImage_ == nullptr || pictureBlock232_ == nullptr || pictureData_ == nullptr) {
    FreePictureBuffers();
    return kPictureUnreadable;
  }
  pictureImageSize_ = imageSize;
  embeddedSize_ = dataSize > kEmbeddedHead ? dataSize - kEmbeddedHead : 0;
  buffersAllocated_ = 1;
  if (frames == 0) {
    animated_ = 0;
    frameCount_ = 0;
    rowCount_ = kPicturePlotDefaultRows;
  } else {
    animated_ = 1;
    frameCount_ = frames > kMaxFrames ? kMaxFrames : frames;
    rowCount_ = frameCount_;
  }
  return 0;
}

void PicturePlotModuleWindow::ReadPictureState() {
  if (picturePresent_ == 0) return;
  const std::string text = PicturePathText();
  if (text.empty()) return;
  SizePicture(WidenText(text));
}

void PicturePlotModuleWindow::StorePictureReference(const std::string& folder, const std::string& file) {
  if (const int32_t code = WritePictureSetting(folder, file); code != 0) shell::ShowErrorBox(code, 0);
}

int32_t PicturePlotModuleWindow::ReadEmbeddedSheet(const std::string& fileName) {
  const uint32_t count = EmbeddedSheetCount(pictureData_, embeddedSize_ + kEmbeddedHead);
  if (count == 0) return 0;
  for (int32_t i = 1; i <= 5; ++i) McsDeleteItem("system", ("py" + std::to_string(i)).c_str());
  // Through a main-memory item named for the picture, gone on every path.
  std::string item = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
  if (item.size() > 8) item.resize(8);
  if (item.empty()) item = kPictLoadName;
  McsUnlockItem("main", item.c_str());
  McsDeleteItem("main", item.c_str());
  int32_t code = McsStoreItem("main", item.c_str(), kPictDocumentType, count, pictureData_ + kEmbeddedHead);
  if (code == 0) {
    QVReadMCSFile file(item.c_str(), "main", kPictDocumentType);
    code = SpreadSheetFactory(file, false);
  }
  McsUnlockItem("main", item.c_str());
  McsDeleteItem("main", item.c_str());
  return code;
}

int32_t PicturePlotModuleWindow::OpenPicture() {
  std::string folderText, fileText;
  int32_t answer = 0;
  {
    DrawBracket bracket(this);
    SplitPicturePath(PicturePathText(), &folderText, &fileText);
    QVString item(fileText.c_str());
    QVString folder(folderText.c_str());
    answer = RunFlashFilesScreen(item, folder, kFilesOpen, kPictureRootPictures, 0);
    folderText = folder.Text() != nullptr ? folder.Text() : "";
    fileText = item.Text() != nullptr ? item.Text() : "";
  }
  if (answer != 1002 || fileText.empty()) return 1;
  if (HoldsAnything(true, true) && !shell::AnswerConfirms(shell::ConfirmClearAll())) return 1;
  const std::string text = folderText.empty() ? fileText : folderText + "\\" + fileText;
  // A path the document's length byte cannot hold is refused before
  // anything is reset.
  if (text.size() + std::strlen(kDrivePrefix) > kPicturePathTextLimit) return kPictureUnreadable;
  const std::u16string path = GraphPicturePath(folderText, fileText);
  if (path.empty()) return kPictureUnreadable;
  ResetPicturePlotState();
  SetPicturePathText(kDrivePrefix + text);
  if (EndsWithQ2p(fileText)) StorePictureReference(folderText, fileText);
  if (SizePicture(path) != 0) return kPictureUnreadable;
  FlashPathSet reader;
  PictureContents contents;
  // A picture of sides no window draws (none, or past 528) is refused as a
  // damaged one is, rather than opened to show nothing.
  if (reader.LoadPictureAll(path.c_str(), contents, -1) != 0 || !PictureInfoHasDrawableSides(contents.info)) {
    FreePictureBuffers();
    return kPictureUnreadable;
  }
  std::memcpy(pictureHeader_, contents.info, kBlockHeaderBytes);
  std::memcpy(pictureBlock232_, contents.callerRecord, kPictureCallerRecordBytes);
  if (!contents.data.empty())
    std::memcpy(pictureImage_, contents.data.data(),
                contents.data.size() < pictureImageSize_ ? contents.data.size() : pictureImageSize_);
  const uint32_t dataSize = embeddedSize_ == 0 ? 0 : embeddedSize_ + kEmbeddedHead;
  if (!contents.trailing.empty())
    std::memcpy(pictureData_, contents.trailing.data(),
                contents.trailing.size() < dataSize ? contents.trailing.size() : dataSize);
  pictureFormat_ = contents.flags;

  DrawBracket bracket(this);
  if (QVSpreadSheetDocument* doc = Sheet()) {
    doc->Clear();
    doc->SetChartSettings(CalcGraphSettingsRef());
  }
  plottedRows_ = 0;
  if (animated_ != 0) {
    OBCD times[2] = {};
    const int32_t handle = reader.Path().OpenFile(path.c_str(), 1);
    if (handle >= 0) {
      if (reader.ReadBitmapTimes(handle, times, 2) == 0) {
        timeStart_ = times[0];
        timeStep_ = ObcdIsZero(times[1]) ? ObcdFromInt(1) : times[1];
      }
      reader.Path().CloseFile(handle);
    }
  }
  plotColour_ = kPicturePlotDefaultColour;
  fadeLevel_ = pictureHeader_[26] > 100 ? 100 : pictureHeader_[26];
  // "OLDS_VAR" keeps the level before the picture.
  StoreFadeLevel(fadeLevel_);
  if (embeddedSize_ != 0) {
    const int32_t keptFrames = frameCount_;
    const int32_t keptRows = rowCount_;
    const uint32_t keptAnimated = animated_;
    ReadEmbeddedSheet(fileText);
    // The document's reader starts from a reset state: the picture stays.
    frameCount_ = keptFrames;
    rowCount_ = keptRows;
    animated_ = keptAnimated;
    plotColour_ = plotColour_ == 0 ? kPicturePlotDefaultColour : plotColour_;
    SetPicturePathText(kDrivePrefix + text);
  }
  return 0;
}

void PicturePlotModuleWindow::OpenPictureCommand() {
  const uint32_t focused = GraphFocusFlag();
  const int32_t result = OpenPicture();
  if (result == 0) {
    DrawBracket bracket(this);
    picturePresent_ = 1;
    StoreAxesKind(0);
    FillTimeColumn();
    if (sheetWindow_ != nullptr) sheetWindow_->SetSelection(SheetRange{1, 1, static_cast<int16_t>(rowCount_), 2, 0, 0});
    if (RebuildPlotData(0)) {
      // The graph window reads the picture once, as it fits its view to it:
      // no first frame posted besides.
      OpenGraphWindow(0, kOpenWithoutFirstFrame | focused);
      FitPicturePlotGraphToPicture(this);
    }
    Refresh();
    return;
  }
  if (result == 1) {
    if (picturePresent_ == 0) return;
    // The stored picture read again: gone or no longer valid clears all.
    const std::string text = PicturePathText();
    FlashPathSet reader;
    uint32_t imageSize = 0, dataSize = 0;
    reader.ReadPictureInfo(WidenText(text).c_str(), &imageSize, &dataSize);
    if (imageSize == 0) ClearAll(8);
    return;
  }
  shell::ShowErrorBox(kPictureUnreadable, 0);
}

int32_t PicturePlotModuleWindow::SavePicture() {
  // The host's LCD windows are drawn pixel-exact at a whole-number zoom, so
  // the picture is saved in every window mode, as the graph picture is.
  std::string folderText, fileText;
  SplitPicturePath(PicturePathText(), &folderText, &fileText);
  QVString item(fileText.c_str());
  QVString folder(folderText.c_str());
  if (RunFlashFilesScreen(item, folder, kFilesSave, kPictureRootPictures, 0) != 1006) return 0;
  folderText = folder.Text();
  fileText = item.Text();
  const std::u16string target = GraphPicturePath(folderText, fileText);
  if (fileText.empty() || target.empty()) {
    shell::ShowErrorBox(kPictureUnreadable, 0);
    return kPictureUnreadable;
  }
  DrawBracket bracket(this);
  // The image information: the source picture's, read again, or a plain
  // white picture's.
  uint8_t info[kBlockHeaderBytes] = {};
  std::vector<uint8_t> image;
  std::vector<uint8_t> record(kPictureCallerRecordBytes, 0);
  std::vector<uint8_t> bitmapInfo;
  OBCD times[2] = {};
  FlashPathSet reader;
  PictureContents contents;
  const std::u16string source = WidenText(PicturePathText());
  const bool fromPicture =
      buffersAllocated_ != 0 && !source.empty() && reader.LoadPictureAll(source.c_str(), contents, -1) == 0;
  if (fromPicture) {
    std::memcpy(info, contents.info, sizeof info);
    image = contents.data;
    std::memcpy(record.data(), contents.callerRecord, kPictureCallerRecordBytes);
    if (animated_ != 0) {
      bitmapInfo.assign(kPictureBitmapInfoBytes, 0);
      const uint32_t timeBytes = 24;
      std::memcpy(bitmapInfo.data() + 4, &timeBytes, 4);
      times[0] = timeStart_;
      times[1] = timeStep_;
    }
  } else {
    Put16(info + 10, kPlainWidth);
    Put16(info + 12, kPlainHeight);
    Put16(info + 14, 16);
    Put32(info + 4, kPlainImageBytes);
    image.assign(kPlainImageBytes, 0xFF);
    pictureFormat_ = kPlainFormat;
  }
  info[26] = static_cast<uint8_t>(fadeLevel_);

  // The document, with the sheet, written into "PPLoad" of "main" and
  // carried in the data block: "0100", its byte count (big-endian), the bytes.
  McsUnlockItem("main", kPictLoadName);
  McsDeleteItem("main", kPictLoadName);
  int32_t code = 0;
  {
    // Writing the sheet clears its marks; the stored document is still due.
    QVSpreadSheetDocument* doc = Sheet();
    const bool modified = doc != nullptr && doc->Modified();
    const bool modified2 = doc != nullptr && doc->Modified2();
    embedWrite_ = 1;
    QVWriteMCSFile file(kPictLoadName, "main", kPictDocumentType);
    WriteDocument(file, false);
    code = file.GetError();
    embedWrite_ = 0;
    if (doc != nullptr) doc->SetModifiedMarks(modified, modified2);
  }
  std::vector<uint8_t> block;
  if (code == 0) {
    ExportToExchangeFile(kPictLoadName, "main", kExportKind);
    uint8_t type = 0;
    uint8_t* entry = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("main", kPictLoadName, &type, &entry, &data, &size) == 0 && data != nullptr) {
      block.assign({'0', '1', '0', '0'});
      for (int shift : {24, 16, 8, 0}) block.push_back(static_cast<uint8_t>(size >> shift));
      block.insert(block.end(), data, data + size);
    }
  }

  // The View Window of the picture: the window's own record, its y range
  // centred on the picture area.
  ViewWindowRecord saved{};
  LoadViewWindowVariables(saved);
  ViewWindowRecord copy = viewWindow_;
  const OBCD middle = ObcdDivide(ObcdPlus(copy.ymin, copy.ymax), ObcdFromInt(2));
  const OBCD half = ObcdTimes(ObcdFromInt(kPictureHalfRows), copy.ydot);
  copy.ymin = ObcdMinus(middle, half);
  copy.ymax = ObcdPlus(middle, half);
  StoreViewWindowVariables(copy);
  FlashPathSet writer;
  if (code == 0) {
    code = writer.SavePicture(target.c_str(), 0x9, info, image.data(), record.data(),
                              bitmapInfo.empty() ? nullptr : bitmapInfo.data(), bitmapInfo.empty() ? nullptr : times,
                              static_cast<uint32_t>(image.size()), block.empty() ? nullptr : block.data());
  }
  StoreViewWindowVariables(saved);
  McsUnlockItem("main", kPictLoadName);
  McsDeleteItem("main", kPictLoadName);
  if (code != 0) shell::ShowErrorBox(code < 0 ? 32 : code, 0);
  return code;
}
