package org.bridedressup.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GLSurfaceView's renderer: its GL thread is the engine's thread, and its three
 * callbacks are the game's context, size and pictures. It renders only when asked
 * (FrameTicker asks when a frame's picture changed, the view when its surface is new). A
 * new context after the first (the old one lost over a pause) has the game make its
 * pictures again on it.
 */
final class BrideRenderer implements GLSurfaceView.Renderer {
    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        BrideNative.contextCreated();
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
