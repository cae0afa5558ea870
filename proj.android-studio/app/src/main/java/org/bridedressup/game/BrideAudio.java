package org.bridedressup.game;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The game's sound on the device: the native audio device (platform/android,
 * JavaAudioDevice) calls these static methods on the GL thread with asset names from the
 * APK. Effects play through a SoundPool, the background music through a MediaPlayer; both
 * decode MP3 on every Android version. The game itself pauses and resumes music and effects
 * when the app goes to the background and back.
 *
 * The music holds the audio focus while it plays (MusicFocus): another app's sound or a call
 * pauses it, a short notification ducks it, and it comes back when the focus does. Effects
 * are short and play as the game asks.
 *
 * Every call returns at once: loading and preparing go on in the background, and an effect
 * asked for before its sound has loaded plays when the load completes. A sound that cannot
 * be opened is logged once by name and stays silent.
 */
public final class BrideAudio {
    private static final String TAG = "BrideAudio";
    /** Effects that may sound at once; the studio's taps overlap. */
    private static final int MAX_STREAMS = 8;

    private static final AudioAttributes MUSIC = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
            .build();

    private static BrideAudio player;

    private final AssetManager assets;
    private final SoundPool effects;
    private final Map<String, Integer> soundIds = new HashMap<>();
    private final Map<Integer, List<Play>> waitingForLoad = new HashMap<>();
    private final List<String> reported = new ArrayList<>();
    private float effectsVolume = 1f;
    private MediaPlayer music;
    private boolean musicPaused;
    private boolean musicPrepared;
    private final MusicFocus focus;
    /** Another app has the focus for a moment; the music waits for it to come back. */
    private boolean silencedByFocus;
    private float musicVolume = 1f;

    /** One effect asked for before its sound was loaded. */
    private static final class Play {
        final boolean loop;
        final float pitch, pan, gain;

        Play(boolean loop, float pitch, float pan, float gain) {
            this.loop = loop;
            this.pitch = pitch;
            this.pan = pan;
            this.gain = gain;
        }
    }

    private BrideAudio(Context context) {
        assets = context.getAssets();
        AudioAttributes game = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        effects = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(game).build();
        effects.setOnLoadCompleteListener(this::loaded);
        focus = new MusicFocus(context, MUSIC, new FocusChanges());
    }

    /** What the focus asks of the music, on the main thread. */
    private final class FocusChanges implements MusicFocus.Listener {
        @Override
        public void focusGained() {
            synchronized (BrideAudio.class) {
                silencedByFocus = false;
                setMusicVolume(1f);
                updateMusic();
            }
        }

        @Override
        public void focusLost() {
            synchronized (BrideAudio.class) {
                silencedByFocus = true;
                updateMusic();
            }
        }

        @Override
        public void duck() {
            synchronized (BrideAudio.class) {
                setMusicVolume(MusicFocus.DUCKED_VOLUME);
            }
        }
    }

    /** Makes the process's player on the app's assets; later calls keep the first one. */
    public static synchronized void attach(Context context) {
        if (player == null) player = new BrideAudio(context.getApplicationContext());
    }

    /** Lets go of the players (the process ends with the activity). */
    public static synchronized void release() {
        if (player == null) return;
        player.releaseAll();
        player = null;
    }

    // ---- Called by the native audio device on the GL thread. ----

    public static synchronized void playMusic(String asset, boolean loop) {
        if (player != null) player.startMusic(asset, loop);
    }

    public static synchronized void pauseMusic() {
        if (player != null) player.setMusicPaused(true);
    }

    public static synchronized void resumeMusic() {
        if (player != null) player.setMusicPaused(false);
    }

    public static synchronized void playEffect(String asset, boolean loop, float pitch, float pan, float gain) {
        if (player != null) player.effect(asset, new Play(loop, pitch, pan, gain));
    }

    public static synchronized void pauseAllEffects() {
        if (player != null) player.effects.autoPause();
    }

    public static synchronized void resumeAllEffects() {
        if (player != null) player.effects.autoResume();
    }

    public static synchronized void setEffectsVolume(float volume) {
        if (player != null) player.effectsVolume = Math.max(0f, Math.min(1f, volume));
    }

    // ---- The players. ----

    private void startMusic(String asset, boolean loop) {
        stopMusic();
        MediaPlayer next = new MediaPlayer();
        try (AssetFileDescriptor file = assets.openFd(asset)) {
            next.setAudioAttributes(MUSIC);
            next.setDataSource(file);
            next.setLooping(loop);
            next.setOnPreparedListener(this::prepared);
            next.prepareAsync();
            next.setVolume(musicVolume, musicVolume);
            music = next;
            musicPrepared = false;
            if (!musicPaused) askForFocus();
        } catch (IOException | RuntimeException e) {
            next.release();
            reportOnce(asset, e);
        }
    }

    private void prepared(MediaPlayer prepared) {
        synchronized (BrideAudio.class) {
            if (prepared != music) return;  // replaced while it was preparing
            musicPrepared = true;
            updateMusic();
        }
    }

    private void setMusicPaused(boolean paused) {
        musicPaused = paused;
        if (paused) focus.abandon();
        else if (music != null) askForFocus();
        updateMusic();
    }

    private void askForFocus() {
        if (focus.request()) silencedByFocus = false;
    }

    /** Plays the music when the game wants it, it is prepared, and the focus allows it. */
    private void updateMusic() {
        if (music == null || !musicPrepared) return;  // prepared() comes back here
        boolean play = !musicPaused && focus.held() && !silencedByFocus;
        if (play && !music.isPlaying()) music.start();
        if (!play && music.isPlaying()) music.pause();
    }

    private void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) music.setVolume(volume, volume);
    }

    private void stopMusic() {
        if (music == null) return;
        music.release();
        music = null;
        musicPrepared = false;
    }

    private void effect(String asset, Play play) {
        Integer id = soundIds.get(asset);
        if (id == null) {
            try (AssetFileDescriptor file = assets.openFd(asset)) {
                id = effects.load(file, 1);
            } catch (IOException | RuntimeException e) {
                reportOnce(asset, e);
                return;
            }
            soundIds.put(asset, id);
            waitingForLoad.put(id, new ArrayList<>());
        }
        List<Play> waiting = waitingForLoad.get(id);
        if (waiting != null) {
            waiting.add(play);
            return;
        }
        start(id, play);
    }

    private void loaded(SoundPool pool, int id, int status) {
        synchronized (BrideAudio.class) {
            List<Play> waiting = waitingForLoad.remove(id);
            if (waiting == null || status != 0) return;
            for (Play play : waiting) start(id, play);
        }
    }

    private void start(int id, Play play) {
        // Pan -1 is all left, +1 all right; the centre plays both sides at full gain.
        float pan = Math.max(-1f, Math.min(1f, play.pan));
        float gain = Math.max(0f, play.gain) * effectsVolume;
        float left = gain * Math.min(1f, 1f - pan), right = gain * Math.min(1f, 1f + pan);
        // SoundPool plays at half to double speed.
        float rate = Math.max(0.5f, Math.min(2f, play.pitch));
        effects.play(id, left, right, 1, play.loop ? -1 : 0, rate);
    }

    private void releaseAll() {
        stopMusic();
        focus.abandon();
        effects.release();
    }

    private void reportOnce(String asset, Exception e) {
        if (reported.contains(asset)) return;
        reported.add(asset);
        Log.w(TAG, "sound \"" + asset + "\" not played: " + e);
    }
}
