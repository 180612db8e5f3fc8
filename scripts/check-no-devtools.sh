#!/usr/bin/env bash
# Fails when the given binary holds any symbol of the developer tools: a player's build
# must not contain a cheat, a developer key or a test component.
set -euo pipefail
binary=$1
found=$(nm -C "$binary" | grep -E 'qel::devtools::|ViewGameSettingsDataManager::TestManager|PersonageThrowManager::Update\(|qel::Tip::Update\(|BattleLevelScenes::SetDeveloperPart' || true)
if [ -n "$found" ]; then
    echo "$binary holds developer tools:" >&2
    echo "$found" | head -20 >&2
    exit 1
fi
echo "$binary holds no developer tools"
