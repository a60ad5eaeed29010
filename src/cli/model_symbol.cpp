/*
 * Prints the page description of a model's block symbol on one line. MethodOption turns --method
 * into the way the symbol is obtained, and BlockSymbolText makes the text from the record, that
 * method and a label width function based on the screen's DPI.
 */
#include "cli/command.h"
#include "cli/gui_session.h"
#include "drawing/block_symbol_view.h"
#include "drawing/text_measure.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"

namespace kalvaro::cli {
namespace {

// The option has no default: a missing one is a usage error just like an unknown word. The
// comparison is exact, so \"Save\" is refused here, though the render command's --symbol accepts
// it.
BlockSymbolMethod MethodOption(const Args& args) {
  const std::string* text = args.Value("method");
  if (text == nullptr) throw UsageError("--method is needed: save, data or sample");
  if (*text == "save") return BlockSymbolMethod::Save;
  if (*text == "data") return BlockSymbolMethod::Data;
  if (*text == "sample") return BlockSymbolMethod::Sample;
  throw UsageError("--method takes save, data or sample, not \"" + *text + "\"");
}

int Run(const Args& args, Output& output) {
  // Read before the file, so a wrong method is reported without loading the model.
  const BlockSymbolMethod method = MethodOption(args);
  const ModelRecord model = LoadModelRecord(args.Positionals[0]);
  // Label widths as the panel measures them on the screen; 96 DPI when there is none.
  GuiSession gui;
  const std::string text =
      BlockSymbolText(model, method, BlockSymbolLabelWidth(MakeTextMeasure(gui.LogicalDpiY())));
  output.Out << text << "\n";
  return kExitOk;
}

}  // namespace

const Command& ModelSymbolCommand() {
  static const Command command{
      {"model", "symbol"},
      "FILE.mod --method save|data|sample",
      "the block symbol page description, one line",
      "Prints the page description of the model's block symbol as the sub-block panel takes\n"
      "it: the saved symbol whenever the model has symbol extras records; otherwise the\n"
      "saved symbol (save), the symbol built from the ports with ranges joined into bus pins\n"
      "(data), or the one with a pin for every port (sample). Pin label widths are measured\n"
      "in \"Arial\" at 2 points on the screen, at 96 DPI when there is none.\n"
      "  --method M   save, data or sample\n",
      {"method"},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
