package org.bridedressup.game;

import android.content.Context;
import android.content.Intent;
import android.content.pm.ApplicationInfo;
import android.util.Log;
import java.io.File;

/**
 * A debugging aid: launched with the boolean extra {@link #EXTRA}, a debuggable build of the
 * app records what is played as a script of the headless runner, saved with the scene beside
 * it into the app's files folder ({@link #SCRIPT_FILE} and "recording.txt.dump.json") each
 * time the app is paused or left:
 *
 * <pre>
 *   adb shell am start -S -n org.bridedressup.game/.BrideActivity --ez org.bridedressup.game.RECORD_INPUT true
 *   adb exec-out run-as org.bridedressup.game cat files/recording.txt &gt; recording.txt
 * </pre>
 *
 * A release build (not debuggable) ignores the extra: any app could send it, and the files
 * it would write are of no use to a player.
 */
final class InputRecordingOption {
    static final String EXTRA = "org.bridedressup.game.RECORD_INPUT";
    static final String SCRIPT_FILE = "recording.txt";
    private static final String TAG = "BrideActivity";

    private InputRecordingOption() {}

    /** Where to record into, or null: not asked for, or asked of an app that is not debuggable. */
    static String scriptPath(Context context, Intent launch) {
        if (launch == null || !launch.getBooleanExtra(EXTRA, false)) return null;
        if ((context.getApplicationInfo().flags & ApplicationInfo.FLAG_DEBUGGABLE) == 0) {
            Log.w(TAG, EXTRA + " ignored: only a debuggable build records what is played");
            return null;
        }
        return new File(context.getFilesDir(), SCRIPT_FILE).getPath();
    }
}
