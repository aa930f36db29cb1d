package com.harrowdale.game;

import java.util.ArrayList;
import java.util.List;

/** The calls the library has made into this stand-in host, for the checks to read. */
final class HostCalls {
    private static final List<String> calls = new ArrayList<>();

    /** A method whose calls throw once recorded, as a broken host's would; null for none. */
    static volatile String failing;

    private HostCalls() {}

    /** Keeps the call as {@code name signature [arguments]}, texts quoted. */
    static synchronized void record(String name, String signature, Object... arguments) {
        StringBuilder call = new StringBuilder(name).append(' ').append(signature).append(" [");
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0) call.append(", ");
            Object argument = arguments[i];
            call.append(argument instanceof String ? "\"" + argument + "\"" : String.valueOf(argument));
        }
        calls.add(call.append(']').toString());
        if (name.equals(failing)) throw new IllegalStateException(name + " fails in this host");
    }

    /** The calls made since the last take, oldest first. */
    static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
