package org.bridedressup.game;

import android.app.Activity;
import android.os.Build;
import android.view.KeyEvent;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

/**
 * Where the device's back reaches the game. From Android 13 on, with the manifest's
 * enableOnBackInvokedCallback, the platform sends back through an OnBackInvokedCallback
 * (predictive back) and no longer as KEYCODE_BACK; before that it is the key. Either way
 * the game hears one press and one release of KEYCODE_BACK, and decides what back means
 * (the title's back ends the app through BackButtonClicked).
 *
 * The callback stays registered for the activity's life: the game, not the platform,
 * decides when back leaves, so there is no back-to-home preview to show.
 */
final class BackNavigation {
    /** Hands the game a press or a release of KEYCODE_BACK. */
    interface BackKey {
        void pressed();

        void released();
    }

    private final BackKey game;
    private final boolean throughCallback;

    BackNavigation(Activity activity, BackKey game) {
        this.game = game;
        throughCallback = Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU;
        if (throughCallback) register(activity);
    }

    private void register(Activity activity) {
        OnBackInvokedCallback back = () -> {
            game.pressed();
            game.released();
        };
        activity.getOnBackInvokedDispatcher().registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, back);
    }

    /** True when the key was back and went to the game (a release that older Androids send). */
    boolean keyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK || throughCallback) return false;
        if (event.getRepeatCount() == 0) game.pressed();
        return true;
    }

    boolean keyUp(int keyCode) {
        if (keyCode != KeyEvent.KEYCODE_BACK || throughCallback) return false;
        game.released();
        return true;
    }
}
