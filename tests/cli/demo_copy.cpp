/*
 * Keeps an in-memory copy of the demo library that a test edits and then writes to disk. Content
 * finds an entry by name and hands out a reference into Files; reading a model or the tree decodes
 * those bytes, and setting one replaces them, so edits gather in Files until WriteTo encodes them
 * with Settings. ModelBytes feeds a record section by section to a builder, turning its text from
 * UTF-8 into Windows-1252 on the way. The free functions at the end locate a component's schematic
 * line and take its fields apart and back together.
 */
#include "demo_copy.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "model/compare/model_dump.h"
#include "model/files/file_names.h"
#include "model/formats/page_text.h"
#include "model/text/codepage.h"
#include "support/demo_library.h"
#include "support/model_file_builder.h"

namespace kalvaro::cli::testing {
namespace {

void PutI32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Low byte first: 258 becomes 02 01 00 00. The unsigned copy makes the shifts well defined for
  // negatives, so -1 becomes four FF bytes.
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>((bits >> shift) & 0xFF);
}

std::string Bytes(const std::string& text) {
  return Utf8ToCp1252Replacing(text);
}

std::string SymbolExtrasSection(const ModelRecord& model) {
  std::string section;
  PutI32(section, model.LastExtra);
  // Extra records go in byte for byte; only the symbol lines after them are converted and given a
  // CR LF.
  for (const std::string& record : model.ExtraRecords)
    section += record;
  for (const std::string& line : model.SymbolExtras)
    section += Bytes(line) + "\r\n";
  return section;
}

std::vector<std::string> Split(const std::string& text, char separator, bool ended) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    fields.push_back(text.substr(start, at - start));
  // With ended set, text after the last separator is dropped: "a;b;" gives a and b, but "a;b"
  // gives only a. Without it, the tail is a field too, so an empty text gives one empty field.
  if (!ended) fields.push_back(text.substr(start));
  return fields;
}

}  // namespace

DemoCopy::DemoCopy() : Settings(kalvaro::testing::DemoLibrary().SettingsLines) {
  const LibraryImage& demo = kalvaro::testing::DemoLibrary();
  for (const LibraryChunk& chunk : demo.Files)
    Files.push_back({chunk.Name, std::string(demo.Content(chunk))});
}

// The reference points into Files, so adding or removing entries can leave it dangling.
std::string& DemoCopy::Content(const std::string& name) {
  for (LibraryEntry& file : Files)
    if (SameFileName(file.Name, name)) return file.Content;
  throw std::runtime_error("the demo copy has no " + name);
}

ModelRecord DemoCopy::Model(const std::string& name) {
  return ReadModelRecord(Content(name), name);
}

void DemoCopy::SetModel(const std::string& name, const ModelRecord& model) {
  Content(name) = ModelBytes(model);
}

std::vector<TreeLine> DemoCopy::Tree() {
  return ReadTreeText(Content(kTreeFileName), kTreeFileName).Lines;
}

void DemoCopy::SetTree(const std::vector<TreeLine>& lines) {
  Content(kTreeFileName) = WriteTreeText(lines);
}

void DemoCopy::Remove(const std::string& name) {
  // Unlike Content, a name that matches nothing is no error here.
  std::erase_if(Files, [&](const LibraryEntry& file) { return SameFileName(file.Name, name); });
}

void DemoCopy::WriteTo(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary);
  out << WriteLibraryBytes(Settings, Files);
  // Flushing here turns a failed open or write into an exception; the stream's destructor would
  // drop the error silently.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string ModelBytes(const ModelRecord& model) {
  kalvaro::testing::ModelFileBuilder builder;
  for (const Part& p : model.Parts)
    builder.Part(Bytes(p.Name), p.Kind, p.PinValues, p.Reals, p.Flags);
  builder.PartTableValue(model.PartTableValue);
  for (const Port& p : model.Ports)
    builder.Port(Bytes(p.Name), p.Kind, p.Value);
  builder.RawSection(3, SymbolExtrasSection(model));
  for (const std::string& name : model.UsedModels)
    builder.UsedModel(Bytes(name));
  for (const auto& v : model.BlockValues)
    builder.BlockValue(v[0], v[1], v[2]);
  for (const std::string& line : model.BlockTexts)
    builder.BlockText(Bytes(line));
  if (model.SavedSymbol) builder.SavedSymbol(Bytes(*model.SavedSymbol));
  for (const std::string& line : model.SchematicLines)
    builder.Schematic(Bytes(line));
  return builder.Bytes();
}

std::size_t ComponentLine(const ModelRecord& model, const std::string& name) {
  const PageText page = ReadPageText(model.SchematicLines);
  for (std::size_t i = 0; i < page.Components.size(); ++i)
    if (ComponentName(page, page.Components[i]) == name) return i + 1;
  throw std::runtime_error(model.FileName + " has no component " + name);
}

std::vector<std::string> RecordFields(const std::string& line) {
  return Split(line, ';', true);
}

std::string JoinRecordFields(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields)
    line += field + ";";
  return line;
}

std::vector<std::string> CommaFields(const std::string& text) {
  return Split(text, ',', false);
}

std::string JoinCommaFields(const std::vector<std::string>& fields) {
  std::string text;
  // The comma goes before each field but the first, so a and b give "a,b" with none at the end.
  for (std::size_t i = 0; i < fields.size(); ++i)
    text += (i > 0 ? "," : "") + fields[i];
  return text;
}

}  // namespace kalvaro::cli::testing
