// The application strips of a notebook: a caption line with the
// application's icon at its right (and, when the strip carries a help
// text, a note button before it). Pressing the icon opens the application's
// own window beside the notebook on the strip's data, which lives in main
// memory through the strip's document (mcs_data_documents.h) while the
// notebook is open and travels in the notebook stream when it is saved.
//
// The strip code is the window kind of the application's window; the codes
// the notebook knows, with the container class made for each, are the
// table of data/strip_codes.tsv. A code it does not know makes an
// UnknownContainer that keeps the code and writes it back unchanged.
#pragma once

#include <cstdint>

#include "apps/main/notebook/generated/strip_codes.h"
#include "framework/documents/qv_document.h"
#include "matheditor/math_line_containers.h"
#include "mathobjects/linear_math_object.h"

class MCSHelpTextDocument;
class PegBitmapButton;
class QVModuleWindow;
class QVReadFile;
class QVWriteFile;
class WorksheafTextWindowQV;

constexpr uint16_t kUnknownStripType = 233;
constexpr uint16_t kCmdOpenStrip = 2500;
constexpr uint16_t kCmdToggleStripHelp = 2511;
constexpr uint16_t kCmdOpenStripHelp = 2512;
constexpr uint8_t kStripButtonKind = 30;
// The icon button's width; the note button's.
constexpr int16_t kStripIconWidth = 40;
constexpr int16_t kStripNoteWidth = 16;
// The heap an application window needs before it is opened.
constexpr uint64_t kOpenApplicationHeap = 20480;
constexpr uint32_t kOpenZoomDuration = 125;
constexpr uint32_t kShowZoomDuration = 100;
// "The application that created this data is not available." titled "ERROR!".
constexpr int32_t kMessageNotAvailable = 1510;
constexpr int32_t kStripErrorTitle = 340;

// The containers live in a namespace of their own: the framework's band
// visitors declare an interface of the same name (framework/
// qv_layout_band_visitors.h), and two classes of one name in one program
// would be one type to the linker.
namespace notebook_strips {

class WorksheafContainer : public AbstractMathWindowQV {
 public:
  // The row of the strip-code table (null for an unknown code) and the
  // code itself.
  WorksheafContainer(const StripCodeRow* row, uint16_t code);
  ~WorksheafContainer() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  // The caption's inner window: the notebook treats it like a strip's.
  MathWindowQV* GetMathWindow() const override;
  void SetMathWindow(MathWindowQV* window) override;

  virtual uint16_t GetStripType() const;
  virtual bool NeedsSystemDocument() const;
  virtual QVDocument* CreateDocument();
  // Opens the application's window beside the notebook: 1 when it opened,
  // the message box's answer when none could be made (no document, or no
  // window for the type), 0 when nothing happened (no frame, no heap).
  uint16_t OpenApplication();
  virtual QVModuleWindow* CreateApplicationWindow(const PegRect& rect);
  uint16_t GetGraphWindowId() const { return row_ != nullptr ? row_->graphWindow : 0; }
  // The code the strip is written with (an unknown one keeps its own).
  virtual uint16_t StoredCode() const { return GetStripType(); }
  const char* ClassName() const { return row_ != nullptr ? row_->className : "UnknownContainer"; }

  void SetDocument(QVDocument* document) { document_.Assign(document); }
  QVDocument* GetDocument();
  QVDocument* CurrentDocument() const { return document_.Get(); }
  void RecreateDocument();
  void SetTitle(const LMORef& title);
  LMORef GetTitle() const;
  void SetOpenState(bool open);
  bool IsOpenState() const;
  void SetNoteButton(bool on);
  bool HasNoteButton() const { return noteButton_ != nullptr; }
  void CreateHelpText();
  MCSHelpTextDocument* HelpText() const;
  void SetHelpText(MCSHelpTextDocument* help);
  void ToggleNote();
  // A text strip holding a copy of the caption, or null.
  WorksheafTextWindowQV* CloneTitleWindow() const;
  // Brings the application window of the open strip back (or opens it).
  uint16_t ShowApplication();

  WorksheafTextWindowQV* Title() const { return title_; }
  PegBitmapButton* IconButton() const { return iconButton_; }
  PegBitmapButton* NoteButton() const { return noteButton_; }

 protected:
  void LayoutChildren();
  // The folder and item of the document's reference (opened first), for
  // the window that shows them; false without a reference.
  bool OpenedItem(std::string& folder, std::string& item);
  const StripCodeRow* row_;
  uint16_t code_;

 private:
  bool GraphCheck();
  void SendGraphSignal(QVModuleWindow* window);

  QVDocumentRef document_;
  QVDocumentRef help_;
  WorksheafTextWindowQV* title_ = nullptr;
  PegBitmapButton* iconButton_ = nullptr;
  PegBitmapButton* noteButton_ = nullptr;
};

// The strip's base for the documents of the main-memory data family.
class WorksheafMCSContainer : public WorksheafContainer {
 public:
  using WorksheafContainer::WorksheafContainer;
};

// Main on the strip's history: the history item is also named in
// "@REV1"/"@RUNCAS", which a work area opened from here follows.
class RunCasContainer : public WorksheafMCSContainer {
 public:
  using WorksheafMCSContainer::WorksheafMCSContainer;
  QVModuleWindow* CreateApplicationWindow(const PegRect& rect) override;
};

// A strip of an application this program does not know.
class UnknownContainer : public WorksheafContainer {
 public:
  explicit UnknownContainer(uint16_t code) : WorksheafContainer(nullptr, code) {}
  uint16_t GetStripType() const override { return kUnknownStripType; }
  uint16_t StoredCode() const override { return code_; }
  bool NeedsSystemDocument() const override { return false; }
  QVDocument* CreateDocument() override { return nullptr; }
  QVModuleWindow* CreateApplicationWindow(const PegRect&) override { return nullptr; }
};

}  // namespace notebook_strips

using notebook_strips::RunCasContainer;
using notebook_strips::UnknownContainer;
using notebook_strips::WorksheafContainer;
using notebook_strips::WorksheafMCSContainer;

// The container for a strip code: the table's class, else an
// UnknownContainer keeping the code.
WorksheafContainer* CreateWorksheafContainer(uint16_t code);

// The envelope of an application strip in the notebook stream (tag 92):
// title, type, document, help text.
void WriteApplicationStrip(QVWriteFile& file, WorksheafContainer* strip);
// The strip of an envelope, or null (the stream's error tells why).
WorksheafContainer* ReadApplicationStrip(QVReadFile& file, uint16_t version, const PegRect& rect);
