/*
 * Turns the lines of a schematic text into a page laid out at the wanted zoom. The parsed records
 * are moved into a new page, which is then laid out from the scale of the text.
 */
#include "drawing/page_reader.h"

#include <utility>

#include "drawing/page_layout.h"
#include "model/formats/model_record.h"
#include "model/formats/page_text.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// The page as its text gives it, held at the zoom its wire points were saved at.
Page PageOf(PageText text) {
  Page page;
  page.State = text.State;
  PageData& data = page.Data;
  data.Components = std::move(text.Components);
  data.Wires = std::move(text.Wires);
  data.SymbolLines = std::move(text.SymbolLines);
  page.Zoom = text.WireScale;
  return page;
}

}  // namespace

Page ParsePage(const std::vector<std::string>& lines, const std::string& source, std::int32_t zoom,
               const TextMeasure& measure) {
  try {
    Page page = PageOf(ReadPageText(lines));
    // page.Zoom still holds the text's own wire scale here, the one to convert from.
    LayoutPage(page, page.Zoom, zoom, measure);
    return page;
  } catch (const FormatError& error) {
    // Faults from reading and from layout both get the source's name here.
    throw error.In(source);
  }
}

Page ReadModelPage(const ModelRecord& model, std::int32_t zoom, const TextMeasure& measure) {
  return ParsePage(model.SchematicLines, model.FileName, zoom, measure);
}

}  // namespace kalvaro
