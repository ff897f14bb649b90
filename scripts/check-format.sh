#!/usr/bin/env bash
# Fails when a tracked C/C++ file differs from the repository's clang-format
# style, listing each place (run `clang-format -i FILE` to mend it).
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  mapfile -d '' files < <(find app art bench content data frontend gameplay levelmap platform \
    rewards services tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)
fi
clang-format --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files in style"
