// WebJs: the functions of the web host's JavaScript half (web_*.js, linked with
// --js-library), as C++ sees them. Strings go over as UTF-8, numbers as they are.
// Does not: hold state - the JavaScript objects do, one each for audio, input, the page
// and the console.
#pragma once

extern "C" {

// web_audio.js: one AudioContext, the music voice and the effect voices.
int web_audio_open();
void web_audio_close();
void web_audio_play_music(const char* path, int loop);
void web_audio_pause_music();
void web_audio_resume_music();
void web_audio_play_effect(const char* path, int loop, float rate, float pan, float gain);
void web_audio_pause_effects();
void web_audio_resume_effects();
void web_audio_set_effects_volume(float volume);

// web_input.js: pointer, keys and page visibility, sent back through the web_host_* entries.
void web_input_attach(const char* canvasSelector);

// web_page.js: files out of the page, the page's own state.
int web_page_download(const char* path, const char* downloadName);
void web_page_download_text(const char* text, const char* downloadName, const char* mimeType);
int web_page_share(const char* path, const char* fileName, const char* title);
int web_page_query_has(const char* name);
void web_page_first_frame();
void web_page_recording_started();
void web_page_show_error(const char* message);
// The page shows its loading bar over the game (1) or takes it away (0).
void web_page_waiting(int waiting);
void web_page_expose();

// web_pictures.js: the browser's image decoder; web_host_pictures_ready when all but the
// later pages are decoded, web_host_picture_settled for each later one, web_host_rest_ready
// once the page's later files are in and every picture has settled.
void web_pictures_decode(const char* rootsOneALine, const char* laterOneALine);
int web_pictures_size(const char* name, int* size);
int web_pictures_ready(const char* name);
int web_pictures_write(const char* name, int x, int y);

// web_log.js: the browser console.
void web_log_console(const char* text);
}
