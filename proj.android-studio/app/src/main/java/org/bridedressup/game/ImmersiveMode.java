package org.bridedressup.game;

import android.os.Build;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;

/**
 * A game's full screen: the status and navigation bars hidden, shown for a moment by a
 * swipe from the edge, and hidden again by the platform. Apply it whenever the window
 * regains focus: a dialog, the share chooser or a permission request shows the bars again.
 */
final class ImmersiveMode {
    private ImmersiveMode() {}

    static void apply(Window window) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            drawEdgeToEdge(window);
            WindowInsetsController bars = window.getInsetsController();
            if (bars == null) return;  // no decor view yet
            bars.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
            bars.hide(WindowInsets.Type.systemBars());
        } else {
            applyFlags(window.getDecorView());
        }
    }

    /**
     * Android 15 lays an app of target SDK 35 or later out edge to edge anyway (and 16 no
     * longer lets it opt out, hence the deprecation); Android 11 to 14 need asking.
     */
    @SuppressWarnings("deprecation")
    private static void drawEdgeToEdge(Window window) {
        window.setDecorFitsSystemWindows(false);
    }

    /** Before Android 11 the same is asked for with the system UI flags. */
    @SuppressWarnings("deprecation")
    static void applyFlags(View decor) {
        decor.setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
    }
}
