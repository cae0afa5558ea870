package org.bridedressup.game;

/**
 * The native side of the game: loads libbride and declares the natives it registers in
 * JNI_OnLoad. Plain Java on purpose (no Android types), so the JVM tests load the very
 * same class as the app.
 *
 * Call order: setWritableDir() and glContextAttributes() before making the GL context, surfaceCreated() once
 * the surface exists (that launches the game), then renderFrame() once per frame, and
 * everything else from the same renderer thread. Touches are in view pixels with the
 * origin at the top left; key codes are android.view.KeyEvent codes.
 */
public final class BrideNative {
    /** android.view.KeyEvent.KEYCODE_BACK: the device's back key. */
    public static final int KEYCODE_BACK = 4;

    static {
        System.loadLibrary("bride");
    }

    private BrideNative() {}

    /** Makes sure the library is loaded (class initialisation does it). */
    public static void load() {}

    /** The folder where the game writes its files (the captured picture "Image_Save.png"). */
    public static native void setWritableDir(String path);

    /** Red, green, blue, alpha, depth and stencil bits, in that order. */
    public static native int[] glContextAttributes();

    public static native void surfaceCreated(int width, int height);

    public static native void renderFrame();

    public static native void pause();

    public static native void resume();

    public static native void touchBegan(int id, float x, float y);

    public static native void touchMoved(int id, float x, float y);

    public static native void touchEnded(int id, float x, float y);

    public static native void keyPressed(int keyCode);

    public static native void keyReleased(int keyCode);
}
