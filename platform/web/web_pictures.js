// The web host's pictures: the PNGs of the preloaded assets decoded by the browser's own
// image decoder (createImageBitmap, off the page's thread), kept as ImageBitmaps and written
// straight into the WebGL texture the renderer has bound - so no picture's texels ever sit
// in the wasm heap. Each picture is reported as it settles (web_host_picture_settled), and
// until then offered by the size its header gives, not ready. The first screen's pictures
// are decoded first (the page's loader may have begun those before this code ran) and the
// game plays when they are in (web_host_pictures_ready); the later pages follow while it
// plays. Kept for the page's life: after a lost context every texture is written again from
// them. Decoded exactly as stored (no premultiplied alpha, no colour conversion), as the
// engine's own decoder gives them; a picture the browser cannot decode is logged and left to
// the engine's decoder.
mergeInto(LibraryManager.library, {
  $BridePictures__deps: ['$BrideLog', '$FS'],
  $BridePictures: {
    bitmaps: null,   // asset name -> ImageBitmap
    decoding: null,  // asset name -> [width, height] from its header, while it decodes

    // Each PNG below `roots` by its asset name; the first root that has a name wins, as
    // the engine's asset roots do. A file already found through an earlier root (a screen
    // class's folder inside the base) is not found again under a longer name.
    find: function (roots) {
      var found = new Map(), claimed = new Set();
      var walk = function (folder, prefix) {
        var entries;
        try { entries = FS.readdir(folder); } catch (e) { return; }
        entries.sort().forEach(function (entry) {
          if (entry === '.' || entry === '..') return;
          var path = folder + '/' + entry, name = prefix + entry;
          if (FS.isDir(FS.stat(path).mode)) walk(path, name + '/');
          else if (/\.png$/i.test(entry) && !found.has(name) && !claimed.has(path)) {
            found.set(name, path);
            claimed.add(path);
          }
        });
      };
      roots.forEach(function (root) { walk(root.replace(/\/+$/, ''), ''); });
      return found;
    },

    // [width, height] from a PNG's IHDR, or null when the file does not start as a PNG does.
    headerSize: function (path) {
      var head = new Uint8Array(24), stream;
      try {
        stream = FS.open(path, 'r');
        if (FS.read(stream, head, 0, 24, 0) < 24) return null;
      } catch (e) {
        return null;
      } finally {
        if (stream) FS.close(stream);
      }
      var signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52];
      for (var i = 0; i < signature.length; i++) if (head[i] !== signature[i]) return null;
      var view = new DataView(head.buffer);
      var size = [view.getUint32(16), view.getUint32(20)];
      return size[0] > 0 && size[1] > 0 && size[0] < 0x8000 && size[1] < 0x8000 ? size : null;
    },

    decodeFile: function (path) {
      var blob = new Blob([FS.readFile(path)], { type: 'image/png' });
      return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    },

    // The page's loader may have begun a picture's decode from the data file before this
    // code ran (Module.brideEarlyPictures: path -> promise of an ImageBitmap); that one is
    // taken, and should it have failed the file is decoded again here, so the log says why.
    decode: function (name, path) {
      var early = Module['brideEarlyPictures'] && Module['brideEarlyPictures'][path];
      var decoding = early ? early.then(null, function () { return BridePictures.decodeFile(path); })
                           : BridePictures.decodeFile(path);
      return decoding.then(
        function (bitmap) { BridePictures.bitmaps.set(name, bitmap); },
        function (e) { BrideLog.line('web: the browser did not decode "' + name + '" (' + e + '); the engine decodes it'); }
      ).then(function () {
        BridePictures.decoding.delete(name);
        ccall('web_host_picture_settled', null, ['string'], [name]);
      });
    },

    decodeAll: function (pictures) {
      return Promise.all(pictures.map(function (p) { return BridePictures.decode(p[0], p[1]); }));
    },
  },

  web_pictures_decode__deps: ['$BridePictures'],
  web_pictures_decode: function (rootsText, laterText) {
    var lines = function (text) { return UTF8ToString(text).split('\n').filter(function (l) { return l.length > 0; }); };
    var roots = lines(rootsText), later = new Set(lines(laterText));
    var ready = function () { _web_host_pictures_ready(); };
    if (typeof createImageBitmap !== 'function') {
      BrideLog.line('web: this browser has no createImageBitmap; the engine decodes the pictures');
      setTimeout(ready, 0);
      return;
    }
    BridePictures.bitmaps = new Map();
    BridePictures.decoding = new Map();
    var first = [], rest = [], settled = null;
    BridePictures.find(roots).forEach(function (path, name) {
      (later.has(name) ? rest : first).push([name, path]);
      var size = BridePictures.headerSize(path);
      if (size) BridePictures.decoding.set(name, size);
    });
    // For the page's tests: the names of the pictures the browser has decoded, those left
    // for after the first screen, and a promise of all of them settled.
    Module.bridePictures = {
      decoded: function () { return Array.from(BridePictures.bitmaps.keys()); },
      later: function () { return Array.from(later); },
      settled: function () { return settled; },
    };
    // The later pages start once the first screen's are in, so as not to slow those down.
    settled = BridePictures.decodeAll(first).then(function () {
      ready();
      return BridePictures.decodeAll(rest);
    });
  },

  // 1 and the size into size[0], size[1] when the picture is decoded or being decoded; else 0.
  web_pictures_size__deps: ['$BridePictures'],
  web_pictures_size: function (name, size) {
    if (!BridePictures.bitmaps) return 0;
    var key = UTF8ToString(name), bitmap = BridePictures.bitmaps.get(key);
    var wide = bitmap ? [bitmap.width, bitmap.height] : BridePictures.decoding.get(key);
    if (!wide) return 0;
    HEAP32[size >> 2] = wide[0];
    HEAP32[(size >> 2) + 1] = wide[1];
    return 1;
  },

  // 1 when the picture is decoded and can be written now.
  web_pictures_ready__deps: ['$BridePictures'],
  web_pictures_ready: function (name) {
    return BridePictures.bitmaps && BridePictures.bitmaps.has(UTF8ToString(name)) ? 1 : 0;
  },

  // Into the texture bound to TEXTURE_2D, its top-left at (x, y): 1 when written.
  web_pictures_write__deps: ['$BridePictures'],
  web_pictures_write: function (name, x, y) {
    var bitmap = BridePictures.bitmaps && BridePictures.bitmaps.get(UTF8ToString(name));
    if (!bitmap || !GLctx) return 0;
    for (var i = 0; i < 16 && GLctx.getError() !== GLctx.NO_ERROR; i++) {}  // earlier calls' errors are not this one's
    try {
      GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, x, y, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    } catch (e) {
      return 0;
    }
    return GLctx.getError() === GLctx.NO_ERROR ? 1 : 0;
  },
});
