// Paths, shakes and punches (TransformTweens.h).

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

class PathCore final : public tween_detail::Core {
public:
    Ref<Transform> transform;
    std::vector<glm::vec3> points;
    PathOptions options;

protected:
    void Begin() override {
        glm::vec3 start = Position();
        polyline = SamplePath(start, points, options.shape, options.resolution);
        lengths = CumulativeLengths(polyline);
    }
    double Distance() const override {
        return lengths.empty() ? 0.0 : static_cast<double>(lengths.back());
    }
    void Apply(double progress) override {
        if (polyline.empty()) {
            return;
        }
        float total = lengths.back();
        double whole = std::floor(progress);
        auto fraction = static_cast<float>(progress - whole);
        if (progress >= 1.0 && fraction == 0.0f) {
            whole -= 1.0; // the end of a pass, not the start of the next
            fraction = 1.0f;
        }
        glm::vec3 shift = (polyline.back() - polyline.front()) * static_cast<float>(whole);
        glm::vec3 here = PointAlong(polyline, lengths, fraction * total) + shift;
        SetPosition(here);
        if (options.lookAhead > 0.0f && total > 0.0f) {
            float ahead = fraction + options.lookAhead;
            glm::vec3 target;
            if (ahead <= 1.0f) {
                target = PointAlong(polyline, lengths, ahead * total) + shift;
            } else {
                glm::vec3 behind = PointAlong(polyline, lengths,
                                              std::max(0.0f, fraction - options.lookAhead) * total);
                target = here + (here - (behind + shift));
            }
            Face(here, target);
        }
    }

private:
    bool Local() const { return options.space == Space::Local; }
    glm::vec3 Position() const {
        return Local() ? transform->LocalPosition() : transform->WorldPosition();
    }
    void SetPosition(glm::vec3 p) const {
        Local() ? transform->SetLocalPosition(p) : transform->SetWorldPosition(p);
    }
    void Face(glm::vec3 here, glm::vec3 target) const {
        if (glm::length(target - here) < 1e-6f) {
            return;
        }
        Transform* parent = transform->Parent();
        glm::vec3 world = (Local() && parent != nullptr) ? parent->PointToWorld(target) : target;
        transform->FaceTowards(world, options.up);
    }

    std::vector<glm::vec3> polyline;
    std::vector<float> lengths;
};

enum class OffsetKind { Position, Rotation, Scale };

// A motion that leaves the start value and comes back: value = start + offset(t).
class OffsetCore final : public tween_detail::Core {
public:
    Ref<Transform> transform;
    OffsetKind kind = OffsetKind::Position;
    std::function<glm::vec3(float)> offset;

protected:
    void Begin() override {
        basePosition = transform->LocalPosition();
        baseRotation = transform->LocalRotation();
        baseScale = transform->LocalScale();
    }
    void Apply(double progress) override {
        auto t = static_cast<float>(progress - std::floor(progress));
        if (progress >= 1.0 && t == 0.0f) {
            t = 1.0f;
        }
        glm::vec3 o = offset(t);
        switch (kind) {
        case OffsetKind::Position:
            transform->SetLocalPosition(basePosition + o);
            break;
        case OffsetKind::Rotation:
            transform->SetLocalRotation(baseRotation * EulerToQuat(o));
            break;
        case OffsetKind::Scale:
            transform->SetLocalScale(baseScale + o);
            break;
        }
    }

private:
    glm::vec3 basePosition{0.0f};
    glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 baseScale{1.0f};
};

Tween StartOffset(Transform& transform, OffsetKind kind, float duration,
                  std::function<glm::vec3(float)> offset) {
    auto core = std::make_shared<OffsetCore>();
    core->transform.Reset(&transform);
    core->kind = kind;
    core->offset = std::move(offset);
    core->duration = duration;
    core->ease = Ease::Linear;
    Tween tween = Tweens::Start(std::move(core));
    tween.SetTarget(transform);
    return tween;
}

// The shake's knots: zero, the drawn offsets, zero, evenly spaced in time.
std::vector<glm::vec3> ShakeKnots(float duration, const ShakeOptions& options) {
    Random& random = options.source != nullptr ? *options.source : GameRandom();
    int shakes = std::max(1, static_cast<int>(std::lround(options.vibrato * duration)));
    float stray = glm::radians(std::clamp(options.randomness, 0.0f, 180.0f));
    std::vector<glm::vec3> knots{glm::vec3(0.0f)};
    glm::vec3 direction = random.OnUnitSphere();
    for (int i = 0; i < shakes; ++i) {
        if (i > 0) {
            glm::vec3 axis = glm::cross(direction, random.OnUnitSphere());
            if (glm::length(axis) < 1e-4f) {
                axis = glm::cross(direction, glm::vec3(0.0f, 1.0f, 0.0f));
            }
            if (glm::length(axis) < 1e-4f) {
                axis = glm::vec3(1.0f, 0.0f, 0.0f);
            }
            float angle = random.Range(-stray, stray);
            direction = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * -direction);
        }
        float fade =
            options.fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
        knots.push_back(direction * options.strength * fade);
    }
    knots.push_back(glm::vec3(0.0f));
    return knots;
}

// An offset with no transform: the setter takes it as it is.
class BareOffsetCore final : public tween_detail::Core {
public:
    std::function<void(const glm::vec3&)> setter;
    std::function<glm::vec3(float)> offset;

protected:
    void Apply(double progress) override {
        auto t = static_cast<float>(progress - std::floor(progress));
        if (progress >= 1.0 && t == 0.0f) {
            t = 1.0f;
        }
        if (setter) {
            setter(offset(t));
        }
    }
};

std::function<glm::vec3(float)> KnotCurve(std::vector<glm::vec3> knots) {
    return [knots = std::move(knots)](float t) {
        float position = t * static_cast<float>(knots.size() - 1);
        auto i = std::min(static_cast<std::size_t>(position), knots.size() - 2);
        float u = position - static_cast<float>(i);
        return knots[i] + (knots[i + 1] - knots[i]) * u;
    };
}

Tween Shake(Transform& transform, OffsetKind kind, float duration, const ShakeOptions& options) {
    return StartOffset(transform, kind, duration, KnotCurve(ShakeKnots(duration, options)));
}

Tween Punch(Transform& transform, OffsetKind kind, glm::vec3 punch, float duration, int vibrato,
            float elasticity) {
    float swings = static_cast<float>(std::max(1, vibrato));
    float back = std::clamp(elasticity, 0.0f, 1.0f);
    return StartOffset(transform, kind, duration, [punch, swings, back](float t) {
        float wave = std::sin(t * std::numbers::pi_v<float> * swings);
        if (wave < 0.0f) {
            wave *= back;
        }
        return punch * wave * (1.0f - t);
    });
}

} // namespace

std::vector<glm::vec3> SamplePath(glm::vec3 start, const std::vector<glm::vec3>& points,
                                  PathShape shape, int resolution) {
    std::vector<glm::vec3> all{start};
    all.insert(all.end(), points.begin(), points.end());
    if (shape == PathShape::Linear || all.size() < 2) {
        return all;
    }
    int steps = std::max(1, resolution);
    std::vector<glm::vec3> out;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        glm::vec3 p0 = i == 0 ? all[0] : all[i - 1];
        glm::vec3 p3 = i + 2 < all.size() ? all[i + 2] : all[i + 1];
        for (int s = 0; s < steps; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(steps);
            out.push_back(s == 0 ? all[i] : CatmullRom(p0, all[i], all[i + 1], p3, u));
        }
    }
    out.push_back(all.back());
    return out;
}

std::vector<float> CumulativeLengths(const std::vector<glm::vec3>& polyline) {
    std::vector<float> lengths;
    float total = 0.0f;
    for (std::size_t i = 0; i < polyline.size(); ++i) {
        if (i > 0) {
            total += glm::length(polyline[i] - polyline[i - 1]);
        }
        lengths.push_back(total);
    }
    return lengths;
}

glm::vec3 PointAlong(const std::vector<glm::vec3>& polyline, const std::vector<float>& lengths,
                     float distance) {
    if (polyline.empty()) {
        return glm::vec3(0.0f);
    }
    if (distance <= 0.0f || polyline.size() == 1) {
        return polyline.front();
    }
    if (distance >= lengths.back()) {
        return polyline.back();
    }
    auto next = std::upper_bound(lengths.begin(), lengths.end(), distance);
    auto i = static_cast<std::size_t>(next - lengths.begin());
    float span = lengths[i] - lengths[i - 1];
    float u = span > 0.0f ? (distance - lengths[i - 1]) / span : 1.0f;
    return polyline[i - 1] + (polyline[i] - polyline[i - 1]) * u;
}

Tween FollowPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                 PathOptions options) {
    auto core = std::make_shared<PathCore>();
    core->transform.Reset(&transform);
    core->points = std::move(points);
    core->options = options;
    core->duration = duration;
    Tween tween = Tweens::Start(std::move(core));
    tween.SetTarget(transform);
    return tween;
}

Tween ShakePosition(Transform& transform, float duration, ShakeOptions options) {
    return Shake(transform, OffsetKind::Position, duration, options);
}

Tween ShakeRotation(Transform& transform, float duration, ShakeOptions options) {
    return Shake(transform, OffsetKind::Rotation, duration, options);
}

Tween ShakeScale(Transform& transform, float duration, ShakeOptions options) {
    return Shake(transform, OffsetKind::Scale, duration, options);
}

Tween ShakeOffset(std::function<void(const glm::vec3&)> setter, float duration,
                  ShakeOptions options) {
    auto core = std::make_shared<BareOffsetCore>();
    core->setter = std::move(setter);
    core->offset = KnotCurve(ShakeKnots(duration, options));
    core->duration = duration;
    core->ease = Ease::Linear;
    return Tweens::Start(std::move(core));
}

Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                    float elasticity) {
    return Punch(transform, OffsetKind::Position, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato,
                    float elasticity) {
    return Punch(transform, OffsetKind::Rotation, punchDegrees, duration, vibrato, elasticity);
}

Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                 float elasticity) {
    return Punch(transform, OffsetKind::Scale, punch, duration, vibrato, elasticity);
}

} // namespace engine
