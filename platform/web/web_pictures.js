// The web host's pictures: every PNG of the preloaded assets decoded by the browser's own
// image decoder (createImageBitmap, off the page's thread, all at once), kept as
// ImageBitmaps and written straight into the WebGL texture the renderer has bound - so no
// picture's texels ever sit in the wasm heap. Kept for the page's life: after a lost
// context every texture is written again from them. Decoded exactly as stored (no
// premultiplied alpha, no colour conversion), as the engine's own decoder gives them; a
// picture the browser cannot decode is logged and left to the engine's decoder.
mergeInto(LibraryManager.library, {
  $BridePictures__deps: ['$BrideLog', '$FS'],
  $BridePictures: {
    bitmaps: null,  // asset name -> ImageBitmap, made by web_pictures_decode

    // Each PNG below `roots` by its asset name; the first root that has a name wins, as
    // the engine's asset roots do.
    find: function (roots) {
      var found = new Map();
      var walk = function (folder, prefix) {
        var entries;
        try { entries = FS.readdir(folder); } catch (e) { return; }
        entries.sort().forEach(function (entry) {
          if (entry === '.' || entry === '..') return;
          var path = folder + '/' + entry, name = prefix + entry;
          if (FS.isDir(FS.stat(path).mode)) walk(path, name + '/');
          else if (/\.png$/i.test(entry) && !found.has(name)) found.set(name, path);
        });
      };
      roots.forEach(function (root) { walk(root.replace(/\/+$/, ''), ''); });
      return found;
    },

    decode: function (name, path) {
      var blob = new Blob([FS.readFile(path)], { type: 'image/png' });
      return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(
        function (bitmap) { BridePictures.bitmaps.set(name, bitmap); },
        function (e) { BrideLog.line('web: the browser did not decode "' + name + '" (' + e + '); the engine decodes it'); });
    },
  },

  web_pictures_decode__deps: ['$BridePictures'],
  web_pictures_decode: function (rootsText) {
    var roots = UTF8ToString(rootsText).split('\n').filter(function (r) { return r.length > 0; });
    var ready = function () { _web_host_pictures_ready(); };
    if (typeof createImageBitmap !== 'function') {
      BrideLog.line('web: this browser has no createImageBitmap; the engine decodes the pictures');
      setTimeout(ready, 0);
      return;
    }
    // For the page's tests: the names of the pictures the browser has decoded.
    Module.bridePictures = { decoded: function () { return Array.from(BridePictures.bitmaps.keys()); } };
    BridePictures.bitmaps = new Map();
    var jobs = [];
    BridePictures.find(roots).forEach(function (path, name) { jobs.push(BridePictures.decode(name, path)); });
    Promise.all(jobs).then(ready);
  },

  // 1 and the size into size[0], size[1] when the picture is decoded; else 0.
  web_pictures_size__deps: ['$BridePictures'],
  web_pictures_size: function (name, size) {
    var bitmap = BridePictures.bitmaps && BridePictures.bitmaps.get(UTF8ToString(name));
    if (!bitmap) return 0;
    HEAP32[size >> 2] = bitmap.width;
    HEAP32[(size >> 2) + 1] = bitmap.height;
    return 1;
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
