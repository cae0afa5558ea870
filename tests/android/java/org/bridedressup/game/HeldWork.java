package org.bridedressup.game;

import static org.junit.Assert.assertNotSame;
import static org.robolectric.Shadows.shadowOf;

import android.os.Looper;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Executor;

/**
 * An executor that holds what it is given until {@link #finish()}, which runs it on a
 * thread of its own, waits for it, and then lets the main looper run what it posted: so a
 * test sees what happened before the background work, after it, and back on the UI thread.
 */
final class HeldWork implements Executor {
    private final List<Runnable> held = new ArrayList<>();
    private Thread ranOn;

    @Override
    public synchronized void execute(Runnable work) {
        held.add(work);
    }

    synchronized int waiting() {
        return held.size();
    }

    /** Runs the held work on a worker thread, then the main looper's posted work. */
    void finish() throws InterruptedException {
        List<Runnable> work;
        synchronized (this) {
            work = new ArrayList<>(held);
            held.clear();
        }
        Thread worker = new Thread(() -> {
            for (Runnable r : work) r.run();
        }, "held-work");
        ranOn = worker;
        worker.start();
        worker.join();
        assertNotSame(Looper.getMainLooper().getThread(), ranOn);
        shadowOf(Looper.getMainLooper()).idle();
    }
}
