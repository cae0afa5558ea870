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
import android.os.Build;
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
 * The music's audio focus against Robolectric's audio manager on Android 7, 10 and 16: asked
 * for as a game's music (through an AudioFocusRequest from Android 8 on, for the music
 * stream before), and each change of focus told as what the music must do.
 */
@RunWith(RobolectricTestRunner.class)
@Config(sdk = {24, 29, 36})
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
        if (withRequests()) assertSame(music, asked.audioFocusRequest.getAudioAttributes());
        else assertEquals(AudioManager.STREAM_MUSIC, asked.streamType);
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
        assertGivenBack(first);
        assertTrue(focus.request());
        assertTrue(focus.held());
    }

    @Test
    public void abandonGivesTheFocusBack() {
        focus.request();
        ShadowAudioManager.AudioFocusRequest asked = audio.getLastAudioFocusRequest();

        focus.abandon();

        assertFalse(focus.held());
        assertGivenBack(asked);
    }

    /** AudioFocusRequest is Android 8's; before it, focus goes by listener and stream. */
    private static boolean withRequests() {
        return Build.VERSION.SDK_INT >= Build.VERSION_CODES.O;
    }

    @SuppressWarnings("deprecation")
    private void assertGivenBack(ShadowAudioManager.AudioFocusRequest asked) {
        if (withRequests()) {
            assertNotNull(asked.audioFocusRequest);
            assertSame(asked.audioFocusRequest, audio.getLastAbandonedAudioFocusRequest());
        } else {
            assertNotNull(asked.listener);
            assertSame(asked.listener, audio.getLastAbandonedAudioFocusListener());
        }
    }
}
