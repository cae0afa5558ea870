package org.bridedressup.game;

import android.app.Activity;
import android.content.ContentValues;
import android.content.Intent;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.provider.MediaStore;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The host activity: a GLSurfaceView whose renderer thread is the engine's thread, and the
 * six static methods that the game's AdCall_Jni calls through JNI (class path
 * "org/bridedressup/game/BrideActivity"). Those run on the renderer thread and hand all
 * UI work to the UI thread.
 */
public class BrideActivity extends Activity {
    private static final String TAG = "BrideActivity";
    /** The studio's captured picture, in the engine's writable directory (getFilesDir()). */
    private static final String CAPTURED_PICTURE = "Image_Save.png";

    private static BrideActivity current;
    private GLSurfaceView view;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        current = this;
        BrideNative.setWritableDir(getFilesDir().getPath());
        int[] bits = BrideNative.glContextAttributes();  // red, green, blue, alpha, depth, stencil
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]);
        view.setRenderer(new GLSurfaceView.Renderer() {
            @Override public void onSurfaceCreated(GL10 gl, EGLConfig config) {}
            @Override public void onSurfaceChanged(GL10 gl, int width, int height) {
                BrideNative.surfaceCreated(width, height);
            }
            @Override public void onDrawFrame(GL10 gl) { BrideNative.renderFrame(); }
        });
        setContentView(view);
    }

    @Override
    protected void onPause() {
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
    public boolean onTouchEvent(MotionEvent event) {
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index), y = event.getY(index);
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                view.queueEvent(() -> BrideNative.touchBegan(id, x, y));
                return true;
            case MotionEvent.ACTION_MOVE:
                view.queueEvent(() -> BrideNative.touchMoved(id, x, y));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
            case MotionEvent.ACTION_CANCEL:
                view.queueEvent(() -> BrideNative.touchEnded(id, x, y));
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        view.queueEvent(() -> BrideNative.keyPressed(keyCode));
        return true;
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyUp(keyCode, event);
        view.queueEvent(() -> BrideNative.keyReleased(keyCode));
        return true;
    }

    // ---- Called by the game (AdCall_Jni) on the renderer thread. ----

    public static void showInterstitial() {
        Log.d(TAG, "showInterstitial: no advertising network is linked into this build");
    }

    public static void SaveImageAndroidJNI(boolean saved) {
        onUiThread(activity -> {
            Uri picture = activity.copyCapturedPictureToGallery();
            Log.d(TAG, picture != null ? "picture saved: " + picture : "picture not saved");
        });
    }

    public static void shareGame(boolean shared) {
        onUiThread(activity -> {
            Uri picture = activity.copyCapturedPictureToGallery();
            if (picture == null) return;
            Intent send = new Intent(Intent.ACTION_SEND).setType("image/png").putExtra(Intent.EXTRA_STREAM, picture);
            activity.startActivity(Intent.createChooser(send, null));
        });
    }

    public static void OpenMoreGame() {
        onUiThread(activity -> activity.openStore("market://search?q=pub:BrideDressUp"));
    }

    public static void openRateGame() {
        onUiThread(activity -> activity.openStore("market://details?id=" + activity.getPackageName()));
    }

    public static void BackButtonClicked() {
        onUiThread(Activity::finish);
    }

    private interface UiWork { void run(BrideActivity activity); }

    private static void onUiThread(UiWork work) {
        final BrideActivity activity = current;
        if (activity != null) activity.runOnUiThread(() -> work.run(activity));
    }

    private void openStore(String address) {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
        } catch (android.content.ActivityNotFoundException e) {
            Log.d(TAG, "no store app for " + address);
        }
    }

    /** A new gallery entry holding the captured picture (never overwrites one), or null. */
    private Uri copyCapturedPictureToGallery() {
        File source = new File(getFilesDir(), CAPTURED_PICTURE);
        ContentValues entry = new ContentValues();
        entry.put(MediaStore.Images.Media.DISPLAY_NAME, "Bride_" + System.currentTimeMillis() + ".png");
        entry.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        Uri target = getContentResolver().insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, entry);
        if (target == null) return null;
        try (InputStream in = new FileInputStream(source); OutputStream out = getContentResolver().openOutputStream(target)) {
            if (out == null) throw new IOException("no output stream for " + target);
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            return target;
        } catch (IOException e) {
            getContentResolver().delete(target, null, null);
            Log.d(TAG, "cannot copy " + source + ": " + e);
            return null;
        }
    }
}
