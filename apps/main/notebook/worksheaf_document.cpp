/*
 * Keeps a notebook's ordered list of strips and carries it between memory, the notebook window and
 * the stream. A strip's type_code selects the cast, the copy and the stored record, so it has to
 * match the real class. The ownsStrips flag decides whether DeleteStrips frees the strips or
 * merely forgets them: CopyStrips sets it on the copy, and Read sets it while loading and clears
 * it at the end. Write and Read follow the same order of head, child objects, names, setup and
 * tagged strips, with tests on the version in Read for fields that older streams lack.
 */
#include "apps/main/notebook/worksheaf_document.h"

#include "apps/main/notebook/notebook_text_window.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/notebook/hotlink_strip.h"
#include "apps/main/notebook/mcs_data_documents.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "framework/framework_services.h"
#include "platform/break_poll.h"
#include "storage/hooks/heap_check.h"
#include "system/busy_state.h"

namespace {

constexpr uint16_t kVersionChildrenWord = 3;
constexpr int kCompressionMode = 3;
constexpr uint32_t kProgressSizeLimit = 10240;
constexpr uint16_t kProgressStripLimit = 10;
constexpr uint16_t kMessageUnknownType = 1509;

// A 32-bit length followed by the bytes, without a terminator; ReadText is the counterpart.
void WriteText(QVWriteFile& file, const std::string& text) {
  file.WriteU32(static_cast<uint32_t>(text.size()));
  file.WriteBytes(text.data(), static_cast<uint32_t>(text.size()));
}

std::string ReadText(QVReadFile& file) {
  const uint32_t length = file.ReadU32();
  if (!file.IsOk()) return "";
  // Checked before the string is made, so a damaged length cannot cause a huge allocation.
  if (!file.LengthFits(length)) {
    file.SetError(kErrorMemoryFullCode);
    return "";
  }
  std::string text(length, '\0');
  if (length != 0) file.ReadBytes(text.data(), length);
  return text;
}

// The notebook document and the strips' data documents by type code.
class WorksheafFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t code) override { return CreateWorksheafObject(code); }
  uint32_t FactoryTypeCode() const override { return kNotebookTypeCode; }
};

}  // namespace

// Read gets its hot links and data documents through ReadObject, which needs these factories on
// the stream beforehand.
void AddWorksheafFactory(QVReadFile& file) {
  file.AddFactory(new HotLinkFactory);
  file.AddFactory(new WorksheafFactory);
}

// Looks at the active window first and then at the other visible one. The cast rests on the window
// kind alone, and null means that neither is a notebook.
WorksheafModuleWindow* FrameNotebookWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  if (active != nullptr && active->type_code == kNotebookWindowKind) return static_cast<WorksheafModuleWindow*>(active);
  QVModuleWindow* other = frame->GetOtherVisibleWindow();
  if (other != nullptr && other->type_code == kNotebookWindowKind) return static_cast<WorksheafModuleWindow*>(other);
  return nullptr;
}

void PrepareTextStripWindow(MathWindowQV* inner) {
  if (inner == nullptr) return;
  inner->id = kTextStripInnerId;
  inner->SetReadOnly(false);
  // The bit is added to the mask, so signals already enabled stay enabled.
  inner->signal_mask = static_cast<uint16_t>(inner->signal_mask | (1u << 8));
}

WorksheafDocument::WorksheafDocument() = default;

WorksheafDocument::~WorksheafDocument() { DeleteStrips(); }

// Write calls this before it stores anything, so saving a notebook also drops the frame's undo
// record.
void WorksheafDocument::Reserved7() {
  if (QVMainFrame* frame = GetMainFrame()) frame->SetUndoRecord(nullptr);
  ProcessLinks();
}

// Forgets the pointers without deleting the strips, for the case that someone else owns them.
void WorksheafDocument::ClearStrips() {
  strips.clear();
  stripCount = 0;
}

void WorksheafDocument::DeleteStrips() {
  if (ownsStrips != 0) {
    for (PegThing* strip : strips) {
      // Queued messages that name the strip are purged before it is deleted, otherwise they would
      // be delivered to freed memory.
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(strip);
      delete strip;
    }
  }
  ClearStrips();
}

// Takes the strip out of the list without deleting it, so the caller is responsible for it
// afterwards. A strip that is not in the list is ignored.
void WorksheafDocument::RemoveStrip(PegThing* strip) {
  const int at = IndexOf(strip);
  if (at < 0) return;
  strips.erase(strips.begin() + at);
  if (stripCount > 0) --stripCount;
}

// An index past the end appends. The list and stripCount have to change together, because the
// limit on strips is tested against stripCount; that test is left to the caller.
void WorksheafDocument::InsertStrip(size_t index, PegThing* strip) {
  if (index > strips.size()) index = strips.size();
  strips.insert(strips.begin() + static_cast<std::ptrdiff_t>(index), strip);
  ++stripCount;
}

int WorksheafDocument::IndexOf(const PegThing* strip) const {
  for (size_t i = 0; i < strips.size(); ++i) {
    if (strips[i] == strip) return static_cast<int>(i);
  }
  return -1;
}

void WorksheafDocument::SetSetupBlock(const WorksheafSetupBlock& other) {
  setupBlock = other;
  setupBlock.Apply();
}

// Gives the window that holds a strip's text, or null for an unknown type or a null strip. Callers
// treat null as a strip without content.
MathWindowQV* WorksheafDocument::StripWindow(PegThing* strip) {
  if (strip == nullptr) return nullptr;
  switch (strip->type_code) {
    case kStripMath:
    case kStripText:
    case kStripHotLink:
      return static_cast<AbstractMathWindowQV*>(strip)->GetMathWindow();
    case kStripApplication:
      return static_cast<WorksheafContainer*>(strip)->GetMathWindow();
    default:
      return nullptr;
  }
}

// Returns a new strip that the caller owns, or null when the heap is short or there is nothing to
// copy. A text strip with unset content counts as nothing to copy.
PegThing* WorksheafDocument::CopyStrip(PegThing* strip, bool needWindow, uint64_t heapReserve) {
  if (strip == nullptr || !CheckHeapAvailable(heapReserve, 0)) return nullptr;
  PegThing* copy = nullptr;
  if (strip->type_code == kStripMath) {
    copy = static_cast<WorksheafMathWindowQV*>(strip)->CloneStrip();
  } else if (strip->type_code == kStripText) {
    // A notebook text strip with the same rectangle and a copy of the content.
    MathWindowQV* source = StripWindow(strip);
    if (source != nullptr && source->GetContent().IsSet()) copy = NewNotebookTextStripOf(strip->outer, source->GetContent());
  } else if (strip->type_code == kStripApplication) {
    // The caption as a text strip; the embedded document is not copied.
    copy = static_cast<WorksheafContainer*>(strip)->CloneTitleWindow();
  } else if (strip->type_code == kStripHotLink) {
    // A text strip with the same content; the link stays with the strip.
    copy = static_cast<WorksheafHotlinkWindowQV*>(strip)->CopyAsTextStrip();
  }
  if (copy == nullptr) return nullptr;
  MathWindowQV* inner = StripWindow(copy);
  // With needWindow false a copy without an inner window is still accepted.
  if (needWindow && inner == nullptr) {
    delete copy;
    return nullptr;
  }
  if (inner != nullptr) inner->HideCaret();
  return copy;
}

WorksheafDocument* WorksheafDocument::CopyStrips(PegThing* first, PegThing* last, bool selectedOnly) {
  auto* copy = new WorksheafDocument;
  // Set before the first strip goes in, so that deleting a half-filled copy also frees the strips
  // it already holds.
  copy->ownsStrips = 1;
  // Null stands for the start or the end of the list, so two nulls copy everything. A strip that
  // is not in the list gives -1, and the loop then does not run and the copy stays empty.
  int from = first != nullptr ? IndexOf(first) : 0;
  int to = last != nullptr ? IndexOf(last) : static_cast<int>(strips.size()) - 1;
  for (int i = from; i >= 0 && i <= to; ++i) {
    PegThing* source = strips[static_cast<size_t>(i)];
    PegThing* strip = CopyStrip(source, false, kStripHeapReserve);
    if (strip == nullptr) {
      delete copy;
      return nullptr;
    }
    // Of a strip selected in part only the selected part is kept.
    MathWindowQV* inner = StripWindow(source);
    // Replaces the content of the copy and not of the source. If the split yields no middle part,
    // the whole strip is kept.
    if (selectedOnly && inner != nullptr && inner->SelectionShown && !inner->IsEverythingSelected()) {
      LMORef before, middle, after;
      if (inner->SplitAtSelection(before, middle, after, false) && middle.IsSet())
        StripWindow(strip)->SetMathObject(middle);
    }
    copy->InsertStrip(copy->strips.size(), strip);
  }
  return copy;
}

LMORef WorksheafDocument::FirstStripContent() const {
  MathWindowQV* inner = strips.empty() ? nullptr : StripWindow(strips.front());
  return inner != nullptr ? inner->GetContent() : LMORef();
}

// Joins the contents into one object with a carriage return between them. Empty strips are passed
// over and leave no separator behind.
LMORef WorksheafDocument::MathOfStrips() const {
  LMORef result;
  for (PegThing* strip : strips) {
    MathWindowQV* inner = StripWindow(strip);
    LMORef content = inner != nullptr ? inner->GetContent() : LMORef();
    if (!content.IsSet() || content->Length == 0) continue;
    // A copy is taken because the later insertions change the result, which must not be the first
    // strip's own content.
    LMORef copy = content->CopySpan(MathSpan(0, content->Length));
    if (!result.IsSet()) {
      result = copy;
      continue;
    }
    MathPosition end(result, result->Length);
    result = result->InsertText(end, "\r");
    result = result->InsertObject(end, copy);
  }
  return result;
}

// Stops at the first strip that cannot be added, so false may come back with some strips already
// inserted. FinishInsertion runs only when all went in.
bool WorksheafDocument::InsertStripsOf(WorksheafModuleWindow* window, PegThing* after) const {
  if (window == nullptr) return false;
  for (PegThing* strip : strips) {
    if (window->Notebook()->stripCount >= kMaxStrips) return false;
    PegThing* copy = CopyStrip(strip, false, kStripHeapReserve);
    if (copy == nullptr || !window->InsertStripAfter(after, copy, false, false)) return false;
    // Moves the insertion point along. Without it each strip would go directly behind the same
    // one, and A, B, C would end up as C, B, A.
    after = copy;
  }
  window->FinishInsertion(after);
  return true;
}

int32_t WorksheafDocument::StripsHeight() const {
  int32_t height = 0;
  // Both edges belong to the strip, hence the + 1: top 10 and bottom 33 make 24 rows.
  for (const PegThing* strip : strips) height += strip->outer.bottom - strip->outer.top + 1;
  return height;
}

// The separator depends on text already collected, not on the strip's position. Texts "", "a", "",
// "b" give "a", two carriage returns and "b": the leading empty strip leaves no line, the later
// one does.
std::string WorksheafDocument::TextOfStrips() const {
  std::string out;
  for (PegThing* strip : strips) {
    MathWindowQV* inner = StripWindow(strip);
    if (inner == nullptr) continue;
    QVString text;
    inner->CopyLinearText(text, false);
    // The calculator's line end, which the desktop copy turns into CR LF.
    if (!out.empty()) out += "\r";
    out += text.Text();
  }
  return out;
}

// ---- Stored form -------------------------------------------------------------------------------

void WorksheafDocument::StepProgress(int& lastShown, uint16_t total) {
  // Without a known total there is nothing to divide by, and no progress is shown.
  if (total == 0) return;
  ++progressCount;
  // 32-bit arithmetic: a 16-bit product overflows from 328 records.
  const int32_t percent = static_cast<int32_t>(progressCount) * 100 / total;
  // Redraws only for a step of at least two percent: with 200 strips the first update comes at the
  // fourth, 4 * 100 / 200 = 2. The second test lets 100 through even when 99 was shown last.
  if (percent >= lastShown + 2 || (percent >= 100 && lastShown < 100)) {
    lastShown = percent;
    if (WorksheafModuleWindow* window = FrameNotebookWindow()) window->SetProgress(percent);
  }
}

// A record is the type byte and the body, with no length. A reader must therefore consume each
// body exactly to find the next tag.
void WorksheafDocument::WriteStripRecord(QVWriteFile& file, PegThing* strip) {
  file.WriteByte(strip->type_code);
  switch (strip->type_code) {
    case kStripMath: static_cast<WorksheafMathWindowQV*>(strip)->WriteBody(file); break;
    case kStripText: static_cast<WorksheafTextWindowQV*>(strip)->WriteBody(file); break;
    case kStripApplication: WriteApplicationStrip(file, static_cast<WorksheafContainer*>(strip)); break;
    case kStripHotLink: static_cast<WorksheafHotlinkWindowQV*>(strip)->WriteBody(file); break;
    default: break;
  }
}

int WorksheafDocument::Write(QVWriteFile& file) {
  shell::BusyBegin();
  Reserved7();
  // The head, then the hot-link objects (the link pass above dropped the
  // dead ones) and any other child objects read with the notebook.
  WriteHead(file);
  // Links and other children share one list and one count, since Read sorts them apart again by
  // their class.
  std::vector<QVSequenceableObject*> children;
  QVListIterator links(Links());
  // The list stores pointers as integers, and zero ends the walk.
  for (uintptr_t value = links.First(); value != 0; value = links.Next())
    children.push_back(reinterpret_cast<QVLinkableObject*>(value));
  for (QVSequenceableObject* child : Children()) children.push_back(child);
  file.WriteU32(static_cast<uint32_t>(children.size()));
  for (QVSequenceableObject* child : children) file.WriteObject(child);
  // The mode covers everything from here to the end tag of the strips and is then put back, so the
  // folder part after it is written in the previous mode.
  const int previous = file.WriteCompressionMode(kCompressionMode);
  file.WriteByte(formatFlag);
  WriteText(file, fileName);
  WriteText(file, folderName);
  file.WriteByte(extraByte);
  setupBlock.Write(file);
  // The count serves the reader for its limit and its progress display; the end of the strips is
  // marked by kStripRecordEnd.
  file.WriteU16(static_cast<uint16_t>(strips.size()));
  int lastShown = 0;
  for (PegThing* strip : strips) {
    StepProgress(lastShown, progressTotal);
    WriteStripRecord(file, strip);
    if (!file.IsOk()) break;
  }
  file.WriteByte(kStripRecordEnd);
  file.SetCompressionMode(previous);
  WriteNotebookFolder(file, kNotebookFolder);
  // Read takes this closing byte from version 9 on and drops it.
  file.WriteByte(0);
  return file.IsOk();
}

// Returns null for an unknown tag or a strip that could not be made. Errors inside a body are left
// in the stream, and Read checks them and deletes the strip.
PegThing* WorksheafDocument::ReadStrip(QVReadFile& file, uint8_t tag, uint16_t version, const PegRect& rect) {
  if (tag == kStripMath) {
    auto* strip = new WorksheafMathWindowQV(rect, 0, 0, kMathStripBufferSize);
    strip->ReadBody(file, version > 3);
    return strip;
  }
  if (tag == kStripText) {
    WorksheafTextWindowQV* strip = NewNotebookTextStrip(rect);
    if (strip == nullptr) return nullptr;
    strip->ReadBody(file);
    return strip;
  }
  if (tag == kStripApplication) {
    WorksheafContainer* strip = ReadApplicationStrip(file, version, rect);
    // An unknown application does not fail the load; it is only noted, so that Read can post one
    // message at the end however many there are.
    if (strip != nullptr && strip->GetStripType() == kUnknownStripType) unknownStripSeen = 1;
    return strip;
  }
  if (tag == kStripHotLink) {
    auto* strip = new WorksheafHotlinkWindowQV(rect, kTextStripInnerId, 0);
    if (strip->LinkWindow() == nullptr) {
      delete strip;
      return nullptr;
    }
    strip->ReadBody(file);
    return strip;
  }
  return nullptr;
}

int WorksheafDocument::Read(QVReadFile& file) {
  // The strips are built in this rectangle when no notebook window is visible; otherwise one along
  // the window's top edge is used.
  PegRect rect = PegRect::Make(3, 1, 300, 34);
  if (WorksheafModuleWindow* window = FrameNotebookWindow()) {
    rect = PegRect::Make(static_cast<int16_t>(window->outer.left + 3), static_cast<int16_t>(window->outer.top + 1),
                         static_cast<int16_t>(window->outer.right - 2), static_cast<int16_t>(window->outer.top + 34));
  }
  shell::BusyBegin();
  unknownStripSeen = 0;
  // The document owns the strips while it loads, so that DeleteStrips frees them after an error.
  // The returns for a bad version clear the flag again.
  ownsStrips = 1;
  const uint16_t version = file.ReadU16();
  file.SetDocumentVersion(version);
  if (!file.IsOk()) {
    ownsStrips = 0;
    return 0;
  }
  if (version > kNotebookVersion) {
    file.SetMessageError(kStreamErrorNewerVersion);
    ownsStrips = 0;
    return 0;
  }
  {
    // From version 10 on the child objects are read with a fixed version word of their own, and
    // the stream's version is restored after the block.
    const uint16_t saved = version > 9 ? file.SetVersion(kVersionChildrenWord) : file.Version();
    const uint32_t count = file.ReadU32();
    for (uint32_t i = 0; i < count && IsNonNegative32(count) && file.IsOk(); ++i) {
      QVSequenceableObject* child = file.ReadObject();
      if (child == nullptr) break;
      if (!file.IsOk()) {
        // A new child whose own read failed is nobody's but this reader's.
        if (!file.LastObjectWasBackReference() && file.ClaimLastObject()) delete child;
        break;
      }
      // An object that cannot be claimed already has an owner. Taking it a second time would lead
      // to two deletions, so the stream counts as damaged.
      if (!file.ClaimLastObject()) {
        file.SetFormatError();
        break;
      }
      if (auto* linked = dynamic_cast<QVLinkableObject*>(child)) {
        AddLink(linked);
      } else {
        AddChild(child);
      }
    }
    file.SetVersion(saved);
  }
  int previousMode = 0;
  if (version > 9 && file.IsOk()) previousMode = file.ReadCompressionMode();
  bool ok = file.IsOk() != 0;
  if (ok && version > 6) formatFlag = file.ReadByte();
  // Cleared before the version test, so a stream too old to hold these fields does not leave the
  // values of an earlier load.
  extraByte = 0;
  fileName.clear();
  folderName.clear();
  if (ok && version > 7) {
    fileName = ReadText(file);
    folderName = ReadText(file);
    extraByte = file.ReadByte();
  }
  ok = ok && file.IsOk();
  if (ok && version > 5) {
    if (version >= 13) {
      setupBlock.Read(file);
    } else {
      setupBlock.ReadBeforeV13(file);
    }
    file.Reacquire();
  }
  uint16_t count = 0;
  // Streams up to version 4 carry no count. It stays 0, no percentage is shown, and the strips are
  // read up to the end tag all the same.
  if (ok && version > 4) count = file.ReadU16();
  const uint32_t size = file.GetSize();
  ok = ok && file.IsOk();
  WorksheafModuleWindow* window = nullptr;
  if (ok) {
    // A stream of more strips than a notebook holds is refused whole.
    if (count > kMaxStrips) {
      file.SetError(kErrorMemoryFullCode);
      ok = false;
    }
  }
  if (ok) {
    // One test for all strips together. If it fails, the loop tests the heap again for each strip.
    const bool heapOnce = CheckHeapAvailable(uint64_t{count} * kReadStripHeapBlock, 0);
    // Progress appears when it was asked for, for more than 10 strips, or for a stream larger than
    // 10240 bytes.
    if (showProgress != 0 || count > kProgressStripLimit || size > kProgressSizeLimit) {
      window = FrameNotebookWindow();
      if (window != nullptr) window->ShowProgress(kNotebookTitleOpen, kNotebookTextOneMoment);
    }
    int lastShown = 0;
    progressCount = 0;
    for (;;) {
      const uint8_t tag = file.ReadByte();
      if (!file.IsOk() || tag == kStripRecordEnd) break;
      // A Break does not stop the load.
      platform::PollCalculationBreak();
      StepProgress(lastShown, count);
      PegThing* strip = nullptr;
      const bool room = heapOnce || CheckHeapAvailable(kReadStripHeapBlock, 0);
      // The limit is tested again for each strip, because the loop runs to the end tag and may
      // meet more strips than the count announced.
      if (room && stripCount < kMaxStrips) strip = ReadStrip(file, tag, version, rect);
      if (strip != nullptr && file.IsOk()) {
        InsertStrip(strips.size(), strip);
        continue;
      }
      delete strip;
      // A strip that came back null without a stream error still has to fail the load, so an error
      // is set here. One already present is kept as the real cause.
      if (file.IsOk()) file.SetError(kErrorMemoryFullCode);
      break;
    }
  }
  // Put back after a failure too, so the caller gets the stream in the mode it had before the
  // strips.
  if (version > 9) file.SetCompressionMode(previousMode);
  if (file.IsOk()) {
    if (version > 6) ReadNotebookFolder(file);
    if (version > 8 && file.IsOk()) file.ReadByte();
    if (unknownStripSeen != 0) PostErrorMessage(kMessageUnknownType);
  }
  // Must come before the flag is cleared: with ownsStrips at 0 the list would be emptied without
  // freeing the strips.
  if (!file.IsOk()) DeleteStrips();
  ownsStrips = 0;
  if (window != nullptr) window->EndProgress();
  return file.IsOk();
}
