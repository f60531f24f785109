#!/usr/bin/env bash
# Fetches and unpacks Debian source packages into the current folder:
# apt-sources.sh APT_DIR PACKAGE...
# A private apt configuration in APT_DIR adds deb-src lines for the Debian
# repositories that this machine's own apt sources name, read from those files
# now, so the sources match the machine's release and mirror.
set -euo pipefail
apt_dir=$1; shift
mkdir -p "$apt_dir/sources.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# One-line sources ("deb [opts] URI suite components"): the same line as deb-src.
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]].*\/debian[^[:space:]]*[[:space:]].*)$/deb-src\1/p' "$f"
  done
} > "$apt_dir/sources.d/hockey-web.list"

# deb822 stanzas: every enabled one of Types deb from a Debian archive, as deb-src.
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && enabled !~ /^[Nn]o/ &&
            (signed ~ /debian-archive-keyring/ || uris ~ /\/debian/))
          printf "Types: deb-src\n%s\n\n", body
        types = ""; enabled = ""; signed = ""; uris = ""; body = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        line = $0
        field = tolower($1)
        if (field == "types:") { sub(/^[^:]*:[[:space:]]*/, "", line); types = line; next }
        if (field == "enabled:") { sub(/^[^:]*:[[:space:]]*/, "", line); enabled = line }
        if (field == "signed-by:") signed = line
        if (field == "uris:") uris = line
        body = body (body == "" ? "" : "\n") $0
      }
      END { flush() }
    ' "$f"
  done
} > "$apt_dir/sources.d/hockey-web.sources"

if ! grep -q . "$apt_dir/sources.d/hockey-web.list" "$apt_dir/sources.d/hockey-web.sources"; then
  echo "web: no Debian repository found in /etc/apt/sources.list or /etc/apt/sources.list.d/" >&2
  exit 1
fi

apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root
  -o Debug::NoLocking=1)
apt-get "${apt_private[@]}" -qq update
apt-get "${apt_private[@]}" -qq source "$@"
