# Shared by scripts/play and scripts/test: install what is missing, configure, build.
# Debian 12 packages only; nothing is downloaded at build time.

TARVO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libstb-dev xvfb xauth
)
# The browser build (scripts/web): the compiler, and a browser and node for its tests.
# npm comes with some nodejs packages and conflicts with them: see tarvo_install_npm.
TARVO_WEB_PACKAGES=(emscripten nodejs chromium chromium-driver python3)

# tarvo_install_missing [package...]: the given packages, or TARVO_PACKAGES.
tarvo_install_missing() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${TARVO_PACKAGES[@]}")
  local missing=()
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# tarvo_build DIR [extra cmake args...]
tarvo_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j"$(nproc)"
}

# Debian's npm only where the installed nodejs brings none.
tarvo_install_npm() {
  command -v npm >/dev/null 2>&1 || tarvo_install_missing npm
}
