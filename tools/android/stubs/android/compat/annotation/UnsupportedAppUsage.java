package android.compat.annotation;

import java.lang.annotation.ElementType;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;

/**
 * The framework's own build-time marker of hidden API, which android-all's classes carry
 * but do not ship. javac reads it only to resolve the marks on framework classes; the
 * SDK's android.jar has the marks stripped, so the app's Gradle build never sees this.
 */
@Retention(RetentionPolicy.CLASS)
@Target({ElementType.CONSTRUCTOR, ElementType.FIELD, ElementType.METHOD, ElementType.TYPE})
public @interface UnsupportedAppUsage {
    int maxTargetSdk() default Integer.MAX_VALUE;

    long trackingBug() default 0;

    String implicitMember() default "";

    String expectedSignature() default "";

    String publicAlternatives() default "";

    String overrideSourcePosition() default "";
}
