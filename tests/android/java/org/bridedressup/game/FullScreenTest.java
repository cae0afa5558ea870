package org.bridedressup.game;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.robolectric.Shadows.shadowOf;

import android.app.Activity;
import android.graphics.Insets;
import android.graphics.Rect;
import android.graphics.drawable.ColorDrawable;
import android.os.Looper;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.annotation.Config;

/**
 * The game's full screen: the bars hidden and shown only by a swipe (the insets controller
 * on Android 16, the system UI flags on Android 10), and the game's view laid out clear of
 * the display cutout with the backdrop around it.
 */
@RunWith(RobolectricTestRunner.class)
public final class FullScreenTest {
    private Activity activity;

    @Before
    public void makeActivity() {
        activity = Robolectric.buildActivity(Activity.class).setup().get();
    }

    @Test
    @Config(sdk = 36)
    public void onAndroid16TheBarsHideAndComeBackOnlyBySwipe() {
        ImmersiveMode.apply(activity.getWindow());
        shadowOf(Looper.getMainLooper()).idle();

        WindowInsetsController bars = activity.getWindow().getInsetsController();
        assertEquals(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE, bars.getSystemBarsBehavior());
        WindowInsets now = activity.getWindow().getDecorView().getRootWindowInsets();
        assertFalse("status bar hidden", now.isVisible(WindowInsets.Type.statusBars()));
        assertFalse("navigation bar hidden", now.isVisible(WindowInsets.Type.navigationBars()));
    }

    @Test
    @Config(sdk = {24, 29})
    @SuppressWarnings("deprecation")
    public void beforeAndroid11TheSystemUiFlagsAskForStickyImmersive() {
        ImmersiveMode.apply(activity.getWindow());

        int flags = activity.getWindow().getDecorView().getSystemUiVisibility();
        int wanted = View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION;
        assertEquals(wanted, flags & wanted);
    }

    private SafeAreaLayout laidOut(WindowInsets insets) {
        View game = new View(activity);
        SafeAreaLayout layout = new SafeAreaLayout(activity, game);
        layout.dispatchApplyWindowInsets(insets);
        layout.measure(View.MeasureSpec.makeMeasureSpec(1080, View.MeasureSpec.EXACTLY),
                       View.MeasureSpec.makeMeasureSpec(2400, View.MeasureSpec.EXACTLY));
        layout.layout(0, 0, 1080, 2400);
        return layout;
    }

    private static int[] bounds(View view) {
        return new int[] {view.getLeft(), view.getTop(), view.getRight(), view.getBottom()};
    }

    @Test
    @Config(sdk = 36)
    public void onAndroid16TheGameIsLaidOutBelowTheCutout() {
        WindowInsets camera = new WindowInsets.Builder()
                .setInsets(WindowInsets.Type.displayCutout(), Insets.of(0, 96, 0, 0))
                .setInsets(WindowInsets.Type.statusBars(), Insets.of(0, 110, 0, 0))
                .build();

        SafeAreaLayout layout = laidOut(camera);

        // Clear of the cutout only: the hidden status bar takes no room from the game.
        assertArrayEquals(new int[] {0, 96, 1080, 2400}, bounds(layout.getChildAt(0)));
        assertEquals(SafeAreaLayout.BACKDROP, ((ColorDrawable) layout.getBackground()).getColor());
    }

    @Test
    @Config(sdk = 29)
    public void onAndroid10TheCutoutsSafeInsetsAreKeptClear() {
        WindowInsets notch = new WindowInsets.Builder()
                .setDisplayCutout(new DisplayCutout(Insets.of(0, 80, 0, 0), null, new Rect(440, 0, 640, 80), null, null))
                .build();

        assertArrayEquals(new int[] {0, 80, 1080, 2400}, bounds(laidOut(notch).getChildAt(0)));
    }

    @Test
    @Config(sdk = 36)
    public void withoutACutoutTheGameHasTheWholeWindow() {
        assertArrayEquals(new int[] {0, 0, 1080, 2400}, bounds(laidOut(new WindowInsets.Builder().build()).getChildAt(0)));
    }

    @Test
    @Config(sdk = 36)
    public void theWindowReachesIntoTheCutout() {
        WindowManager.LayoutParams window = new WindowManager.LayoutParams();
        SafeAreaLayout.reachIntoCutout(window);
        assertEquals(WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_ALWAYS, window.layoutInDisplayCutoutMode);
    }
}
