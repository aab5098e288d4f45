#!/usr/bin/env bash
# Runs one end-to-end script on an X display of its own, so that scripts run at once never
# take each other's focus; without Xvfb and openbox the test is skipped (77).
set -euo pipefail
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
exec bash "$(dirname "$0")/../../scripts/with-display" bash "$@"
