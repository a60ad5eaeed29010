(function () {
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

  // The page drawing of a model page. A part the page is opened at (a search hit, "#c12")
  // comes to the middle of the view: the browser puts it at the top edge, where it is easy
  // to miss. The size button shows a drawing shrunk to the page's width at its full size.
  function setUpDrawing() {
    var box = document.getElementById('drawing');
    var svg = box && box.querySelector('svg');
    if (!svg) return;
    var button = document.querySelector('button.size[aria-controls="drawing"]');

    function marked() {
      var id = location.hash.slice(1);
      try { id = decodeURIComponent(id); } catch (e) { /* not percent-encoded: as it is */ }
      var part = id ? document.getElementById(id) : null;
      return part && box.contains(part) ? part : null;
    }

    function centre() {
      var part = marked();
      if (part) part.scrollIntoView({ block: 'center', inline: 'center' });
    }

    function full() { return button.getAttribute('aria-pressed') === 'true'; }

    // Where the drawing fits at its full size the button would do nothing.
    function offer() { button.hidden = !full() && svg.width.baseVal.value <= box.clientWidth; }

    function setFull(on) {
      button.setAttribute('aria-pressed', on ? 'true' : 'false');
      box.classList.toggle('full', on);
      // Scrolled sideways, the drawing must scroll by keyboard too, links in it or not.
      if (on) box.tabIndex = 0;
      else box.removeAttribute('tabindex');
      offer();
      centre();
    }

    if (button) {
      button.addEventListener('click', function () { setFull(!full()); });
      window.addEventListener('resize', offer);
      offer();
    }
    // The browser's own scroll to the part is done once the page has loaded.
    if (document.readyState === 'complete') centre();
    else window.addEventListener('load', centre);
    window.addEventListener('hashchange', centre);
  }
  setUpDrawing();

  // The nets of a page drawing. The net under the pointer, else the one with the focus, is
  // painted over the drawing (its wires by one path laid over them, its pins by their dots)
  // and named in the line under it; Escape puts both away until the next net is met. The
  // nets are one list box: Tab stops once on it, after the drawing's links, and the arrow
  // keys go from net to net, so that a big page does not fill the Tab order.
  function setUpNets() {
    var list = document.querySelector('#drawing .nets');
    var status = document.getElementById('net-status');
    if (!list || !status) return;
    var nets = list.querySelectorAll('[role=option]');
    var glow = document.createElementNS('http://www.w3.org/2000/svg', 'path');
    glow.setAttribute('class', 'glow');
    glow.setAttribute('aria-hidden', 'true');
    list.parentNode.insertBefore(glow, list);
    var pointed = null;
    var focused = null;
    var shown = null;

    function show(net) {
      if (net === shown) return;
      if (shown) shown.classList.remove('on');
      shown = net;
      if (net) {
        net.classList.add('on');
        glow.setAttribute('d', net.querySelector('path').getAttribute('d'));
        status.textContent = net.getAttribute('aria-label');
      } else {
        glow.removeAttribute('d');
        status.textContent = '';
      }
    }

    function update() { show(pointed || focused); }

    function netOf(node) {
      return node && node.closest ? node.closest('.nets [role=option]') : null;
    }

    // The focused net is the list box's one Tab stop, and its chosen option.
    var chosen = list.querySelector('[tabindex="0"]');
    function choose(net) {
      if (chosen) {
        chosen.setAttribute('tabindex', '-1');
        chosen.removeAttribute('aria-selected');
      }
      chosen = net;
      net.setAttribute('tabindex', '0');
      net.setAttribute('aria-selected', 'true');
    }

    list.addEventListener('mouseover', function (event) {
      pointed = netOf(event.target);
      update();
    });
    list.addEventListener('mouseout', function (event) {
      if (netOf(event.relatedTarget) === pointed) return;
      pointed = null;
      update();
    });
    // Chrome makes an SVG element that hears focus events focusable itself: the list box
    // would become a Tab stop of its own. The drawing's box hears them instead.
    var box = document.getElementById('drawing');
    box.addEventListener('focusin', function (event) {
      focused = netOf(event.target);
      if (focused) choose(focused);
      update();
    });
    box.addEventListener('focusout', function (event) {
      if (!netOf(event.target) || netOf(event.relatedTarget)) return;
      focused = null;
      update();
    });
    // Where a key goes from the net at index at; -1 for a key that does not move.
    function step(key, at) {
      var last = nets.length - 1;
      if (key === 'ArrowDown' || key === 'ArrowRight') return Math.min(at + 1, last);
      if (key === 'ArrowUp' || key === 'ArrowLeft') return Math.max(at - 1, 0);
      if (key === 'Home') return 0;
      if (key === 'End') return last;
      return -1;
    }

    list.addEventListener('keydown', function (event) {
      var at = Array.prototype.indexOf.call(nets, netOf(event.target));
      var to = step(event.key, at);
      if (at < 0 || to < 0) return;
      event.preventDefault();
      // Moving on from a net put away shows the next one even where the focus stays.
      if (nets[to] === document.activeElement) { focused = nets[to]; update(); }
      else nets[to].focus();
    });
    document.addEventListener('keydown', function (event) {
      if (event.key !== 'Escape' || !shown) return;
      pointed = null;
      focused = null;
      update();
    });
  }
  setUpNets();

  // The search, on the index page only.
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
