/*
 * Holds the style sheet and the script of the site's pages as raw string literals, each handed out
 * as a view of static storage, so a caller may keep the view without copying. The two meet in the
 * page markup through class names, ids and data attributes: the script fills the results list with
 * spans of classes what, name and detail that the sheet lays out, and a component result links to
 * an id such as #c12, which the sheet's :target rule marks in the drawing. A class or id renamed
 * in one place must be renamed in the others and in the markup.
 */
#include "publish/site_assets.h"

namespace kalvaro {

// The text starts right after the opening delimiter and must not contain its closing sequence.
// Rule order counts: .hit:target and .hit:hover weigh the same, so the later :target rule keeps a
// linked part marked under the pointer, and the media blocks stand last to override equal
// selectors above. Part areas have zero fill opacity, yet pointer-events: all lets them take hover
// and clicks. The :empty rules hide the status and results boxes whenever the script clears their
// text. Sections need min-width: 0 so that a wide table or drawing scrolls inside its box instead
// of stretching the grid column.
std::string_view SiteStyleSheet() {
  return R"css(:root {
  --ink: #1c2733; --muted: #5b6776; --line: #dde2e8; --accent: #1a5fb4; --ground: #f4f6f8;
  --card: #fff; --bar: #15253a; --mark: #e8930c;
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body {
  margin: 0; color: var(--ink); background: var(--ground);
  font: 15px/1.5 system-ui, -apple-system, "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
}
a { color: var(--accent); text-decoration: none; }
a:hover, a:focus-visible { text-decoration: underline; }
.bar { display: flex; align-items: baseline; gap: .75rem; padding: .7rem 1.5rem; background: var(--bar); }
.bar .home { color: #fff; font-weight: 600; font-size: 1.05rem; overflow-wrap: anywhere; }
.bar .kind { color: #a9b6c7; font-size: .85rem; white-space: nowrap; }
.crumbs {
  padding: .55rem 1.5rem; font-size: .9rem; color: var(--muted); background: var(--card);
  border-bottom: 1px solid var(--line); overflow-wrap: anywhere;
}
.crumbs .sep { margin: 0 .45rem; color: #9aa5b1; }
.crumbs [aria-current] { color: var(--ink); font-weight: 600; }
main { max-width: 1200px; margin: 0 auto; padding: 1.25rem 1.5rem 2rem; }
h1 { font-size: 1.65rem; line-height: 1.25; margin: .25rem 0 1rem; overflow-wrap: anywhere; }
h2 {
  font-size: .8rem; margin: 0 0 .7rem; color: var(--muted); text-transform: uppercase;
  letter-spacing: .06em; font-weight: 600;
}
section {
  background: var(--card); border: 1px solid var(--line); border-radius: 8px; padding: 1rem 1.1rem;
  margin: 0 0 1rem; min-width: 0;
}
.columns { display: grid; grid-template-columns: repeat(auto-fit, minmax(300px, 1fr)); gap: 1rem; margin: 0 0 1rem; }
.columns > section { margin: 0; }
.lead { color: var(--muted); margin: -.5rem 0 1.25rem; }
.none, .note { color: var(--muted); margin: 0; }
.note { font-size: .88rem; margin-top: .5rem; }
.fault { color: #a51d2d; background: #fdf0f1; border: 1px solid #f3c4c9; border-radius: 6px; padding: .6rem .8rem; }
.missing { color: var(--muted); }
.drawing { overflow: auto; border: 1px solid var(--line); border-radius: 4px; background: #fff; }
.drawing svg { display: block; max-width: 100%; height: auto; }
.symbol .drawing { display: inline-block; max-width: 100%; }
.hit { fill: var(--accent); fill-opacity: 0; stroke: none; pointer-events: all; }
.hit:hover { fill-opacity: .07; stroke: var(--accent); stroke-opacity: .55; stroke-width: 1; }
a.sub .hit { cursor: pointer; }
a.sub .hit:hover { fill-opacity: .13; stroke-opacity: .9; stroke-width: 2; }
.hit:target { fill: var(--mark); fill-opacity: .25; stroke: var(--mark); stroke-width: 2; }
.table { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; font-size: .92rem; }
th, td { text-align: left; padding: .38rem .65rem; border-bottom: 1px solid var(--line); vertical-align: top; }
th { font-weight: 600; color: var(--muted); background: #f8f9fb; }
tbody tr:last-child td { border-bottom: none; }
td.pins { font-family: ui-monospace, "Liberation Mono", Menlo, Consolas, monospace; font-size: .85rem; overflow-wrap: anywhere; }
.links ul { list-style: none; margin: 0; padding: 0; display: flex; flex-wrap: wrap; gap: .4rem; }
.links li a, .links li .missing {
  display: inline-block; padding: .2rem .65rem; border: 1px solid var(--line); border-radius: 999px;
  background: #f8f9fb; overflow-wrap: anywhere;
}
footer { max-width: 1200px; margin: 0 auto; padding: 0 1.5rem 2rem; color: var(--muted); font-size: .82rem; }
.search label { display: block; font-weight: 600; margin-bottom: .4rem; }
.search input {
  width: 100%; font: inherit; padding: .55rem .8rem; border: 1px solid #b8c1cc; border-radius: 6px;
  background: #fff; color: var(--ink);
}
.search input:focus { outline: 2px solid var(--accent); outline-offset: 1px; border-color: var(--accent); }
.status { color: var(--muted); font-size: .88rem; margin: .5rem 0 0; }
.status:empty { display: none; }
.results { list-style: none; margin: .5rem 0 0; padding: 0; }
.results:empty { display: none; }
.results li { border-top: 1px solid var(--line); }
.results a { display: flex; flex-wrap: wrap; align-items: baseline; gap: .2rem .6rem; padding: .45rem .2rem; }
.results a:hover { background: #f3f6fb; text-decoration: none; }
.results .what {
  font-size: .72rem; text-transform: uppercase; letter-spacing: .05em; color: var(--muted);
  border: 1px solid var(--line); border-radius: 4px; padding: 0 .35rem; min-width: 6.5rem; text-align: center;
}
.results .name { font-weight: 600; color: var(--ink); overflow-wrap: anywhere; }
.results .detail { color: var(--muted); font-size: .88rem; overflow-wrap: anywhere; }
.tree-head { display: flex; align-items: baseline; justify-content: space-between; gap: 1rem; }
.tree-tools button {
  font: inherit; font-size: .82rem; color: var(--accent); background: none; border: 1px solid var(--line);
  border-radius: 4px; padding: .15rem .55rem; cursor: pointer; margin-left: .3rem;
}
ul.tree, ul.tree ul { list-style: none; margin: 0; padding: 0; }
ul.tree ul { margin-left: .55rem; padding-left: .9rem; border-left: 1px solid var(--line); }
ul.tree li { margin: .12rem 0; overflow-wrap: anywhere; }
ul.tree summary { cursor: pointer; font-weight: 600; padding: .1rem 0; }
ul.tree .group { font-weight: 600; color: var(--muted); }
ul.tree a { display: inline-block; padding: .05rem 0; }
@media (max-width: 640px) {
  body { font-size: 15px; }
  .bar, .crumbs { padding-left: .9rem; padding-right: .9rem; }
  main { padding: .9rem .75rem 1.5rem; }
  section { padding: .8rem .75rem; border-radius: 6px; }
  h1 { font-size: 1.35rem; }
  .columns { grid-template-columns: 1fr; }
  th, td { padding: .32rem .45rem; }
  .results .what { min-width: 0; }
  footer { padding: 0 .9rem 1.5rem; }
}
@media print {
  @page { margin: 14mm; }
  body { background: #fff; color: #000; font-size: 10pt; }
  .bar, .search, .tree-tools { display: none; }
  .crumbs { background: none; border: none; padding: 0 0 .3rem; }
  main { max-width: none; padding: 0; }
  section { border: none; padding: 0; margin: 0 0 .8rem; break-inside: avoid; }
  .structure { break-inside: auto; }
  .drawing { border: none; overflow: visible; }
  .hit { display: none; }
  a { color: #000; }
  .columns { display: block; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
}
)css";
}

// Tree buttons and the print handler are wired before the early return, so they work on pages
// without the search elements. The index is read once, at the first non-blank query; data loaded
// later is ignored, and a missing index gives no entries. A component's texts are its three main
// ones, then its values, and matchOf returns the first hit, so position 3 or higher means only a
// value matched. Counting goes on past the cap: 250 matches show 200 and "The first 200 of 250
// results." Names go in through textContent, so markup characters in them stay text. The last line
// searches for text already in the field.
std::string_view SiteScript() {
  return R"js((function () {
  'use strict';
  var MAX_SHOWN = 200;

  function eachGroup(open) {
    var groups = document.querySelectorAll('ul.tree details');
    for (var i = 0; i < groups.length; ++i) groups[i].open = open;
  }

  var tools = document.querySelectorAll('[data-tree]');
  for (var t = 0; t < tools.length; ++t) {
    tools[t].addEventListener('click', function (event) {
      eachGroup(event.currentTarget.getAttribute('data-tree') === 'open');
    });
  }
  window.addEventListener('beforeprint', function () { eachGroup(true); });

  var input = document.getElementById('q');
  var status = document.getElementById('search-status');
  var list = document.getElementById('results');
  if (!input || !status || !list) return;

  // One entry per model, component and port: what it shows and the lower-case texts it is
  // found by. Built on first use, so the index page opens at once however big the library.
  var entries = null;

  function add(what, name, detail, href, texts) {
    var shown = texts.map(String);
    entries.push({ what: what, name: name, detail: detail, href: href, shown: shown,
                   texts: shown.map(function (s) { return s.toLowerCase(); }) });
  }

  function build() {
    entries = [];
    var index = window.kalvaroSearchIndex || { models: [] };
    index.models.forEach(function (m) {
      var where = m.group ? m.group + ' \u203a ' + m.name : m.name;
      add('Model', m.name, m.group, m.page, [m.name]);
      m.components.forEach(function (c) {
        var detail = (c[2] !== c[1] ? c[2] + ', ' : '') + c[3] + ' \u2014 in ' + where;
        add('Component', c[1], detail, m.page + '#c' + c[0], [c[1], c[2], c[3]].concat(c[4]));
      });
      m.ports.forEach(function (p) {
        add('Port', p[0], p[1] + ' \u2014 in ' + where, m.page + '#ports', [p[0]]);
      });
    });
  }

  // A component found only by one of its other value texts says which.
  function matchOf(entry, query) {
    for (var i = 0; i < entry.texts.length; ++i) {
      if (entry.texts[i].indexOf(query) >= 0) return i;
    }
    return -1;
  }

  function show(found, total) {
    list.textContent = '';
    found.forEach(function (hit) {
      var item = document.createElement('li');
      var link = document.createElement('a');
      link.href = hit.entry.href;
      var what = document.createElement('span');
      what.className = 'what';
      what.textContent = hit.what;
      var name = document.createElement('span');
      name.className = 'name';
      name.textContent = hit.entry.name;
      var detail = document.createElement('span');
      detail.className = 'detail';
      detail.textContent = hit.detail;
      link.appendChild(what);
      link.appendChild(name);
      link.appendChild(detail);
      item.appendChild(link);
      list.appendChild(item);
    });
    if (total === 0) status.textContent = 'Nothing found.';
    else if (total > found.length) status.textContent = 'The first ' + found.length + ' of ' + total + ' results.';
    else status.textContent = total === 1 ? '1 result.' : total + ' results.';
  }

  function search() {
    var query = input.value.trim().toLowerCase();
    if (query === '') {
      list.textContent = '';
      status.textContent = '';
      return;
    }
    if (entries === null) build();
    var found = [];
    var total = 0;
    entries.forEach(function (entry) {
      var at = matchOf(entry, query);
      if (at < 0) return;
      ++total;
      if (found.length >= MAX_SHOWN) return;
      var what = entry.what;
      var detail = entry.detail;
      if (what === 'Component' && at >= 3) {
        what = 'Value text';
        detail = '\u201c' + entry.shown[at] + '\u201d on ' + detail;
      }
      found.push({ entry: entry, what: what, detail: detail });
    });
    show(found, total);
  }

  var pending = 0;
  input.addEventListener('input', function () {
    clearTimeout(pending);
    pending = setTimeout(search, 80);
  });
  input.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') { input.value = ''; search(); }
  });
  if (input.value) search();
}());
)js";
}

}  // namespace kalvaro
