package org.bridedressup.game;

/**
 * The native side of the game: loads libbride and declares the natives it registers in
 * JNI_OnLoad. Plain Java on purpose (no Android types), so the JVM tests load the very
 * same class as the app.
 *
 * Call order: setWritableDir(), recordInput() (only to record), setSavedState() (only with
 * a record), setAssetManager() and glContextAttributes() before making the GL context;
 * then, on the renderer thread, contextCreated() for each new GL context, surfaceChanged()
 * for each new size (the first launches the game), stepFrame() once a refresh and
 * drawFrame() when it says the picture changed (or the view renders for its own reasons),
 * and everything else (saveState() too) from that same thread. Touches are in view pixels with the
 * origin at the top left; key codes are android.view.KeyEvent codes.
 *
 * Both libraries register every native here from one table (platform/jni/HostNatives.cpp):
 * the Android one (apps/android) and the one for a desktop JVM (apps/jvm), where the asset
 * manager is ignored (the game reads its asset folder) and contextCreated() after the
 * launch replaces the off-screen context with a new one, as a phone replaces the view's.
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

    /**
     * Records what is played from the launch on, as a script of the headless runner, into
     * this file, and the scene beside it ("scriptPath.dump.json"); both are written whole at
     * every pause(). Frames then step a fixed 1/60 s, as the runner replays them. Before
     * the first surfaceChanged(); later it is ignored. A debugging aid: the activity asks
     * for it only in a debuggable app.
     */
    public static native void recordInput(String scriptPath);

    /**
     * The app's android.content.res.AssetManager, where the game's pictures, sounds and
     * particle files are (typed Object so that this class needs no Android classes).
     */
    public static native void setAssetManager(Object assetManager);

    /** Red, green, blue, alpha, depth and stencil bits, in that order. */
    public static native int[] glContextAttributes();

    /**
     * A new GL context is current (GLSurfaceView.Renderer.onSurfaceCreated). When the game
     * was running on an earlier one, that context is gone with every picture the game had
     * loaded: the game makes them all again on this one and goes on where it was.
     */
    public static native void contextCreated();

    /**
     * The game's state as a small versioned record to keep while the system may kill the
     * process (the screen, the bride, the look, the panel page, music on or off); an empty
     * array when there is none. Before the launch it is the record setSavedState() gave.
     */
    public static native byte[] saveState();

    /**
     * Before the first surfaceChanged(): a record an earlier process's saveState() gave, so
     * the launch opens where that game was. A record the game cannot read (another version,
     * damaged) is logged once and the game starts at the title; after the launch it is ignored.
     */
    public static native void setSavedState(byte[] record);

    /** The surface has this size (onSurfaceChanged): the first call launches the game. */
    public static native void surfaceChanged(int width, int height);

    /**
     * One frame stepped but not drawn (a view that renders on demand): true when its
     * picture differs from the last one drawn, and the view should render.
     */
    public static native boolean stepFrame();

    /** Draws and presents the last frame stepped (GLSurfaceView.Renderer.onDrawFrame). */
    public static native void drawFrame();

    public static native void pause();

    public static native void resume();

    public static native void touchBegan(int id, float x, float y);

    public static native void touchMoved(int id, float x, float y);

    public static native void touchEnded(int id, float x, float y);

    public static native void keyPressed(int keyCode);

    public static native void keyReleased(int keyCode);
}
