package org.bridedressup.game;

import org.robolectric.annotation.Implementation;
import org.robolectric.annotation.Implements;

/**
 * The game's clock stood still: FrameTicker posts itself again every frame, and Robolectric's
 * choreographer runs such a callback at once, forever. Cases about the activity's life, whose
 * natives are stubbed and draw nothing, need no frames.
 */
@Implements(FrameTicker.class)
public final class ShadowFrameTicker {
    @Implementation
    protected void start() {}

    @Implementation
    protected void stop() {}
}
