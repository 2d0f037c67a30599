// The lines of a gang member and of a stripped cloth character: the hero's marker in the look
// area, leaving it, the run-away line, and silence while dead.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/characters/dialogs/CharacterDialogEnablers.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AiCharacterClothController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/hero/PlayerController.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace game_tests {
namespace {

// Raises a character's events by hand and reads which lines its dialog enabler leaves in the
// bubble's queue. One templated rig serves both pairs of body and enabler, so the tests differ
// only in the events raised and the state asked for. An event changes the queue during the raise
// itself, so most checks need no frame; time is stepped only to see a line on show run out.
constexpr double Frame = 1.0 / 60.0;
using Queue = std::deque<std::string>;

// The character's body stays on an object that never wakes (only its events are used); the
// enabler and the bubble (without content: its routine starts at once) are on their own object.
template <class Body, class Enabler>
struct LinesRig {
    LinesRig() {
        engine::SceneObject& bodyObject = engine::SceneObject::Create("Body");
        bodyObject.SetActive(false);
        body = &bodyObject.Add<Body>();
        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        // Inactive like the body: the hero is here only to be recognised by the PlayerController
        // beside its marker. The stranger has a marker and no such component.
        heroObject.SetActive(false);
        hero = &heroObject.Add<CharacterInteractableObjectMarker>();
        heroObject.Add<PlayerController>();
        stranger =
            &engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
        engine::SceneObject& speaker = engine::SceneObject::Create("Gang Member");
        speaker.SetActive(false);
        // The enabler is never handed this bubble. Being a child of the speaker is their only
        // link, so the bubble must exist there before the speaker is activated.
        bubble = &engine::SceneObject::Create("Bubble", &speaker.GetTransform()).Add<DialogBable>();
        lines = &speaker.Add<Enabler>();
        lines->character = body;
        lines->onPlayerEnterInLookAreaDialogs = {"Get him!"};
        // Activated only once the character and the lines are set; the single frame after it lets
        // the enabler start, before which a raised event might go unheard.
        speaker.SetActive(true);
        world.StepFrames(1);
    }
    Queue Shown() const { return bubble->DialogsList(); }

    // Declared first, so the world exists before the constructor body creates objects in it and is
    // destroyed after the other members.
    GameTestWorld world;
    Body* body = nullptr;
    CharacterInteractableObjectMarker* hero = nullptr;
    CharacterInteractableObjectMarker* stranger = nullptr;
    DialogBable* bubble = nullptr;
    Enabler* lines = nullptr;
};

TEST(EnemyLines, TheHeroInTheLookAreaIsGreetedAndADeathEndsTheLineOnShow) {
    LinesRig<AICharacterController, EnemyDialogEnabler> rig;
    rig.body->OnEnterInLookArea.Raise(*rig.stranger);
    EXPECT_TRUE(rig.Shown().empty()) << "only a marker that carries the hero";
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    // Entering twice without an exit tells replacing from queueing: a queue would hold the line
    // two times.
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    EXPECT_EQ(rig.Shown(), (Queue{"Get him!"})) << "replaced, not queued";
    rig.body->OnExitInLookArea.Raise(*rig.hero);
    EXPECT_TRUE(rig.Shown().empty());

    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    // The line's 2.5 s begin with this step, as there is no content to open. Death comes at 1.0,
    // the check at 2.0 still finds no end, and the one at 3.0 is past 2.5.
    rig.world.StepSeconds(1.0, Frame);
    ASSERT_TRUE(rig.bubble->IsOpenNow());
    int ends = 0;
    // Declared after the counter it refers to, so the subscription is released first.
    auto watch = rig.bubble->OnDialogEnd.SubscribeScoped([&] { ++ends; });
    rig.body->OnDeath.Raise();
    EXPECT_TRUE(rig.lines->IsDeath());
    rig.world.StepSeconds(1.0, Frame);
    EXPECT_EQ(ends, 0) << "the line on show finishes its 2.5 s";
    rig.world.StepSeconds(1.0, Frame);
    EXPECT_EQ(ends, 1);
    rig.world.StepSeconds(0.5, Frame);
    EXPECT_FALSE(rig.bubble->IsOpenNow()) << "then the bubble closes";
    // The bubble is closed and the queue empty by now, so a line found here could come only from
    // this event.
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    EXPECT_TRUE(rig.Shown().empty()) << "silent while dead";
    rig.body->OnRespawn.Raise();
    EXPECT_FALSE(rig.lines->IsDeath());
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    EXPECT_EQ(rig.Shown(), (Queue{"Get him!"}));
}

TEST(ClothLines, SilentWhileDeadAndTheRunAwayLineReplacesTheQueue) {
    LinesRig<AiCharacterClothController, ClothAICharacterDialogEnabler> rig;
    // Set after the enabler has started, which works because the list is read when the event is
    // raised.
    rig.lines->onNackedDialogs = {"My clothes!"};
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    EXPECT_EQ(rig.Shown(), (Queue{"Get him!"}));
    rig.body->OnNackedEnterInLookArea.Raise();
    EXPECT_EQ(rig.Shown(), (Queue{"My clothes!"}));
    rig.body->OnExitInLookArea.Raise(*rig.hero);
    EXPECT_TRUE(rig.Shown().empty());
    rig.body->OnDeath.Raise();
    EXPECT_FALSE(rig.lines->IsWork());
    // Both sources of lines are tried while dead, since the two events reach the enabler
    // separately.
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    rig.body->OnNackedEnterInLookArea.Raise();
    EXPECT_TRUE(rig.Shown().empty()) << "silent while dead";
    rig.body->OnRespawn.Raise();
    // The hero has to enter again after the respawn; the entry made while dead is not remembered.
    rig.body->OnEnterInLookArea.Raise(*rig.hero);
    EXPECT_EQ(rig.Shown(), (Queue{"Get him!"}));
}

} // namespace
} // namespace game_tests
