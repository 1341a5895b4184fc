#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo with the tools distributions use, and
# checks that the newest release in the metainfo is the version being built.
set -euo pipefail
desktop=$1 metainfo=$2 version=$3
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
if [ "$newest" != "$version" ]; then
  echo "the newest release in $metainfo is '$newest', but the build is version $version" >&2
  exit 1
fi
