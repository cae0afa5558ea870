package org.bridedressup.game;

import android.os.Bundle;
import android.util.Log;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Consumer;

/**
 * Where the player was, across a process the system kills in the background: the game's
 * saved-state record (BrideNative.saveState) kept in the activity's saved instance state,
 * and handed back to the game before it launches when the system recreates the activity,
 * which then opens on the same screen with the same look. A launch without a record (from
 * the launcher) starts at the title.
 *
 * The record comes from the GL thread, the game's own, while onSaveInstanceState runs on the
 * UI thread: the save is queued onto the GL thread and waited for at most {@link #WAIT_MILLIS}.
 * GLSurfaceView runs queued work while it is paused too, so the GL thread answers after
 * onPause. When it does not answer in time (a frame stuck, or no GL thread any more) the
 * latest record this activity had is kept, from its last save or the one it was created
 * with; without any, nothing is kept and a recreated activity starts at the title.
 */
final class SavedGame {
    /** The saved instance state's entry: the record's bytes as the game wrote them. */
    static final String KEY = "org.bridedressup.game.SAVED_STATE";
    /** Long enough for a frame in progress to end; short enough not to hold the UI up. */
    static final long WAIT_MILLIS = 500;
    private static final String TAG = "BrideActivity";

    private byte[] latest;

    /** In onCreate, before the GL thread starts: a recreated activity's record goes to the game. */
    void handOver(Bundle saved) {
        latest = saved != null ? saved.getByteArray(KEY) : null;
        if (latest != null) BrideNative.setSavedState(latest);
    }

    /** In onSaveInstanceState: the game's record into {@code out}; {@code glThread} runs work on the GL thread. */
    void keep(Bundle out, Consumer<Runnable> glThread) {
        byte[] record = fromGlThread(glThread);
        if (record != null && record.length > 0) latest = record;
        if (latest != null) out.putByteArray(KEY, latest);
    }

    private static byte[] fromGlThread(Consumer<Runnable> glThread) {
        AtomicReference<byte[]> answer = new AtomicReference<>();
        CountDownLatch answered = new CountDownLatch(1);
        glThread.accept(() -> {
            try {
                answer.set(BrideNative.saveState());
            } finally {
                answered.countDown();
            }
        });
        try {
            if (answered.await(WAIT_MILLIS, TimeUnit.MILLISECONDS)) return answer.get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        Log.w(TAG, "the game gave no state within " + WAIT_MILLIS + " ms; its latest record is kept");
        return null;
    }
}
