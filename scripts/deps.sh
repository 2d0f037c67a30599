#!/usr/bin/env bash
# Installs whatever the build needs and is not yet on the machine. Sourced by play and test.
# Runs apt-get only when a package is missing, so repeated runs cost nothing.
# The compiler is clang 14 (with g++'s standard library): g++ 12 destroys temporaries inside a
# co_await expression twice, which corrupts memory in ordinary routine code.
set -euo pipefail

DRIFTERS_PACKAGES=(
  g++ clang-14 libclang-rt-14-dev lld-14 cmake ninja-build ccache pkg-config git
  nlohmann-json3-dev libsqlite3-dev libglm-dev libfmt-dev libspdlog-dev libtbb-dev libcli11-dev
  librecast-dev libbullet-dev libtweeny-dev libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
)

drifters_install_deps() {
  local missing=()
  for pkg in "${DRIFTERS_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "installing: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
