package org.bridedressup.game;

import java.util.ArrayList;
import java.util.List;

/** What the test host activity was asked to do, in order, with the calling thread's name. */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();

    private HostCalls() {}

    public static synchronized void record(String call) {
        calls.add(call);
        threads.add(Thread.currentThread().getName());
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<String> threads() {
        return new ArrayList<>(threads);
    }
}
