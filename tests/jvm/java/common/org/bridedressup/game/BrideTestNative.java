package org.bridedressup.game;

/**
 * Natives that only the JVM tests use. The library registers them, and keeps its log lines
 * in memory, only when this class is on the class path.
 */
public final class BrideTestNative {
    static {
        BrideNative.load();
    }

    private BrideTestNative() {}

    /** Every debug line since the library was loaded (or since clearRecords). */
    public static native String[] debugLog();

    /** Every system-log line since load, as "tag: text". */
    public static native String[] systemLog();

    /** Every audio request since launch (or clearRecords), as "op" or "op file". */
    public static native String[] audioRequests();

    public static native void clearRecords();

    /** Calls AdCall_Jni::function (the bool only for the two that take one); true if an exception is left pending. */
    public static native boolean callAdCall(String function, boolean argument);

    /** Cycles through the six AdCall_Jni functions `times` times in one native call; true if an exception is left pending. */
    public static native boolean callBridgeRepeatedly(int times);

    /** The same call on a fresh native thread that the VM has not seen; true if an exception is left pending there. */
    public static native boolean callAdCallOnNewThread(String function, boolean argument);

    /** The engine's writable folder, where the studio writes its captured picture. */
    public static native String writableDir();

    public static native String runningLayerClass();

    /** Running actions of the running layer's child `name`, -1 if there is no such child. */
    public static native int actionCount(String name);

    /** The view pixel (origin top left) at the centre of the running layer's child `name`, or null. */
    public static native float[] nodeCentreInView(String name);

    /** Writes the current frame as a PNG file. */
    public static native boolean saveScreenshot(String path);

    /** Writes the scene as the headless runner's dump command does (JSON, with the game's state). */
    public static native boolean dumpScene(String path);
}
