package org.bridedressup.launcher;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Runs the JVM bridge test with the game's classes in a class loader of their own, as an
 * Android app's are: the system class loader cannot see the host activity, so a thread the
 * library attaches itself finds it only through the app's loader.
 *
 *   java -cp LAUNCHER org.bridedressup.launcher.IsolatedLoader CLASSPATH SCENARIO [OUT_DIR]
 */
public final class IsolatedLoader {
    private IsolatedLoader() {}

    public static void main(String[] args) throws Exception {
        String[] entries = args[0].split(File.pathSeparator);
        URL[] urls = new URL[entries.length];
        for (int i = 0; i < entries.length; ++i) urls[i] = new File(entries[i]).toURI().toURL();
        String[] rest = new String[args.length - 1];
        System.arraycopy(args, 1, rest, 0, rest.length);
        try (URLClassLoader app = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader())) {
            Thread.currentThread().setContextClassLoader(app);
            Method main = app.loadClass("org.bridedressup.game.JvmBridgeTest").getMethod("main", String[].class);
            main.invoke(null, (Object) rest);
        }
    }
}
