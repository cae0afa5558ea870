package android.permission.jarjar.com.android.internal.annotations;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

/** Another build-time mark of the framework (see android.compat.annotation.UnsupportedAppUsage). */
@Retention(RetentionPolicy.CLASS)
public @interface GuardedBy {
    String value();
}
