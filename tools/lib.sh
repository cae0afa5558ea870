# Sourced by ./play, ./test and the scripts under tools/: the set-up they all share, so that
# the package installer, the CMake generator and the build type are each decided here once.
#   source "$root/tools/lib.sh"
#   bride_install PACKAGE...                    installs those not yet installed (Debian)
#   bride_configure [--with CMD] DIR [cmake args...]
#                                               configures DIR from the repository root
#   bride_build DIR [cmake --build args...]     builds DIR on every core, a line a step
# bride_root is the repository's root. Messages go to stderr: some callers print a result on
# stdout's last line.

bride_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# "sudo" when not root (the command to put before what needs root), else empty.
bride_sudo() {
  [ "$(id -u)" -eq 0 ] || echo sudo
}

# Prints the packages of the list that dpkg does not have installed, one a line.
bride_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# apt-get with what every call here wants: no questions, and a wait for another
# installer's dpkg lock instead of failing at once.
bride_apt_get() {
  DEBIAN_FRONTEND=noninteractive $(bride_sudo) apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# Installs the packages of the list that are missing. A package named PKG:ARCH (a foreign
# architecture, e.g. libpng-dev:arm64) adds ARCH to dpkg first.
bride_install() {
  local missing=() p arch
  mapfile -t missing < <(bride_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${#missing[@]} Debian packages (a few minutes on a fresh machine): ${missing[*]}" >&2
  for p in "${missing[@]}"; do
    [[ "$p" == *:* ]] || continue
    arch="${p##*:}"
    dpkg --print-foreign-architectures | grep -qx "$arch" || $(bride_sudo) dpkg --add-architecture "$arch"
  done
  bride_apt_get update -qq >&2
  # -q, not -qq: a line for each package fetched, unpacked and set up, so a long install shows.
  bride_apt_get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# Configures the build folder DIR from the repository root: Ninja where it is installed (a
# folder already configured keeps the generator it was made with, as CMake requires), and
# RelWithDebInfo unless the arguments name another CMAKE_BUILD_TYPE (CMake takes the last
# -D of a name). --with CMD runs cmake through CMD (emcmake for the web build).
bride_configure() {
  local wrapper=()
  if [ "${1:-}" = "--with" ]; then
    wrapper=("$2")
    shift 2
  fi
  local dir="$1"
  shift
  local generator=()
  command -v ninja >/dev/null && [ ! -f "$dir/CMakeCache.txt" ] && generator=(-G Ninja)
  # ccache keeps its folder outside the clone (~/.cache/ccache), so a fresh clone on the same
  # machine compiles only what changed. The web build's compilers are left to themselves.
  local launcher=()
  if [ ${#wrapper[@]} -eq 0 ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  "${wrapper[@]}" cmake -S "$bride_root" -B "$dir" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# Builds DIR with as many jobs as cores, its progress on stderr a line a step ("[12/195]
# Building ..."), so that a first build of several minutes shows it is working; the lines
# an up-to-date build prints (the glob re-check, "no work to do") are left out.
bride_build() {
  local dir="$1"
  shift
  cmake --build "$dir" -j "$(nproc)" "$@" 2>&1 |
    { grep --line-buffered -v -e 'Re-checking globbed directories' -e '^ninja: no work to do' >&2 || true; }
  return "${PIPESTATUS[0]}"
}
