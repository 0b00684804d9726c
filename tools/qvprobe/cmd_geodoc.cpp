// `qvprobe geodoc`: what a Geometry drawing keeps beside its objects, one
// operation a line: the decimal ranges of its graphs (`scale`, `union`,
// `intersect`, `valid`, `nice`) and the automatic names of new objects
// (`next`, `release`, `reset`, `names write`, `names read`). Numbers are in
// the `qvprobe bcd` text form. A bad line prints `error: ...` and the probe
// goes on; blank lines are skipped.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "apps/geometry/view/geometry_name_generator.h"
#include "geometry/math/obcd_range.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace geodocprobe {

using Reader = geomprobe::Reader;

std::string Text(const OBCD& x) { return geomprobe::Text(x); }

struct DocState {
  std::unique_ptr<geomapp::GeometryNameGenerator> names = std::make_unique<geomapp::GeometryNameGenerator>();
};

struct DocOp {
  const char* name;
  std::string (*run)(Reader& r, DocState& s);
};

OBCDRange ReadRange(Reader& r) {
  const OBCD low = r.Number();
  const OBCD high = r.Number();
  return OBCDRange(low, high);
}

std::string RangeLine(const OBCDRange& range) { return "low=" + Text(range.low) + " high=" + Text(range.high); }

std::string Scale(Reader& r, DocState&) {
  const OBCDRange range = ReadRange(r);
  const OBCD factor = r.Number();
  OBCDRange out;
  range.ScaleAboutCentre(&out, factor);
  return RangeLine(out);
}

std::string Union(Reader& r, DocState&) {
  const OBCDRange a = ReadRange(r);
  const OBCDRange b = ReadRange(r);
  OBCDRange out;
  OBCDRange::Union(&out, a, b);
  return RangeLine(out);
}

std::string Intersect(Reader& r, DocState&) {
  const OBCDRange a = ReadRange(r);
  const OBCDRange b = ReadRange(r);
  OBCDRange out;
  OBCDRange::Intersection(&out, a, b);
  return RangeLine(out);
}

std::string Valid(Reader& r, DocState&) { return std::string("valid=") + (ReadRange(r).IsValid() ? "1" : "0"); }

std::string Nice(Reader& r, DocState&) {
  OBCD value{};
  ReadRange(r).NiceCentre(&value);
  return "value=" + Text(value);
}

int32_t ReadKind(Reader& r) {
  const int32_t kind = r.Integer();
  if (r.Error().empty() && (kind < 0 || kind >= geomapp::kNameKindCount)) r.Fail("the kind is not 0 to 8");
  return kind;
}

std::string Next(Reader& r, DocState& s) {
  const int32_t kind = ReadKind(r);
  const int32_t count = r.Remaining() != 0 ? r.Integer() : 1;
  if (r.Error().empty() && (count < 1 || count > 1000)) r.Fail("the count is not 1 to 1000");
  if (!r.Error().empty()) return "";
  std::string out;
  for (int32_t i = 0; i < count; ++i) {
    if (i != 0) out += " ";
    out += geomprobe::Utf8(s.names->NextName(kind).Text());
  }
  return out;
}

// As the document releases a deleted object's name: every sequence but 6
// and 7 may give it back; the kind only names the sequence meant.
std::string Release(Reader& r, DocState& s) {
  ReadKind(r);
  const std::string name = r.Word();
  if (!r.Error().empty()) return "";
  s.names->ReleaseName(QVString(name.c_str()));
  return "ok";
}

std::string Reset(Reader&, DocState& s) {
  s.names->Reset();
  return "ok";
}

std::string Names(Reader& r, DocState& s) {
  const std::string what = r.Word();
  if (what == "write") {
    probestream::ByteWriter writer;
    s.names->Write(writer);
    writer.Open();
    s.names->Write(writer);
    const std::string& bytes = writer.Data();
    std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "hex=" + hex;
  }
  if (what != "read") {
    r.Fail("names write, or names read VERSION HEX");
    return "";
  }
  const int32_t version = r.Integer();
  const std::string hex = r.Word();
  std::vector<uint8_t> bytes;
  if (r.Error().empty() && (version < 0 || version > 0xFFFF)) r.Fail("the version is out of range");
  if (r.Error().empty() && !ProbeFromHex(hex, &bytes)) r.Fail("'" + hex + "' is not hexadecimal");
  if (!r.Error().empty()) return "";
  probestream::ByteReader reader(std::string(bytes.begin(), bytes.end()));
  reader.SetDocumentVersion(static_cast<uint16_t>(version));
  reader.SetVersion(static_cast<uint16_t>(version));
  auto names = std::make_unique<geomapp::GeometryNameGenerator>();
  names->Read(reader);
  s.names = std::move(names);
  return "code=" + std::to_string(reader.GetError());
}

const DocOp kDocOps[] = {
    {"scale", Scale}, {"union", Union}, {"intersect", Intersect}, {"valid", Valid}, {"nice", Nice},
    {"next", Next},   {"release", Release}, {"reset", Reset},     {"names", Names},
};

std::string RunLine(const std::vector<std::string>& words, DocState& state) {
  for (const DocOp& op : kDocOps) {
    if (words[0] != op.name) continue;
    Reader reader(std::vector<std::string>(words.begin() + 1, words.end()));
    const std::string out = op.run(reader, state);
    if (!reader.Error().empty()) return "error: " + words[0] + ": " + reader.Error();
    if (reader.Remaining() != 0) return "error: " + words[0] + ": too many arguments";
    return out;
  }
  return "error: unknown operation '" + words[0] + "'";
}

int RunGeodoc(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe geodoc\n");
    return 2;
  }
  CasInstallObcdValueServices();
  DocState state;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::printf("%s\n", RunLine(words, state).c_str());
  }
  return 0;
}

}  // namespace geodocprobe

QVPROBE_COMMAND(geodoc, "geodoc", "(one operation on a Geometry drawing's ranges and names a line)",
                geodocprobe::RunGeodoc);
