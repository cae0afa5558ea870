package org.bridedressup.game;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import org.robolectric.annotation.Implementation;
import org.robolectric.annotation.Implements;
import org.robolectric.annotation.Resetter;

/**
 * The game's natives without the native library: no library is loaded, every call the
 * activity makes is noted with the thread it came on, and saveState() answers with the
 * record a test gives as the game's (or, once told to, keeps the GL thread busy until let go).
 */
@Implements(BrideNative.class)
public final class ShadowBrideNative {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static byte[] game = new byte[0];
    private static byte[] handedOver;
    private static CountDownLatch busyUntil;

    /** Nothing to load: the library's own static initialiser would load libbride. */
    @Implementation
    protected static void __staticInitializer__() {}

    @Implementation
    protected static void setWritableDir(String path) { note("setWritableDir"); }

    @Implementation
    protected static void recordInput(String scriptPath) { note("recordInput"); }

    @Implementation
    protected static void setAssetManager(Object assetManager) { note("setAssetManager"); }

    @Implementation
    protected static int[] glContextAttributes() {
        note("glContextAttributes");
        return new int[] {8, 8, 8, 8, 24, 8};
    }

    @Implementation
    protected static void contextCreated() { note("contextCreated"); }

    @Implementation
    protected static void pause() { note("pause"); }

    @Implementation
    protected static void resume() { note("resume"); }

    @Implementation
    protected static byte[] saveState() {
        note("saveState");
        CountDownLatch busy;
        synchronized (ShadowBrideNative.class) {
            busy = busyUntil;
        }
        try {
            if (busy != null) busy.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        synchronized (ShadowBrideNative.class) {
            return game.clone();
        }
    }

    @Implementation
    protected static void setSavedState(byte[] record) {
        note("setSavedState");
        synchronized (ShadowBrideNative.class) {
            handedOver = record.clone();
        }
    }

    // ---- For the tests. ----

    /** What saveState() answers from now on: the game's record as it stands. */
    static synchronized void gameIsAt(byte[] record) { game = record.clone(); }

    /** saveState() holds the GL thread until the latch is let go. */
    static synchronized void busyUntil(CountDownLatch release) { busyUntil = release; }

    /** The last record setSavedState() was given, or null. */
    static synchronized byte[] handedOver() { return handedOver; }

    static synchronized List<String> calls() { return new ArrayList<>(calls); }

    /** The name of the thread each call came on, in the order of calls(). */
    static synchronized List<String> threads() { return new ArrayList<>(threads); }

    static synchronized void forgetCalls() {
        calls.clear();
        threads.clear();
    }

    @Resetter
    public static synchronized void reset() {
        forgetCalls();
        game = new byte[0];
        handedOver = null;
        busyUntil = null;
    }

    private static synchronized void note(String call) {
        calls.add(call);
        threads.add(Thread.currentThread().getName());
    }
}
