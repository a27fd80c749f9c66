#!/usr/bin/env bash
# Fails when a production source includes a header of a layer above it: check-layers.sh [ROOT]
#
# Layers, lowest first: platform/ < the framework (core/ backend/ records/ gameplay/ monetisation/)
# < the game (game/ vehicle/) < apps/. Folders of one layer may include each other, except inside
# platform/: there a service includes only itself, the engine and the services named on its
# PLATFORM_DEPS_<service> line in platform/CMakeLists.txt, which is what its library links, so the
# build and this check read the same edges. A service may only depend on one listed before it in
# PLATFORM_SERVICES. Production code never includes tests/, bench/ or fuzz/.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"

layers="platform:0 core:1 backend:1 records:1 gameplay:1 monetisation:1 game:2 vehicle:2 apps:3"

folders=()
for entry in $layers; do
  [ -d "${entry%%:*}" ] && folders+=("${entry%%:*}")
done

find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) |
  LC_ALL=C sort |
  awk -v layers="$layers" -v platformLists="platform/CMakeLists.txt" '
    function fail(where, text) {
      print where ": " text
      bad++
    }
    function topOf(path,   parts) {
      split(path, parts, "/")
      return parts[1]
    }
    function serviceOf(path,   parts) {
      return split(path, parts, "/") > 2 ? parts[2] : ""
    }
    # A quoted include is rooted at the repository unless it names a file beside the includer.
    function resolve(file, target,   dir) {
      if (topOf(target) in layerOf || topOf(target) in forbidden) {
        return target
      }
      dir = file
      sub(/\/[^\/]*$/, "", dir)
      if ((getline probe < (dir "/" target)) >= 0) {
        close(dir "/" target)
        return dir "/" target
      }
      return ""
    }
    function Check(file, number, text,   target, where, from, to, source, used) {
      target = text
      sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", target)
      sub(/[">].*$/, "", target)
      if (text ~ /^[ \t]*#[ \t]*include[ \t]*"/) {
        target = resolve(file, target)
      }
      if (target == "" || target == file) {
        return
      }
      where = file ":" number
      from = topOf(file)
      to = topOf(target)
      if (to in forbidden) {
        fail(where, "production code includes " to "/: " target)
      } else if (!(to in layerOf)) {
        return
      } else if (layerOf[to] > layerOf[from]) {
        fail(where, from "/ may not include " to "/, a layer above it: " target)
      } else if (from == "platform" && to == "platform") {
        source = serviceOf(file)
        used = serviceOf(target)
        if (used != source && used != "engine" && !((source, used) in allowed)) {
          fail(where, "platform/" source " may not include platform/" used " (not on PLATFORM_DEPS_" source "): " target)
        }
      }
    }
    BEGIN {
      n = split(layers, entries, " ")
      for (i = 1; i <= n; i++) {
        split(entries[i], pair, ":")
        layerOf[pair[1]] = pair[2] + 0
      }
      forbidden["tests"] = forbidden["bench"] = forbidden["fuzz"] = 1
      while ((getline line < platformLists) > 0) {
        if (line ~ /^set\(PLATFORM_SERVICES /) {
          sub(/^set\(PLATFORM_SERVICES /, "", line)
          sub(/\).*$/, "", line)
          count = split(line, services, " ")
          for (i = 1; i <= count; i++) {
            rank[services[i]] = i
          }
        } else if (line ~ /^set\(PLATFORM_DEPS_[A-Za-z0-9_]+ /) {
          sub(/^set\(PLATFORM_DEPS_/, "", line)
          sub(/\).*$/, "", line)
          m = split(line, deps, " ")
          for (i = 2; i <= m; i++) {
            if (deps[i] ~ /^qvplatform_/) {
              dep = deps[i]
              sub(/^qvplatform_/, "", dep)
              allowed[deps[1], dep] = 1
              declared[deps[1], dep] = 1
            }
          }
        }
      }
      close(platformLists)
      if (count == 0) {
        print platformLists ": no PLATFORM_SERVICES line"
        exit 2
      }
      for (key in declared) {
        split(key, edge, SUBSEP)
        if (!(edge[2] in rank)) {
          fail(platformLists, "PLATFORM_DEPS_" edge[1] " names " edge[2] ", which is not a platform service")
        } else if (rank[edge[2]] >= rank[edge[1]]) {
          fail(platformLists, "PLATFORM_DEPS_" edge[1] " names " edge[2] ", which comes after it in PLATFORM_SERVICES")
        }
      }
    }
    # One line of stdin per source file; each file is read here so that lines keep their numbers.
    {
      file = $0
      number = 0
      while ((getline text < file) > 0) {
        number++
        if (text ~ /^[ \t]*#[ \t]*include[ \t]*["<]/) {
          Check(file, number, text)
        }
      }
      close(file)
    }
    END {
      if (bad > 0) {
        print bad " include(s) cross a layer the wrong way"
        exit 1
      }
    }
  '
