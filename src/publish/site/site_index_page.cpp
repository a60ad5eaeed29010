/*
 * Builds the index page by appending HTML to one string that IndexPageHtml hands from helper to
 * helper, so the order of the calls is the order of the page. AddTree turns the flat list of
 * entries into nested lists by comparing depths, while AddItem writes one entry and leaves the
 * nesting around it to AddTree. Titles, entry texts, links and ids go through HtmlEscape on their
 * way in.
 */
#include "publish/site/site_index_page.h"

#include "publish/site/html_text.h"

namespace kalvaro {
namespace {

void AddHead(std::string& html, const std::string& title) {
  html +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      HtmlEscape(title) +
      " \u2013 model library</title>\n<link rel=\"stylesheet\" href=\"site.css\">\n</head>\n"
      "<body class=\"index\">\n<header class=\"bar\"><a class=\"home\" href=\"index.html\">" +
      HtmlEscape(title) + "</a><span class=\"kind\">model library</span></header>\n";
}

void AddSearch(std::string& html) {
  html +=
      "<section class=\"search\" role=\"search\"><label for=\"q\">Search</label>"
      "<input id=\"q\" type=\"search\" placeholder=\"Models, components, value texts, ports\" "
      "autocomplete=\"off\" spellcheck=\"false\">"
      "<p id=\"search-status\" class=\"status\" aria-live=\"polite\"></p>"
      "<ol id=\"results\" class=\"results\"></ol></section>\n";
}

// With children, the entry is left open inside its inner list, and AddTree must write the matching
// closing tags later; without children it is closed here. A linked entry without children is
// written without its Id.
void AddItem(std::string& html, const SiteTreeItem& item, bool hasChildren) {
  if (hasChildren) {
    html += "<li><details open";
    if (!item.Id.empty()) html += " id=\"" + HtmlEscape(item.Id) + "\"";
    html += "><summary>";
    if (item.Link.empty())
      html += HtmlEscape(item.Text);
    else
      html += "<a href=\"" + HtmlEscape(item.Link) + "\">" + HtmlEscape(item.Text) + "</a>";
    html += "</summary><ul>";
  } else if (!item.Link.empty()) {
    html += "<li><a href=\"" + HtmlEscape(item.Link) + "\">" + HtmlEscape(item.Text) + "</a></li>";
  } else {
    html += "<li class=\"group\"";
    if (!item.Id.empty()) html += " id=\"" + HtmlEscape(item.Id) + "\"";
    html += ">" + HtmlEscape(item.Text) + "</li>";
  }
}

// Nested lists from depths: an entry whose next entry is deeper opens a group, and each
// step back up closes one.
void AddTree(std::string& html, const std::vector<SiteTreeItem>& tree) {
  html +=
      "<section class=\"models\"><div class=\"tree-head\"><h2>Models</h2>"
      "<span class=\"tree-tools\"><button type=\"button\" data-tree=\"open\">Expand all</button>"
      "<button type=\"button\" data-tree=\"close\">Collapse all</button></span></div>\n"
      "<ul class=\"tree\">";
  // Counts the inner lists still open. Depths 0, 1, 1, 0 open one list at the first entry, keep it
  // through the second and close it after the third. The last entry takes 0 as its next depth, so
  // nothing stays open at the end.
  int open = 0;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const int next = i + 1 < tree.size() ? tree[i + 1].Depth : 0;
    const bool hasChildren = next > tree[i].Depth;
    AddItem(html, tree[i], hasChildren);
    if (hasChildren) ++open;
    for (; open > next; --open)
      html += "</ul></details></li>";
    html += "\n";
  }
  html += "</ul></section>\n";
}

}  // namespace

std::string IndexPageHtml(const std::string& title, std::size_t modelCount,
                          const std::vector<SiteTreeItem>& tree) {
  std::string html;
  AddHead(html, title);
  // The count is passed in because the size of the tree would also count groups and repeated
  // entries of a model.
  html += "<main>\n<h1>" + HtmlEscape(title) + "</h1>\n<p class=\"lead\">" +
          std::to_string(modelCount) + (modelCount == 1 ? " model" : " models") + "</p>\n";
  AddSearch(html);
  AddTree(html, tree);
  // search-index.js comes first, so that window.kalvaroSearchIndex is set before site.js runs.
  html +=
      "</main>\n<footer>Written by Kalvaro</footer>\n"
      "<script src=\"search-index.js\"></script>\n<script src=\"site.js\"></script>\n"
      "</body>\n</html>\n";
  return html;
}

}  // namespace kalvaro
