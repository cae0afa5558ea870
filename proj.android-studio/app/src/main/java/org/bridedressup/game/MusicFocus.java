package org.bridedressup.game;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;

/**
 * The audio focus the game's music holds, so that it does not play over a call, a video
 * or another app's music: asked for when the music is to play, given back when it stops.
 * What happens to the focus is told to the {@link Listener}: a loss (for good or for a
 * moment) pauses the music, a short loss that allows it lowers it (ducks), and the gain
 * that follows brings it back.
 *
 * Listener calls come on the main thread.
 */
final class MusicFocus {
    /** How loud ducked music plays, of its full volume. */
    static final float DUCKED_VOLUME = 0.2f;

    interface Listener {
        /** The music may play, at full volume. */
        void focusGained();

        /** The music must be silent until a gain (for a moment) or a new request (for good). */
        void focusLost();

        /** The music may go on, quieter, until a gain. */
        void duck();
    }

    private final AudioManager audio;
    private final Listener listener;
    private final AudioManager.OnAudioFocusChangeListener changes = this::changed;
    private final AudioFocusRequest request;
    private boolean held;

    MusicFocus(Context context, AudioAttributes music, Listener listener) {
        audio = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        this.listener = listener;
        request = Build.VERSION.SDK_INT >= Build.VERSION_CODES.O
                ? new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                        .setAudioAttributes(music)
                        .setOnAudioFocusChangeListener(changes)
                        .build()
                : null;
    }

    /** True when the music may play now; asks the platform unless the focus is held already. */
    boolean request() {
        if (held) return true;
        if (audio == null) return held = true;  // no audio service: nothing to share the speaker with
        held = requestFromPlatform() == AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
        return held;
    }

    /** The music stopped: other apps may have the speaker. */
    void abandon() {
        if (!held) return;
        held = false;
        if (audio == null) return;
        if (request != null) audio.abandonAudioFocusRequest(request);
        else abandonLegacy();
    }

    boolean held() {
        return held;
    }

    private int requestFromPlatform() {
        return request != null ? audio.requestAudioFocus(request) : requestLegacy();
    }

    /** Android 7 has only the stream-typed request. */
    @SuppressWarnings("deprecation")
    private int requestLegacy() {
        return audio.requestAudioFocus(changes, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    @SuppressWarnings("deprecation")
    private void abandonLegacy() {
        audio.abandonAudioFocus(changes);
    }

    private void changed(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                held = true;
                listener.focusGained();
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
                // For good: no gain follows; the next request (the game resuming its music) asks anew.
                abandon();
                listener.focusLost();
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                listener.focusLost();
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                listener.duck();
                break;
            default:
                break;
        }
    }
}
