package org.bridedressup.game;

import android.content.ClipData;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;
import androidx.core.content.FileProvider;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * What the host does with the studio's picture, "Image_Save.png" in the game's writable
 * folder (the app's files folder): a copy into the gallery through MediaStore, and a
 * share intent whose picture other apps read through the app's FileProvider.
 *
 * Every method reads or writes files, so the activity calls them on a background thread;
 * each reports by its result, and nothing here shows UI.
 * A missing or empty picture is reported and nothing is saved or shared.
 */
final class CapturedPicture {
    private static final String TAG = "BrideActivity";
    /** The game writes this name in its writable folder (game/AdCall_Jni.h, kCaptureFile). */
    static final String FILE_NAME = "Image_Save.png";
    /** The FileProvider's authority: the package name and this suffix (AndroidManifest.xml). */
    static final String AUTHORITY_SUFFIX = ".pictures";
    /** Under the cache folder, as res/xml/shared_pictures.xml names it. */
    static final String SHARED_FOLDER = "shared";
    /** The gallery's album of the game's pictures. */
    static final String ALBUM = "Bride Dress Up";

    private final Context context;

    CapturedPicture(Context context) {
        this.context = context;
    }

    File source() {
        return new File(context.getFilesDir(), FILE_NAME);
    }

    boolean exists() {
        File picture = source();
        return picture.isFile() && picture.length() > 0;
    }

    /** A new gallery entry holding the picture (never overwrites one), or null. */
    Uri saveToGallery() {
        if (!exists()) {
            Log.w(TAG, "no picture to save: " + source() + " is missing");
            return null;
        }
        ContentResolver resolver = context.getContentResolver();
        ContentValues entry = new ContentValues();
        entry.put(MediaStore.MediaColumns.DISPLAY_NAME, "Bride_" + System.currentTimeMillis() + ".png");
        entry.put(MediaStore.MediaColumns.MIME_TYPE, "image/png");
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
            entry.put(MediaStore.MediaColumns.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + ALBUM);
            // Hidden from other apps until the bytes are all there.
            entry.put(MediaStore.MediaColumns.IS_PENDING, 1);
        }
        Uri target = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, entry);
        if (target == null) {
            Log.w(TAG, "the gallery refused a new picture");
            return null;
        }
        try (InputStream in = new FileInputStream(source()); OutputStream out = resolver.openOutputStream(target)) {
            if (out == null) throw new IOException("no output stream for " + target);
            copy(in, out);
        } catch (IOException e) {
            resolver.delete(target, null, null);
            Log.w(TAG, "cannot copy " + source() + " into the gallery: " + e);
            return null;
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
            ContentValues done = new ContentValues();
            done.put(MediaStore.MediaColumns.IS_PENDING, 0);
            resolver.update(target, done, null, null);
        }
        return target;
    }

    /**
     * A chooser for sending a snapshot of the picture to another app, or null. The snapshot
     * (the cache's shared folder) keeps what was shared even when the game captures again.
     */
    Intent shareChooser(CharSequence title) {
        if (!exists()) {
            Log.w(TAG, "no picture to share: " + source() + " is missing");
            return null;
        }
        File folder = new File(context.getCacheDir(), SHARED_FOLDER);
        File snapshot = new File(folder, FILE_NAME);
        if (!folder.isDirectory() && !folder.mkdirs()) {
            Log.w(TAG, "cannot make " + folder);
            return null;
        }
        try (InputStream in = new FileInputStream(source()); OutputStream out = new FileOutputStream(snapshot)) {
            copy(in, out);
        } catch (IOException e) {
            Log.w(TAG, "cannot copy " + source() + " for sharing: " + e);
            return null;
        }
        Uri picture = FileProvider.getUriForFile(context, context.getPackageName() + AUTHORITY_SUFFIX, snapshot);
        Intent send = new Intent(Intent.ACTION_SEND)
                .setType("image/png")
                .putExtra(Intent.EXTRA_STREAM, picture)
                .addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        // The grant travels with the clip through the chooser to the app the player picks.
        send.setClipData(ClipData.newRawUri(null, picture));
        return Intent.createChooser(send, title);
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
    }
}
