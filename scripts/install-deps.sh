#!/usr/bin/env bash
# Installs the Debian packages Caskwell needs to build, test and run. Quick when all are present.
set -euo pipefail

# What the build, the tests, the demo and the package use, each once. Qt's development package
# brings the OpenGL headers; clang-14 is the fuzz build's compiler.
packages=(
  build-essential cmake pkg-config clang-format ccache python3
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-translations-l10n
  libxkbcommon-dev
  libcurl4-openssl-dev libssl-dev libpsl-dev
  libpcre2-dev libicu-dev
  zlib1g-dev libminizip-dev
  libxlsxwriter-dev
  libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev clang-14 libclang-rt-14-dev
  xvfb xauth fonts-noto-cjk libxcb1-dev
  desktop-file-utils appstream dpkg-dev lintian
  ca-certificates
)
# The benchmarks only (`make bench`); a build without them leaves it out:
# CASKWELL_NO_BENCH=1 bash scripts/install-deps.sh
[ -n "${CASKWELL_NO_BENCH:-}" ] || packages+=(libbenchmark-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
