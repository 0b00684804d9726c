// The Program editor: opening (new, existing, compressed), saving and the
// save question, type changes, searching, keyword insertion, the temporary
// records a pause leaves and the next editor restores, and the line
// conversions behind the caret placement.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/program/editor/prog_editor_keywords.h"
#include "apps/program/editor/prog_editor_records.h"
#include "apps/program/editor/prog_editor_text.h"
#include "apps/program/editor/prog_editor_window.h"
#include "apps/program/items/program_items.h"
#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/prog_editor.h"
#include "apps/program/prog_loader.h"
#include "apps/program/tests/program_fixture.h"
#include "framework/qv_main_frame.h"
#include "framework/clipboard/rich_copy_hook.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/edit_box.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"
#include "storage/hooks/exchange_export.h"
#include "storage/memory/main_memory.h"
#include "testing/probe_run.h"

namespace {

using progtest::ProgramTest;

// Answers the modal dialogs the editor runs: each pump of the host runs the
// next step (keys and signals to the focus, as a user gives them).
class StepPump : public platform::HostPump {
 public:
  // The index moves on before the step runs, and each pump runs at most one step, so the dialog
  // gets its turn between two keys.
  void PumpOne() override {
    if (next_ < steps_.size()) {
      steps_[next_++]();
      return;
    }
    // The idle count is never reset, so a test has 200 idle pumps in all once its steps run out.
    // From the 201st on, the pump asks the run to end, so a dialog still waiting for input cannot
    // hang the test.
    if (++idle_ > 200) PegGetMessageQueue()->Push(PegMessage(kMsgEndRun, PegGetPresentationManager()));
  }
  // Queues one step per character. Each step captures its character by value, since the loop is
  // long over when the pump runs it.
  void Type(const std::string& text) {
    for (char c : text)
      steps_.push_back([c] {
        PegMessage key(kMsgKey);
        // The cast through uint8_t stops sign extension where char is signed: the byte 0xec
        // becomes key 0x00ec, not 0xffec.
        key.SetKey(static_cast<uint16_t>(static_cast<uint8_t>(c)));
        PegGetMessageQueue()->Push(key);
      });
  }
  // A button's click, to the window on top (the dialog).
  void Signal(uint16_t id) {
    // The top window is looked up when the step runs, not when it is queued: the dialog that is to
    // get the click does not exist yet at that point.
    steps_.push_back([id] {
      PegThing* top = PegGetPresentationManager()->first_child;
      PegMessage signal(PegSignalType(id, kSignalClicked), top);
      signal.iData = id;
      PegGetMessageQueue()->Push(signal);
    });
  }

 private:
  // Steps are never removed, only passed by next_, so a test can append more for a second dialog
  // after the first has used its own.
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  int idle_ = 0;
};

// A global, because the export hook is a plain function with no access to the fixture. SetUp
// empties it, so a test sees just its own exports.
std::vector<std::string> g_exports;

void RecordExport(const char* item, const char* folder, uint32_t kind) {
  // The fifth byte stays zero and ends the string after the four bytes of kind, which are copied
  // in the order they have in memory.
  char code[5] = {};
  std::memcpy(code, &kind, 4);
  g_exports.push_back(std::string(folder) + "/" + item + " " + code);
}

// Runs the editor inside the real frame and loader, with pump_ as the user. Dialogs run inside the
// call that opens them, so a test queues its keys and clicks before it sends the command.
class Editor : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    platform::SetHostPump(&pump_);
    g_exports.clear();
    SetExportToExchangeFileHook(RecordExport);
  }
  void TearDown() override {
    SetExportToExchangeFileHook(nullptr);
    ProgramTest::TearDown();
  }

  // Opens the editor on main/name as the loader does (create: a new item of
  // the loader's kind word, 1 normal, 0 text, 2 function).
  ProgEditor* Open(const char* name, uint32_t cursor = 1, uint8_t create = 0, uint8_t kind = 1) {
    // Tests may store their items first and leave the launch to this line. Later calls reuse the
    // loader that is already there.
    if (Loader() == nullptr) Launch();
    QVModuleWindow* window = OpenProgEditor(Loader(), Frame(), "main", name, Loader()->FileCombo(), cursor, create, kind);
    // EXPECT rather than ASSERT: a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_NE(window, nullptr);
    Frame()->ShowPrimaryWindow(window, false);
    PegGetPresentationManager()->SetFocus(window);
    // Lets the messages of the activation run out before the test looks at the editor. The search
    // test, for one, relies on the edit box having the focus by then.
    kit_->Flush();
    return static_cast<ProgEditor*>(window);
  }
  // Goes straight to the editor's handler rather than through the queue, so the command and any
  // dialog it opens have finished when this returns.
  static void Command(ProgEditor* editor, uint16_t id) {
    PegMessage message(PegSignalType(id, kSignalClicked), editor);
    message.iData = id;
    editor->HandleMessage(message);
  }
  void FocusBox(ProgEditor* editor) { PegGetPresentationManager()->SetFocus(editor->EditBox()); }
  // The editor's pointer must not be used after this; tests that go on take a new one from Open.
  void Close(ProgEditor* editor) {
    Frame()->CloseModuleWindow(editor);
    kit_->Flush();
  }
  // Gives the body and the stored kind in one string. The stored kinds are not Open's kind words:
  // a normal program is 0 here and 1 there, a text is 2 here and 0 there.
  static std::string Source(const char* name) {
    std::string text;
    const char* start = nullptr;
    const char* end = nullptr;
    uint8_t kind = 0;
    if (GetNamedTextVarBody("main", name, &start, &end, &kind) != 0 || end == nullptr) return "missing";
    return std::string(end) + " kind=" + std::to_string(kind);
  }
  // The item's raw bytes as lower-case hex without separators, the form Python's hex() prints, so
  // that the two can be compared as text.
  static std::string Bytes(const char* folder, const char* name) {
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(folder, name, &type, nullptr, &data, &size) != 0) return "missing";
    std::string hex;
    char two[3];
    for (uint32_t i = 0; i < size; ++i) {
      std::snprintf(two, sizeof two, "%02x", data[i]);
      hex += two;
    }
    return hex;
  }
  static std::string EditorDump() { return DumpWith(DumpProgEditor); }
  static bool Exists(const char* folder, const char* name) {
    return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
  }
  // Leaves about `left` bytes of main memory free.
  static void FillMemory(uint32_t left) {
    const uint32_t free = McsGetFreeBytes(nullptr);
    // Keeps the unsigned subtraction below from wrapping round when less memory is free than the
    // test wants to leave.
    ASSERT_GT(free, left + 64);
    // Rounds the size down to a multiple of four. With 10003 bytes free and 1000 to leave, 10003 -
    // 1000 - 32 = 8971 becomes 8968.
    const uint32_t size = (free - left - 32) & ~3u;
    ASSERT_EQ(McsStoreItem("main", "zzfill", 78, size, nullptr), 0);
  }

  StepPump pump_;
};

TEST_F(Editor, OpensNewExistingAndCompressedItems) {
  Store("p", 0, "\\pa\\p1+a\\x0dDisp a");
  Store("t", 2, "some text");
  Store("c", 0, "\\p\\p2+2");
  uint32_t errorPos = 0;
  // Stores c again with kind 1, the compressed form, over the source text put there above.
  ASSERT_EQ(StoreProgText("main", "c", 1, "2+2", "", &errorPos), 0);
  Launch();
  ProgEditor* editor = Open("p");
  EXPECT_EQ(EditorDump(), "editor p N params=a modified=0\n| 1+a\n| Disp a\ncursor 1\n");
  EXPECT_TRUE(editor->Editable());
  EXPECT_STREQ(editor->Name(), "p");
  EXPECT_STREQ(editor->TypeMark(), "N");
  EXPECT_STREQ(editor->ParamField()->DataGet(), "a");
  EXPECT_STREQ(editor->EditBox()->DataGet(), "1+a\rDisp a");
  EXPECT_FALSE(editor->Modified());
  Close(editor);
  editor = Open("t");
  EXPECT_STREQ(editor->TypeMark(), "T");
  Close(editor);
  editor = Open("new", 1, 1, 2);
  EXPECT_STREQ(editor->TypeMark(), "F");
  // A new item counts as modified from the start, before anything is typed, because nothing is
  // stored under its name yet.
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(editor->EditBox()->TextLength(), 0);
  editor->EditBox()->SetText("x^2");
  editor->ParamField()->SetText("x");
  Command(editor, kCmdEditorSave);
  EXPECT_FALSE(editor->Modified());
  Close(editor);
  // A function body comes back detokenised.
  editor = Open("new");
  EXPECT_STREQ(editor->EditBox()->DataGet(), "x^2");
  EXPECT_STREQ(editor->ParamField()->DataGet(), "x");
  Close(editor);
  // A compressed program has nothing to edit.
  editor = Open("c");
  EXPECT_FALSE(editor->Editable());
  EXPECT_EQ(editor->EditBox(), nullptr);
  EXPECT_STREQ(editor->Name(), "");
  EXPECT_EQ(EditorDump(), "editor - No File\n");
  // With no item open there is also no edit box, so the save has to stop before it reaches for
  // one. It does so without a message.
  Command(editor, kCmdEditorSave);
  EXPECT_TRUE(Boxes().empty());
  Close(editor);
}

TEST_F(Editor, SaveStoresTheTextAndAFailurePutsTheCaretAtTheError) {
  ProgEditor* editor = Open("s", 1, 1, 1);
  editor->EditBox()->SetText("1+1\r2+2\r3**\r4");
  Command(editor, kCmdEditorSave);
  ASSERT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Invalid Syntax"});
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(editor->CursorLogicalLine(), 3u);
  // The lines "1+1" and "2+2" take four bytes each with their breaks, so offset 8 is the start of
  // the third line, the one that holds the error.
  EXPECT_EQ(editor->EditBox()->CaretOffset(), 8u);
  // The failed save left no item behind, not even the two good lines.
  EXPECT_FALSE(Exists("main", "s"));
  Boxes().clear();
  editor->EditBox()->SetText("1+1\r2+2");
  Command(editor, kCmdEditorSave);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(Source("s"), "1+1\r2+2 kind=0");
  // A successful save also makes the item the loader's selection.
  EXPECT_STREQ(Loader()->SelectedName(), "s");
}

TEST_F(Editor, TheSaveQuestionSavesDiscardsOrStays) {
  Store("q", 0, "1");
  struct Case {
    uint32_t answer;
    bool closed;
    const char* stored;
  };
  // Yes stores the new text and closes the file, No closes it with the old text kept, and Cancel
  // leaves both the file open and the store untouched.
  for (const Case& c : {Case{kButtonYes, true, "2 kind=0"}, Case{kButtonNo, true, "1 kind=0"},
                        Case{kButtonCancel, false, "1 kind=0"}}) {
    ProgEditor* editor = Open("q");
    editor->EditBox()->SetText("2");
    // The change signal is sent by hand, so that the editor takes the text as edited by the user;
    // the check below makes sure of it before the question is tested.
    editor->HandleMessage(PegMessage(PegSignalType(kIdEditorBox, 9), editor));
    ASSERT_TRUE(editor->Modified());
    Boxes().clear();
    BoxAnswer() = c.answer;
    Command(editor, kCmdEditorCloseFile);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"WARNING!|Save changes?"}) << c.answer;
    // Closing the file leaves the window in place without an item, so Editable() tells whether the
    // file was closed.
    EXPECT_EQ(!editor->Editable(), c.closed) << c.answer;
    EXPECT_EQ(Source("q"), c.stored) << c.answer;
    if (c.closed) {
      EXPECT_EQ(EditorDump(), "editor - No File\n");
    }
    // After Cancel the changed text is still in the editor, so No is set before the window goes.
    BoxAnswer() = kButtonNo;
    Close(editor);
    uint32_t errorPos = 0;
    // Puts the old text back for the next case, since the Yes case has stored "2".
    ASSERT_EQ(StoreProgText("main", "q", 0, "1", "", &errorPos), 0);
  }
}

TEST_F(Editor, ModeChangeSwitchesProgramsAndRefusesFunctions) {
  Store("p", 0, "1+1");
  ProgEditor* editor = Open("p");
  Command(editor, kCmdEditorToText);
  EXPECT_STREQ(editor->TypeMark(), "T");
  EXPECT_TRUE(editor->Modified());
  Command(editor, kCmdEditorSave);
  EXPECT_EQ(Source("p"), "1+1 kind=2");
  Command(editor, kCmdEditorToNormal);
  EXPECT_STREQ(editor->TypeMark(), "N");
  Close(editor);
  // No save command was sent after the change back to normal: closing the window stored it.
  EXPECT_EQ(Source("p"), "1+1 kind=0");
  editor = Open("f", 1, 1, 2);
  Boxes().clear();
  Command(editor, kCmdEditorToText);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Invalid Data Type"});
  EXPECT_STREQ(editor->TypeMark(), "F");
  Command(editor, kCmdEditorCompress);
  // The refused compress adds a second box to the one from the refused type change.
  EXPECT_EQ(Boxes().size(), 2u);
  editor->EditBox()->SetText("");
  BoxAnswer() = kButtonNo;
}

TEST_F(Editor, SearchFindsWholeCharactersAndReportsWhatIsMissing) {
  Store("p", 0, "a1\\x0dab\\x0dxab\\x0d\\xec\\x61b");
  ProgEditor* editor = Open("p");
  // The first activation gave the box the focus, the caret at the start.
  ASSERT_EQ(PegGetPresentationManager()->GetFocus(), editor->EditBox());
  // The searches below start from here. The text's offsets are "a1" at 0, "ab" at 3, "xab" at 6
  // and the two-byte character at 10.
  ASSERT_EQ(editor->EditBox()->CaretOffset(), 0u);
  Command(editor, kCmdEditorSearchNext);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|No word is specified."});
  Boxes().clear();
  pump_.Type("ab");
  pump_.Signal(kButtonOk);
  // The dialog runs inside this command and takes its keys from the steps queued above.
  Command(editor, kCmdEditorNewSearch);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(editor->EditBox()->CaretOffset(), 3u);
  EXPECT_EQ(editor->CursorLogicalLine(), 2u);
  Command(editor, kCmdEditorSearchNext);
  // The match at 7 lies inside "xab": a search looks for characters in a row, not for separate
  // words.
  EXPECT_EQ(editor->EditBox()->CaretOffset(), 7u);
  EXPECT_EQ(editor->CursorLogicalLine(), 3u);
  // The last line's "\xec\x61" b holds the bytes "ab" across a character's
  // two bytes: no match starts inside it.
  Command(editor, kCmdEditorSearchNext);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Not Found"});
  // The literal is split because "\xecab" would be read as one long hex escape. The "a" at offset
  // 1 is the second byte of a character, so the only place the bytes match does not count.
  EXPECT_EQ(ProgFindText("\xec" "ab", 0, "ab"), -1);
  // The search starts at 1, in the middle of the two-byte character. It passes over that byte and
  // finds the match at 2.
  EXPECT_EQ(ProgFindText("\xec" "aab", 1, "ab"), 2);
  // An empty word matches nowhere, rather than at every offset.
  EXPECT_EQ(ProgFindText("xyz", 0, ""), -1);
}

TEST_F(Editor, KeywordsInsertWithTheirSuffixAndLeaveTheClipboard) {
  struct Case {
    const char* keyword;
    const char* inserted;
  };
  // One keyword for each form of insertion: an opening bracket, a space after, a space on both
  // sides, and two that go in bare.
  const Case cases[] = {{"not", "not("}, {"If", "If "}, {"and", " and "}, {"Cls", "Cls"}, {"Then", "Then"}};
  // The ids by the menus' own entries.
  auto idOf = [](const char* keyword) -> uint16_t {
    // Goes through the whole id range and skips ids without an entry, so the test names keywords
    // by their text and does not depend on their numbers. Zero means not found.
    for (uint16_t id = kProgFirstKeywordId; id <= kProgLastKeywordId; ++id) {
      const PegMenuDescription* e = FindProgKeywordEntry(id);
      if (e != nullptr && std::strcmp(e->text, keyword) == 0) return id;
    }
    return 0;
  };
  ProgEditor* editor = Open("k", 1, 1, 1);
  PegGetPresentationManager()->SetClipboardText("mine");
  for (const Case& c : cases) {
    const uint16_t id = idOf(c.keyword);
    ASSERT_NE(id, 0) << c.keyword;
    char text[kProgKeywordTextLimit + 1];
    ASSERT_TRUE(ProgKeywordInsertText(id, text));
    EXPECT_STREQ(text, c.inserted);
    editor->EditBox()->SetText("");
    // Not while the parameter line has the focus.
    PegGetPresentationManager()->SetFocus(editor->ParamField());
    Command(editor, id);
    EXPECT_EQ(editor->EditBox()->TextLength(), 0) << c.keyword;
    FocusBox(editor);
    Command(editor, id);
    EXPECT_STREQ(editor->EditBox()->DataGet(), c.inserted) << c.keyword;
    // The insertion goes by way of a paste, so the user's own clipboard text has to be back
    // afterwards.
    EXPECT_EQ(PegGetPresentationManager()->GetClipboardText(), "mine");
  }
  // ":" and the separator mark, which writes the statement break; 229
  // entries in all.
  char text[kProgKeywordTextLimit + 1];
  ASSERT_TRUE(ProgKeywordInsertText(3025, text));
  EXPECT_STREQ(text, ":");
  ASSERT_TRUE(ProgKeywordInsertText(3026, text));
  EXPECT_STREQ(text, "\r");
  // An id without a keyword gives false, which callers must check before they use the buffer.
  EXPECT_FALSE(ProgKeywordInsertText(3065, text));
  int entries = 0;
  for (uint16_t id = kProgFirstKeywordId; id <= kProgLastKeywordId; ++id) entries += FindProgKeywordEntry(id) ? 1 : 0;
  EXPECT_EQ(entries, 229);
  // A paste that does not fit (the box holds the limit's bytes, "If " is
  // three) changes nothing, the clipboard included.
  editor->EditBox()->SetText(std::string(kProgEditorTextLimit - 2, 'x').c_str());
  Command(editor, idOf("If"));
  // The insertion is all or nothing: two bytes are free and "If " needs three, so not even "If"
  // goes in.
  EXPECT_EQ(editor->EditBox()->TextLength(), kProgEditorTextLimit - 2);
  EXPECT_EQ(PegGetPresentationManager()->GetClipboardText(), "mine");
  editor->EditBox()->SetText("");
  BoxAnswer() = kButtonNo;
}

TEST_F(Editor, ADestroyedEditorKeepsWhatCannotBeStoredAsAText) {
  Store("p", 0, "1");
  ProgEditor* editor = Open("p");
  editor->EditBox()->SetText("1+\r3**");
  editor->HandleMessage(PegMessage(PegSignalType(kIdEditorBox, 9), editor));
  Close(editor);
  // The text does not parse as a program, so the close stores it as kind 2, a text, under the same
  // name. The work is kept and no box is shown.
  EXPECT_EQ(Source("p"), "1+\r3** kind=2");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Editor, TheLoaderOpensItOnTheChosenProgram) {
  Store("p", 0, "5");
  Launch();
  Click(kCmdProgOpenEditor);
  kit_->Flush();
  ProgEditor* editor = FindProgEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_STREQ(editor->Name(), "p");
  EXPECT_EQ(Frame()->ActiveWindow(), editor);
  EXPECT_EQ(EditorDump(), "editor p N params= modified=0\n| 5\ncursor 1\n");
}

TEST_F(Editor, NewFileFromTheEditorStartsAModifiedItem) {
  Store("p", 0, "5");
  ProgEditor* editor = Open("p");
  pump_.Type("n2");
  pump_.Signal(kButtonOk);
  Command(editor, kCmdProgNewFile);
  // New File changes the item inside the same window, so the editor pointer stays valid.
  EXPECT_STREQ(editor->Name(), "n2");
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(editor->EditBox()->TextLength(), 0);
  // Open File starts from the open item; the dialog's OK opens p again,
  // after the question about n2.
  BoxAnswer() = kButtonNo;
  pump_.Signal(kButtonOk);
  Command(editor, kCmdProgOpenFile);
  // Just one question in all: New File did not ask about p, which was unmodified, while Open File
  // asked about n2.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"WARNING!|Save changes?"});
  EXPECT_STREQ(editor->EditBox()->DataGet(), "5");
  EXPECT_FALSE(editor->Modified());
  EXPECT_STREQ(Loader()->SelectedName(), "p");
}

TEST_F(Editor, SaveAsRefusesATakenNameAndExportsTheNewItem) {
  Store("old", 0, "1");
  ProgEditor* editor = Open("a", 1, 1, 1);
  editor->EditBox()->SetText("7*7");
  pump_.Type("old");
  pump_.Signal(kButtonOk);
  // Three backspaces take out "old", which is still in the name field after the refusal; then the
  // new name is typed.
  pump_.Type("\b\b\bb2");
  pump_.Signal(kButtonOk);
  Command(editor, kCmdEditorSaveAs);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|This name already exists."});
  EXPECT_STREQ(editor->Name(), "b2");
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(Source("b2"), "7*7 kind=0");
  EXPECT_EQ(Source("old"), "1 kind=0");
  // One export, for the name that was accepted. The refused "old" was neither exported nor
  // overwritten.
  EXPECT_EQ(g_exports, std::vector<std::string>{"main/b2 SCM_"});
}

TEST_F(Editor, CompressKeepsABackupAndClosesTheEditor) {
  Store("p", 0, "1+1");
  ProgEditor* editor = Open("p");
  pump_.Type("bk");
  pump_.Signal(kButtonOk);
  Command(editor, kCmdEditorCompress);
  kit_->Flush();
  // The command closed the window itself, so the old pointer is dead and the editor is looked up
  // instead.
  EXPECT_EQ(FindProgEditor(), nullptr);
  // The backup holds the readable source, which can no longer be edited under p once that is
  // compressed.
  EXPECT_EQ(Source("bk"), "1+1 kind=0");
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("main", "p", &type, nullptr, &data, &size), 0);
  EXPECT_TRUE(ProgItemIsCompressed(data, size, type));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Editor, ACloseRequestWhoseSaveFailsOffersABackup) {
  Store("p", 0, "1");
  ProgEditor* editor = Open("p");
  editor->EditBox()->SetText("3**");
  editor->HandleMessage(PegMessage(PegSignalType(kIdEditorBox, 9), editor));
  BoxAnswer() = kButtonYes;
  pump_.Type("keep");
  pump_.Signal(kButtonOk);
  editor->HandleMessage(PegMessage(kMsgCloseRequest, editor));
  // The order matters: the question comes first, then the error of the save it led to, and after
  // that the dialog for the backup's name.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"WARNING!|Save changes?", "ERROR!|Invalid Syntax"}));
  // The backup is a text, as "3**" would be refused as a program again, and p keeps its last good
  // version.
  EXPECT_EQ(Source("keep"), "3** kind=2");
  EXPECT_EQ(Source("p"), "1 kind=0");
  // The editor handled the close: it goes without saving again.
  Boxes().clear();
  Close(editor);
  EXPECT_EQ(Source("p"), "1 kind=0");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Editor, ClearAllJumpsSelectAllAndTheRichCopy) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "Disp " + std::to_string(i) + "\\x0d";
  Store("p", 0, text + "9");
  ProgEditor* editor = Open("p");
  PegEditBox* box = editor->EditBox();
  Command(editor, kCmdEditorJumpBottom);
  // Sixty "Disp" lines, each with its break, and the closing "9" make 61 logical lines.
  EXPECT_EQ(editor->CursorLogicalLine(), 61u);
  EXPECT_GT(box->TopLine(), 0);
  Command(editor, kCmdEditorJumpTop);
  EXPECT_EQ(box->CaretOffset(), 0u);
  EXPECT_EQ(box->TopLine(), 0);
  Command(editor, kCmdEditorSelectAll);
  EXPECT_NE(box->EditFlags() & kEditSelection, 0);
  // The rich copy hands the text over a box a page.
  static std::vector<std::string> pages;
  // The vector is static so that the hook can reach it without a capture. It therefore outlives
  // the test and must be emptied before use.
  pages.clear();
  RichCopyLineHook() = [](QVRichCopyWriter*, PegThing* line) {
    // Stores a copy of each page's text, so the pages can be compared after the boxes have gone on
    // to other text.
    pages.push_back(static_cast<PegEditBox*>(line)->DataGet());
  };
  EXPECT_TRUE(editor->RenderRichCopy(nullptr));
  // The hook is global and would go on collecting pages from later copies.
  RichCopyLineHook() = nullptr;
  ASSERT_GT(pages.size(), 1u);
  EXPECT_EQ(pages[0].rfind("Disp 0\r", 0), 0u);
  EXPECT_EQ(pages.back().substr(pages.back().size() - 1), "9");
  // Clear All asks first; Cancel keeps the text.
  BoxAnswer() = kButtonCancel;
  Command(editor, kCmdProgClearAll);
  // Only the question was answered, so the text must not count as changed.
  EXPECT_FALSE(editor->Modified());
  BoxAnswer() = kButtonOk;
  Command(editor, kCmdProgClearAll);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"WARNING!|Are you sure?", "WARNING!|Are you sure?"}));
  EXPECT_EQ(box->TextLength(), 0);
  EXPECT_TRUE(editor->Modified());
  BoxAnswer() = kButtonNo;
}

// ---- temporary records --------------------------------------------------------------------------

TEST_F(Editor, APauseWritesTheRecordsAndTheNextEditorRestoresThem) {
  ProgEditor* editor = Open("w", 1, 1, 1);
  editor->ParamField()->SetText("ab");
  editor->EditBox()->SetText("1+2\r3");
  editor->HandleMessage(PegMessage(kMsgPause, editor));
  // The model of the three records, in Python's struct.
  const qvtesting::ProbeResult model = qvtesting::RunCommand(
      "python3 -c \"import struct\n"
      "def rec(t): b = t.encode() + b'\\\\0'; return (b + b'\\\\0' * (-len(b) % 4)).hex()\n"
      "print(struct.pack('<B9s9sB', 0, b'main', b'w', 0).hex())\n"
      "print(rec('ab'))\n"
      "print(rec('1+2\\\\r3'))\"");
  ASSERT_EQ(model.status, 0) << model.output;
  // The head is 1 + 9 + 9 + 1 = 20 bytes without gaps. The other two records end in a zero and are
  // filled with zeros to a multiple of four: "ab" takes 3 bytes and becomes 4, "1+2\r3" takes 6
  // and becomes 8.
  EXPECT_EQ(Bytes(kProgRecordFolder, kProgRecordHead) + "\n" + Bytes(kProgRecordFolder, kProgRecordParams) + "\n" +
                Bytes(kProgRecordFolder, kProgRecordText) + "\n",
            model.output);
  editor->EditBox()->SetText("");
  Close(editor);
  // The next editor stores the records' program, whichever it opens.
  McsDeleteItem("main", "w");
  // With w deleted and the records written afresh, the program found below can only have come from
  // the records.
  ASSERT_TRUE(WriteProgEditorRecords(0, "main", "w", "ab", "1+2\r3"));
  editor = Open("other", 1, 1, 1);
  EXPECT_EQ(Source("w"), "1+2\r3 kind=0");
  // The records go once their program is stored, or the next editor would restore it again over
  // newer work.
  EXPECT_FALSE(Exists(kProgRecordFolder, kProgRecordHead));
  EXPECT_FALSE(Exists(kProgRecordFolder, kProgRecordText));
  Close(editor);
}

TEST_F(Editor, AnEmptyParameterLineWritesNoParameterRecord) {
  Store("p", 0, "1");
  ProgEditor* editor = Open("p");
  editor->EditBox()->SetText("5+5");
  editor->HandleMessage(PegMessage(PegSignalType(kIdEditorBox, 9), editor));
  editor->HandleMessage(PegMessage(kMsgPause, editor));
  EXPECT_TRUE(Exists(kProgRecordFolder, kProgRecordHead));
  EXPECT_FALSE(Exists(kProgRecordFolder, kProgRecordParams));
  EXPECT_TRUE(Exists(kProgRecordFolder, kProgRecordText));
  // An unmodified stored program leaves nothing.
  uint32_t errorPos = 0;
  // Puts the old text back, so that "5+5" below must come from the records. Their missing
  // parameter record is read as an empty line.
  ASSERT_EQ(StoreProgText("main", "p", 0, "1", "", &errorPos), 0);
  EXPECT_EQ(RecoverProgEditorRecords(), 0);
  EXPECT_EQ(Source("p"), "5+5 kind=0");
  // The first recovery used the records up; -1 says there was nothing to recover.
  EXPECT_EQ(RecoverProgEditorRecords(), -1);
  BoxAnswer() = kButtonNo;
  Close(editor);
}

TEST_F(Editor, RecordsSurviveAFailingStoreAndAFailingCreateRemovesAll) {
  ASSERT_TRUE(WriteProgEditorRecords(0, "main", "r", "", std::string(3000, '1').c_str()));
  FillMemory(1000);
  // About 1000 bytes are free and the program needs more than 3000, so the store fails. The
  // records stay, as they hold the only copy of the work.
  EXPECT_NE(RecoverProgEditorRecords(), 0);
  EXPECT_TRUE(Exists(kProgRecordFolder, kProgRecordHead));
  EXPECT_TRUE(Exists(kProgRecordFolder, kProgRecordText));
  // The 8000-byte text does not fit either. A head without its text would be misleading, so a
  // failed write removes all three records, the earlier ones included.
  EXPECT_FALSE(WriteProgEditorRecords(0, "main", "r", "x", std::string(8000, '2').c_str()));
  for (const char* name : {kProgRecordHead, kProgRecordParams, kProgRecordText})
    EXPECT_FALSE(Exists(kProgRecordFolder, name)) << name;
  // Gives the memory back that FillMemory took.
  McsDeleteItem("main", "zzfill");
}

TEST_F(Editor, RecoveredNamesEndAtTheirNinthByteAndUnknownTypesAreNormal) {
  // The bytes are the type at 0, the folder from 1, the name from 10 and one last byte at 19. All
  // start as zero, which ends the folder after the four letters copied below.
  uint8_t head[kProgRecordHeadSize] = {};
  // Not one of the known types; the recovery takes it as a normal program, kind 0.
  head[0] = 9;
  std::memcpy(head + 1, "mainXXXXX", 4);
  // Nine letters fill the name's field and leave no room for a closing zero. The recovery must end
  // the name itself, and gives up the ninth letter for it.
  std::memcpy(head + 10, "abcdefghi", 9);
  // The editor writes zero in this byte. Another value must not upset the recovery.
  head[19] = 0x77;
  const uint8_t text[4] = {'7', 0, 0, 0};
  ASSERT_EQ(McsStoreItem(kProgRecordFolder, kProgRecordHead, kProgRecordType, kProgRecordHeadSize, head), 0);
  ASSERT_EQ(McsStoreItem(kProgRecordFolder, kProgRecordText, kProgRecordType, 4, text), 0);
  EXPECT_EQ(RecoverProgEditorRecords(), 0);
  EXPECT_EQ(Source("abcdefgh"), "7 kind=0");
}

// ---- lines --------------------------------------------------------------------------------------

TEST_F(Editor, LogicalLinesMapToTheDisplayedLinesTheyStartOn) {
  PegEditBox box(PegRect::Make(0, 0, 80, 200), 1, 4354, "", 30720);
  box.SetFont(PegGetDefaultFont());
  const std::string longLine = "aaaa bbbb cccc dddd eeee ffff gggg";
  box.SetText((longLine + "\rsecond\rthird").c_str());
  // Three logical lines on four or more displayed ones: the first has wrapped, without which the
  // test would show nothing.
  ASSERT_GE(box.TotalLines(), 4);
  // The first logical line's displayed lines: the second logical line starts
  // right after them.
  int16_t wrapped = 0;
  while (box.LineOffset(static_cast<int16_t>(wrapped + 1)) < longLine.size() + 1) ++wrapped;
  const uint32_t firstLines = static_cast<uint32_t>(wrapped) + 1;
  EXPECT_EQ(ProgLogicalToDisplayedLine(&box, 0), 0u);
  EXPECT_EQ(ProgLogicalToDisplayedLine(&box, 1), 1u);
  EXPECT_EQ(ProgLogicalToDisplayedLine(&box, 2), firstLines + 1);
  EXPECT_EQ(ProgLogicalToDisplayedLine(&box, 3), firstLines + 2);
  // A logical line past the end gives a number above the total, which is how a caller can tell
  // that it does not exist.
  EXPECT_GT(ProgLogicalToDisplayedLine(&box, 9), static_cast<uint32_t>(box.TotalLines()));
  EXPECT_EQ(ProgLogicalLineOf("a\rb\rc", 4), 3u);
  EXPECT_EQ(ProgDisplayedLineAtOrAfter(&box, box.LineOffset(1) - 1), 1);
  // A caret line past the text opens at the first line.
  Store("p", 0, "1\\x0d2\\x0d3");
  ProgEditor* editor = Open("p", 9);
  EXPECT_EQ(editor->CursorLogicalLine(), 1u);
  Close(editor);
  editor = Open("p", 3);
  EXPECT_EQ(editor->CursorLogicalLine(), 3u);
  Close(editor);
}

}  // namespace
