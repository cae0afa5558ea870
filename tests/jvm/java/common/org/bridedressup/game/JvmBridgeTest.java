package org.bridedressup.game;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The game's host bridge on a real JVM: drives libbride through BrideNative as a host
 * activity would, with one of the test host activities on the class path.
 *
 *   java -Xcheck:jni -Djava.library.path=DIR [-Dbride.runner=RUNNER] -cp ... org.bridedressup.game.JvmBridgeTest SCENARIO [OUT_DIR]
 *
 * Scenarios: launch, recording, methods-missing, class-missing, host-throws, record-input
 * (which replays its recording with the headless runner named by bride.runner),
 * context-renewed, and save-restore (which starts this test again in new JVMs, as scenario
 * "restore OUT_DIR RECORD", for a process the system recreates). Exit status 0 when every
 * check holds, 1 otherwise (each failed check printed as "FAIL: ...").
 */
public final class JvmBridgeTest {
    private static final String HOST = "org/bridedressup/game/BrideActivity";
    private static final int WIDTH = 720, HEIGHT = 1280;
    private static final int FAST_CALLS = 1000;
    /** Frames after the last tap in the studio until its pulses and sparkles are over. */
    private static final int STUDIO_REST = 150;
    private static final String RENEWED = "jvm host: a new GL context; every picture was made again on it";
    private static final String IGNORED = "saved state ignored";

    /** The six bridge functions with the host method, signature and argument each one uses here. */
    private static final String[][] DIRECT_CALLS = {
        // AdCall_Jni function, argument, host method + signature, what the recording host records
        {"showFullScreenAd", "false", "showInterstitial()V", "showInterstitial"},
        {"SaveImageToJNI", "true", "SaveImageAndroidJNI(Z)V", "SaveImageAndroidJNI(true)"},
        {"ShareImageToJNI", "true", "shareGame(Z)V", "shareGame(true)"},
        {"SaveImageToJNI", "false", "SaveImageAndroidJNI(Z)V", "SaveImageAndroidJNI(false)"},
        {"ShareImageToJNI", "false", "shareGame(Z)V", "shareGame(false)"},
    };

    private final List<String> failures = new ArrayList<>();
    private final String scenario;
    private final String outDir;
    private final String record;

    private JvmBridgeTest(String scenario, String outDir, String record) {
        this.scenario = scenario;
        this.outDir = outDir;
        this.record = record;
    }

    public static void main(String[] args) {
        if (args.length < 1) {
            System.out.println("usage: JvmBridgeTest SCENARIO [OUT_DIR]");
            System.exit(2);
        }
        JvmBridgeTest test = new JvmBridgeTest(args[0], args.length > 1 ? args[1] : null, args.length > 2 ? args[2] : null);
        switch (args[0]) {
            case "launch": test.launchScenario(); break;
            case "recording": test.recordingScenario(); break;
            case "methods-missing": test.missingScenario(false); break;
            case "class-missing": test.missingScenario(true); break;
            case "host-throws": test.throwingScenario(); break;
            case "record-input": test.recordInputScenario(); break;
            case "context-renewed": test.contextRenewedScenario(); break;
            case "save-restore": test.saveRestoreScenario(); break;
            case "restore": test.restoreScenario(); break;
            default:
                System.out.println("unknown scenario " + args[0]);
                System.exit(2);
        }
        for (String failure : test.failures) System.out.println("FAIL: " + failure);
        System.out.println((test.failures.isEmpty() ? "PASS " : "FAILED ") + args[0]);
        System.exit(test.failures.isEmpty() ? 0 : 1);
    }

    // ---- scenarios ----

    /** The entry hook's line, the attributes as Java gets them, the launch and the lifecycle. */
    private void launchScenario() {
        BrideNative.load();
        expectEqual(Arrays.asList(BrideTestNative.systemLog()), List.of("main: bride_entry_hook"),
                    "system log after loading the library");
        expectEqual(toList(BrideNative.glContextAttributes()), List.of(8, 8, 8, 8, 24, 8), "GL context attributes");
        // Larger than any record (the runner's limit too): refused before it is copied, and
        // the launch starts at the title.
        BrideNative.setSavedState(new byte[64 * 1024 + 1]);
        expectEqual(BrideNative.saveState().length, 0, "an oversized saved state is not kept");
        launch();
        expectEqual(hostLines(List.of(OVERSIZED)), List.of(OVERSIZED), "an oversized saved state is logged once");
        expectEqual(BrideTestNative.runningLayerClass(), "HelloWorld", "first scene");
        expect(audio().contains("playMusic BG.mp3"), "background music starts at launch: " + audio());
        screenshot("jvm_title.png");

        BrideTestNative.clearRecords();
        BrideNative.pause();
        frames(5);
        BrideNative.resume();
        frames(1);
        expectEqual(audio(), List.of("pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"),
                    "audio across pause and resume");
        expectEqual(HostCalls.calls(), List.of(), "host calls of a launch");
        expectEqual(Arrays.asList(BrideTestNative.systemLog()), List.of("main: bride_entry_hook"),
                    "system log after the launch");
    }

    /** Every call reaches the host, with its argument, in the order the run makes them. */
    private void recordingScenario() {
        launch();
        BrideTestNative.clearRecords();
        List<String> expected = new ArrayList<>();

        tap("moreButton");
        expected.add("OpenMoreGame");
        tap("rateButton");
        expected.add("openRateGame");
        backKey();
        expected.add("BackButtonClicked");
        tap("playButton");
        enterSelection();
        screenshot("jvm_selection.png");
        tap("bride1");
        expected.add("showInterstitial");
        enterStudio();
        tap("doneButton");
        expected.add("showInterstitial");
        frames(30);
        tap("cameraButton");
        expected.add("SaveImageAndroidJNI(true)");
        tap("shareButton");
        expected.add("shareGame(true)");
        screenshot("jvm_studio_finish.png");
        // Both bool values, which the studio alone never passes, must reach the host unchanged.
        for (String[] call : DIRECT_CALLS) {
            expect(!BrideTestNative.callAdCall(call[0], Boolean.parseBoolean(call[1])),
                   call[0] + " leaves no exception pending");
            expected.add(call[3]);
        }
        expectEqual(HostCalls.calls(), expected, "host calls in order");

        expect(!BrideTestNative.callAdCallOnNewThread("RateGame", false), "a call from a new thread leaves nothing pending");
        List<String> calls = HostCalls.calls(), threads = HostCalls.threads();
        expectEqual(calls.get(calls.size() - 1), "openRateGame", "the call from a new thread reaches the host");
        expectEqual(threads.get(threads.size() - 1), "bride-engine", "the new thread is attached under the bridge's name");

        expectNoLogLineContaining("host ", "the bridge and its lookup log nothing when every method exists");
        fastCalls(true);
        expectStillOn("DressUpScene");
    }

    /** Without the methods (or the class) every button still works and only the lookup logs. */
    private void missingScenario(boolean classMissing) {
        launch();
        BrideTestNative.clearRecords();
        List<String> expectedLog = new ArrayList<>();

        tap("moreButton");
        expect(BrideTestNative.actionCount("moreButton") > 0, "the more-games button pulses");
        expectedLog.add(lookupFailure(classMissing, "OpenMoreGame()V"));
        tap("rateButton");
        expect(BrideTestNative.actionCount("rateButton") > 0, "the rate button pulses");
        expectedLog.add(lookupFailure(classMissing, "openRateGame()V"));
        backKey();
        expectedLog.add(lookupFailure(classMissing, "BackButtonClicked()V"));
        expectEqual(effects(), List.of("Click_1.mp3", "Click_1.mp3"), "the buttons' sounds");
        for (String[] call : DIRECT_CALLS) {
            expect(!BrideTestNative.callAdCall(call[0], Boolean.parseBoolean(call[1])),
                   call[0] + " leaves no exception pending");
            expectedLog.add(lookupFailure(classMissing, call[2]));
        }
        expect(!BrideTestNative.callAdCallOnNewThread("MoreGame", false), "a failed lookup on a new thread leaves nothing pending");
        expectedLog.add(lookupFailure(classMissing, "OpenMoreGame()V"));

        expectEqual(logWithoutTouchLines(), expectedLog, "log lines besides the title's touch lines");
        expectEqual(HostCalls.calls(), List.of(), "host calls (none of the lookups may find a method)");
        fastCalls(false);
        expectStillOn("HelloWorld");

        // The selection and the studio work on without their host calls.
        BrideTestNative.clearRecords();
        expectedLog.clear();
        tap("playButton");
        enterSelection();
        tap("bride1");
        expectedLog.add(lookupFailure(classMissing, "showInterstitial()V"));
        enterStudio();
        tap("doneButton");
        expectedLog.add(lookupFailure(classMissing, "showInterstitial()V"));
        frames(30);
        float[] camera = BrideTestNative.nodeCentreInView("cameraButton");
        expect(camera != null && camera[1] >= 0 && camera[1] < HEIGHT, "the done button brings the camera button out");
        File picture = new File(BrideTestNative.writableDir(), "Image_Save.png");
        picture.delete();
        tap("cameraButton");
        expectedLog.add(lookupFailure(classMissing, "SaveImageAndroidJNI(Z)V"));
        expect(picture.isFile(), "the camera still writes " + picture);
        tap("shareButton");
        expectedLog.add(lookupFailure(classMissing, "shareGame(Z)V"));
        expectEqual(effects(), List.of("Button.mp3", "Velly_Sound.mp3", "MakeUp_Items.mp3", "Tap_Sound.mp3", "Camera.mp3",
                                       "Tap_Sound.mp3"), "the sounds of play, bride, done, camera and share");
        expectEqual(hostLines(), expectedLog, "the host lines of the selection and the studio");
        expectStillOn("DressUpScene");
        screenshot(classMissing ? "jvm_class_missing_studio.png" : "jvm_methods_missing_studio.png");
    }

    /** A host method that throws: the exception is logged and cleared, the game goes on. */
    private void throwingScenario() {
        launch();
        BrideTestNative.clearRecords();
        List<String> expectedLog = new ArrayList<>();

        tap("moreButton");
        expectedLog.add(thrown("OpenMoreGame()V"));
        tap("rateButton");
        expectedLog.add(thrown("openRateGame()V"));
        backKey();
        expectedLog.add(thrown("BackButtonClicked()V"));
        for (String[] call : DIRECT_CALLS) {
            expect(!BrideTestNative.callAdCall(call[0], Boolean.parseBoolean(call[1])),
                   call[0] + " leaves no exception pending");
            expectedLog.add(thrown(call[2]));
        }
        expectEqual(logWithoutTouchLines(), expectedLog, "log lines besides the title's touch lines");
        expectEqual(HostCalls.calls().size(), 3 + DIRECT_CALLS.length, "host methods that ran");
        BrideTestNative.clearRecords();
        expect(!BrideTestNative.callBridgeRepeatedly(FAST_CALLS), FAST_CALLS + " throwing calls leave no exception pending");
        expectEqual(BrideTestNative.debugLog().length, FAST_CALLS, "one line per throwing call");
        tap("playButton");
        enterSelection();
        tap("bride1");
        enterStudio();
    }

    /**
     * What is played, recorded as the Android app's debug option records it: saved with the
     * scene at every pause, and replayed by the headless runner to the very same scene.
     */
    private void recordInputScenario() {
        if (outDir == null) {
            failures.add("record-input needs an out folder");
            return;
        }
        File script = new File(outDir, "jvm-recording.txt"), dump = new File(outDir, "jvm-recording.txt.dump.json");
        File late = new File(outDir, "jvm-late-recording.txt");
        for (File f : new File[] {script, dump, late}) f.delete();
        BrideNative.recordInput(script.getPath());
        launch();
        tap("playButton");
        enterSelection();
        tap("bride1");
        enterStudio();
        BrideNative.pause();
        expect(script.isFile() && dump.isFile(), "the pause saves the recording and its dump");
        String first = read(script);
        expect(first.startsWith("# recorded input") && first.contains("\n# screen " + WIDTH + "x" + HEIGHT + "\n"),
               "the recording names its screen: " + first);

        frames(5);
        BrideNative.resume();
        frames(1);
        tap("hairButton");
        frames(30);
        BrideNative.recordInput(late.getPath());
        BrideNative.pause();
        expect(!late.exists(), "a recording asked for after the launch is ignored");
        String whole = read(script);
        expect(whole.startsWith(first.substring(0, first.lastIndexOf("dump "))), "the second save holds the first: " + whole);
        expect(whole.endsWith("\nbackground\ndump jvm-recording.txt.dump.json\n# end of recording\n"), "the recording ends at the pause: " + whole);
        String recorded = read(dump);
        expect(recorded.contains("\"class\":\"DressUpScene\"") && recorded.contains("\"hairIndex\":2"),
               "the recorded scene is the studio with the second hair: " + recorded);

        String runner = System.getProperty("bride.runner");
        if (runner == null) {
            failures.add("-Dbride.runner must name the headless runner");
            return;
        }
        File replay = new File(outDir, "jvm-replay");
        File replayLog = new File(outDir, "jvm-replay.log");
        try {
            Process run = new ProcessBuilder(runner, "--script", script.getPath(), "--out", replay.getPath())
                                  .redirectErrorStream(true).redirectOutput(replayLog).start();
            expectEqual(run.waitFor(), 0, "the runner's exit status (" + replayLog + ")");
        } catch (IOException | InterruptedException e) {
            failures.add("the runner did not run: " + e);
            return;
        }
        expectEqual(read(new File(replay, dump.getName())), recorded, "the runner's replay of the recording");
    }

    /**
     * A new GL context after the launch, as GLSurfaceView gives one when the old one was lost:
     * the game makes every picture again on it, shows what it showed and goes on.
     */
    private void contextRenewedScenario() {
        // GLSurfaceView's first onSurfaceCreated comes before the first size: the launch's own.
        BrideNative.contextCreated();
        launch();
        expectNoLogLineContaining("GL context", "the launch's own context is nothing new");
        dressInTheStudio();
        byte[] before = screenshotBytes("jvm_context_before.png");
        BrideTestNative.clearRecords();
        BrideNative.contextCreated();
        expectEqual(hostLines(List.of(RENEWED)), List.of(RENEWED), "the game hears of the new context once");
        frames(1);
        expect(Arrays.equals(screenshotBytes("jvm_context_after.png"), before),
               "the studio on the new context looks as it did (jvm_context_before.png, jvm_context_after.png)");

        // Again with the sparkles of a new necklace in flight; the game goes on dressing.
        tap("necklaceButton");
        frames(10);
        BrideNative.contextCreated();
        frames(STUDIO_REST);
        tap("necklaceButton");
        frames(STUDIO_REST);
        expectEqual(hostLines(List.of(RENEWED)), List.of(RENEWED, RENEWED), "the second new context");
        expectStillOn("DressUpScene");
        expect(!Arrays.equals(screenshotBytes("jvm_context_dressed_after.png"), before),
               "taps on the new context still dress the bride");
        expectNoLogLineContaining("cannot draw", "every new context draws");
    }

    /**
     * What the activity keeps when the system may kill the process, and what a recreated one
     * hands back before its launch: a new process given the record opens on the same screen
     * with the same look; one given the record damaged starts at the title and says so once.
     */
    private void saveRestoreScenario() {
        if (outDir == null) {
            failures.add("save-restore needs an out folder");
            return;
        }
        launch();
        dressInTheStudio();
        tap("downButton");
        frames(60);
        tap("shoesButton");
        frames(STUDIO_REST);
        byte[] saved = BrideNative.saveState();
        expectEqual(saved.length, 27, "the record's size");
        File savedDump = new File(outDir, "saved.json"), savedPicture = new File(outDir, "saved.png");
        expect(BrideTestNative.dumpScene(savedDump.getPath()), "the saved scene's dump written");
        expect(BrideTestNative.saveScreenshot(savedPicture.getPath()), "the saved scene's picture written");

        // The running game is newer than any record: one handed over now changes nothing.
        BrideTestNative.clearRecords();
        BrideNative.setSavedState(new byte[] {1, 2, 3});
        expect(Arrays.equals(BrideNative.saveState(), saved), "a record after the launch leaves the game's as it was");
        expectEqual(hostLines(List.of("jvm host: a saved state handed over after the launch is ignored; the running game is newer")).size(), 1,
                    "a record after the launch is logged as ignored");
        expectStillOn("DressUpScene");

        File good = write(new File(outDir, "good.rec"), saved);
        byte[] damaged = saved.clone();
        damaged[20] ^= 0x10;  // an item counter: only the checksum tells
        File bad = write(new File(outDir, "damaged.rec"), damaged);

        File restoredDir = new File(outDir, "restored"), damagedDir = new File(outDir, "restored-damaged");
        if (!restoreInNewProcess(restoredDir, good) || !restoreInNewProcess(damagedDir, bad)) return;

        String restored = read(new File(restoredDir, "restored.json"));
        expectEqual(withoutHistory(restored), withoutSparkles(withoutHistory(read(savedDump))),
                    "the restored scene's dump (" + restoredDir + ")");
        expect(Arrays.equals(readBytes(new File(restoredDir, "restored.png")), readBytes(savedPicture)),
               "the restored picture is the saved one (" + savedPicture + ")");
        String restoredLog = read(new File(restoredDir, "log.txt"));
        expect(!restoredLog.contains(IGNORED), "a good record is not ignored: " + restoredLog);

        expect(read(new File(damagedDir, "restored.json")).contains("\"class\":\"HelloWorld\""),
               "a damaged record starts at the title");
        List<String> ignored = new ArrayList<>();
        for (String line : read(new File(damagedDir, "log.txt")).split("\n"))
            if (line.contains(IGNORED)) ignored.add(line);
        expectEqual(ignored.size(), 1, "a damaged record is logged once: " + ignored);
        expect(!ignored.isEmpty() && ignored.get(0).contains("damaged"), "the log says why: " + ignored);
    }

    /** The recreated process's half of save-restore: the record handed over, then the launch. */
    private void restoreScenario() {
        if (outDir == null || record == null) {
            failures.add("restore needs an out folder and a record");
            return;
        }
        byte[] bytes = readBytes(new File(record));
        BrideNative.setSavedState(bytes);
        expect(Arrays.equals(BrideNative.saveState(), bytes), "before the launch the record kept is the one handed over");
        launch();
        expect(BrideTestNative.dumpScene(new File(outDir, "restored.json").getPath()), "the restored scene's dump written");
        expect(BrideTestNative.saveScreenshot(new File(outDir, "restored.png").getPath()), "the restored picture written");
        write(new File(outDir, "log.txt"), String.join("\n", BrideTestNative.debugLog()).getBytes(StandardCharsets.UTF_8));
    }

    /** This test again in a new JVM, as scenario restore; true when it passed. */
    private boolean restoreInNewProcess(File dir, File recordFile) {
        dir.mkdirs();
        String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        try {
            // Its output joins this one's, where the JNI checker's lines are looked for.
            Process run = new ProcessBuilder(java, "-Xcheck:jni", "-Djava.library.path=" + System.getProperty("java.library.path"),
                                             "-cp", System.getProperty("java.class.path"), JvmBridgeTest.class.getName(),
                                             "restore", dir.getPath(), recordFile.getPath())
                                  .inheritIO().start();
            int status = run.waitFor();
            expectEqual(status, 0, "the restored process from " + recordFile + " passes");
            return status == 0;
        } catch (IOException | InterruptedException e) {
            failures.add("the restored process did not run: " + e);
            return false;
        }
    }

    /** The studio with the second bride, dressed, at rest. */
    private void dressInTheStudio() {
        tap("playButton");
        enterSelection();
        tap("bride1");
        enterStudio();
        tap("hairButton");
        tap("dressButton");
        tap("dressButton");
        tap("earringButton");
        frames(STUDIO_REST);
    }

    private byte[] screenshotBytes(String name) {
        File file = new File(outDir != null ? outDir : System.getProperty("java.io.tmpdir"), name);
        expect(BrideTestNative.saveScreenshot(file.getPath()), "screenshot " + name + " written");
        return readBytes(file);
    }

    private byte[] readBytes(File file) {
        try {
            return Files.readAllBytes(file.toPath());
        } catch (IOException e) {
            failures.add("cannot read " + file + ": " + e);
            return new byte[0];
        }
    }

    private File write(File file, byte[] bytes) {
        try {
            Files.write(file.toPath(), bytes);
        } catch (IOException e) {
            failures.add("cannot write " + file + ": " + e);
        }
        return file;
    }

    /**
     * A dump without what depends on how the screen came to be rather than on what it shows:
     * the frame, the frames drawn and game time, and each node's arrival (a count across the process).
     */
    private static String withoutHistory(String dump) {
        return dump.replaceAll("\"frame\":\\d+,(\"frames_drawn\":\\d+,)?\"t\":[-0-9.e+]+,(\"fill_screens\":[-0-9.e+]+,\"texture_bytes\":\\d+,)?", "").replaceAll("\"arrival\":\\d+,", "");
    }

    /** Sparkles that have finished stay in the studio and draw nothing; a restored one has none. */
    private static String withoutSparkles(String dump) {
        return dump.replaceAll(",\\{\"name\":\"sparkle(Left|Right)?\",\"kind\":\"emitter\"[^{}]*\\}", "");
    }

    private String read(File file) {
        try {
            return new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8);
        } catch (IOException e) {
            failures.add("cannot read " + file + ": " + e);
            return "";
        }
    }

    // ---- steps ----

    private void launch() {
        // Each scenario keeps its captured picture to itself.
        if (outDir != null) {
            File writable = new File(outDir, "writable-" + scenario);
            writable.mkdirs();
            BrideNative.setWritableDir(writable.getPath());
        }
        BrideNative.glContextAttributes();
        BrideNative.surfaceChanged(WIDTH, HEIGHT);
        frames(2);
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i)
            if (BrideNative.stepFrame()) BrideNative.drawFrame();
    }

    /** A real touch at the node's centre in view pixels: down, one frame, up, one frame. */
    private void tap(String node) {
        float[] at = BrideTestNative.nodeCentreInView(node);
        if (at == null) {
            failures.add("no node " + node + " on " + BrideTestNative.runningLayerClass());
            return;
        }
        BrideNative.touchBegan(0, at[0], at[1]);
        frames(1);
        BrideNative.touchEnded(0, at[0], at[1]);
        frames(1);
    }

    private static void backKey() {
        BrideNative.keyPressed(BrideNative.KEYCODE_BACK);
        frames(1);
        BrideNative.keyReleased(BrideNative.KEYCODE_BACK);
        frames(1);
    }

    /** Many calls inside one native call: -Xcheck:jni reports any local reference left behind. */
    private void fastCalls(boolean hostRecords) {
        int before = HostCalls.calls().size();
        expect(!BrideTestNative.callBridgeRepeatedly(FAST_CALLS), FAST_CALLS + " calls leave no exception pending");
        expectEqual(HostCalls.calls().size() - before, hostRecords ? FAST_CALLS : 0, "host calls made by the fast calls");
    }

    private void expectStillOn(String layerClass) {
        frames(1);
        expectEqual(BrideTestNative.runningLayerClass(), layerClass, "host calls change no scene");
    }

    /** After the play button: the fade, then the brides' entrance. */
    private void enterSelection() {
        frames(180);
        expectEqual(BrideTestNative.runningLayerClass(), "Select_Charactor", "the play button leads to the selection");
    }

    /** After a bride is chosen: the fade into the studio. */
    private void enterStudio() {
        frames(45);
        expectEqual(BrideTestNative.runningLayerClass(), "DressUpScene", "the chosen bride leads to the studio");
    }

    private void screenshot(String name) {
        if (outDir == null) return;
        expect(BrideTestNative.saveScreenshot(outDir + "/" + name), "screenshot " + name + " written");
    }

    // ---- records ----

    private static String lookupFailure(boolean classMissing, String methodAndSignature) {
        String where = methodAndSignature + " of " + HOST;
        return classMissing ? "host lookup failed: no class " + HOST + " for " + where
                            : "host lookup failed: no static method " + where;
    }

    private static String thrown(String methodAndSignature) {
        return "host method threw, exception cleared: " + methodAndSignature + " of " + HOST;
    }

    private static List<String> audio() {
        return Arrays.asList(BrideTestNative.audioRequests());
    }

    private static List<String> effects() {
        List<String> files = new ArrayList<>();
        for (String request : audio())
            if (request.startsWith("playEffect ")) files.add(request.substring("playEffect ".length()));
        return files;
    }

    /** The debug log without the title's own touch-ended lines ("x==>...,y==>..."). */
    private static List<String> logWithoutTouchLines() {
        List<String> lines = new ArrayList<>();
        for (String line : BrideTestNative.debugLog())
            if (!line.startsWith("x==>")) lines.add(line);
        return lines;
    }

    /** The debug lines that are one of {@code wanted}, in order. */
    private static final String OVERSIZED = "jvm host: a saved state of 65537 bytes is ignored (a record is at most 65536)";

    private static List<String> hostLines(List<String> wanted) {
        List<String> lines = new ArrayList<>();
        for (String line : BrideTestNative.debugLog())
            if (wanted.contains(line)) lines.add(line);
        return lines;
    }

    /** The lines of the bridge and its lookup (they all start with "host "). */
    private static List<String> hostLines() {
        List<String> lines = new ArrayList<>();
        for (String line : BrideTestNative.debugLog())
            if (line.startsWith("host ")) lines.add(line);
        return lines;
    }

    private void expectNoLogLineContaining(String text, String what) {
        for (String line : BrideTestNative.debugLog())
            if (line.contains(text)) failures.add(what + ": " + line);
    }

    private static List<Integer> toList(int[] values) {
        List<Integer> list = new ArrayList<>();
        if (values != null) for (int v : values) list.add(v);
        return list;
    }

    private void expect(boolean condition, String what) {
        if (!condition) failures.add(what);
    }

    private void expectEqual(Object actual, Object expected, String what) {
        if (!expected.equals(actual)) failures.add(what + ": expected " + expected + ", got " + actual);
    }
}
