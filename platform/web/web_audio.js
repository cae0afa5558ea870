// The web host's sound: one AudioContext, a music voice that loops and resumes where it
// paused, and one voice (source -> gain [-> panner] -> effects bus) per effect.
// Sounds are read from the preloaded file system and decoded once by the browser; what is
// asked for while a file decodes plays when it is ready. Browsers keep a new context
// suspended until the person interacts with the page, so the first pointer press, touch
// or key resumes it. Module.brideAudio tells tests what happened (decoded files, voices
// started, where the music last started from, the music's position).
mergeInto(LibraryManager.library, {
  $BrideAudio__deps: ['$BrideLog', '$FS'],
  $BrideAudio: {
    // More effects than this at once are not started (the game plays one or two a tap).
    maxVoices: 32,
    ctx: null,
    bus: null,
    sounds: {},
    music: null,
    voices: [],
    stats: null,

    open: function () {
      var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
      if (!Context) return 0;
      // The page may have made one while the game's files downloaded; it is taken once (one
      // closed here is never handed out again).
      var made = Module['brideAudioContext'];
      Module['brideAudioContext'] = null;
      try {
        BrideAudio.ctx = made && made.state !== 'closed' ? made : new Context();
      } catch (e) {
        return 0;
      }
      var ctx = BrideAudio.ctx;
      BrideAudio.bus = ctx.createGain();
      BrideAudio.bus.connect(ctx.destination);
      BrideAudio.stats = { decoded: [], failed: [], musicStarts: 0, musicStartedFrom: -1, effectStarts: 0, effectsByFile: {} };
      BrideAudio.unlockOnGesture();
      Module['brideAudio'] = {
        stats: function () { return JSON.parse(JSON.stringify(BrideAudio.stats)); },
        state: function () { return ctx.state; },
        musicPosition: function () { return BrideAudio.music ? BrideAudio.position(BrideAudio.music) : -1; },
        musicPlaying: function () { return !!(BrideAudio.music && BrideAudio.music.source); },
        voices: function () { return BrideAudio.voices.length; },
        effectsVolume: function () { return BrideAudio.bus.gain.value; },
      };
      return 1;
    },

    unlockOnGesture: function () {
      var events = ['pointerdown', 'touchend', 'keydown', 'mousedown'];
      var unlock = function () {
        var ctx = BrideAudio.ctx;
        if (!ctx) return;
        if (ctx.state === 'running') {
          events.forEach(function (e) { window.removeEventListener(e, unlock, true); });
          return;
        }
        ctx.resume().then(function () {
          if (ctx.state === 'running') events.forEach(function (e) { window.removeEventListener(e, unlock, true); });
        }, function () {});
      };
      events.forEach(function (e) { window.addEventListener(e, unlock, true); });
    },

    // The decoded sound of `path`: `ready(buffer)` runs when it is decoded (at once if it
    // is), `failed()` if it cannot be (at once if that is known).
    sound: function (path, ready, failed) {
      var s = BrideAudio.sounds[path];
      if (!s) {
        s = BrideAudio.sounds[path] = { buffer: null, failed: false, waiting: [] };
        BrideAudio.decode(path, s);
      }
      if (s.buffer) ready(s.buffer);
      else if (s.failed) { if (failed) failed(); }
      else s.waiting.push({ ready: ready, failed: failed });
    },

    decode: function (path, s) {
      // A file the page is still bringing (its placeholder is empty) is decoded once it is in.
      var coming = Module['brideComing'];
      if (coming && coming.has(path.replace(/\/+/g, '/')) && Module['brideRest']) {
        Module['brideRest'].then(function () { BrideAudio.decode(path, s); });
        return;
      }
      var name = path.replace(/^.*\//, '');
      var fail = function (why) {
        s.failed = true;
        var waiting = s.waiting;
        s.waiting = [];
        BrideAudio.stats.failed.push(name);
        BrideLog.once('audio-decode:' + path, 'sound "' + path + '" not played: cannot decode (' + why + ')');
        waiting.forEach(function (w) { if (w.failed) w.failed(); });
      };
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        fail('cannot read the file');
        return;
      }
      // FS.readFile hands out a fresh copy, which decodeAudioData may take over.
      var decoding;
      try {
        decoding = BrideAudio.ctx.decodeAudioData(bytes.buffer);
      } catch (e) {
        fail(e && e.message ? e.message : String(e));
        return;
      }
      decoding.then(function (buffer) {
        s.buffer = buffer;
        BrideAudio.stats.decoded.push(name);
        var waiting = s.waiting;
        s.waiting = [];
        waiting.forEach(function (w) { w.ready(buffer); });
      }, function (e) {
        fail(e && e.message ? e.message : String(e));
      });
    },

    // Seconds into the voice's sound where it is (or would be) playing now.
    position: function (voice) {
      var at = voice.offset;
      if (voice.source) at += (BrideAudio.ctx.currentTime - voice.startedAt) * voice.rate;
      var length = voice.buffer ? voice.buffer.duration : 0;
      if (voice.loop && length > 0) at = at % length;
      return at;
    },

    start: function (voice, output) {
      var ctx = BrideAudio.ctx;
      var source = ctx.createBufferSource();
      source.buffer = voice.buffer;
      source.loop = voice.loop;
      source.playbackRate.value = voice.rate;
      source.connect(output);
      source.onended = function () {
        if (voice.source !== source) return;
        voice.source = null;
        voice.offset = 0;
        voice.done = true;
        if (voice.onDone) voice.onDone();
      };
      var length = voice.buffer.duration;
      var from = length > 0 ? voice.offset % length : 0;
      source.start(0, from);
      if (voice === BrideAudio.music) BrideAudio.stats.musicStartedFrom = from;
      voice.startedAt = ctx.currentTime;
      voice.source = source;
    },

    stop: function (voice) {
      if (!voice.source) return;
      voice.offset = BrideAudio.position(voice);
      var source = voice.source;
      voice.source = null;
      source.onended = null;
      try { source.stop(); } catch (e) {}
      source.disconnect();
    },

    playMusic: function (path, loop) {
      if (BrideAudio.music) BrideAudio.stop(BrideAudio.music);
      var music = { path: path, loop: loop, rate: 1, offset: 0, paused: false, done: false, buffer: null, source: null };
      BrideAudio.music = music;
      BrideAudio.sound(path, function (buffer) {
        music.buffer = buffer;
        if (BrideAudio.music !== music || music.paused) return;
        BrideAudio.start(music, BrideAudio.ctx.destination);
        BrideAudio.stats.musicStarts++;
      });
    },

    pauseMusic: function () {
      var music = BrideAudio.music;
      if (!music || music.paused) return;
      music.paused = true;
      BrideAudio.stop(music);
    },

    resumeMusic: function () {
      var music = BrideAudio.music;
      if (!music || !music.paused) return;
      music.paused = false;
      // Not decoded yet: it starts when it is. Played to its end (no loop): it stays ended.
      if (!music.buffer || music.done) return;
      BrideAudio.start(music, BrideAudio.ctx.destination);
    },

    playEffect: function (path, loop, rate, pan, gain) {
      if (BrideAudio.voices.length >= BrideAudio.maxVoices) {
        BrideLog.once('audio-busy', 'sound "' + path + '" not played: all ' + BrideAudio.maxVoices + ' effect voices are busy');
        return;
      }
      var ctx = BrideAudio.ctx;
      var voice = { path: path, loop: loop, rate: rate, offset: 0, paused: false, done: false, buffer: null, source: null };
      voice.gain = ctx.createGain();
      voice.gain.gain.value = gain;
      var output = voice.gain;
      if (pan !== 0 && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = pan;
        voice.gain.connect(panner);
        voice.panner = panner;
        output = panner;
      }
      output.connect(BrideAudio.bus);
      voice.onDone = function () { BrideAudio.forget(voice); };
      BrideAudio.voices.push(voice);
      BrideAudio.sound(path, function (buffer) {
        voice.buffer = buffer;
        if (voice.paused || voice.done) return;
        BrideAudio.start(voice, voice.gain);
        BrideAudio.stats.effectStarts++;
        var name = path.replace(/^.*\//, '');
        BrideAudio.stats.effectsByFile[name] = (BrideAudio.stats.effectsByFile[name] || 0) + 1;
      }, function () {
        // A sound that cannot be decoded never plays: its voice goes.
        BrideAudio.forget(voice);
      });
    },

    // A finished voice gives back its nodes, so voices never pile up.
    forget: function (voice) {
      voice.done = true;
      BrideAudio.stop(voice);
      voice.gain.disconnect();
      if (voice.panner) voice.panner.disconnect();
      var i = BrideAudio.voices.indexOf(voice);
      if (i >= 0) BrideAudio.voices.splice(i, 1);
    },

    pauseEffects: function () {
      BrideAudio.voices.forEach(function (voice) {
        if (voice.paused) return;
        voice.paused = true;
        BrideAudio.stop(voice);
      });
    },

    resumeEffects: function () {
      BrideAudio.voices.slice().forEach(function (voice) {
        if (!voice.paused) return;
        voice.paused = false;
        if (!voice.buffer) return;
        if (!voice.loop && voice.offset >= voice.buffer.duration) BrideAudio.forget(voice);
        else BrideAudio.start(voice, voice.gain);
      });
    },
  },

  web_audio_open__deps: ['$BrideAudio'],
  web_audio_open: function () { return BrideAudio.open(); },
  web_audio_close__deps: ['$BrideAudio'],
  web_audio_close: function () {
    if (BrideAudio.ctx) BrideAudio.ctx.close();
    BrideAudio.ctx = null;
  },
  web_audio_play_music__deps: ['$BrideAudio'],
  web_audio_play_music: function (path, loop) { BrideAudio.playMusic(UTF8ToString(path), !!loop); },
  web_audio_pause_music__deps: ['$BrideAudio'],
  web_audio_pause_music: function () { BrideAudio.pauseMusic(); },
  web_audio_resume_music__deps: ['$BrideAudio'],
  web_audio_resume_music: function () { BrideAudio.resumeMusic(); },
  web_audio_play_effect__deps: ['$BrideAudio'],
  web_audio_play_effect: function (path, loop, rate, pan, gain) {
    BrideAudio.playEffect(UTF8ToString(path), !!loop, rate, pan, gain);
  },
  web_audio_pause_effects__deps: ['$BrideAudio'],
  web_audio_pause_effects: function () { BrideAudio.pauseEffects(); },
  web_audio_resume_effects__deps: ['$BrideAudio'],
  web_audio_resume_effects: function () { BrideAudio.resumeEffects(); },
  web_audio_set_effects_volume__deps: ['$BrideAudio'],
  web_audio_set_effects_volume: function (volume) { BrideAudio.bus.gain.value = volume; },
});
