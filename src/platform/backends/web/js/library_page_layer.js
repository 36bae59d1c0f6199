// The page's accessible layer: the screen the game draws, mirrored into elements of the page for
// screen readers and everything else that reads the accessibility tree (page_layer.cpp hands over
// the description whenever it changes). Each element lies over the canvas where its control or
// text is drawn, so a screen reader's highlight, a magnifier following it and an activation made as
// a tap at the element's centre all meet the drawn control. The layer is transparent and lets
// every touch and click through (#layer in index.html): the canvas alone takes pointers, with the
// game's own hit areas, presses and drags. Activating an element (its click, which is what a screen
// reader's action sends) and focusing it go to the game as its keyboard would act on them.
mergeInto(LibraryManager.library, {
  $LexiLayer__postset: "Module.lexiLayer = LexiLayer;",
  $LexiLayer: {
    root: null, screen: null, dialog: null, said: null, reasons: null,
    entries: {},    // item key -> { holder (the positioned element), el (what takes focus), tag, list, item }
    lists: {},      // list name -> its ul
    alertId: 0, alertFocused: 0, alertButtons: [],
    shown: null,    // the description on show
    quiet: false,   // while the layer itself moves the focus: not the player's doing
    serial: 0,
    lastFocused: "",
    kept: 6,        // lines the live region keeps

    start: function () {
      if (LexiLayer.root) return true;
      var root = document.getElementById("layer");
      if (!root) return false;
      LexiLayer.root = root;
      LexiLayer.screen = document.getElementById("layer-screen");
      LexiLayer.dialog = document.getElementById("layer-alert");
      LexiLayer.said = document.getElementById("layer-said");
      LexiLayer.reasons = document.getElementById("layer-reasons");
      // A click is what a screen reader's action (or a switch, or a voice command) sends; a key
      // never makes one here, since the game takes every key it uses before the browser acts.
      root.addEventListener("click", function (e) {
        var el = e.target.closest && e.target.closest("[data-key]");
        if (!el || !root.contains(el)) return;
        e.preventDefault();
        LexiLayer.call("lexi_layer_act", el.getAttribute("data-key"));
      });
      root.addEventListener("focusin", function (e) {
        var el = e.target.closest && e.target.closest("[data-key]");
        if (LexiLayer.quiet || !el || el.tagName !== "BUTTON") return;
        LexiLayer.call("lexi_layer_focus", el.getAttribute("data-key"));
      });
      window.addEventListener("resize", function () { LexiLayer.placeAll(); });
      return true;
    },

    call: function (fn, key) {
      if (Module.calledRun) Module.ccall(fn, null, ["string"], [key]);
    },

    // Content units to the layer's CSS pixels, through the letterbox the canvas draws with.
    frame: function () {
      var size = window.lexi && window.lexi.contentSize, w = LexiLayer.root.clientWidth, h = LexiLayer.root.clientHeight;
      if (!size || !w || !h) return null;
      var k = Math.min(w / size.width, h / size.height);
      return { k: k, x: (w - size.width * k) / 2, y: (h - size.height * k) / 2, w: w, h: h };
    },

    place: function (el, b, f, whole) {
      if (!f) return;
      var px = whole || !b[2] || !b[3] ? [0, 0, f.w, f.h]
        : [f.x + b[0] * f.k, f.y + b[1] * f.k, b[2] * f.k, b[3] * f.k];
      var key = px.map(function (v) { return Math.round(v * 10) / 10; }).join(",");
      if (el.lexiPlaced === key) return;  // nothing to do where nothing moved
      el.lexiPlaced = key;
      el.style.left = px[0] + "px";
      el.style.top = px[1] + "px";
      el.style.width = px[2] + "px";
      el.style.height = px[3] + "px";
    },

    placeAll: function () {
      if (!LexiLayer.shown) return;
      var f = LexiLayer.frame();
      LexiLayer.shown.items.forEach(function (item) {
        var e = LexiLayer.entries[item.key];
        if (e) LexiLayer.place(e.holder, item.bounds, f, item.kind === "continue");
      });
      var a = LexiLayer.shown.alert;
      if (a) {
        LexiLayer.place(LexiLayer.dialog, a.bounds, f, false);
        a.buttons.forEach(function (b, i) {
          var el = LexiLayer.alertButtons[i];
          // Within the dialog, which is placed itself.
          if (el) LexiLayer.place(el, [b.bounds[0] - a.bounds[0], b.bounds[1] - a.bounds[1], b.bounds[2], b.bounds[3]],
                                  f && { k: f.k, x: 0, y: 0, w: f.w, h: f.h }, false);
        });
      }
    },

    tagOf: function (item, headings) {
      if (item.kind === "heading") return headings === 0 ? "h1" : "h2";
      if (item.kind === "text") return item.list ? "span" : "p";
      return "button";
    },

    make: function (item, tag) {
      var el = document.createElement(tag), holder = el;
      el.setAttribute("data-key", item.key);
      if (tag === "button") el.type = "button";
      if (tag === "h1" || tag === "h2") el.tabIndex = -1;  // where a new screen's reading starts
      if (item.kind === "switch") el.setAttribute("role", "switch");
      if (item.list) {
        holder = document.createElement("li");
        holder.appendChild(el);
      }
      return { holder: holder, el: el, tag: tag, list: item.list || "", item: null };
    },

    update: function (e, item) {
      var old = e.item || {}, el = e.el;
      if (old.name !== item.name) el.textContent = item.name;
      if (!!old.disabled !== !!item.disabled) {
        // Still found and still focusable, so that a player hears what it is and why nothing happens.
        if (item.disabled) el.setAttribute("aria-disabled", "true");
        else el.removeAttribute("aria-disabled");
      }
      if (item.kind === "switch" && old.on !== item.on) el.setAttribute("aria-checked", item.on ? "true" : "false");
      if ((old.reason || "") !== (item.reason || "")) {
        // What it cannot do just now, and why: unavailable, with the reason as its description.
        var id = el.getAttribute("aria-describedby");
        if (item.reason) {
          if (!id) {
            id = "layer-reason-" + (++LexiLayer.serial);
            var span = document.createElement("span");
            span.id = id;
            LexiLayer.reasons.appendChild(span);
            el.setAttribute("aria-describedby", id);
          }
          document.getElementById(id).textContent = item.reason;
          el.setAttribute("aria-disabled", "true");
        } else if (id) {
          var gone = document.getElementById(id);
          if (gone) gone.remove();
          el.removeAttribute("aria-describedby");
          if (!item.disabled) el.removeAttribute("aria-disabled");
        }
      }
      e.item = item;
    },

    forget: function (e) {
      var id = e.el.getAttribute("aria-describedby"), span = id && document.getElementById(id);
      if (span) span.remove();
      e.holder.remove();
    },

    // Puts node as the index-th child of parent, moving nothing that is already in its place
    // (a screen reader keeps its place among nodes that stay).
    order: function (parent, nodes) {
      nodes.forEach(function (node, i) {
        if (parent.children[i] !== node) parent.insertBefore(node, parent.children[i] || null);
      });
      while (parent.children.length > nodes.length) parent.lastElementChild.remove();
    },

    show: function (d) {
      if (!LexiLayer.start()) return;
      var had = document.activeElement, hadFocus = LexiLayer.root.contains(had);
      var f = LexiLayer.frame(), seen = {}, top = [], inLists = {}, headings = 0;
      d.items.forEach(function (item) {
        var tag = LexiLayer.tagOf(item, headings);
        if (item.kind === "heading") headings++;
        var e = LexiLayer.entries[item.key];
        if (e && (e.tag !== tag || e.list !== (item.list || ""))) {
          LexiLayer.forget(e);
          e = null;
        }
        if (!e) e = LexiLayer.entries[item.key] = LexiLayer.make(item, tag);
        LexiLayer.update(e, item);
        LexiLayer.place(e.holder, item.bounds, f, item.kind === "continue");
        seen[item.key] = true;
        if (!item.list) {
          top.push(e.holder);
          return;
        }
        if (!inLists[item.list]) {
          inLists[item.list] = [];
          var ul = LexiLayer.lists[item.list];
          if (!ul) {
            ul = LexiLayer.lists[item.list] = document.createElement("ul");
            ul.setAttribute("aria-label", item.list);
          }
          top.push(ul);  // the list where its first item stands
        }
        inLists[item.list].push(e.holder);
      });
      Object.keys(LexiLayer.entries).forEach(function (key) {
        if (seen[key]) return;
        LexiLayer.forget(LexiLayer.entries[key]);
        delete LexiLayer.entries[key];
      });
      Object.keys(LexiLayer.lists).forEach(function (name) {
        if (inLists[name]) LexiLayer.order(LexiLayer.lists[name], inLists[name]);
        else delete LexiLayer.lists[name];
      });
      LexiLayer.order(LexiLayer.screen, top);
      LexiLayer.shown = d;
      LexiLayer.showAlert(d.alert, f);

      // The focus follows the game's: onto an alert's highlighted button as it comes up and as the
      // keys move the highlight, onto the control the keyboard ring moved to. When what had the
      // focus went with its screen or its alert, it goes where the ring is, else to the new
      // screen's heading, where reading starts.
      var want = null, moved = false;
      if (d.alert) {
        want = LexiLayer.alertButtons[d.alert.focusedButton - 1];
        moved = LexiLayer.alertFocused !== d.alert.focusedButton;
      } else if (d.focused && LexiLayer.entries[d.focused]) {
        want = LexiLayer.entries[d.focused].el;
        moved = d.focused !== LexiLayer.lastFocused;
      }
      var lost = hadFocus && !LexiLayer.root.contains(document.activeElement);
      if (!want && lost) want = LexiLayer.screen.querySelector("h1, h2, button");
      if (want && document.activeElement !== want && (moved || lost)) {
        LexiLayer.quiet = true;
        try { want.focus({ preventScroll: true }); } finally { LexiLayer.quiet = false; }
      }
      LexiLayer.alertFocused = d.alert ? d.alert.focusedButton : 0;
      LexiLayer.lastFocused = d.focused;
    },

    showAlert: function (a, f) {
      var dialog = LexiLayer.dialog, screen = LexiLayer.screen;
      if (!a) {
        if (!dialog.hidden) {
          dialog.hidden = true;
          LexiLayer.alertId = 0;
          LexiLayer.alertButtons = [];
          dialog.querySelector(".buttons").textContent = "";
        }
        screen.inert = false;
        return;
      }
      var title = document.getElementById("layer-alert-title"), message = document.getElementById("layer-alert-message");
      if (LexiLayer.alertId !== a.id) {
        LexiLayer.alertId = a.id;
        LexiLayer.alertFocused = 0;
        title.textContent = a.title;
        title.hidden = !a.title;
        message.textContent = a.message;
        // Named by its title; one without a title by its message, which then describes nothing more.
        dialog.setAttribute("aria-labelledby", a.title ? "layer-alert-title" : "layer-alert-message");
        if (a.title && a.message) dialog.setAttribute("aria-describedby", "layer-alert-message");
        else dialog.removeAttribute("aria-describedby");
        var row = dialog.querySelector(".buttons");
        row.textContent = "";
        LexiLayer.alertButtons = a.buttons.map(function (b, i) {
          var el = document.createElement("button");
          el.type = "button";
          el.setAttribute("data-key", b.key);
          el.textContent = b.name;
          // The digits answer an alert, as on the desktop.
          el.setAttribute("aria-keyshortcuts", String(i + 1));
          row.appendChild(el);
          return el;
        });
        dialog.hidden = false;
      }
      // Modal: nothing beneath it is read or reached until it is answered.
      screen.inert = true;
      LexiLayer.place(dialog, a.bounds, f, false);
      a.buttons.forEach(function (b, i) {
        LexiLayer.place(LexiLayer.alertButtons[i], [b.bounds[0] - a.bounds[0], b.bounds[1] - a.bounds[1], b.bounds[2], b.bounds[3]],
                        f && { k: f.k, x: 0, y: 0, w: f.w, h: f.h }, false);
      });
    },

    // What the game says goes to the live region, one line a paragraph; a screen reader reads
    // each as it comes, after whatever it is saying.
    say: function (lines) {
      if (!LexiLayer.start()) return;
      lines.forEach(function (line) {
        var p = document.createElement("p");
        p.textContent = line;
        LexiLayer.said.appendChild(p);
      });
      while (LexiLayer.said.children.length > LexiLayer.kept) LexiLayer.said.firstElementChild.remove();
    },
  },

  lexi_layer_show__deps: ["$LexiLayer"],
  lexi_layer_show: function (description) { LexiLayer.show(JSON.parse(UTF8ToString(description))); },
  lexi_layer_say__deps: ["$LexiLayer"],
  lexi_layer_say: function (lines) { LexiLayer.say(JSON.parse(UTF8ToString(lines))); },
});
