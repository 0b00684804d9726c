// `qvprobe notebook FILE [OUT]`: reads the notebook stream in FILE (the
// bytes of a notebook file or work copy, as written) and prints what it
// holds: `notebook error=E strips=N`, one line per strip (`T TEXT` text,
// `M TEXT` math input, `A TEXT` answer line, `P<code> CAPTION` application
// strip, followed by `document TYPE`, `data type=T size=N HEX`, `system
// size=N` of its document and `help type=T size=N HEX` of its help text),
// `setup HEX` (the 40 setup
// bytes of its setup block), `financial HEX` (the 9 financial bytes) and
// `item NAME type=T HEX` for each item of its folder block. With OUT, the
// notebook read is written back (the current version) into OUT.
//
// `qvprobe notebook list FILE`: FILE is a notebook file as the storage
// memory keeps it; prints `notebook strips=N` and the strip lines, or
// `code=N` when the notebook's reader refuses it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/main/notebook/mcs_data_documents.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "host/calculator_applications.h"
#include "host/calculator_run.h"
#include "matheditor/math_window.h"
#include "mathml/unicode_converter.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/kernel_start.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

constexpr char kProbeFolder[] = "@REV1";
constexpr char kProbeItem[] = "NbProbe";
constexpr uint8_t kProbeItemType = 78;
constexpr char kListFolder[] = "probe.SHF";
constexpr char kListFile[] = "list.WSX";

std::string Hex(const uint8_t* bytes, uint32_t n) {
  std::string out;
  char two[3];
  for (uint32_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02X", bytes[i]);
    out += two;
  }
  return out;
}

// The items behind an application strip: its document's reference (and
// settings part), then its help text.
void PrintReference(const char* what, QVMCSReference* reference) {
  if (reference == nullptr) return;
  uint32_t size = 0;
  const uint8_t* data = reference->GetData(&size);
  std::printf("%s type=%u size=%u %s\n", what, static_cast<unsigned>(reference->itemType), static_cast<unsigned>(size),
              Hex(data, data != nullptr ? size : 0).c_str());
}

void PrintStripData(WorksheafContainer* strip) {
  if (auto* data = dynamic_cast<MCSDataDocument*>(strip->CurrentDocument())) {
    std::printf("document %u\n", static_cast<unsigned>(data->TypeId()));
    PrintReference("data", data->Reference());
    if (auto* both = dynamic_cast<QVMCSIncludeSystemReference*>(data->Reference())) {
      uint32_t size = 0;
      both->SystemPart().GetData(&size);
      std::printf("system size=%u\n", static_cast<unsigned>(size));
    }
  }
  if (strip->HelpText() != nullptr && strip->HasNoteButton()) PrintReference("help", strip->HelpText()->Reference());
}

// One line a strip: `T`, `M`, `A`, `H` or `P<code>` and its text.
void PrintStrips(WorksheafDocument* document, bool withData) {
  for (PegThing* strip : document->strips) {
    QVString text;
    if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->CopyLinearText(text, false);
    if (strip->type_code == kStripApplication) {
      auto* container = static_cast<WorksheafContainer*>(strip);
      std::printf("P%u %s\n", static_cast<unsigned>(container->StoredCode()), Utf8FromCalcTextEscaped(text.Text()).c_str());
      if (withData) PrintStripData(container);
      continue;
    }
    const char kind = WorksheafModuleWindow::IsTextStrip(strip)      ? 'T'
                      : WorksheafModuleWindow::IsHotLinkStrip(strip) ? 'H'
                      : WorksheafModuleWindow::IsAnswerLine(strip)   ? 'A'
                                                                     : 'M';
    std::printf("%c %s\n", kind, Utf8FromCalcTextEscaped(text.Text()).c_str());
  }
}

void PrintNotebook(WorksheafDocument* document, int32_t error) {
  std::printf("notebook error=%d strips=%zu\n", error, document != nullptr ? document->strips.size() : 0);
  if (document == nullptr) return;
  PrintStrips(document, true);
  std::printf("setup %s\n", Hex(document->setupBlock.setup, kSetupBlockBytes).c_str());
  std::printf("financial %s\n", Hex(document->setupBlock.financial, kSetupBlockFinancialBytes).c_str());
  static char names[300][9];
  const uint32_t n = McsListAllItems(kNotebookFolder, names, 300);
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    McsFindItem(kNotebookFolder, names[i], &type, nullptr, &data, &size);
    std::printf("item %s type=%u %s\n", names[i], type, Hex(data, data != nullptr ? size : 0).c_str());
  }
}

// A fresh calculator, as at the program's first start.
void StartFreshCalculator() {
  InstallCalculatorServices();
  // The applications register the classes their strips keep in the stream
  // (a geometry strip's drawing), as at the calculator's start.
  RegisterCalculatorApplications();
  McsInitArena();
  shell::StartAlgebraKernel();
  CreateDefaultSettings();
  McsCreateFolder(kNotebookFolder, nullptr);
}

// `notebook list FILE`: FILE holds a notebook file as the storage memory
// keeps it (compressed); it is read there through the notebook's reader.
int RunNotebookList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::printf("error cannot read %s\n", path.c_str());
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  StartFreshCalculator();
  FlashFileSystem& fs = FlashGetFileSystem();
  fs.CreateFolder(kListFolder);
  const std::string file = std::string(kListFolder) + "\\" + kListFile;
  const int handle = fs.CreateFile(file, false) >= 0 ? fs.Open(file, kFlashModeAppend) : -1;
  const bool stored = handle > 0 && fs.Write(handle, bytes.data(), static_cast<uint32_t>(bytes.size()), -1) ==
                                        static_cast<int>(bytes.size());
  if (handle > 0) fs.Close(handle);
  if (!stored) {
    std::printf("error cannot store %zu bytes\n", bytes.size());
    return 1;
  }
  WorksheafDocument* document = nullptr;
  int32_t error = 0;
  {
    QVReadFlashFile reader(kListFile, kListFolder, 1);
    AddWorksheafFactory(reader);
    document = reader.ReadObjectOf<WorksheafDocument>();
    error = reader.GetError();
  }
  if (document != nullptr) document->ownsStrips = 1;
  if (error != 0 || document == nullptr) {
    std::printf("code=%d\n", error != 0 ? error : kErrorMemoryFullCode);
  } else {
    std::printf("notebook strips=%zu\n", document->strips.size());
    PrintStrips(document, false);
  }
  delete document;
  return 0;
}

int RunNotebook(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "list") return RunNotebookList(args[1]);
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: qvprobe notebook FILE [OUT] | notebook list FILE\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::printf("error cannot read %s\n", args[0].c_str());
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  StartFreshCalculator();
  // Main-memory items hold whole words: zeros after the stream's end.
  bytes.resize((bytes.size() + 3) & ~size_t{3}, 0);
  if (bytes.empty() || McsStoreItem(kProbeFolder, kProbeItem, kProbeItemType, static_cast<uint32_t>(bytes.size()),
                                    bytes.data()) != kMcsOk) {
    std::printf("error cannot store %zu bytes\n", bytes.size());
    return 1;
  }
  WorksheafDocument* document = nullptr;
  int32_t error = 0;
  {
    QVReadMCSFile reader(kProbeItem, kProbeFolder, kProbeItemType);
    AddWorksheafFactory(reader);
    document = reader.ReadObjectOf<WorksheafDocument>();
    error = reader.GetError();
  }
  if (document != nullptr) document->ownsStrips = 1;
  if (error != 0) {
    delete document;
    document = nullptr;
  }
  PrintNotebook(document, error);
  if (args.size() == 2 && document != nullptr) {
    QVWriteMCSFile writer("NbOut", kProbeFolder, kProbeItemType);
    writer.WriteObject(document);
    writer.Open();
    writer.WriteObject(document);
    const uint32_t stored = writer.StoredBytes();
    writer.CloseItem();
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!writer.IsOk() || McsFindItem(kProbeFolder, "NbOut", nullptr, nullptr, &data, &size) != kMcsOk) {
      std::printf("error cannot write\n");
    } else {
      std::ofstream out(args[1], std::ios::binary);
      out.write(reinterpret_cast<const char*>(data), stored < size ? stored : size);
    }
  }
  delete document;
  return 0;
}

}  // namespace

QVPROBE_COMMAND(notebook, "notebook",
                "FILE [OUT] (a notebook stream: its strips, setup bytes and folder items) | list FILE (a stored "
                "notebook file: its strips)",
                RunNotebook);
