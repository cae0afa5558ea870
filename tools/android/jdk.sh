# Sourced by tools/android/check: finds a JDK 21 or later (android-all 16's classes are Java
# 21's) or says at once what to install.
#   jdk="$(bride_find_jdk21)" || exit 1
bride_find_jdk21() {
  local home major
  for home in "${BRIDE_JDK21_HOME:-}" "${JAVA_HOME:-}" "${BRIDE_JVM_DIR:-/usr/lib/jvm}"/*; do
    [ -n "$home" ] && [ -x "$home/bin/javac" ] && [ -x "$home/bin/java" ] && [ -f "$home/release" ] || continue
    # Every JDK names its version in its release file: JAVA_VERSION="25.0.3".
    major="$(sed -n 's/^JAVA_VERSION="\([0-9]*\).*/\1/p' "$home/release")"
    if [ "${major:-0}" -ge 21 ]; then echo "$home"; return 0; fi
  done
  cat >&2 <<'MSG'
tools/android/check needs a JDK 21 or later (javac and java), and found none in
BRIDE_JDK21_HOME, JAVA_HOME or /usr/lib/jvm (BRIDE_JVM_DIR). Debian 12's own packages stop at 17. Install one,
e.g. Eclipse Temurin 21 or 25 from Adoptium's apt repository:
  https://adoptium.net/installation/linux/   (apt-get install temurin-21-jdk)
or unpack a JDK 21+ anywhere and run with BRIDE_JDK21_HOME=/path/to/that/jdk.
MSG
  return 1
}
