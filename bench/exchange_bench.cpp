// The exchange tree's copies to and listings of computer folders: a
// main-memory folder of 1,000 variables copied from a state file into an
// empty computer folder (1,000 exported-data files), against writing the
// same bytes with platform::WriteWholeFile; and a computer folder of 1,000
// .qxz files listed (each read by its client), against reading them whole.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/exported_data_file.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/system_folders.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"

namespace {

// The state file, the ready-made .qxz files and the two plain file benchmarks all loop over this
// count, so they cover the same names. The benchmark names spell out 1000 and do not follow a
// change here.
constexpr int kVariables = 1000;

// Zero padding gives equal lengths: 0 becomes V0000 and 999 becomes V0999. The buffer has room for
// seven digits after the V and the terminator.
std::string VariableName(int i) {
  char name[9];
  std::snprintf(name, sizeof name, "V%04d", i);
  return name;
}

// A main-memory header of folder "main" for an integer of 4 bytes.
std::string Header(const std::string& name) {
  // The folder and the name are each padded with 0xFF to 16 bytes: main takes 12, V0042 takes 11.
  // With the 7 and 10 bytes that follow, a header is 49 bytes. A name may have at most 16
  // characters, or the unsigned subtraction wraps.
  std::string header = "main";
  header.append(12, '\xFF');
  header += name;
  header.append(16 - name.size(), '\xFF');
  // The explicit length is needed because the literal starts with a zero byte, at which a plain C
  // string would end.
  header += std::string("\x00\x00\x00\x04\x03\x55\x51", 7);
  header.append(10, '\xFF');
  return header;
}

const std::string kData("\x00\x00\x00\x07", 4);

// A temporary folder with the state file of 1,000 variables and an empty
// folder for the copies.
struct Fixture {
  Fixture() {
    // A writable array, since mkdtemp replaces the X characters in place and the result is read
    // back from it.
    char pattern[] = "/tmp/qv_exchange_bench_XXXXXX";
    root = mkdtemp(pattern) != nullptr ? platform::CanonicalFolder(pattern) : std::string();
    state = root + "/s.qvz";
    out = root + "/out";
    files = root + "/files";
    platform::MakeFolder(out);
    platform::MakeFolder(files);
    {
      // The inner block ends the client before the export files are written. ops is declared after
      // the client, so it is released first.
      LocalQWXClient client(state);
      std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
      QWXObjectRef folder(new FolderQWXObject(nullptr, QWXObjectRef(), "main", nullptr));
      for (int i = 0; i < kVariables; ++i) {
        const std::string name = VariableName(i), header = Header(name);
        ops->Store(QWXOperationContext(folder), &header, &kData, name);
      }
      client.Commit();
    }
    for (int i = 0; i < kVariables; ++i) {
      const std::string name = VariableName(i);
      exchange::WriteExportedDataFile(files + "/" + name + "-(Integer).qxz", kQWXTagMainMemory, "main", name,
                                      Header(name), kData);
    }
  }
  ~Fixture() {
    // Files go before the folders that hold them, and root goes last because it contains
    // everything else.
    Clear(out);
    Clear(files);
    platform::RemoveFolder(out);
    platform::RemoveFolder(files);
    platform::RemoveFileEntry(state);
    platform::RemoveFolder(root);
  }
  static void Clear(const std::string& folder) {
    std::vector<platform::FolderEntry> entries;
    platform::ListFolder(folder, entries);
    for (const platform::FolderEntry& entry : entries)
      if (entry.name != "." && entry.name != "..") platform::RemoveFileEntry(folder + "/" + entry.name);
  }
  std::string root, state, out, files;
};

Fixture& Shared() {
  // Built on the first call and kept until the program exits, so the benchmarks share one set of
  // files and none times the setup.
  static Fixture fixture;
  return fixture;
}

void BM_ExportFolderOf1000(benchmark::State& state) {
  Fixture& f = Shared();
  QWXScriptedDialogs dialogs;
  // Declared after dialogs, so the scope ends while the object it points to still exists.
  QWXDialogRunnerScope installed(&dialogs);
  QWXObjectRef source(new RootQWXObject<BookmarkQWXObject>(nullptr, QWXObjectRef(), f.state, nullptr));
  source->CreateChildren();
  QWXObjectRef memory = static_cast<BookmarkQWXObject*>(source.Get())->MemoryPart();
  memory->CreateChildren();
  QWXObjectRef main = memory->FindChildByKey("main");
  main->CreateChildren();
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass starts with an empty target, whatever an earlier pass or benchmark left there.
    // Clearing and copying the list of children are untimed, but releasing the folder object at
    // the end of the pass is timed.
    Fixture::Clear(f.out);
    QWXObjectRef folder(new TempSystemFolderQWXObject(nullptr, QWXObjectRef(), f.out, nullptr));
    const std::list<QWXObjectRef> variables = main->Children();
    state.ResumeTiming();
    for (const QWXObjectRef& variable : variables) folder->CopyFrom(nullptr, variable);
  }
}
BENCHMARK(BM_ExportFolderOf1000)->Unit(benchmark::kMillisecond);

// The same files' bytes written with platform::WriteWholeFile.
void BM_WriteSameBytes(benchmark::State& state) {
  Fixture& f = Shared();
  // All contents are read into memory before the loop, so only the writing is timed.
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < kVariables; ++i) {
    const std::string name = VariableName(i) + "-(Integer).qxz";
    std::string bytes;
    platform::ReadWholeFile(f.files + "/" + name, bytes);
    files.emplace_back(f.out + "/" + name, bytes);
  }
  for (auto _ : state) {
    state.PauseTiming();
    Fixture::Clear(f.out);
    state.ResumeTiming();
    for (const auto& [path, bytes] : files) platform::WriteWholeFile(path, bytes.data(), bytes.size());
  }
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_ListFolderOf1000(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // A new object each pass, so no listing from the previous pass is reused; its release is part
    // of the time.
    QWXObjectRef folder(new TempSystemFolderQWXObject(nullptr, QWXObjectRef(), f.files, nullptr));
    folder->CreateChildren();
    benchmark::DoNotOptimize(folder->Children().size());
  }
}
BENCHMARK(BM_ListFolderOf1000)->Unit(benchmark::kMillisecond);

// The same files read whole.
void BM_ReadSameFiles(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (int i = 0; i < kVariables; ++i) {
      std::string bytes;
      platform::ReadWholeFile(f.files + "/" + VariableName(i) + "-(Integer).qxz", bytes);
      benchmark::DoNotOptimize(bytes);
    }
  }
}
BENCHMARK(BM_ReadSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
