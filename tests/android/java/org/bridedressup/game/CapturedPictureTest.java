package org.bridedressup.game;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;
import static org.robolectric.Shadows.shadowOf;

import android.Manifest;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.provider.MediaStore;
import androidx.core.content.FileProvider;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.reflect.Field;
import java.util.List;
import java.util.Map;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.annotation.Config;
import org.robolectric.shadows.ShadowContentResolver;
import org.robolectric.shadows.ShadowToast;

/**
 * The host activity's side of the studio's camera and share buttons, on Android 7, 10 and
 * 16 under Robolectric with the app's own manifest and FileProvider paths: the picture goes
 * into MediaStore (pending until whole from Android 10 on; before it, with the storage
 * permission granted), share offers a chooser whose picture other apps read through the
 * FileProvider, and a missing picture is reported with nothing saved or shared.
 */
@RunWith(RobolectricTestRunner.class)
@Config(sdk = {24, 29, 36})
// Robolectric's record of a resolver's inserts and updates is deprecated in favour of fake
// providers; it is still the plainest witness of what went into MediaStore.
@SuppressWarnings("deprecation")
public final class CapturedPictureTest {
    private static final byte[] PICTURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 4};
    /** Robolectric's resolver numbers a test's first insert 1. */
    private static final int GALLERY_ID = 1;

    private BrideActivity activity;
    private ContentResolver resolver;
    private final HeldWork files = new HeldWork();

    @Before
    public void makeActivity() throws ReflectiveOperationException {
        forgetFileProviderRoots();
        // Not created: onCreate would load the native library and start the GL thread.
        activity = Robolectric.buildActivity(BrideActivity.class).get();
        activity.pictureFiles = files;
        resolver = activity.getContentResolver();
        // Before Android 10 the save asks for it first (the player's answer is the activity's case).
        shadowOf(activity.getApplication()).grantPermissions(Manifest.permission.WRITE_EXTERNAL_STORAGE);
    }

    /**
     * FileProvider keeps each authority's roots in a static cache for the process. A device
     * has one cache folder for the app's life; here every test has its own, and the sandbox
     * (with its statics) is shared by the tests.
     */
    private static void forgetFileProviderRoots() throws ReflectiveOperationException {
        Field cache = FileProvider.class.getDeclaredField("sCache");
        cache.setAccessible(true);
        synchronized (cache.get(null)) {
            ((Map<?, ?>) cache.get(null)).clear();
        }
    }

    private void capture(byte[] bytes) throws IOException {
        try (FileOutputStream out = new FileOutputStream(new File(activity.getFilesDir(), CapturedPicture.FILE_NAME))) {
            out.write(bytes);
        }
    }

    private ShadowContentResolver gallery() {
        return shadowOf(resolver);
    }

    /** What the gallery's entry at uri receives (Android 7's resolver opens no stream of its own). */
    private ByteArrayOutputStream galleryEntry(Uri uri) {
        ByteArrayOutputStream written = new ByteArrayOutputStream();
        gallery().registerOutputStream(uri, written);
        return written;
    }

    private static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        for (int n; (n = in.read(buffer)) > 0; ) bytes.write(buffer, 0, n);
        return bytes.toByteArray();
    }

    @Test
    public void saveCopiesThePictureIntoANewGalleryEntry() throws Exception {
        capture(PICTURE);
        Uri expected = Uri.withAppendedPath(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, String.valueOf(GALLERY_ID));
        ByteArrayOutputStream written = galleryEntry(expected);

        activity.saveToGallery();
        files.finish();

        List<ShadowContentResolver.InsertStatement> inserts = gallery().getInsertStatements();
        assertEquals(1, inserts.size());
        assertEquals(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, inserts.get(0).getUri());
        ContentValues entry = inserts.get(0).getContentValues();
        assertEquals("image/png", entry.getAsString(MediaStore.MediaColumns.MIME_TYPE));
        assertTrue(entry.getAsString(MediaStore.MediaColumns.DISPLAY_NAME).matches("Bride_\\d+\\.png"));
        assertArrayEquals(PICTURE, written.toByteArray());
        List<ShadowContentResolver.UpdateStatement> updates = gallery().getUpdateStatements();
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.Q) {
            // No album folder or pending state before Android 10: the entry is whole once written.
            assertEquals(2, entry.size());
            assertTrue(updates.isEmpty());
        } else {
            assertEquals("Pictures/Bride Dress Up", entry.getAsString(MediaStore.MediaColumns.RELATIVE_PATH));
            assertEquals(Integer.valueOf(1), entry.getAsInteger(MediaStore.MediaColumns.IS_PENDING));
            // Shown to other apps only once it is whole.
            assertEquals(1, updates.size());
            assertEquals(expected, updates.get(0).getUri());
            assertEquals(Integer.valueOf(0), updates.get(0).getContentValues().getAsInteger(MediaStore.MediaColumns.IS_PENDING));
        }
        assertEquals("Picture saved to the gallery", ShadowToast.getTextOfLatestToast());
    }

    @Test
    public void saveWithoutAPictureIsReportedAndAddsNothing() throws Exception {
        activity.saveToGallery();
        files.finish();

        assertTrue(gallery().getInsertStatements().isEmpty());
        assertEquals("There is no picture to save yet", ShadowToast.getTextOfLatestToast());
    }

    @Test
    public void shareOffersAChooserOfTheFileProviderUri() throws Exception {
        capture(PICTURE);

        activity.share();
        files.finish();

        Intent chooser = shadowOf(activity).getNextStartedActivity();
        assertNotNull("share starts the chooser", chooser);
        assertEquals(Intent.ACTION_CHOOSER, chooser.getAction());
        Intent send = (Intent) chooser.getParcelableExtra(Intent.EXTRA_INTENT);
        assertNotNull(send);
        assertEquals(Intent.ACTION_SEND, send.getAction());
        assertEquals("image/png", send.getType());
        assertTrue((send.getFlags() & Intent.FLAG_GRANT_READ_URI_PERMISSION) != 0);
        Uri picture = send.getParcelableExtra(Intent.EXTRA_STREAM);
        assertNotNull(picture);
        assertEquals(ContentResolver.SCHEME_CONTENT, picture.getScheme());
        assertEquals("org.bridedressup.game.pictures", picture.getAuthority());
        assertEquals("/shared/" + CapturedPicture.FILE_NAME, picture.getPath());
        assertEquals(picture, send.getClipData().getItemAt(0).getUri());
        // The app that is picked reads the snapshot through the app's own FileProvider.
        try (InputStream in = resolver.openInputStream(picture)) {
            assertNotNull(in);
            assertArrayEquals(PICTURE, readAll(in));
        }
    }

    @Test
    public void sharedSnapshotOutlivesTheNextCapture() throws Exception {
        capture(PICTURE);
        activity.share();
        files.finish();
        Intent send = shadowOf(activity).getNextStartedActivity().getParcelableExtra(Intent.EXTRA_INTENT);
        Uri picture = send.getParcelableExtra(Intent.EXTRA_STREAM);

        capture(new byte[] {9, 9, 9});

        try (InputStream in = resolver.openInputStream(picture)) {
            assertArrayEquals(PICTURE, readAll(in));
        }
    }

    @Test
    public void shareWithoutAPictureIsReportedAndSharesNothing() throws Exception {
        activity.share();
        files.finish();

        assertNull("nothing is shared", shadowOf(activity).getNextStartedActivity());
        assertEquals("There is no picture to share yet", ShadowToast.getTextOfLatestToast());
        assertFalse(new File(new File(activity.getCacheDir(), CapturedPicture.SHARED_FOLDER), CapturedPicture.FILE_NAME)
                .exists());
    }

    @Test
    public void anEmptyPictureCountsAsMissing() throws Exception {
        capture(new byte[0]);

        activity.share();
        files.finish();
        activity.saveToGallery();
        files.finish();

        assertNull(shadowOf(activity).getNextStartedActivity());
        assertTrue(gallery().getInsertStatements().isEmpty());
    }

    @Test
    public void saveCopiesOnTheBackgroundThreadAndReportsOnTheUiThread() throws Exception {
        capture(PICTURE);
        ByteArrayOutputStream written =
                galleryEntry(Uri.withAppendedPath(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, String.valueOf(GALLERY_ID)));

        activity.saveToGallery();

        // Nothing is read or written on the UI thread: the copy waits for the file thread.
        assertEquals(1, files.waiting());
        assertTrue(gallery().getInsertStatements().isEmpty());
        assertNull(ShadowToast.getTextOfLatestToast());
        files.finish();
        assertEquals(1, gallery().getInsertStatements().size());
        assertArrayEquals(PICTURE, written.toByteArray());
        assertEquals("Picture saved to the gallery", ShadowToast.getTextOfLatestToast());
    }

    @Test
    public void shareCopiesOnTheBackgroundThreadAndStartsTheChooserOnTheUiThread() throws Exception {
        capture(PICTURE);

        activity.share();

        assertEquals(1, files.waiting());
        assertFalse(new File(new File(activity.getCacheDir(), CapturedPicture.SHARED_FOLDER), CapturedPicture.FILE_NAME)
                .exists());
        assertNull(shadowOf(activity).getNextStartedActivity());
        files.finish();
        assertNotNull(shadowOf(activity).getNextStartedActivity());
    }
}
