#pragma once
// Tweens of a Transform: move, scale, rotate, turn towards a point, follow a path, shake and
// punch. Each is bound to the transform (Tween::SetTarget), so it stops untouched once the
// transform is destroyed and Tweens::KillTarget(transform) stops it. Start values are read when
// the tween begins (after its delay).
//
// Rotations take Euler angles in degrees (Transform's Z, X, Y order):
//   RotateMode::Fast       to the given angles along the shortest arc;
//   RotateMode::Beyond360  the Euler angles themselves move from the current ones to the given
//                          ones, so 0 to 720 on y turns twice;
//   RotateMode::Add        turns by the given angles on top of the current rotation (relative);
//                          with Incremental loops it keeps turning, e.g. endless spins.
// With SetSpeed, rotations measure degrees per second.
//
// Paths run through the current position and then each point, at constant speed along their
// length: straight lines, or a Catmull-Rom curve sampled `resolution` times per segment (the
// curve passes exactly through every point). With a look-ahead > 0 the transform keeps its
// forward (+Z) towards the point that far ahead on the path (as a fraction of the whole path).
// With SetSpeed, a path measures units of length per second.
//
// Shakes and punches move the local values, use Ease::Linear and return exactly to the start value
// at their end. Shake offsets are drawn from the engine's Random when the shake is made, so a
// seeded engine shakes the same way every time. Vibrato is the number of shakes per second (for a
// punch, the number of swings); randomness (degrees, 0 to 180) how far each shake's direction
// strays from the opposite of the last; fade-out shrinks the shakes to nothing towards the end. A
// punch's elasticity (0 to 1) is how far it swings back past the start.

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {

enum class Space { World, Local };
enum class Axis { X, Y, Z };
enum class RotateMode { Fast, Beyond360, Add };
enum class PathShape { Linear, CatmullRom };

struct PathOptions {
    PathShape shape = PathShape::CatmullRom;
    int resolution = 10; // samples per segment of a Catmull-Rom path
    Space space = Space::World;
    float lookAhead = 0.0f; // 0: the rotation is left alone
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct ShakeOptions {
    glm::vec3 strength{1.0f, 1.0f, 1.0f}; // per axis (degrees for rotation)
    float vibrato = 10.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    // Where the offsets are drawn from; null: the game's source (GameRandom). Decorations pass
    // PresentationRandom() so that they never move a draw of play.
    Random* source = nullptr;
};

Tween MoveTo(Transform& transform, glm::vec3 to, float duration, Space space = Space::World);
// One axis of the local position.
Tween MoveAxisTo(Transform& transform, Axis axis, float to, float duration);
Tween ScaleTo(Transform& transform, glm::vec3 to, float duration);
Tween ScaleTo(Transform& transform, float to, float duration);
Tween RotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration,
               RotateMode mode = RotateMode::Fast, Space space = Space::World);
Tween RotateTo(Transform& transform, glm::quat to, float duration, Space space = Space::World);
// Turns +Z towards a world point over time (no axis constraint).
Tween TurnTowards(Transform& transform, glm::vec3 worldPoint, float duration,
                  glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
Tween FollowPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                 PathOptions options = {});

Tween ShakePosition(Transform& transform, float duration, ShakeOptions options = {});
Tween ShakeRotation(Transform& transform, float duration, ShakeOptions options = {});
Tween ShakeScale(Transform& transform, float duration, ShakeOptions options = {});
// The same motion as ShakePosition, but only the offset (zero at both ends) is handed to `setter`
// at each step, for a shake that something else adds to a value it works out itself (a camera
// rig's pose). Bound to nothing: bind it with SetTarget.
Tween ShakeOffset(std::function<void(const glm::vec3&)> setter, float duration,
                  ShakeOptions options = {});
// The same strength on every axis.
inline ShakeOptions Strength(float strength, float vibrato = 10.0f, float randomness = 90.0f,
                             bool fadeOut = true) {
    return {glm::vec3(strength), vibrato, randomness, fadeOut, nullptr};
}

Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// Path sampling, shared with the tests: the polyline a path follows from `start` through
// `points`, and the point at a distance along it.
std::vector<glm::vec3> SamplePath(glm::vec3 start, const std::vector<glm::vec3>& points,
                                  PathShape shape, int resolution);
glm::vec3 PointAlong(const std::vector<glm::vec3>& polyline, const std::vector<float>& lengths,
                     float distance);
std::vector<float> CumulativeLengths(const std::vector<glm::vec3>& polyline);

} // namespace engine
