#include "engine/tween/TransformTweens.h"

#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <memory>

namespace engine {

namespace {

template <TweenValue T>
Tween Bound(Transform& transform, std::function<T()> getter, std::function<void(const T&)> setter,
            T end, float duration) {
    Tween tween = Tweens::Value<T>(std::move(getter), std::move(setter), end, duration);
    tween.SetTarget(transform);
    return tween;
}

int Index(Axis axis) {
    switch (axis) {
    case Axis::X:
        return 0;
    case Axis::Y:
        return 1;
    case Axis::Z:
        return 2;
    }
    return 0;
}

} // namespace

Tween MoveTo(Transform& transform, glm::vec3 to, float duration, Space space) {
    Ref<Transform> t(transform);
    if (space == Space::Local) {
        return Bound<glm::vec3>(
            transform, [t] { return t->LocalPosition(); },
            [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to, duration);
    }
    return Bound<glm::vec3>(
        transform, [t] { return t->WorldPosition(); },
        [t](const glm::vec3& v) { t->SetWorldPosition(v); }, to, duration);
}

Tween MoveAxisTo(Transform& transform, Axis axis, float to, float duration) {
    Ref<Transform> t(transform);
    int i = Index(axis);
    return Bound<float>(
        transform, [t, i] { return t->LocalPosition()[i]; },
        [t, i](const float& v) {
            glm::vec3 p = t->LocalPosition();
            p[i] = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

Tween ScaleTo(Transform& transform, glm::vec3 to, float duration) {
    Ref<Transform> t(transform);
    return Bound<glm::vec3>(
        transform, [t] { return t->LocalScale(); },
        [t](const glm::vec3& v) { t->SetLocalScale(v); }, to, duration);
}

Tween ScaleTo(Transform& transform, float to, float duration) {
    return ScaleTo(transform, glm::vec3(to), duration);
}

Tween RotateTo(Transform& transform, glm::quat to, float duration, Space space) {
    Ref<Transform> t(transform);
    if (space == Space::Local) {
        return Bound<glm::quat>(
            transform, [t] { return t->LocalRotation(); },
            [t](const glm::quat& q) { t->SetLocalRotation(q); }, to, duration);
    }
    return Bound<glm::quat>(
        transform, [t] { return t->WorldRotation(); },
        [t](const glm::quat& q) { t->SetWorldRotation(q); }, to, duration);
}

Tween RotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode,
               Space space) {
    Ref<Transform> t(transform);
    bool local = space == Space::Local;
    switch (mode) {
    case RotateMode::Fast:
        return RotateTo(transform, EulerToQuat(eulerDegrees), duration, space);
    case RotateMode::Beyond360:
        return Bound<glm::vec3>(
            transform, [t, local] { return local ? t->LocalEuler() : t->WorldEuler(); },
            [t, local](const glm::vec3& e) { local ? t->SetLocalEuler(e) : t->SetWorldEuler(e); },
            eulerDegrees, duration);
    case RotateMode::Add: {
        // The angles move from 0 to the change; the base rotation is read when the tween begins.
        auto base = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
        Tween tween = Bound<glm::vec3>(
            transform,
            [t, local, base] {
                *base = local ? t->LocalRotation() : t->WorldRotation();
                return glm::vec3(0.0f);
            },
            [t, local, base](const glm::vec3& e) {
                glm::quat q = *base * EulerToQuat(e);
                local ? t->SetLocalRotation(q) : t->SetWorldRotation(q);
            },
            eulerDegrees, duration);
        return tween;
    }
    }
    return {};
}

Tween TurnTowards(Transform& transform, glm::vec3 worldPoint, float duration, glm::vec3 up) {
    Ref<Transform> t(transform);
    // The end rotation depends on where the transform is when the tween begins.
    auto core = std::make_shared<tween_detail::ValueCore<glm::quat>>(
        [t] { return t->WorldRotation(); }, [t](const glm::quat& q) { t->SetWorldRotation(q); },
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* raw = core.get();
    std::function<glm::quat()> read = raw->getter;
    raw->getter = [raw, read, t, worldPoint, up] {
        glm::vec3 direction = worldPoint - t->WorldPosition();
        glm::quat current = read();
        raw->end = glm::length(direction) < 1e-6f ? current : LookRotation(direction, up);
        return current;
    };
    core->duration = duration;
    Tween tween = Tweens::Start(std::move(core));
    tween.SetTarget(transform);
    return tween;
}

} // namespace engine
