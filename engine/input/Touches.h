#pragma once
// Touches and the mouse as the engine receives them headless, and taps on world objects.
//
// Touches. The fingers on the screen this frame, each with its finger id, phase and position in
// screen pixels (x from the left edge, y from the bottom, as ScreenSpace measures). Tests and
// input scripts put fingers down, move them and lift them between frames; game code reads them
// during the frame. Phases follow one rule: a finger pressed since the last frame reads Began,
// one moved reads Moved (a finger pressed and moved before the same frame stays Began), one lifted
// reads Ended (also when it was pressed before that same frame), every other finger Stationary.
// At the end of each frame lifted fingers are gone and the others read Stationary. Fingers are
// listed in the order they were pressed. Pressing a finger id that is down, or moving or lifting
// one that is not, is logged and changes nothing. A new engine starts with no finger down.
//
// Touch support. Whether the device reports touches and is not a web player (true unless a test
// or the runner says otherwise); code that reads touches on a phone and the mouse elsewhere asks
// it.
//
// Mouse. The pointer's position (screen pixels), three buttons (0 the primary), and the wheel's
// scroll for this frame. A button pressed since the last frame reads down this frame, one
// released reads up this frame; held reads true from the press to the release. Scroll is what was
// set since the last frame (added up); it reads 0 again after the frame.
//
// World taps. A finger (or the primary mouse button) pressed and released over the same collider
// taps it: at the press and at the release a ray goes from the main camera (CameraView::Main)
// through the point, against the layers the camera draws (its culling mask), triggers included;
// the first collider it hits takes the touch. A collider of an object scaled to nothing on some
// axis is not drawn and is passed through. When the release finds the collider of the press, every
// enabled component on that collider's active object that is a WorldTapTarget gets OnWorldTapped,
// in component order, at the release call. Without a main camera nothing is tapped.
//
// Main thread only.

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Collider;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    // Position now minus at the last frame's end (or at the press).
    glm::vec2 deltaPosition{0.0f};
};

class Touches {
public:
    Touches() = delete;

    static int Count();
    // The finger at `index` in press order; throws std::out_of_range outside 0..Count() - 1.
    static Touch Get(int index);
    static std::vector<Touch> All();

    static bool IsSupported();
    static void SetSupported(bool supported);

    static void Press(int fingerId, glm::vec2 position);
    static void MoveTo(int fingerId, glm::vec2 position);
    static void Release(int fingerId);
    // A finger id no finger down uses (the lowest from 0).
    static int FreeFingerId();
};

class Mouse {
public:
    static constexpr int ButtonCount = 3;
    Mouse() = delete;

    static glm::vec2 Position();
    static void SetPosition(glm::vec2 position);
    // Buttons outside 0..ButtonCount - 1 read false and are logged when set.
    static bool IsButtonDown(int button);
    static bool IsButtonHeld(int button);
    static bool IsButtonUp(int button);
    static void PressButton(int button);
    static void ReleaseButton(int button);
    static float Scroll();
    static void AddScroll(float amount);
};

// A component that wants world taps on its object's colliders.
class WorldTapTarget {
public:
    virtual ~WorldTapTarget() = default;
    virtual void OnWorldTapped() = 0;
};

class WorldTaps {
public:
    WorldTaps() = delete;
    // The collider a touch at this screen point would take now, or null (no main camera, or
    // nothing drawn under the point).
    static Collider* ColliderAt(glm::vec2 screenPoint);
    // How many world taps were delivered since the engine started.
    static int Delivered();
};

} // namespace engine
