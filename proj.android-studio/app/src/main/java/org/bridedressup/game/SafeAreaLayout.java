package org.bridedressup.game;

import android.annotation.SuppressLint;
import android.content.Context;
import android.graphics.Color;
import android.graphics.Insets;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;
import android.widget.FrameLayout;

/**
 * The window's content: the game's view laid out clear of the display cutout (a camera
 * hole or notch), and the backdrop, the cutout's own black, drawn to every edge around it.
 * The game never learns of the cutout: it gets a smaller surface, and touches stay in that
 * surface's pixels.
 *
 * Only the cutout is kept clear, not the system bars: the bars are hidden (ImmersiveMode)
 * and come back over the game for a moment only; laying the game out around them would
 * resize the surface at every swipe.
 */
@SuppressLint("ViewConstructor")  // made in code only, around the game's view
final class SafeAreaLayout extends FrameLayout {
    static final int BACKDROP = Color.BLACK;

    SafeAreaLayout(Context context, View game) {
        super(context);
        setBackgroundColor(BACKDROP);
        addView(game, new LayoutParams(LayoutParams.MATCH_PARENT, LayoutParams.MATCH_PARENT));
    }

    /** Lets the window reach into the cutout, where this layout draws its backdrop. */
    static void reachIntoCutout(WindowManager.LayoutParams window) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R)
            window.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_ALWAYS;
        else if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P)
            window.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
    }

    @Override
    public WindowInsets onApplyWindowInsets(WindowInsets insets) {
        int[] safe = cutoutInsets(insets);
        setPadding(safe[0], safe[1], safe[2], safe[3]);
        return insets;
    }

    /** Left, top, right and bottom of the cutout's safe area, in pixels. */
    static int[] cutoutInsets(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            Insets cutout = insets.getInsets(WindowInsets.Type.displayCutout());
            return new int[] {cutout.left, cutout.top, cutout.right, cutout.bottom};
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null)
                return new int[] {cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                                  cutout.getSafeInsetBottom()};
        }
        return new int[4];
    }
}
