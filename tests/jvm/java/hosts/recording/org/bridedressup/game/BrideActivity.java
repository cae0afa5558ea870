package org.bridedressup.game;

/** A host activity that offers the six static methods and records every call. */
public final class BrideActivity {
    private BrideActivity() {}

    public static void showInterstitial() { HostCalls.record("showInterstitial"); }

    public static void SaveImageAndroidJNI(boolean saved) { HostCalls.record("SaveImageAndroidJNI(" + saved + ")"); }

    public static void shareGame(boolean shared) { HostCalls.record("shareGame(" + shared + ")"); }

    public static void OpenMoreGame() { HostCalls.record("OpenMoreGame"); }

    public static void openRateGame() { HostCalls.record("openRateGame"); }

    public static void BackButtonClicked() { HostCalls.record("BackButtonClicked"); }
}
