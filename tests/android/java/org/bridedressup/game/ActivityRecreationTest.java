package org.bridedressup.game;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.os.Bundle;
import android.os.Looper;
import android.util.Log;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.zip.CRC32;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.ParameterizedRobolectricTestRunner;
import org.robolectric.Robolectric;
import org.robolectric.android.controller.ActivityController;
import org.robolectric.annotation.Config;
import org.robolectric.shadows.ShadowLog;

/**
 * The activity recreated by the system (its process killed in the background) on every
 * screen: the game's record, asked of the GL thread, goes into the saved instance state, and
 * the recreated activity hands it back to the game before its view (and so the launch)
 * exists. The game itself, which reads the record, is the JVM tests' (tests/jvm save-restore);
 * here it is ShadowBrideNative, answering with the record of each case. A launch without
 * a record is FreshLaunchTest's.
 */
@RunWith(ParameterizedRobolectricTestRunner.class)
@Config(sdk = {24, 29, 36}, shadows = {ShadowBrideNative.class, ShadowFrameTicker.class})
public final class ActivityRecreationTest {
    /** Screens as the record numbers them. */
    private static final int TITLE = 1, SELECTION = 2, STUDIO = 3;
    /** Panel pages as the record numbers them. */
    private static final int FIRST_PAGE = 0, SECOND_PAGE = 1, FIRST_PAGE_AGAIN = 2;
    private static final int[] AS_OPENED = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    @ParameterizedRobolectricTestRunner.Parameters(name = "{0}")
    public static Collection<Object[]> cases() {
        return Arrays.asList(new Object[][] {
            {"title", record(TITLE, true, 1, 0, false, FIRST_PAGE, false, AS_OPENED)},
            {"title, music off", record(TITLE, false, 1, 0, false, FIRST_PAGE, false, AS_OPENED)},
            {"selection after two turns", record(SELECTION, true, 3, 2, true, FIRST_PAGE, false, AS_OPENED)},
            {"studio, dressed on the first page",
             record(STUDIO, false, 2, 0, false, FIRST_PAGE, false, new int[] {4, 7, 2, 1, 1, 1, 1, 1, 1, 1, 1})},
            {"studio, dressed on the second page",
             record(STUDIO, true, 2, 0, false, SECOND_PAGE, false, new int[] {4, 7, 2, 3, 5, 1, 2, 6, 1, 1, 3})},
            {"studio, every item at its last, photo taken",
             record(STUDIO, true, 3, 0, false, FIRST_PAGE_AGAIN, true, new int[] {9, 12, 7, 10, 10, 8, 9, 9, 10, 6, 8})},
            // Java does not judge records: the game logs a damaged one and starts at the title.
            {"a damaged record, handed over as it is", damaged(record(STUDIO, true, 2, 0, false, FIRST_PAGE, false, AS_OPENED))},
        });
    }

    private final byte[] gameRecord;
    private ActivityController<BrideActivity> controller;

    public ActivityRecreationTest(String name, byte[] gameRecord) {
        this.gameRecord = gameRecord;
    }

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
    public void theRecordAskedOfTheGlThreadIsKeptInTheSavedState() {
        ShadowBrideNative.gameIsAt(gameRecord);
        Bundle saved = new Bundle();
        controller.saveInstanceState(saved);
        assertArrayEquals(gameRecord, saved.getByteArray(SavedGame.KEY));
        int call = ShadowBrideNative.calls().indexOf("saveState");
        assertTrue("saveState is called", call >= 0);
        String thread = ShadowBrideNative.threads().get(call);
        assertTrue("saveState runs on the GL thread, not on " + thread, thread.startsWith("GLThread"));
    }

    @Test
    public void theRecreatedActivityHandsTheRecordToTheGameBeforeItsView() {
        ShadowBrideNative.gameIsAt(gameRecord);
        ShadowBrideNative.forgetCalls();
        BrideActivity before = controller.get();
        controller.recreate();
        assertTrue("a new activity", controller.get() != before);
        assertArrayEquals(gameRecord, ShadowBrideNative.handedOver());
        List<String> calls = ShadowBrideNative.calls();
        // The old activity's save, then the new one's set-up with the record before the view.
        int saved = calls.indexOf("saveState"), handed = calls.indexOf("setSavedState");
        int view = calls.lastIndexOf("glContextAttributes");
        assertTrue(calls.toString(), saved >= 0 && saved < handed && handed < view);
        assertEquals(Looper.getMainLooper().getThread().getName(), ShadowBrideNative.threads().get(handed));

        // Saved again (the player leaves the recreated game): the record as the game has it now.
        byte[] later = record(STUDIO, true, 1, 0, false, SECOND_PAGE, false, new int[] {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
        ShadowBrideNative.gameIsAt(later);
        Bundle again = new Bundle();
        controller.saveInstanceState(again);
        assertArrayEquals(later, again.getByteArray(SavedGame.KEY));
    }

    /** A GL thread that does not answer: the bounded wait ends, and the latest record is kept. */
    @Test
    public void aBusyGlThreadKeepsTheLatestRecordTheActivityHad() {
        ShadowBrideNative.gameIsAt(gameRecord);
        controller.recreate();
        CountDownLatch release = new CountDownLatch(1);
        ShadowBrideNative.busyUntil(release);
        ShadowLog.clear();
        try {
            ShadowBrideNative.gameIsAt(record(TITLE, true, 1, 0, false, FIRST_PAGE, false, AS_OPENED));
            Bundle saved = new Bundle();
            long start = System.nanoTime();
            controller.saveInstanceState(saved);
            long waitedMillis = (System.nanoTime() - start) / 1_000_000;
            assertTrue("waited " + waitedMillis + " ms", waitedMillis >= SavedGame.WAIT_MILLIS);
            assertArrayEquals("the record the recreated activity was given", gameRecord, saved.getByteArray(SavedGame.KEY));
            assertEquals(List.of("the game gave no state within 500 ms; its latest record is kept"), warnings());
        } finally {
            release.countDown();
        }
    }

    // ---- Records as the game writes them (game/SavedState.h, version 1). ----

    private static byte[] record(int screen, boolean soundOn, int bride, int arrangement, boolean turned, int panel,
                                 boolean finished, int[] items) {
        byte[] r = new byte[27];
        r[0] = 'B';
        r[1] = 'R';
        r[2] = 'S';
        r[3] = 'T';
        r[4] = 1;
        r[5] = (byte) screen;
        r[6] = (byte) (soundOn ? 1 : 0);
        r[7] = (byte) bride;
        r[8] = (byte) arrangement;
        r[9] = (byte) (turned ? 1 : 0);
        r[10] = (byte) panel;
        r[11] = (byte) (finished ? 1 : 0);
        for (int i = 0; i < items.length; ++i) r[12 + i] = (byte) items[i];
        CRC32 sum = new CRC32();
        sum.update(r, 0, 23);
        long crc = sum.getValue();
        for (int i = 0; i < 4; ++i) r[23 + i] = (byte) (crc >>> (8 * i));
        return r;
    }

    private static byte[] damaged(byte[] record) {
        byte[] r = record.clone();
        r[20] ^= 0x10;
        return r;
    }

    private static List<String> warnings() {
        List<String> lines = new ArrayList<>();
        for (ShadowLog.LogItem item : ShadowLog.getLogsForTag("BrideActivity"))
            if (item.type == Log.WARN) lines.add(item.msg);
        return lines;
    }
}
