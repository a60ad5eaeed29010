/*
 * Writes the page of one model from the finished ModelPageParts, without reading or drawing
 * anything itself. ModelPageHtml passes one string through the helpers, each of which appends a
 * complete section, so the order of the calls is the order on the page. Empty parts are not
 * errors: a section without data keeps its heading and id, and the drawing, the tables and the
 * link lists then say so in a sentence. Names and texts are escaped here, whereas the drawings are
 * inserted as ready markup.
 */
#include "publish/site/site_model_page.h"

#include "publish/site/html_text.h"

namespace kalvaro {
namespace {

// An empty Target means that the library has no such model: the name is then shown as plain text
// with a tooltip instead of a link that leads nowhere. Escaping makes the target fit the attribute
// but does not percent-encode it.
void AddLink(std::string& html, const SiteLink& link) {
  if (link.Target.empty()) {
    html += "<span class=\"missing\" title=\"not in this library\">" + HtmlEscape(link.Text) +
            "</span>";
    return;
  }
  html += "<a href=\"" + HtmlEscape(link.Target) + "\">" + HtmlEscape(link.Text) + "</a>";
}

// The "../" in the style sheet and home links holds because model pages lie one folder below the
// index; a deeper folder would break them, as it would the script link at the end of
// ModelPageHtml.
void AddHead(std::string& html, const ModelPageParts& parts) {
  html +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      HtmlEscape(parts.Name) + " \u2013 " + HtmlEscape(parts.Library) +
      "</title>\n<link rel=\"stylesheet\" href=\"../site.css\">\n</head>\n<body class=\"model\">\n"
      "<header class=\"bar\"><a class=\"home\" href=\"../index.html\">" +
      HtmlEscape(parts.Library) + "</a><span class=\"kind\">model library</span></header>\n";
}

void AddBreadcrumb(std::string& html, const ModelPageParts& parts) {
  html += "<nav class=\"crumbs\" aria-label=\"Group\"><a href=\"../index.html\">" +
          HtmlEscape(parts.Library) + "</a>";
  // Outermost group first, so the trail reads from the library down to the model, which ends it as
  // plain text because it is the current page.
  for (const SiteLink& group : parts.Groups) {
    html += "<span class=\"sep\">\u203a</span>";
    AddLink(html, group);
  }
  html += "<span class=\"sep\">\u203a</span><span aria-current=\"page\">" + HtmlEscape(parts.Name) +
          "</span></nav>\n";
}

// The line under a drawing where site.js names the net it shows. A screen reader says it when
// it changes, so the net under the pointer is heard too. It keeps its height while empty, so
// that the page does not move as the pointer goes over and off the wires.
void AddNetStatus(std::string& html) {
  html += "<p class=\"net-status\" id=\"net-status\" aria-live=\"polite\"></p>";
}

// A drawing shrunk to a phone's width is too small to read or to tap: the button shows it at
// its full size, to scroll sideways. site.js shows the button only where the drawing is
// shrunk, and only where it runs.
void AddDrawing(std::string& html, const ModelPageParts& parts) {
  html += "<section class=\"sheet\" id=\"page\"><div class=\"sheet-head\"><h2>Page</h2>";
  // The drawing is empty both when drawing failed and when the model could not be read; the reason
  // stands in the fault line above, so a fixed sentence is enough here.
  if (parts.PageSvg.empty()) {
    html += "</div><p class=\"fault\">The page cannot be drawn.</p>";
  } else {
    // The button names the drawing's box through aria-controls, so the id "drawing" must stay the
    // same in both places. The SVG is not escaped, since that would show its source as text.
    html +=
        "<button type=\"button\" class=\"size\" aria-pressed=\"false\" aria-controls=\"drawing\" "
        "hidden>Full size</button></div><div class=\"drawing\" id=\"drawing\">" +
        parts.PageSvg + "</div>";
    if (parts.PageHasNets) AddNetStatus(html);
  }
  html += "</section>\n";
}

void AddSymbol(std::string& html, const ModelPageParts& parts) {
  html += "<section class=\"symbol\" id=\"symbol\"><h2>Block symbol</h2>";
  // Picture and note are independent: a symbol may have both, and one that cannot be drawn leaves
  // just the note.
  if (!parts.SymbolSvg.empty()) html += "<div class=\"drawing\">" + parts.SymbolSvg + "</div>";
  if (!parts.SymbolNote.empty())
    html += "<p class=\"note\">" + HtmlEscape(parts.SymbolNote) + "</p>";
  html += "</section>\n";
}

void AddPorts(std::string& html, const ModelPageParts& parts) {
  html += "<section class=\"ports\" id=\"ports\"><h2>Ports</h2>";
  // The early return has to close the section itself, as the closing tags at the end are then
  // skipped.
  if (parts.Ports.empty()) {
    html += "<p class=\"none\">No ports.</p></section>\n";
    return;
  }
  html += "<div class=\"table\"><table><thead><tr><th>Name</th><th>Kind</th></tr></thead><tbody>";
  for (const Port& port : parts.Ports)
    html +=
        "<tr><td>" + HtmlEscape(port.Name) + "</td><td>" + PortKindText(port.Kind) + "</td></tr>";
  html += "</tbody></table></div></section>\n";
}

void AddStructure(std::string& html, const ModelPageParts& parts) {
  html += "<section class=\"structure\" id=\"structure\"><h2>Structure by gates</h2>";
  if (parts.Structure.empty()) {
    html += "<p class=\"none\">No parts.</p></section>\n";
    return;
  }
  html +=
      "<div "
      "class=\"table\"><table><thead><tr><th>Part</th><th>Kind</th><th>Pins</th></tr></"
      "thead><tbody>";
  for (const StructureRow& row : parts.Structure)
    html += "<tr><td>" + HtmlEscape(row.Label) + "</td><td>" + HtmlEscape(row.KindName) +
            "</td><td class=\"pins\">" + HtmlEscape(row.Pins) + "</td></tr>";
  html += "</tbody></table></div></section>\n";
}

// The id, title and none texts go in unescaped, so callers must pass fixed text that is valid
// HTML, as ModelPageHtml does. The links themselves are escaped by AddLink.
void AddLinks(std::string& html, const char* id, const char* title, const char* none,
              const std::vector<SiteLink>& links) {
  html += std::string("<section class=\"links\" id=\"") + id + "\"><h2>" + title + "</h2>";
  if (links.empty()) {
    html += std::string("<p class=\"none\">") + none + "</p></section>\n";
    return;
  }
  html += "<ul>";
  for (const SiteLink& link : links) {
    html += "<li>";
    AddLink(html, link);
    html += "</li>";
  }
  html += "</ul></section>\n";
}

}  // namespace

// Shared with the search index, so that the page and the search name a kind alike. An unlisted
// code keeps its number in the text: 13 gives "not on the symbol (13)". The result goes into the
// ports table unescaped, so new texts here must need no escaping.
std::string PortKindText(int kindCode) {
  switch (kindCode) {
    case 10:
      return "output";
    case 11:
      return "input";
    case 12:
      return "bidirectional";
    default:
      return "not on the symbol (" + std::to_string(kindCode) + ")";
  }
}

std::string ModelPageHtml(const ModelPageParts& parts) {
  std::string html;
  AddHead(html, parts);
  AddBreadcrumb(html, parts);
  html += "<main>\n<h1>" + HtmlEscape(parts.Name) + "</h1>\n";
  if (!parts.Fault.empty()) html += "<p class=\"fault\">" + HtmlEscape(parts.Fault) + "</p>\n";
  AddDrawing(html, parts);
  // The wrapper is opened and closed here, around two helpers that each write a whole section; a
  // section added between the two tags joins the same group.
  html += "<div class=\"columns\">\n";
  AddSymbol(html, parts);
  AddPorts(html, parts);
  html += "</div>\n";
  AddStructure(html, parts);
  html += "<div class=\"columns\">\n";
  AddLinks(html, "uses", "Used models", "Uses no other model.", parts.Uses);
  AddLinks(html, "users", "Used by", "No model of the library uses it.", parts.Users);
  html += "</div>\n</main>\n<footer>Written by Kalvaro from " + HtmlEscape(parts.Library) +
          "</footer>\n<script src=\"../site.js\"></script>\n</body>\n</html>\n";
  return html;
}

}  // namespace kalvaro
