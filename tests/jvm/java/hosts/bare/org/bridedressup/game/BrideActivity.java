package org.bridedressup.game;

/**
 * A host activity without the six methods: two share a name but take another signature, so
 * the lookup must match signatures, not names.
 */
public final class BrideActivity {
    private BrideActivity() {}

    public static void shareGame() { HostCalls.record("shareGame()"); }

    public static void OpenMoreGame(boolean wrong) { HostCalls.record("OpenMoreGame(" + wrong + ")"); }

    /** Not static: a static lookup must not find it. */
    public void openRateGame() { HostCalls.record("openRateGame on an instance"); }
}
