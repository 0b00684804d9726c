// The storage screen's text form for headless checks: the screen's state,
// the name line, then one line for each list line that is shown.
#include <string>

#include "apps/storage/storage_manager.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"

namespace {

// Null is taken as an empty text, so a missing name prints as nothing.
std::string Shown(const char* text) { return Utf8FromCalcText(text != nullptr ? text : ""); }

// Prints the lines in list order and goes down into open folders. The view stays that of the
// outermost list at every level, so nested lines are cut off at the same edges.
void DumpLines(QVFileList* list, const PegRect& view, std::FILE* out) {
  for (PegThing* c = list->first_child; c != nullptr; c = c->next) {
    if (!IsLineItem(c)) continue;
    auto* line = static_cast<QVLineItem*>(c);
    const PegRect row = line->LineRect();
    // A partly shown row counts: with a view from 50 to 150, a row from 40 to 60 is printed and
    // one from 30 to 49 is not.
    if (row.bottom >= view.top && row.top <= view.bottom) {
      std::string facts;
      if (!line->IsFolder() && (line->displayFlags & kLineShowsFileName) == 0 && line->sizeText[0] != 0)
        facts += std::string(" size=") + line->sizeText;
      if (line->IsFolder()) facts += " folder";
      if (line->IsExpanded()) facts += " open";
      const int32_t mark = line->CheckMarkShown();
      if (mark == 1) facts += " checked";
      if (mark == 2) facts += " partly";
      if (line->IsLocked() != 0) facts += " locked";
      if (line->IsSelected()) facts += " selected";
      std::fprintf(out, "line %u %s%s\n", line->level, Shown(line->Name()).c_str(), facts.c_str());
    }
    // Only a sub-list whose parent is its line is followed. This runs outside the row test because
    // a folder scrolled off the top can still have items in view.
    if (line->subList != nullptr && line->subList->parent == line) DumpLines(line->subList, view, out);
  }
}

}  // namespace

void StorageManager::Dump(std::FILE* out) {
  // The root is printed as 0 in main memory, where it has no meaning.
  std::fprintf(out, "files kind=%d root=%d depth=%d folder=%s item=%s\n", kind_, storage_ ? root_ : 0, depth_,
               Shown(folder_.Text()).c_str(), Shown(item_.Text()).c_str());
  if (storage_) {
    std::fprintf(out, "path %s\n", Shown(pathLine_.c_str()).c_str());
    std::fprintf(out, "name %s\n", Shown(EntryText().c_str()).c_str());
  } else if (nameLine_ != nullptr && nameLine_->parent == this) {
    std::fprintf(out, "name %s\n", Shown(nameLine_->DataGet()).c_str());
  }
  // The status bar put in the application's place shows the folder.
  if (statusBar_ != nullptr)
    if (PegPrompt* field = statusBar_->LastField())
      std::fprintf(out, "status %s\n", Shown(field->DataGet()).c_str());
  DumpLines(list_, list_->client, out);
}
