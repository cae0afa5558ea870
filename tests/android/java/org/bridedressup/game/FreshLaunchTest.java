package org.bridedressup.game;

import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNull;

import android.os.Bundle;
import java.util.concurrent.CountDownLatch;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.android.controller.ActivityController;
import org.robolectric.annotation.Config;

/**
 * The activity launched from the launcher, with no saved instance state: nothing is handed
 * to the game, which starts at the title; and while the game has no state yet, a save keeps
 * no record, so a recreated activity starts at the title too.
 */
@RunWith(RobolectricTestRunner.class)
@Config(sdk = {24, 29, 36}, shadows = {ShadowBrideNative.class, ShadowFrameTicker.class})
public final class FreshLaunchTest {
    private ActivityController<BrideActivity> controller;

    @Before
    public void launchFromTheLauncher() {
        ShadowBrideNative.reset();
        controller = Robolectric.buildActivity(BrideActivity.class).setup();
    }

    @After
    public void finish() {
        controller.pause().stop().destroy();
    }

    @Test
    public void aLaunchFromTheLauncherHandsNoRecordOver() {
        assertFalse(ShadowBrideNative.calls().contains("setSavedState"));
        assertNull(ShadowBrideNative.handedOver());
    }

    @Test
    public void aBusyGlThreadOnAFreshLaunchKeepsNothing() {
        CountDownLatch release = new CountDownLatch(1);
        ShadowBrideNative.busyUntil(release);
        try {
            Bundle saved = new Bundle();
            controller.saveInstanceState(saved);
            assertNull(saved.getByteArray(SavedGame.KEY));
        } finally {
            release.countDown();
        }
    }

    /** Before the game has a state (no launch yet, nothing handed over) the bundle gets no record. */
    @Test
    public void noStateOfTheGameKeepsNoRecord() {
        Bundle saved = new Bundle();
        controller.saveInstanceState(saved);
        assertFalse(saved.containsKey(SavedGame.KEY));
        controller.recreate();
        assertNull(ShadowBrideNative.handedOver());
    }

}
