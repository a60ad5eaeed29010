/*
 * Writes a model as lines of text, and gives the symbol line and name of a component to dumps and
 * comparisons alike. DumpModel sends one Dumper through Tables, Texts and Schematic, and that call
 * order is the order of the output. Each line starts through Line, so the prefix is added in one
 * place, and lists carry an index to tell their items apart. The schematic is parsed only when its
 * turn comes, so a page that does not read leaves the sections before it intact.
 */
#include "model/compare/model_dump.h"

#include "model/compare/dump_text.h"
#include "model/formats/part_kinds.h"
#include "model/symbols/component_search.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// Keeps a reference to the stream and a view of the prefix, not copies, so both must outlive it.
class Dumper {
 public:
  Dumper(std::ostream& out, std::string_view prefix) : out_(out), prefix_(prefix) {}

  // Starts a line and hands back the stream; the caller ends the line with "\n", or the next
  // prefix lands in the middle of it.
  std::ostream& Line() { return out_ << prefix_; }

  void Tables(const ModelRecord& model) {
    Line() << "sections:";
    for (std::size_t size : model.SectionSizes)
      out_ << " " << size;
    out_ << "\n";
    Line() << "part table value: " << model.PartTableValue << "\n";
    for (std::size_t i = 0; i < model.Parts.size(); ++i) {
      const Part& p = model.Parts[i];
      // The int{} makes the stream print the kind as a number even if its type is as narrow as a
      // char.
      Line() << "part " << i << " " << Quoted(p.Name) << ": kind " << int{p.Kind} << " "
             << Quoted(PartKindName(p.Kind)) << " pins " << NumberList(p.PinValues) << " reals "
             << NumberList(p.Reals) << " flags " << FlagList(p.Flags) << "\n";
    }
    for (std::size_t i = 0; i < model.Ports.size(); ++i) {
      const Port& p = model.Ports[i];
      Line() << "port " << i << " " << Quoted(p.Name) << ": kind " << int{p.Kind} << " value "
             << p.Value << "\n";
    }
  }

  void Texts(const ModelRecord& model) {
    Line() << "symbol extras last record: " << model.LastExtra << "\n";
    for (std::size_t j = 0; j < model.ExtraRecords.size(); ++j)
      Line() << "symbol extras record " << j << ": " << HexBytes(model.ExtraRecords[j]) << "\n";
    Lines("symbol extras line", model.SymbolExtras);
    Lines("used model", model.UsedModels);
    for (std::size_t k = 0; k < model.BlockValues.size(); ++k) {
      const auto& v = model.BlockValues[k];
      Line() << "block value " << k << ": " << v[0] << " " << v[1] << " " << v[2] << "\n";
    }
    Lines("block text", model.BlockTexts);
    if (model.SavedSymbol)
      Line() << "saved symbol: " << Quoted(*model.SavedSymbol) << "\n";
    else
      Line() << "saved symbol: none\n";
  }

  void Schematic(const ModelRecord& model) {
    if (model.SchematicLines.empty()) {
      Line() << "schematic: empty\n";
      return;
    }
    Line() << "schematic header: " << Quoted(model.SchematicLines[0]) << "\n";
    try {
      Page(ReadPageText(model.SchematicLines));
    } catch (const FormatError& error) {
      Line() << "schematic error: " << error.Place() << ": " << error.Problem() << "\n";
      Lines("schematic line", model.SchematicLines);
    }
  }

 private:
  void Lines(const char* what, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      Line() << what << " " << i << ": " << Quoted(lines[i]) << "\n";
  }

  void Page(const PageText& page) {
    for (std::size_t i = 0; i < page.Components.size(); ++i)
      Component(page, i);
    // Wires and buses share one count: a wire, a bus and a wire give "wire 0", "bus 1" and "wire
    // 2".
    for (std::size_t i = 0; i < page.Wires.size(); ++i) {
      const Wire& wire = page.Wires[i];
      Line() << (wire.IsBus ? "bus " : "wire ") << i << ":";
      for (const PixelPoint& point : wire.LinePoints)
        out_ << " " << PointText(point);
      out_ << "\n";
    }
    Lines("symbol", page.SymbolLines);
  }

  void Component(const PageText& page, std::size_t i) {
    const PlacedComponent& c = page.Components[i];
    const std::string name = Quoted(ComponentName(page, c));
    Line() << "component " << i << " " << name << ": kind " << c.KindCode << " symbol "
           << c.SymbolIndex << " " << Quoted(SymbolLineName(ComponentSymbolLine(page, c))) << " at "
           << PointText(c.Position) << " corner " << PointText(c.Extent) << " "
           << OrientationText(c.Orientation) << "\n";
    // The component's index and name are repeated on each text line, so that a line seen alone in
    // a comparison still tells whose text it is.
    for (std::size_t k = 0; k < c.Vars.size(); ++k) {
      const ValueText& v = c.Vars[k];
      Line() << "component " << i << " " << name << " text " << k << ": "
             << (v.Shown ? "shown " : "hidden ") << Quoted(v.Text) << " at " << PointText(v.Offset)
             << "\n";
    }
  }

  std::ostream& out_;
  std::string_view prefix_;
};

}  // namespace

// The reference points into page and is good only as long as its symbol lines are. An index out of
// range, a negative one included since the cast makes it huge, throws std::out_of_range.
const std::string& ComponentSymbolLine(const PageText& page, const PlacedComponent& component) {
  return page.SymbolLines.at(static_cast<std::size_t>(component.SymbolIndex));
}

std::string ComponentName(const PageText& page, const PlacedComponent& component) {
  return ComponentLabel(component, SymbolLineName(ComponentSymbolLine(page, component)));
}

void DumpModel(std::ostream& out, const ModelRecord& model, std::string_view prefix) {
  Dumper dumper(out, prefix);
  dumper.Tables(model);
  dumper.Texts(model);
  dumper.Schematic(model);
}

}  // namespace kalvaro
