package org.bridedressup.game;

/** A host activity whose six methods record the call and then throw. */
public final class BrideActivity {
    private BrideActivity() {}

    private static void fail(String call) {
        HostCalls.record(call);
        throw new IllegalStateException("host failure in " + call);
    }

    public static void showInterstitial() { fail("showInterstitial"); }

    public static void SaveImageAndroidJNI(boolean saved) { fail("SaveImageAndroidJNI(" + saved + ")"); }

    public static void shareGame(boolean shared) { fail("shareGame(" + shared + ")"); }

    public static void OpenMoreGame() { fail("OpenMoreGame"); }

    public static void openRateGame() { fail("openRateGame"); }

    public static void BackButtonClicked() { fail("BackButtonClicked"); }
}
