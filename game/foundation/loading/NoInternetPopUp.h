#pragma once
// NoInternetPopUp: the bubble that tells the player the network is not available, shown at the
// button that needed it. Shown, it waits delayToHide seconds of real time and then shrinks to
// hideScale over hideTime and switches off; requests while it is shown are dropped.
//
// Every show starts at the bubble's normal scale (the scale its content had when the pop-up
// woke): a hide leaves the content at hideScale, and a bubble shown again from there would stay
// shrunk.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <string>

class NoInternetPopUp final : public engine::Component {
public:
    // Editor data.
    engine::Ref<engine::Transform> content;
    float delayToHide = 1.5f;
    float hideTime = 0.3f;
    float hideScale = 0.0f;
    // An easing name (engine::EaseByName); an unknown one hides with OutQuart.
    std::string hideEase = "OutQuart";

    void OnWake() override;

    void Show(glm::vec3 position);
    void Hide();

    bool IsEnable() const { return isEnable; }
    glm::vec3 NormalScale() const { return normalScale; }

    FIELDS_FRIEND(NoInternetPopUp);

private:
    engine::Ease HideEase() const;

    glm::vec3 normalScale{1.0f};
    engine::Tween delayedCallTween;
    bool isEnable = false;
};
RECORD_FIELDS(NoInternetPopUp, content, delayToHide, hideTime, hideScale, hideEase);
