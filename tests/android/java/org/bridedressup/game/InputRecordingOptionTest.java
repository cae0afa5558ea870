package org.bridedressup.game;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNull;

import android.content.Intent;
import android.content.pm.ApplicationInfo;
import android.util.Log;
import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.List;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.ParameterizedRobolectricTestRunner;
import org.robolectric.Robolectric;
import org.robolectric.annotation.Config;
import org.robolectric.shadows.ShadowLog;

/**
 * The debug option that records what is played, as the host activity reads it from the
 * intent it was launched with: honoured only when the app is debuggable, where it names the
 * script in the app's files folder; ignored, with a warning in the log, in any other build.
 */
@RunWith(ParameterizedRobolectricTestRunner.class)
@Config(sdk = {24, 29, 36})
public final class InputRecordingOptionTest {
    /** What the launch carries: no extra, the extra set to true, or to false. */
    private enum Extra { NONE, TRUE, FALSE }

    @ParameterizedRobolectricTestRunner.Parameters(name = "{0}")
    public static Collection<Object[]> cases() {
        return Arrays.asList(new Object[][] {
            // name, debuggable app, the launch's extra, records
            {"debuggable app, asked: records", true, Extra.TRUE, true},
            {"debuggable app, not asked", true, Extra.NONE, false},
            {"debuggable app, extra false", true, Extra.FALSE, false},
            {"release app, asked: ignored", false, Extra.TRUE, false},
            {"release app, not asked", false, Extra.NONE, false},
        });
    }

    private final boolean debuggable;
    private final Extra extra;
    private final boolean records;

    public InputRecordingOptionTest(String name, boolean debuggable, Extra extra, boolean records) {
        this.debuggable = debuggable;
        this.extra = extra;
        this.records = records;
    }

    @Test
    public void theLaunchIntentRecordsOnlyInADebuggableApp() {
        Intent launch = new Intent(Intent.ACTION_MAIN);
        if (extra != Extra.NONE) launch.putExtra(InputRecordingOption.EXTRA, extra == Extra.TRUE);
        // Not created: onCreate would load the native library and start the GL thread.
        BrideActivity activity = Robolectric.buildActivity(BrideActivity.class, launch).get();
        ApplicationInfo app = activity.getApplicationInfo();
        if (debuggable)
            app.flags |= ApplicationInfo.FLAG_DEBUGGABLE;
        else
            app.flags &= ~ApplicationInfo.FLAG_DEBUGGABLE;
        ShadowLog.clear();

        String script = InputRecordingOption.scriptPath(activity, activity.getIntent());

        if (records)
            assertEquals(new File(activity.getFilesDir(), "recording.txt").getPath(), script);
        else
            assertNull(script);
        List<String> warnings = new ArrayList<>();
        for (ShadowLog.LogItem item : ShadowLog.getLogsForTag("BrideActivity"))
            if (item.type == Log.WARN) warnings.add(item.msg);
        boolean refused = !debuggable && extra == Extra.TRUE;
        assertEquals(refused ? List.of("org.bridedressup.game.RECORD_INPUT ignored: only a debuggable build records what is played")
                             : List.of(), warnings);
    }
}
