package org.bridedressup.smoketest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;
import static org.junit.Assert.fail;

import android.graphics.Bitmap;
import android.graphics.Rect;
import android.os.SystemClock;
import androidx.test.ext.junit.runners.AndroidJUnit4;
import androidx.test.platform.app.InstrumentationRegistry;
import androidx.test.uiautomator.By;
import androidx.test.uiautomator.UiDevice;
import androidx.test.uiautomator.UiObject2;
import java.io.IOException;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.json.JSONException;
import org.json.JSONObject;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;

/**
 * The debug app on a device, from outside its process: launched, its first frame seen, Play
 * tapped on the title, and the selection running afterwards.
 *
 * The app is driven as a player would (a real tap through the input system), and what the
 * game did is read back from its own input recording (the RECORD_INPUT extra of a debuggable
 * build): the recorded script holds the touch as the game received it, and the scene dump
 * beside it, written when the app is left, names the running scene and counts the frames.
 *
 * This test instruments itself, not the app: the app ends its process when its activity
 * finishes, and the test runner finishes every activity of the instrumented process after
 * each test, which would take the runner down with it.
 */
@RunWith(AndroidJUnit4.class)
public class TitleToSelectionTest {
    private static final String APP = "org.bridedressup.game";
    private static final String RECORDING = "files/recording.txt";
    private static final String DUMP = RECORDING + ".dump.json";
    private static final long FIRST_FRAME_TIMEOUT_MS = 30_000;
    private static final long DUMP_TIMEOUT_MS = 15_000;
    /** Well past the title's half-second fade, even on a software-rendered emulator. */
    private static final long SELECTION_SETTLE_MS = 5_000;
    private static final int GRID = 16;

    // The title's Play button in the game's design space (768 x 1024 points, origin at the
    // bottom left, the height fixed to the surface's): game/HelloWorld.cpp puts it at
    // (500 * w / 768, 300) of a design width w = surface width / scale, scale = height / 1024.
    // In surface pixels that is 500/768 of the width and (1024 - 300)/1024 of the height.
    static final double PLAY_X = 500.0 / 768.0;
    static final double PLAY_Y = (1024.0 - 300.0) / 1024.0;

    private UiDevice device;

    @Before
    public void startRecordingApp() throws IOException {
        device = UiDevice.getInstance(InstrumentationRegistry.getInstrumentation());
        // The system's first-time "viewing full screen" notice would sit over the game.
        shell("settings put secure immersive_mode_confirmations confirmed");
        shell("am force-stop " + APP);
        shell("run-as " + APP + " rm -f " + RECORDING + " " + DUMP);
        shell("am start -W -S -n " + APP + "/.BrideActivity --ez " + APP + ".RECORD_INPUT true");
    }

    @After
    public void stopApp() throws IOException {
        shell("am force-stop " + APP);
    }

    @Test
    public void playOnTheTitleOpensTheSelection() throws IOException, JSONException {
        Rect game = gameViewBounds();
        waitForFirstFrame(game);

        int tapX = (int) Math.round(game.width() * PLAY_X);
        int tapY = (int) Math.round(game.height() * PLAY_Y);
        assertTrue("tap not delivered", device.click(game.left + tapX, game.top + tapY));
        SystemClock.sleep(SELECTION_SETTLE_MS);
        // Leaving the app writes the recording and the scene beside it; any earlier pause
        // (a system window over the game) wrote them too, so those go first.
        shell("run-as " + APP + " rm -f " + RECORDING + " " + DUMP);
        device.pressHome();

        JSONObject dump = new JSONObject(waitForFile(DUMP, "{"));
        JSONObject scene = dump.getJSONObject("scene");
        assertTrue("no frame drawn: " + dump.getLong("frame"), dump.getLong("frame") > 0);
        assertEquals("the scene after Play", "Select_Charactor", scene.getString("class"));
        assertFalse("the fade to the selection still running", scene.getBoolean("transition"));
        // The two files are renamed into place one after the other.
        assertTouchRecordedAt(waitForFile(RECORDING, "# screen "), tapX, tapY);
    }

    /** The game's GL view: the largest plain view of the app's window (its only one). */
    private Rect gameViewBounds() {
        long end = SystemClock.uptimeMillis() + FIRST_FRAME_TIMEOUT_MS;
        while (SystemClock.uptimeMillis() < end) {
            Rect largest = null;
            List<UiObject2> views = device.findObjects(By.pkg(APP).clazz("android.view.View"));
            for (UiObject2 view : views) {
                Rect bounds = view.getVisibleBounds();
                if (largest == null || area(bounds) > area(largest)) largest = bounds;
            }
            if (largest != null && area(largest) * 2 >= (long) device.getDisplayWidth() * device.getDisplayHeight())
                return largest;
            SystemClock.sleep(200);
        }
        fail("the game's view did not appear within " + FIRST_FRAME_TIMEOUT_MS + " ms");
        return null;
    }

    /**
     * Until the view shows a picture over all of it. Before its first frame the surface is
     * one flat colour, and a system starting window is a flat colour with the icon in the
     * middle; the title's first frame is its backdrop, bride and buttons all over (on a
     * 16 x 16 grid of the headless runner's title, 69 colours, none on more than 11 % of
     * the points).
     */
    private void waitForFirstFrame(Rect game) {
        long end = SystemClock.uptimeMillis() + FIRST_FRAME_TIMEOUT_MS;
        String seen = "no screenshot";
        while (SystemClock.uptimeMillis() < end) {
            Bitmap screen = InstrumentationRegistry.getInstrumentation().getUiAutomation().takeScreenshot();
            if (screen != null) {
                Map<Integer, Integer> colours = gridColours(screen, game);
                screen.recycle();
                int commonest = Collections.max(colours.values());
                seen = colours.size() + " colours, the commonest on " + commonest + " of " + GRID * GRID + " points";
                if (colours.size() >= 16 && commonest * 2 <= GRID * GRID) return;
            }
            SystemClock.sleep(250);
        }
        fail("no first frame within " + FIRST_FRAME_TIMEOUT_MS + " ms (" + seen + ")");
    }

    /** How many points of a grid over the rectangle have each colour, to 32 levels a channel. */
    static Map<Integer, Integer> gridColours(Bitmap screen, Rect area) {
        Map<Integer, Integer> counts = new HashMap<>();
        for (int row = 0; row < GRID; ++row) {
            for (int column = 0; column < GRID; ++column) {
                int x = Math.min(screen.getWidth() - 1, area.left + area.width() * (2 * column + 1) / (2 * GRID));
                int y = Math.min(screen.getHeight() - 1, area.top + area.height() * (2 * row + 1) / (2 * GRID));
                counts.merge(screen.getPixel(x, y) & 0xF8F8F8, 1, Integer::sum);
            }
        }
        return counts;
    }

    /** The recorded script has the touch going down and up where it was tapped (view pixels). */
    static void assertTouchRecordedAt(String script, int x, int y) {
        for (String phase : new String[] {"down", "up"}) {
            Matcher line = Pattern.compile("(?m)^" + phase + " (\\S+) (\\S+)$").matcher(script);
            assertTrue("no '" + phase + "' in the recording:\n" + script, line.find());
            double recordedX = Double.parseDouble(line.group(1));
            double recordedY = Double.parseDouble(line.group(2));
            assertTrue(phase + " recorded at " + recordedX + "," + recordedY + ", tapped at " + x + "," + y,
                    Math.abs(recordedX - x) <= 2 && Math.abs(recordedY - y) <= 2);
        }
    }

    /** The app's file once it is there, as its first bytes tell (else the error run-as gives). */
    private String waitForFile(String path, String start) throws IOException {
        long end = SystemClock.uptimeMillis() + DUMP_TIMEOUT_MS;
        String text = "";
        while (SystemClock.uptimeMillis() < end) {
            text = shell("run-as " + APP + " cat " + path);
            if (text.startsWith(start)) return text;
            SystemClock.sleep(250);
        }
        fail(path + " not written within " + DUMP_TIMEOUT_MS + " ms after leaving the app: " + text);
        return null;
    }

    private String shell(String command) throws IOException {
        return device.executeShellCommand(command);
    }

    private static long area(Rect rect) {
        return (long) rect.width() * rect.height();
    }
}
