package org.bridedressup.game;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertSame;
import static org.junit.Assert.assertTrue;
import static org.robolectric.Shadows.shadowOf;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioManager;
import java.util.ArrayList;
import java.util.List;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.RuntimeEnvironment;
import org.robolectric.annotation.Config;
import org.robolectric.shadows.ShadowAudioManager;

/**
 * The music's audio focus on Android 16 against Robolectric's audio manager: asked for as
 * a game's music, and each change of focus told as what the music must do.
 */
@RunWith(RobolectricTestRunner.class)
@Config(sdk = 36)
public final class MusicFocusTest {
    private final AudioAttributes music = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
            .build();

    private final List<String> told = new ArrayList<>();
    private ShadowAudioManager audio;
    private MusicFocus focus;

    @Before
    public void makeFocus() {
        Context context = RuntimeEnvironment.getApplication();
        audio = shadowOf((AudioManager) context.getSystemService(Context.AUDIO_SERVICE));
        focus = new MusicFocus(context, music, new MusicFocus.Listener() {
            @Override
            public void focusGained() {
                told.add("gained");
            }

            @Override
            public void focusLost() {
                told.add("lost");
            }

            @Override
            public void duck() {
                told.add("duck");
            }
        });
    }

    private void change(int focusChange) {
        audio.getLastAudioFocusRequest().listener.onAudioFocusChange(focusChange);
    }

    @Test
    public void asksForLastingFocusAsAGamesMusic() {
        assertTrue(focus.request());

        ShadowAudioManager.AudioFocusRequest asked = audio.getLastAudioFocusRequest();
        assertNotNull(asked);
        assertEquals(AudioManager.AUDIOFOCUS_GAIN, asked.durationHint);
        assertSame(music, asked.audioFocusRequest.getAudioAttributes());
        assertTrue(focus.held());
    }

    @Test
    public void aHeldFocusIsNotAskedForAgain() {
        focus.request();
        ShadowAudioManager.AudioFocusRequest first = audio.getLastAudioFocusRequest();

        assertTrue(focus.request());

        assertSame(first, audio.getLastAudioFocusRequest());
    }

    @Test
    public void aRefusedRequestKeepsTheMusicSilent() {
        audio.setNextFocusRequestResponse(AudioManager.AUDIOFOCUS_REQUEST_FAILED);

        assertFalse(focus.request());
        assertFalse(focus.held());
    }

    @Test
    public void aShortLossPausesAndTheGainResumes() {
        focus.request();

        change(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);
        change(AudioManager.AUDIOFOCUS_GAIN);

        assertEquals(List.of("lost", "gained"), told);
        assertTrue(focus.held());
    }

    @Test
    public void aShortLossThatAllowsItDucks() {
        focus.request();

        change(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK);
        change(AudioManager.AUDIOFOCUS_GAIN);

        assertEquals(List.of("duck", "gained"), told);
    }

    @Test
    public void aLossForGoodGivesTheFocusBackAndTheNextRequestAsksAnew() {
        focus.request();
        ShadowAudioManager.AudioFocusRequest first = audio.getLastAudioFocusRequest();

        change(AudioManager.AUDIOFOCUS_LOSS);

        assertEquals(List.of("lost"), told);
        assertFalse(focus.held());
        assertSame(first.audioFocusRequest, audio.getLastAbandonedAudioFocusRequest());
        assertTrue(focus.request());
        assertTrue(focus.held());
    }

    @Test
    public void abandonGivesTheFocusBack() {
        focus.request();

        focus.abandon();

        assertFalse(focus.held());
        assertNotNull(audio.getLastAbandonedAudioFocusRequest());
    }
}
