#!/usr/bin/env bash
# Installs the Debian packages Caskwell needs to build, test and run. Quick when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-svg-dev qt6-l10n-tools
  libgl-dev libxkbcommon-dev
  libcurl4-openssl-dev libssl-dev
  libboost-regex-dev libicu-dev
  zlib1g-dev libminizip-dev
  libxlsxwriter-dev
  libcpp-httplib-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils fonts-noto-cjk
  qt6-translations-l10n libxcb1-dev
  ca-certificates openssl xdg-utils xdg-user-dirs ccache
)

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
