#!/usr/bin/env bash
# The game in the browser (WebAssembly and WebGL 2):
#   web.sh [serve]   install what is missing, build, serve on 127.0.0.1 (PORT, default 8080)
#   web.sh build     install what is missing and build into build-web/web/
#   web.sh test      build, run the engine layer's unit tests under node, then play
#                    the page in headless Chromium (web/browser.test.mjs)
#   web.sh bench     time the game's update per frame, without drawing, over a
#                    recorded classic match in headless Chromium and natively
#                    (bench/update; needs the desktop build with HOCKEY_BENCH=ON in
#                    HOCKEY_NATIVE_BUILD, default build/)
# HOCKEY_UNITY=ON compiles in batches (quicker from scratch, see CMakeLists.txt).
# The browser build's libraries are built once into HOCKEY_WEB_CACHE
# (default ${XDG_CACHE_HOME:-~/.cache}/hockey-web), outside the checkout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what=${1:-serve}
case $what in serve | build | test | bench) ;; *) echo "usage: web.sh [serve|build|test|bench]" >&2; exit 2 ;; esac
cache=${HOCKEY_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/hockey-web}
jobs=$(nproc)
out=$root/build-web
timed_label=web
source "$root/scripts/timed.sh"

install_missing() {
  # emscripten compiles, dpkg-dev unpacks Debian's sources and tcl makes
  # SQLite's amalgamation; the header-only libraries and the font come from
  # the same packages as on the desktop, fonttools cuts the font down to the
  # game's characters; chromium runs the page's test, ffprobe measures its shared clip.
  local packages=(emscripten dpkg-dev tcl make cmake libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core fonttools)
  [ "$what" = test ] && packages+=(chromium libgtest-dev libgmock-dev ffmpeg)
  [ "$what" = bench ] && packages+=(chromium)
  command -v npm > /dev/null || packages+=(nodejs npm)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
  fi
}

build_game() {
  export NODE_PATH=/usr/share/nodejs
  local tests=OFF
  [ "$what" = test ] && tests=ON
  # A compiler cache, when the machine has one, makes a rebuild quick.
  local launcher=()
  command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  local generator=()
  if [ ! -f "$out/CMakeCache.txt" ] && command -v ninja > /dev/null; then generator=(-G Ninja); fi
  emcmake cmake -S "$root" -B "$out" "${generator[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=$tests -DHOCKEY_WERROR=ON \
    -DHOCKEY_WEB_PREFIX="$cache/libraries" -DHOCKEY_UNITY="${HOCKEY_UNITY:-OFF}" "${launcher[@]}" > /dev/null
  cmake --build "$out" -j "$jobs"
  if [ "$what" = bench ]; then cmake --build "$out" -j "$jobs" --target hockey_update_bench; fi
}

# The browser driver's packages (puppeteer-core), when missing or out of date.
npm_packages() {
  if [ ! -f "$root/web/node_modules/.package-lock.json" ] ||
     [ "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
    timed "installing the test's npm packages" npm ci --prefix "$root/web" --no-audit --no-fund
  fi
}

# The same recorded match timed natively and in the browser, then the ratio.
bench_update() {
  local native=${HOCKEY_NATIVE_BUILD:-$root/build}
  for program in "$native/hockey" "$native/bench/hockey_update_bench"; do
    [ -x "$program" ] || { echo "web: $program is missing: build the desktop game with -DHOCKEY_BENCH=ON first" >&2; return 2; }
  done
  local scratch
  scratch=$(mktemp -d)
  "$native/hockey" --headless --autoplay --scene ClassicLevel --seconds 60.5 --seed 1 --size 540x960 \
    --record "$scratch/match.jsonl" --data-dir "$scratch/data" > /dev/null
  echo "a classic match of seed 1 at 540x960, recorded by the desktop build and played again without drawing:"
  echo "native:"
  "$native/bench/hockey_update_bench" "$scratch/match.jsonl" "$root/assets" | tee "$scratch/native"
  echo "in the browser:"
  node "$root/web/bench.mjs" "$out/web-bench" "$scratch/match.jsonl" | tee "$scratch/browser"
  python3 - "$scratch/native" "$scratch/browser" <<'PY'
import re, sys
def read(path):
    text = open(path).read()
    mean = re.search(r"mean ([0-9.]+) ms", text)
    score = re.search(r"the last score: (.*)", text)
    if not mean or not score:
        sys.exit("web: no update times in " + path + ":\n" + text)
    return float(mean.group(1)), score.group(1)
(native, native_score), (browser, browser_score) = read(sys.argv[1]), read(sys.argv[2])
if native_score != browser_score:
    sys.exit(f"web: the two builds played different matches (last score {native_score} natively, {browser_score} in the browser)")
ratio = browser / native
print(f"the browser's update per frame is {ratio:.2f}x the native one (mean {browser:.4f} ms against {native:.4f} ms); "
      + ("within" if ratio <= 1.5 else "over") + " 1.5x")
PY
  rm -rf "$scratch"
}

timed "installing what is missing" install_missing
timed "the libraries for the browser (cache: $cache)" "$root/scripts/web/deps.sh" "$cache" "$jobs"
timed "building the game for the browser" build_game

case $what in
serve)
  rm -f "$times_file"
  exec node "$root/web/serve.mjs" "$out/web" "${PORT:-8080}"
  ;;
test)
  # A browser has no processes to fork and kill.
  timed "the engine layer's unit tests under node" node --no-experimental-fetch "$out/hockey_platform_tests.js" \
    --gtest_filter=-PreferenceStoreFile.KeepsEveryReturnedWriteWhenTheProcessIsKilled
  npm_packages
  HOCKEY_WEB_PAGE="$out/web" timed "the browser test" node --test "$root/web/browser.test.mjs"
  ;;
bench)
  npm_packages
  timed "the update's benchmark" bench_update
  ;;
esac
