#!/usr/bin/env bash
# Every folder includes only the project headers of its own layer and the layers below it,
# and the tests, benchmarks and fuzz targets of a layer only what that layer may include,
# the test support and the helpers of the layers below.
#   LayeringTest.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"

# A folder and the folders whose headers it may include.
allowed() {
  case "$1" in
    platform) echo "platform" ;;
    qtgraphics) echo "platform qtgraphics" ;;
    jpeg) echo "platform jpeg" ;;
    gif/model) echo "platform gif/model" ;;
    gif/colour) echo "platform gif/model gif/colour" ;;
    gif/render) echo "platform gif/model gif/colour gif/render" ;;
    formats) echo "platform formats" ;;
    app/core) echo "platform jpeg gif/model gif/colour gif/render formats app/core" ;;
    app/settings) echo "platform app/settings" ;;
    app/controls) echo "platform jpeg gif/model gif/colour gif/render formats app/controls" ;;
    app/help) echo "platform app/controls app/help" ;;
    app/wizard) echo "platform jpeg gif/model gif/colour gif/render formats app/core app/settings app/controls app/help app/wizard" ;;
    app) echo "platform jpeg gif/model gif/colour gif/render formats app/core app/settings app/controls app/help app/wizard app" ;;
    cli) echo "platform jpeg gif/model gif/colour gif/render formats app/core cli" ;;
  esac
}

# The layer a file belongs to: its folder, the deepest one named above.
layer_of() {
  local path=$1
  path=${path#tests/}
  path=${path#bench/}
  path=${path#fuzz/}
  for layer in gif/model gif/colour gif/render app/core app/settings app/controls app/help app/wizard platform qtgraphics jpeg formats app cli; do
    case "$path" in "$layer"/*) echo "$layer"; return ;; esac
  done
}

status=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  [ -n "$layer" ] || continue
  permitted="$(allowed "$layer") tests/support bench/support"
  for below in $(allowed "$layer"); do
    permitted="$permitted tests/$below bench/$below fuzz/$below"
  done
  while IFS= read -r included; do
    folder=$(dirname "$included")
    ok=no
    # A permitted folder, one inside it, or one that holds it (helpers shared by the
    # test folders of several layers, such as bench/gif).
    for permit in $permitted; do
      case "$folder" in "$permit" | "$permit"/*) ok=yes ;; esac
      case "$permit" in "$folder"/*) ok=yes ;; esac
    done
    if [ "$ok" = no ]; then
      echo "$file includes $included, above its layer ($layer)"
      status=1
    fi
  done < <(sed -n 's/^#include "\([a-z][^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find platform qtgraphics jpeg gif formats app cli tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
exit $status
