#!/usr/bin/env bash
# Installs what the web build and its browser test need (emscripten, chromium, npm,
# openssl, fonttools to cut the fonts down, librsvg for the icons, the native build's
# packages) and builds Bullet for the browser from Debian's own source package, once:
# the library stays in build/web-deps.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

packages=(emscripten chromium openssl nodejs ca-certificates fonttools librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Debian packs npm apart from Node.js; other Node.js packages bring their own (and refuse
# Debian's).
if ! command -v npm >/dev/null; then
    echo "Installing: npm"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends npm
fi

deps="$PWD/build/web-deps"
bullet="$deps/bullet"
if [ -f "$bullet/lib/libBulletDynamics.a" ]; then
    exit 0
fi

# No deb-src line is configured: a private list made from the machine's own sources,
# with its own package lists, leaves the system's apt state alone.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    >"$apt_dir/sources.list.d/debian-src.sources"
apt_options=(-o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists")
echo "web setup: fetching Debian's Bullet source package"
apt-get "${apt_options[@]}" update -q
source_dir="$deps/bullet-source"
rm -rf "$source_dir"
mkdir -p "$source_dir"
(cd "$source_dir" && apt-get "${apt_options[@]}" source --download-only -q bullet)
orig=$(ls "$source_dir"/bullet_*.orig.tar.* | head -n 1)
tar -xf "$orig" -C "$source_dir"
src=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)

echo "web setup: building Bullet with emscripten"
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$src" -B "$deps/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$bullet" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF >/dev/null
cmake --build "$deps/bullet-build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target BulletDynamics BulletCollision LinearMath >/dev/null
cmake --install "$deps/bullet-build" >/dev/null 2>&1 || true
mkdir -p "$bullet/lib" "$bullet/include"
find "$deps/bullet-build" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' \
    -o -name 'libLinearMath.a' | xargs -I{} cp {} "$bullet/lib/"
cp -r "$src/src/." "$bullet/include/"
find "$bullet/include" -type f ! -name '*.h' -delete
rm -rf "$source_dir" "$deps/bullet-build"
echo "web setup: Bullet for the browser is in $bullet"
