// The hire spot's lines: hireable, not hireable (the spot's own answer), leaving and hired.

#include "tests/game/characters/drifters/DrifterWorld.h"

#include "game/characters/dialogs/CharacterDialogEnablers.h"
#include "game/characters/dialogs/DialogBable.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace drifter_tests {
namespace {

// Raises a hire spot's own events directly and checks the queue of a bubble placed under the spot,
// with no hero, payment or hire involved. The expected texts come from the `_default` lists, not
// from the keys set beside them.
TEST(HireSpotLines, EachOfTheSpotsAnswersHasItsLine) {
    DrifterWorld d;
    Spot s = d.MakeSpot(Table({{1, 2}}));
    DialogBable& bubble =
        engine::SceneObject::Create("Bubble", &s.root->GetTransform()).Add<DialogBable>();
    auto& lines = s.root->Add<HireDrifterCharacterDialogEnabler>();
    lines.onPlayerEnterInLookAreaOnCanHideDialogs = {"hire_me"};
    lines.onPlayerEnterInLookAreaOnCanHideDialogs_default = {"Hire me!"};
    lines.onPlayerEnterInLookAreaOnNotCanHideDialogs = {"not_yet"};
    lines.onPlayerEnterInLookAreaOnNotCanHideDialogs_default = {"Not your yard yet."};
    lines.onHiredDialogs = {"hired"};
    lines.onHiredDialogs_default = {"On my way!"};
    // The spot is already active when the enabler is added, so one frame is needed for it to start
    // before events are raised.
    d.Step(1);
    using Queue = std::deque<std::string>;
    struct Case {
        const char* what;
        engine::Event<>* event;
        Queue shown;
    };
    const Case cases[] = {
        {"hireable", &s.spot->OnPlayerEnterInAreaOnCanHire, {"Hire me!"}},
        {"not hireable", &s.spot->OnPlayerEnterInAreaOnNotCanHire, {"Not your yard yet."}},
        {"leaving", &s.spot->OnPlayerExitFromArea, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A line already waiting shows the difference between replacing and appending, and gives
        // the leaving case something to clear.
        bubble.AddDialog("earlier line");
        c.event->Raise();
        EXPECT_EQ(bubble.DialogsList(), c.shown) << "replaced (or cleared)";
    }
    // Kept out of the table because this event carries the spot as its argument, so it does not
    // fit the plain event pointer there.
    s.spot->OnHired.Raise(*s.spot);
    EXPECT_EQ(bubble.DialogsList(), (Queue{"On my way!"}));
}

} // namespace
} // namespace drifter_tests
