// The web host's page: files handed to the person (a download, or the system's share
// sheet), the page's query, and telling the page that the game is showing (or why it
// cannot), and that it records what is played. The page itself (index.html) listens for
// Module.onBrideFirstFrame, Module.onBrideError and Module.onBrideRecording.
mergeInto(LibraryManager.library, {
  $BridePage__deps: ['$BrideLog', '$FS'],
  $BridePage: {
    pendingShare: null,

    file: function (path, name) {
      var bytes = FS.readFile(path);
      return new File([bytes], name, { type: 'image/png' });
    },

    download: function (blob, name) {
      var url = URL.createObjectURL(blob);
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      // The browser has taken the bytes once the download starts; a minute is plenty.
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    },

    // Browsers share only within a user gesture. A touch's press is not one (its release
    // is), so a share asked for while no gesture is active waits for the next release.
    whenActivated: function (run) {
      var active = !navigator.userActivation || navigator.userActivation.isActive;
      if (active) { run(); return; }
      var events = ['pointerup', 'touchend', 'keyup', 'click'];
      var go = function () {
        events.forEach(function (e) { window.removeEventListener(e, go, true); });
        if (BridePage.pendingShare === run) {
          BridePage.pendingShare = null;
          run();
        }
      };
      BridePage.pendingShare = run;
      events.forEach(function (e) { window.addEventListener(e, go, true); });
    },

    share: function (file, title) {
      var data = { files: [file], title: title };
      var canShare = false;
      try { canShare = !!(navigator.share && navigator.canShare && navigator.canShare(data)); } catch (e) {}
      if (!canShare) {
        BridePage.download(file, file.name);
        BrideLog.line('host: this browser cannot share pictures; the picture downloads as ' + file.name);
        return;
      }
      BridePage.whenActivated(function () {
        navigator.share(data).then(function () {
          BrideLog.line('host: the picture was shared');
        }, function (e) {
          if (e && e.name === 'AbortError') {
            BrideLog.line('host: sharing was cancelled');
            return;
          }
          BridePage.download(file, file.name);
          BrideLog.line('host: sharing failed (' + (e && e.name) + '); the picture downloads as ' + file.name);
        });
      });
    },
  },

  web_page_download__deps: ['$BridePage'],
  web_page_download: function (path, name) {
    try {
      var file = BridePage.file(UTF8ToString(path), UTF8ToString(name));
      BridePage.download(file, file.name);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  web_page_download_text__deps: ['$BridePage'],
  web_page_download_text: function (text, name, type) {
    BridePage.download(new Blob([UTF8ToString(text)], { type: UTF8ToString(type) }), UTF8ToString(name));
  },

  web_page_share__deps: ['$BridePage'],
  web_page_share: function (path, name, title) {
    var file;
    try {
      file = BridePage.file(UTF8ToString(path), UTF8ToString(name));
    } catch (e) {
      return 0;
    }
    BridePage.share(file, UTF8ToString(title));
    return 1;
  },

  web_page_query_has: function (name) {
    try {
      return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  web_page_first_frame: function () {
    Module['brideFirstFrameAt'] = performance.now();
    if (Module['onBrideFirstFrame']) Module['onBrideFirstFrame']();
  },

  web_page_waiting: function (waiting) {
    if (Module['onBrideWaiting']) Module['onBrideWaiting'](!!waiting);
  },

  web_page_recording_started: function () {
    if (Module['onBrideRecording']) Module['onBrideRecording']();
  },

  web_page_show_error: function (message) {
    var text = UTF8ToString(message);
    if (Module['onBrideError']) Module['onBrideError'](text);
  },

  // What tests and people at the console can ask the running game: the scene as JSON (the
  // headless runner's dump), the records when the page was opened with ?record (log lines,
  // audio.jsonl and host.jsonl lines), the frames drawn and the wasm memory; it can play
  // an effect by name (a sound the game would not play on its own), and, opened with
  // ?record-input, save the recording of what was played (downloads; the script's name).
  web_page_expose: function () {
    Module['bride'] = {
      dump: function () { return JSON.parse(UTF8ToString(_web_host_dump())); },
      records: function (kind) {
        var codes = { log: 0, syslog: 1, audio: 2, host: 3 };  // WebHost.h's RecordKind
        if (!(kind in codes)) throw new Error('records: log, syslog, audio or host');
        var text = UTF8ToString(_web_host_records(codes[kind]));
        var lines = text ? text.split('\n') : [];
        return kind === 'audio' || kind === 'host' ? lines.map(function (l) { return JSON.parse(l); }) : lines;
      },
      frames: function () { return _web_host_frames(); },
      saveRecording: function () { return UTF8ToString(_web_host_save_recording()); },
      // An effect by asset name, through the engine's audio service as the game plays one.
      playEffect: function (name) { ccall('web_host_play_effect', null, ['string'], [String(name)]); },
      // Bytes of wasm memory the page holds now (it grows only when the game needs more).
      wasmMemory: function () { return HEAP8.length; },
    };
  },
});
