/*
 * Turns one packed model into its HTML page and its search index object. The record is read once
 * and then feeds the page drawing and the block symbol, each in its own try block, so that a
 * failure of one leaves the other and the tables in place. Error messages gather in content.Fault
 * and are copied to the page, which is written after a failure too. Exceptions of types other than
 * Error pass through to the caller.
 */
#include "publish/site/site_model_content.h"

#include "model/formats/model_record.h"
#include "model/text/errors.h"
#include "publish/site/site_drawing.h"
#include "publish/site/site_model_page.h"
#include "publish/site/site_paths.h"
#include "publish/site/site_search_index.h"
#include "publish/site/svg_access.h"
#include "publish/site/svg_tap_targets.h"

namespace kalvaro {
namespace {

std::vector<SiteLink> ModelLinks(const SitePlan& plan, const std::vector<std::string>& names) {
  std::vector<SiteLink> links;
  for (const std::string& name : names)
    links.push_back({name, plan.LinkFromModelPage(name)});
  return links;
}

// The used models list names the model itself first.
std::vector<std::string> UsedModels(const ModelRecord& record) {
  // Without this test, begin() + 1 would step past the end of an empty list. Top and Counter4 give
  // Counter4; Top alone gives an empty list.
  if (record.UsedModels.empty()) return {};
  return {record.UsedModels.begin() + 1, record.UsedModels.end()};
}

// Keeps the earlier faults: "a" followed by "b" becomes "a; b".
void Note(std::optional<std::string>& fault, const std::string& what) {
  fault = fault ? *fault + "; " + what : what;
}

}  // namespace

SiteModelContent MakeSiteModel(const PublishSource& source, const SitePlan& plan,
                               const SiteModel& model, const TextMeasure& measure) {
  SiteModelContent content;
  ModelPageParts parts;
  parts.Library = source.Title;
  parts.Name = model.Name;
  parts.Groups = model.Groups;
  // Comes from the plan and not from the record, so the page lists its users even when the model
  // cannot be read.
  parts.Users = ModelLinks(plan, plan.Users(model.Name));
  // Relative to the index, hence with the folder; links between model pages leave it out.
  const std::string page = std::string(kSiteModelFolder) + "/" + PercentEncodePath(model.Page);
  std::vector<SiteComponent> components;
  try {
    const ModelRecord record = ReadModelRecord(std::string(source.Library.Content(*model.File)),
                                               source.Path + ": " + model.File->Name);
    parts.Ports = record.Ports;
    parts.Structure = StructureByGates(record.Parts);
    parts.Uses = ModelLinks(plan, UsedModels(record));
    try {
      SiteDrawing drawing =
          DrawSitePage(record, source.Settings, measure,
                       [&](const std::string& name) { return plan.LinkFromModelPage(name); });
      parts.PageSvg = NamedPageDrawing(WithTapTargets(drawing.Svg), "Drawing of " + model.Name);
      parts.PageHasNets = drawing.HasNets;
      // Taken last, so that a failed drawing leaves the list empty and the search index gets no
      // components.
      components = std::move(drawing.Components);
    } catch (const Error& error) {
      Note(content.Fault, error.what());
    }
    try {
      SiteSymbol symbol = DrawSiteSymbol(record, source.Settings, measure);
      parts.SymbolSvg = NamedPicture(std::move(symbol.Svg), "Block symbol of " + model.Name);
      parts.SymbolNote = std::move(symbol.Note);
    } catch (const Error& error) {
      parts.SymbolNote = "The block symbol cannot be drawn.";
      Note(content.Fault, error.what());
    }
  } catch (const Error& error) {
    Note(content.Fault, error.what());
  }
  // Must come before ModelPageHtml, which sees parts but not content.
  if (content.Fault) parts.Fault = *content.Fault;
  content.Html = ModelPageHtml(parts);
  content.IndexJson = ModelIndexJson(model.Name, page, model.GroupText, parts.Ports, components);
  return content;
}

}  // namespace kalvaro
