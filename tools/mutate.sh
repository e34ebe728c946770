#!/usr/bin/env bash
# Mutation run: copies the working tree to a scratch folder, builds it (release preset)
# and checks the suite passes, then applies each mutation below on its own (one small
# change to a rule), rebuilds, runs the whole suite and puts the file back. A mutation
# the suite lets through marks an untested rule: the survivors are printed at the end
# and the script fails. A mutation whose text is no longer in its file is printed as
# stale (and fails the script too), so the list keeps up with the code.
#   tools/mutate.sh [SCRATCH]        (default /tmp/tablefootball_mutate)
# Not part of CI: with 4 jobs on a shared machine it takes 10 to 30 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch="${1:-/tmp/tablefootball_mutate}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"

# FILE @@ TEXT @@ REPLACEMENT: TEXT must occur exactly once in FILE.
mutations=$(cat <<'EOF'
engine/physics/non_finite_guard.cpp @@ if (Finite(lastPose)) { @@ if (!Finite(lastPose)) {
engine/physics/shape_factory.cpp @@ if (mesh->indices[i] >= mesh->positions.size()) { @@ if (mesh->indices[i] > mesh->positions.size()) {
engine/physics/shape_factory.cpp @@ std::max(0.0f, height - 2.0f * radius) @@ std::max(0.0f, height - radius)
engine/physics/physics_world.cpp @@ if (std::isfinite(requested) && requested > 0.0f) { @@ if (std::isfinite(requested) && requested >= 0.0f) {
engine/physics/physics_world.cpp @@ (dynamic && ++dynamics > kMaxDynamicBodies) @@ (dynamic && ++dynamics > 2 * kMaxDynamicBodies)
engine/physics/physics_world.cpp @@ slot->leftOut = ++colliders > kMaxColliders || @@ slot->leftOut = ++colliders > 2 * kMaxColliders ||
engine/core/transform.h @@ if (!Finite(position)) { @@ if (false) {
engine/scene/scene_loader.cpp @@ *seconds > target->high) { @@ *seconds >= target->high) {
engine/scene/json_values.cpp @@ for (int i = 0; i < 4; ++i) { @@ for (int i = 0; i < 3; ++i) {
engine/scene/json_values.cpp @@ if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) { @@ if (n <= std::numeric_limits<int>::max()) {
engine/scene/scene_expander.cpp @@ chain_.push_back(name); @@ chain_.push_back({});
engine/scene/scene_expander.cpp @@ if (!(size >= kSmallestScale && size <= kLargestScale)) { @@ if (!(size > 0.0f && size <= kLargestScale)) {
engine/scene/scene_expander.cpp @@ target = &node.components[inherited->second[wanted]]; @@ target = &node.components[inherited->second[0]];
engine/input/recording_header.cpp @@ if (*header.eventCount != parsedEvents) { @@ if (*header.eventCount > parsedEvents) {
engine/input/recording_header.cpp @@ if (header.checksum != header.eventsChecksum) { @@ if (false) {
engine/input/recording_header.cpp @@ wide > kLargestSide) { @@ wide > 1e9) {
engine/input/recording_header.cpp @@ {&header.sceneHash, &session.sceneHash}, {&header.build, &session.build}}; @@ {&header.build, &session.build}, {&header.build, &session.build}};
engine/input/recording_input_source.cpp @@ if (bytes_ + text.size() + kEndRoom > kMaxScriptBytes) { @@ if (bytes_ + text.size() > kMaxScriptBytes) {
game/control/rod_control.cpp @@ std::abs(x) / std::abs(z) > x_to_z_Ratio; @@ std::abs(x) / std::abs(z) < x_to_z_Ratio;
game/control/catch_and_shoot.cpp @@ ball.y < rod.y + kCatchHeightAboveRod @@ ball.y > rod.y + kCatchHeightAboveRod
game/control/touch_manager.cpp @@ if (!initializationCompleted || !areRodsTouchable || !myCamera) { @@ if (!initializationCompleted || !myCamera) {
game/match/score_manager.cpp @@ if (scorePlayer != static_cast<int>(blueScoreCubes_.size())) { @@ if (scorePlayer + 1 < static_cast<int>(blueScoreCubes_.size())) {
game/match/score_manager.cpp @@ numberOfBeatedLevels += 1; @@ numberOfBeatedLevels += 2;
game/match/countdown.cpp @@ } else if (c < 2.0f * d) { @@ } else if (c < 1.5f * d) {
game/ai/ai_rod.cpp @@ } else if (nervousZoffset_ < -g) { @@ } else if (nervousZoffset_ < g) {
game/ai/ai_rod.cpp @@ hypoTfPos_.z = std::clamp(hypoTfPos_.z, -individualWallBorder_, individualWallBorder_); @@ hypoTfPos_.z = std::clamp(hypoTfPos_.z, -individualWallBorder_, 2.0f * individualWallBorder_);
game/ai/ai_rod.cpp @@ nervousZoffset_ += dt * nervousSpeed * movementDirection_; @@ nervousZoffset_ += dt * nervousSpeed;
game/menu/shaker.cpp @@ if (isSubmenuAppearenceBlocked || isSubmenuActive_) { @@ if (isSubmenuActive_) {
game/menu/shaker.cpp @@ if (glm::dot(a, a) > shakeThreshold) { @@ if (glm::dot(a, a) > 4.0f * shakeThreshold) {
game/camera/camera_movement.cpp @@ if (timerForStartPosition > kReturnDelay) { @@ if (timerForStartPosition > 2.0f * kReturnDelay) {
game/camera/camera_movement.cpp @@ if (currentCameraView != CameraView::STARTPOSITION && currentCameraView != CameraView::TOP) { @@ if (currentCameraView != CameraView::STARTPOSITION) {
app/options.cpp @@ } else if (options.autoplay && (!options.inputPath.empty() || !options.replayPath.empty())) { @@ } else if (options.autoplay && !options.inputPath.empty()) {
app/options.cpp @@ } else if (given.contains("--seed") && !options.replayPath.empty()) { @@ } else if (given.contains("--seed") && options.replayPath.empty()) {
app/options.cpp @@ !given.insert(option == "-h" ? "--help" : option).second) { @@ given.insert(option == "-h" ? "--help" : option).second && false) {
app/game_run.cpp @@ if (const std::size_t errors = engine::Log::ErrorCount()) { @@ if (const std::size_t errors = engine::Log::ErrorCount() / 2) {
app/game_run.cpp @@ ran = PlayOneMatch(scene, *input, frames.value_or(kAutoplayFrames)); @@ ran = PlayOneMatch(scene, *input, frames ? kAutoplayFrames * 10 : kAutoplayFrames);
app/game_run.cpp @@ scripted.frames ? std::min(*scripted.frames, options.frames.value_or(*scripted.frames)) @@ scripted.frames ? options.frames.value_or(*scripted.frames)
app/frame_drawer.cpp @@ static_cast<long long>(size.x) * size.y > @@ static_cast<long long>(size.x) * size.y / 2 >
EOF
)

echo "== copying the tree to $scratch"
mkdir -p "$scratch"
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$scratch"
cd "$scratch"
cmake --preset release >/dev/null
build() { cmake --build --preset release -j "$jobs" >build.log 2>&1; }
suite() { ctest --preset release -j "$jobs" --stop-on-failure >ctest.log 2>&1; }
echo "== baseline"
build || { tail -n 30 build.log; exit 1; }
suite || { echo "the suite fails without any mutation:"; tail -n 30 ctest.log; exit 1; }

survivors=()
stale=()
count=0
start=$SECONDS
while IFS= read -r line; do
    [ -z "$line" ] && continue
    file="${line%% @@ *}"
    rest="${line#* @@ }"
    text="${rest%% @@ *}"
    replacement="${rest#* @@ }"
    count=$((count + 1))
    cp "$file" "$file.original"
    if ! python3 - "$file" "$text" "$replacement" <<'PY'; then
import sys
path, text, replacement = sys.argv[1:]
source = open(path).read()
if source.count(text) != 1:
    sys.exit(1)
open(path, "w").write(source.replace(text, replacement))
PY
        stale+=("$file: $text")
        echo "[$count] stale: $file: $text"
        mv "$file.original" "$file"
        continue
    fi
    if ! build; then
        stale+=("$file: $text (does not build)")
        echo "[$count] does not build: $file: $replacement"
    elif suite; then
        survivors+=("$file: $text -> $replacement")
        echo "[$count] SURVIVED: $file: $replacement"
    else
        # The suite stops at its first failure; the tests it names failed or were cut off.
        failed=$(sed -n '/tests FAILED:/,$p' ctest.log | grep -oE '[0-9]+ - [^ ]+' |
            sed 's/^[0-9]* - //' | head -n 3 | paste -sd ' ')
        echo "[$count] killed: $file: ${failed:-a test failed}"
    fi
    mv "$file.original" "$file"
    touch "$file"
done <<<"$mutations"
build

echo "== $count mutations in $(((SECONDS - start) / 60)) min: ${#survivors[@]} survived, ${#stale[@]} stale"
for s in "${survivors[@]}"; do echo "survived: $s"; done
for s in "${stale[@]}"; do echo "stale: $s"; done
[ ${#survivors[@]} -eq 0 ] && [ ${#stale[@]} -eq 0 ]
