// The web host's input: the canvas's pointer events (mouse, pen and touch alike) as one
// finger in drawing-buffer pixels, the keys the game knows, and the page being hidden or
// shown. Each goes straight to the C++ host (web_host_pointer, web_host_key,
// web_host_visibility), between frames.
// One finger: the first pointer that goes down is followed until it comes up (it is
// captured, so a drag that leaves the canvas still ends); others are ignored meanwhile.
// Only the main mouse button counts. Keys: Escape and the browser's back key are the
// game's back key; key repeats are dropped.
mergeInto(LibraryManager.library, {
  $BrideInput: {
    canvas: null,
    pointer: null,
    last: [0, 0],

    // Pointer position in drawing-buffer pixels, origin top left.
    pixels: function (e) {
      var canvas = BrideInput.canvas;
      var r = canvas.getBoundingClientRect();
      var x = r.width > 0 ? (e.clientX - r.left) * canvas.width / r.width : 0;
      var y = r.height > 0 ? (e.clientY - r.top) * canvas.height / r.height : 0;
      BrideInput.last = [x, y];
      return BrideInput.last;
    },

    send: function (phase, at) {
      _web_host_pointer(phase, at[0], at[1]);
    },

    // 1 back, 2 enter, 3 space, 0 any other key.
    keyKind: function (e) {
      switch (e.key) {
        case 'Escape': case 'GoBack': case 'BrowserBack': return 1;
        case 'Enter': return 2;
        case ' ': case 'Spacebar': return 3;
        default: return 0;
      }
    },

    attach: function (selector) {
      var canvas = document.querySelector(selector);
      if (!canvas) return;
      BrideInput.canvas = canvas;
      canvas.addEventListener('pointerdown', function (e) {
        if (BrideInput.pointer !== null) return;
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        BrideInput.pointer = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        e.preventDefault();
        BrideInput.send(0, BrideInput.pixels(e));
      });
      canvas.addEventListener('pointermove', function (e) {
        if (e.pointerId !== BrideInput.pointer) return;
        BrideInput.send(1, BrideInput.pixels(e));
      });
      var end = function (e) {
        if (e.pointerId !== BrideInput.pointer) return;
        BrideInput.pointer = null;
        // A cancelled pointer (the browser took the gesture) ends where it last was.
        BrideInput.send(2, e.type === 'pointerup' ? BrideInput.pixels(e) : BrideInput.last);
      };
      canvas.addEventListener('pointerup', end);
      canvas.addEventListener('pointercancel', end);
      canvas.addEventListener('lostpointercapture', end);
      // A long press would open the context menu over the game.
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

      window.addEventListener('keydown', function (e) {
        var kind = BrideInput.keyKind(e);
        if (kind === 1) e.preventDefault();
        if (!e.repeat) _web_host_key(1, kind);
      });
      window.addEventListener('keyup', function (e) {
        _web_host_key(0, BrideInput.keyKind(e));
      });
      document.addEventListener('visibilitychange', function () {
        _web_host_visibility(document.hidden ? 0 : 1);
      });
    },
  },

  web_input_attach__deps: ['$BrideInput'],
  web_input_attach: function (selector) { BrideInput.attach(UTF8ToString(selector)); },
});
