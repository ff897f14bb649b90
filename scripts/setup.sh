#!/usr/bin/env bash
# Installs the Debian packages Kelvadi needs to build, test and run.
# Idempotent: it asks dpkg what is already there and only calls apt-get
# (update, then install) for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  libcli11-dev libfmt-dev libspdlog-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev fonts-dejavu-core
  desktop-file-utils appstream
  clang-format git
)

# Extra tools for checking the real window by hand (not needed by CI).
if [[ "${1:-}" == "--desktop-tools" ]]; then
  packages+=(xvfb xdotool openbox imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
