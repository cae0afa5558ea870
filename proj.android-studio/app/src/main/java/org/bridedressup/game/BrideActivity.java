package org.bridedressup.game;

import android.Manifest;
import android.app.Activity;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.WindowManager;
import android.widget.Toast;
import java.lang.ref.WeakReference;
import java.util.concurrent.Executor;
import java.util.concurrent.Executors;

/**
 * The host activity: a full-screen GLSurfaceView whose GL thread is the engine's thread,
 * and the six static methods that the game's AdCall_Jni calls through JNI (class path
 * "org/bridedressup/game/BrideActivity"). Those come on the GL thread and hand their work
 * to the UI thread.
 *
 * The window is a game's full screen: the bars hidden (ImmersiveMode), the game clear of the
 * display cutout with the backdrop drawn to every edge (SafeAreaLayout). Back reaches the
 * game as KEYCODE_BACK however the platform sends it (BackNavigation). Saving and sharing
 * the picture read and write files on a background thread and report on the UI thread.
 *
 * Lifecycle: pause and resume reach the game on the GL thread as background and
 * foreground. The game lives in the library for the life of the process: a GL context lost
 * over a pause (on a device that cannot keep it), or a new activity in the same process,
 * has the game make its pictures again on the new context and go on where it was. When
 * the system kills the process in the background, the saved instance state keeps the
 * game's record and the recreated activity opens where the player was (see SavedGame).
 *
 * A debuggable build records what is played when launched with the extra
 * {@link InputRecordingOption#EXTRA} (see there).
 */
public class BrideActivity extends Activity {
    private static final String TAG = "BrideActivity";
    private static final int SAVE_PERMISSION_REQUEST = 1;

    private static WeakReference<BrideActivity> current = new WeakReference<>(null);
    /** One thread for the picture's files, so two taps save or share one after the other. */
    private static final Executor PICTURE_FILES = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "bride-picture-files");
        thread.setDaemon(true);
        return thread;
    });

    private BrideSurfaceView view;
    private BackNavigation back;
    private final SavedGame savedGame = new SavedGame();
    private boolean saveWaitsForPermission;
    /** Where the picture's file work runs; the tests hold it to see what runs where. */
    Executor pictureFiles = PICTURE_FILES;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        current = new WeakReference<>(this);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        WindowManager.LayoutParams window = getWindow().getAttributes();
        SafeAreaLayout.reachIntoCutout(window);
        getWindow().setAttributes(window);
        BrideNative.setWritableDir(getFilesDir().getPath());
        String recording = InputRecordingOption.scriptPath(this, getIntent());
        if (recording != null) {
            BrideNative.recordInput(recording);
            tell("Recording what is played (saved whenever the game is left)");
        }
        savedGame.handOver(saved);
        BrideNative.setAssetManager(getApplicationContext().getAssets());
        BrideAudio.attach(this);
        int[] bits = BrideNative.glContextAttributes();  // red, green, blue, alpha, depth, stencil
        view = new BrideSurfaceView(this, bits, new BrideRenderer());
        setContentView(new SafeAreaLayout(this, view));
        view.requestFocus();
        back = new BackNavigation(this, new BackNavigation.BackKey() {
            @Override
            public void pressed() {
                view.queueEvent(() -> BrideNative.keyPressed(KeyEvent.KEYCODE_BACK));
            }

            @Override
            public void released() {
                view.queueEvent(() -> BrideNative.keyReleased(KeyEvent.KEYCODE_BACK));
            }
        });
        ImmersiveMode.apply(getWindow());
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // The chooser, a toast's dialog or the permission request brings the bars back.
        if (hasFocus) ImmersiveMode.apply(getWindow());
    }

    @Override
    protected void onPause() {
        // Queued before the pause, so the game hears it before the GL thread rests.
        view.queueEvent(BrideNative::pause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(BrideNative::resume);
    }

    @Override
    protected void onSaveInstanceState(Bundle out) {
        super.onSaveInstanceState(out);
        savedGame.keep(out, view::queueEvent);
    }

    @Override
    protected void onDestroy() {
        if (current.get() == this) current = new WeakReference<>(null);
        // BrideAudio stays attached: the game, which plays its music through it, lives on in
        // the process, and a new activity goes on with both.
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return back.keyDown(keyCode, event) || super.onKeyDown(keyCode, event);
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        return back.keyUp(keyCode) || super.onKeyUp(keyCode, event);
    }

    // ---- Called by the game (AdCall_Jni) on the GL thread. ----

    /** A publisher links an advertising network here; without one there is nothing to show. */
    public static void showInterstitial() {
        Log.d(TAG, "showInterstitial: no advertising network is linked into this build");
    }

    public static void SaveImageAndroidJNI(boolean saved) {
        onUiThread(BrideActivity::saveToGallery);
    }

    public static void shareGame(boolean shared) {
        onUiThread(BrideActivity::share);
    }

    /** A publisher opens its own catalogue here (a store page, a web page). */
    public static void OpenMoreGame() {
        Log.d(TAG, "OpenMoreGame: no catalogue is linked into this build");
    }

    /** A publisher opens the game's store page here, once it has one. */
    public static void openRateGame() {
        Log.d(TAG, "openRateGame: no store page is linked into this build");
    }

    /** The back key on the title screen: the game ends. */
    public static void BackButtonClicked() {
        onUiThread(Activity::finish);
    }

    // ---- On the UI thread. ----

    private interface UiWork {
        void run(BrideActivity activity);
    }

    private static void onUiThread(UiWork work) {
        final BrideActivity activity = current.get();
        if (activity == null) {
            Log.w(TAG, "no activity for a call of the game");
            return;
        }
        activity.runOnUiThread(() -> work.run(activity));
    }

    void saveToGallery() {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.Q
                && checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE) != PackageManager.PERMISSION_GRANTED) {
            // Before Android 10 the gallery takes new pictures only with this permission.
            saveWaitsForPermission = true;
            requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, SAVE_PERMISSION_REQUEST);
            return;
        }
        CapturedPicture picture = new CapturedPicture(getApplicationContext());
        pictureFiles.execute(() -> {
            boolean there = picture.exists();
            Uri entry = there ? picture.saveToGallery() : null;
            Log.d(TAG, entry != null ? "picture saved: " + entry : "picture not saved");
            runOnUiThread(() -> {
                if (!there) tell("There is no picture to save yet");
                else tell(entry != null ? "Picture saved to the gallery" : "The picture could not be saved");
            });
        });
    }

    @Override
    public void onRequestPermissionsResult(int request, String[] permissions, int[] results) {
        super.onRequestPermissionsResult(request, permissions, results);
        if (request != SAVE_PERMISSION_REQUEST || !saveWaitsForPermission) return;
        saveWaitsForPermission = false;
        if (results.length > 0 && results[0] == PackageManager.PERMISSION_GRANTED)
            saveToGallery();
        else
            tell("The gallery needs the storage permission to keep the picture");
    }

    void share() {
        CapturedPicture picture = new CapturedPicture(getApplicationContext());
        pictureFiles.execute(() -> {
            boolean there = picture.exists();
            Intent chooser = there ? picture.shareChooser("Share the bride") : null;
            runOnUiThread(() -> {
                if (chooser == null) tell(there ? "The picture could not be shared" : "There is no picture to share yet");
                else if (!isDestroyed()) startActivity(chooser);
            });
        });
    }

    private void tell(String message) {
        Toast.makeText(this, message, Toast.LENGTH_SHORT).show();
    }
}
