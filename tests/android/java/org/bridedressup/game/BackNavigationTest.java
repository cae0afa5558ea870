package org.bridedressup.game;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import android.app.Activity;
import android.os.Build;
import android.view.KeyEvent;
import android.window.OnBackInvokedCallback;
import android.window.WindowOnBackInvokedDispatcher;
import java.util.ArrayList;
import java.util.List;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.annotation.Config;
import org.robolectric.shadows.ShadowApplication;

/**
 * Back reaches the game as one press and one release of KEYCODE_BACK: through the
 * OnBackInvokedCallback on Android 16 (with the app's manifest, which opts in), through the
 * key on Android 10; never both ways at once.
 */
@RunWith(RobolectricTestRunner.class)
public final class BackNavigationTest {
    private final List<String> heard = new ArrayList<>();
    private Activity activity;
    private BackNavigation back;

    @Before
    public void makeActivity() {
        // What the manifest's enableOnBackInvokedCallback says; Robolectric does not read it
        // (tools/android/apk_contents.py checks that the linked manifest has it).
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) ShadowApplication.setEnableOnBackInvokedCallback(true);
        activity = Robolectric.buildActivity(Activity.class).setup().get();
        back = new BackNavigation(activity, new BackNavigation.BackKey() {
            @Override
            public void pressed() {
                heard.add("pressed");
            }

            @Override
            public void released() {
                heard.add("released");
            }
        });
    }

    private static KeyEvent key(int action, int code, int repeat) {
        return new KeyEvent(0, 0, action, code, repeat);
    }

    @Test
    @Config(sdk = 36)
    public void onAndroid16BackComesThroughTheCallback() {
        // The activity's and the window's dispatchers hand callbacks on to the view root's.
        WindowOnBackInvokedDispatcher dispatcher =
                activity.getWindow().getDecorView().getViewRootImpl().getOnBackInvokedDispatcher();
        OnBackInvokedCallback top = dispatcher.getTopCallback();
        assertNotNull("the game's callback is registered", top);

        // What the view root does when a back gesture or the back key completes.
        top.onBackInvoked();

        assertEquals(List.of("pressed", "released"), heard);
    }

    @Test
    @Config(sdk = 36)
    public void onAndroid16TheKeyIsLeftToThePlatform() {
        assertFalse(back.keyDown(KeyEvent.KEYCODE_BACK, key(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK, 0)));
        assertFalse(back.keyUp(KeyEvent.KEYCODE_BACK));
        assertTrue(heard.isEmpty());
    }

    @Test
    @Config(sdk = {24, 29})
    public void onAndroid10BackIsTheKey() {
        assertTrue(back.keyDown(KeyEvent.KEYCODE_BACK, key(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK, 0)));
        // Held down, the key repeats; the game hears one press.
        assertTrue(back.keyDown(KeyEvent.KEYCODE_BACK, key(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK, 1)));
        assertTrue(back.keyUp(KeyEvent.KEYCODE_BACK));
        assertEquals(List.of("pressed", "released"), heard);
    }

    @Test
    @Config(sdk = {24, 29})
    public void otherKeysAreNotTheGames() {
        assertFalse(back.keyDown(KeyEvent.KEYCODE_VOLUME_UP, key(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_VOLUME_UP, 0)));
        assertFalse(back.keyUp(KeyEvent.KEYCODE_VOLUME_UP));
        assertTrue(heard.isEmpty());
    }
}
