package org.bridedressup.game;

import android.annotation.SuppressLint;
import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's view: a GLES 2 surface with the game's context attributes, kept over a pause
 * where the device can, and every finger handed to the GL thread in view pixels (origin at
 * the top left), so input reaches the engine between two frames.
 */
@SuppressLint("ViewConstructor")  // made in code only, with the game's attributes
final class BrideSurfaceView extends GLSurfaceView {
    private final FrameTicker ticker;

    /**
     * @param bits red, green, blue, alpha, depth and stencil bits (BrideNative.glContextAttributes)
     */
    BrideSurfaceView(Context context, int[] bits, Renderer renderer) {
        super(context);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]);
        // Every texture and shader of the game lives in this context.
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
        // The game steps once a refresh (FrameTicker) and a still screen is not drawn again.
        setRenderMode(RENDERMODE_WHEN_DIRTY);
        ticker = new FrameTicker(this);
        setFocusable(true);
    }

    @Override
    public void onResume() {
        super.onResume();
        ticker.start();
    }

    @Override
    public void onPause() {
        ticker.stop();
        super.onPause();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                forward(event, event.getActionIndex(), Phase.BEGAN);
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) forward(event, i, Phase.MOVED);
                return true;
            case MotionEvent.ACTION_UP:
                performClick();
                forward(event, event.getActionIndex(), Phase.ENDED);
                return true;
            case MotionEvent.ACTION_POINTER_UP:
                forward(event, event.getActionIndex(), Phase.ENDED);
                return true;
            case MotionEvent.ACTION_CANCEL:
                // The engine knows no cancelled touch; every finger simply lifts.
                for (int i = 0; i < event.getPointerCount(); ++i) forward(event, i, Phase.ENDED);
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    @Override
    public boolean performClick() {
        // Taps are the game's own business; this is only the accessibility event.
        return super.performClick();
    }

    private enum Phase { BEGAN, MOVED, ENDED }

    private void forward(MotionEvent event, int index, Phase phase) {
        final int id = event.getPointerId(index);
        final float x = event.getX(index), y = event.getY(index);
        switch (phase) {
            case BEGAN:
                queueEvent(() -> BrideNative.touchBegan(id, x, y));
                break;
            case MOVED:
                queueEvent(() -> BrideNative.touchMoved(id, x, y));
                break;
            case ENDED:
                queueEvent(() -> BrideNative.touchEnded(id, x, y));
                break;
        }
    }
}
