package org.bridedressup.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GLSurfaceView's renderer: its GL thread is the engine's thread, and its three
 * callbacks are the game's context, size and pictures. It renders only when asked
 * (FrameTicker asks when a frame's picture changed, the view when its surface is new).
 */
final class BrideRenderer implements GLSurfaceView.Renderer {
    private final Runnable onContextLost;

    /** {@code onContextLost} runs on the GL thread when the game's earlier context is gone. */
    BrideRenderer(Runnable onContextLost) {
        this.onContextLost = onContextLost;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        if (!BrideNative.contextCreated()) onContextLost.run();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        BrideNative.surfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        // The frame FrameTicker stepped; the game steps there, not here.
        BrideNative.drawFrame();
    }
}
