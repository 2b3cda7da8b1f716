#!/usr/bin/env bash
# Installs every Debian package the project builds, tests or runs with, when missing.
# Safe to run again: it only calls apt-get when something is not installed yet.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git ca-certificates
  # the fuzz harnesses: clang, and its sanitizer and libFuzzer runtimes
  clang libclang-rt-dev
  # the layering check and its tests; format and lint
  python3 clang-format clang-tidy
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # scripting
  libluajit-5.1-dev lua-cjson-dev lua-lpeg-dev
  # libraries
  libspeex-dev libogg-dev nlohmann-json3-dev libcurl4-openssl-dev libasio-dev libcpp-httplib-dev
  libglm-dev libpugixml-dev libstb-dev libssl-dev zlib1g-dev
  # msgfmt makes the translation test catalogues
  gettext
  # the voice tests check the packets against the Speex command-line tools
  speex
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
