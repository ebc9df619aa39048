#!/usr/bin/env bash
# Installs what the benchmarks compare against and the product never links:
# Debian's dxflib (the reference DXF parser of bench_convert mixed) and the
# "time" program that measures peak memory.
set -euo pipefail
pkgs=(libdxflib-dev time)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
