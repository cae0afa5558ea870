// The web host's console: the engine's log lines out to the browser console, and the way
// the other JavaScript parts of the host write a line into the engine's log (so it is
// recorded and printed like every other line).
mergeInto(LibraryManager.library, {
  $BrideLog: {
    line: function (text) {
      ccall('web_log_line', null, ['string'], [String(text)]);
    },
    // Logged only the first time `key` is seen, as the engine's logDebugOnce does.
    once: function (key, text) {
      ccall('web_log_once', null, ['string', 'string'], [String(key), String(text)]);
    },
  },

  web_log_console: function (text) {
    console.log(UTF8ToString(text));
  },
});
