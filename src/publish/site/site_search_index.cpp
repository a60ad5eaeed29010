/*
 * Writes the search index as text, from single components up to the whole file. ModelIndexJson
 * makes one object per model, SearchIndexJson joins those finished objects, and SearchIndexScript
 * wraps the result as a script.
 */
#include "publish/site/site_search_index.h"

#include "publish/site/html_text.h"
#include "publish/site/site_model_page.h"

namespace kalvaro {
namespace {

std::string ComponentJson(const SiteComponent& component) {
  // The array has no keys, so the order of the values is the format; a change here must be matched
  // by its readers.
  std::string json = "[" + std::to_string(component.Index) + "," + JsonString(component.Label) +
                     "," + JsonString(component.Symbol) + "," + JsonString(component.Kind) + ",[";
  for (std::size_t i = 0; i < component.Texts.size(); ++i)
    json += (i > 0 ? "," : "") + JsonString(component.Texts[i]);
  return json + "]]";
}

}  // namespace

std::string ModelIndexJson(const std::string& name, const std::string& page,
                           const std::string& group, const std::vector<Port>& ports,
                           const std::vector<SiteComponent>& components) {
  std::string json = "{\"name\":" + JsonString(name) + ",\"page\":" + JsonString(page) +
                     ",\"group\":" + JsonString(group) + ",\"ports\":[";
  for (std::size_t i = 0; i < ports.size(); ++i)
    json += (i > 0 ? ",[" : "[") + JsonString(ports[i].Name) + "," +
            JsonString(PortKindText(ports[i].Kind)) + "]";
  json += "],\"components\":[";
  for (std::size_t i = 0; i < components.size(); ++i)
    json += (i > 0 ? ",\n" : "\n") + ComponentJson(components[i]);
  return json + "]}";
}

std::string SearchIndexJson(const std::string& title, const std::vector<std::string>& models) {
  // An estimate that avoids regrowing the string: three models of 100 bytes reserve 64 + 3 * 102 =
  // 370, where the 2 is for the ",\n" between models.
  std::size_t size = 64;
  for (const std::string& model : models)
    size += model.size() + 2;
  std::string json;
  json.reserve(size);
  json += "{\"library\":" + JsonString(title) + ",\"models\":[";
  for (std::size_t i = 0; i < models.size(); ++i) {
    json += i > 0 ? ",\n" : "\n";
    // Already JSON, so it goes in without JsonString, which would turn the object into a string.
    json += models[i];
  }
  json += "]}\n";
  return json;
}

std::string SearchIndexScript(const std::string& json) {
  // Drops the final newline that SearchIndexJson writes, so that the semicolon follows the closing
  // brace directly. Text without that newline would lose its last brace.
  return "window.kalvaroSearchIndex = " + json.substr(0, json.size() - 1) + ";\n";
}

}  // namespace kalvaro
