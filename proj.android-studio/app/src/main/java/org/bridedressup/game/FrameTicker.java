package org.bridedressup.game;

import android.opengl.GLSurfaceView;
import android.view.Choreographer;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The game's clock on Android: once a screen refresh (Choreographer) it steps the game on
 * the GL thread, and asks the view to render only when that frame's picture changed. With
 * the view rendering on demand, a still screen costs one step a refresh and no drawing.
 *
 * start() and stop() on the UI thread, with the view's resume and pause. At most one step
 * waits on the GL thread at a time: a slow frame skips refreshes instead of piling steps up.
 */
final class FrameTicker implements Choreographer.FrameCallback {
    private final GLSurfaceView view;
    private final AtomicBoolean stepWaiting = new AtomicBoolean();
    private final Runnable step;
    private boolean running;

    FrameTicker(GLSurfaceView view) {
        this.view = view;
        this.step = () -> {
            stepWaiting.set(false);
            if (BrideNative.stepFrame()) view.requestRender();
        };
    }

    void start() {
        if (running) return;
        running = true;
        Choreographer.getInstance().postFrameCallback(this);
    }

    void stop() {
        running = false;
        Choreographer.getInstance().removeFrameCallback(this);
    }

    @Override
    public void doFrame(long frameTimeNanos) {
        if (!running) return;
        if (stepWaiting.compareAndSet(false, true)) view.queueEvent(step);
        Choreographer.getInstance().postFrameCallback(this);
    }
}
