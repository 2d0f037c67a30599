#pragma once
// DialogBable: the speech bubble over a character's head. Its owner queues finished lines (the
// callers localise them); the bubble pops open, types the first line letter by letter with short
// speech blips, holds it, moves on to the next line until the queue is empty, then raises
// OnDialogEnd and shrinks away. Quest givers and the other talking characters speak through it.
//
// Timing: opening is two scale steps of 0.3 s each (to (1, 0.1, 1) out-bounce, then to 1
// out-back); each line takes 2.5 s of game time (typed over 1 s, markup counting as no
// characters, then held 1.5 s); closing scales to 0.5 over 0.3 s (in-back) and then empties the
// label and switches the content off. A blip (a random key of speechSounds at the bubble) plays
// only from the typing's updates and never sooner than speechDelay after the last one.
//
// Lifecycle:
// - Closed: content inactive, queue empty. AddDialog opens it.
// - Opening: lines added meanwhile only join the queue; when the opening ends the running
//   routine (if any) is replaced by a new one.
// - Talking: the routine walks the queue; the first entry is the line on show.
// - Emptied by the owner (ClearDialogList, HideAnimation): the routine lets the line on show run
//   its 2.5 s, finds the queue empty, raises OnDialogEnd and closes. A line added after the
//   emptying reopens the bubble at once, and the reopening's routine shows it. The routine that
//   showed the old line never removes a line queued after the emptying: when its wait ends and
//   the queue was emptied meanwhile but holds a line again, it ends without touching the queue
//   and without raising OnDialogEnd (removing "the first line" there would drop the new line
//   whenever the old wait ends inside the 0.6 s reopening).
// - The routine belongs to the component, not to the content, so it runs on while the content is
//   inactive; deactivating the bubble's own object stops it.
//
// Every line that starts on show writes one info line, bubble of 'speaker': "text" (the speaker
// is the object the bubble hangs on, else the bubble).
//
// A line that is none (a caller picking from an empty list passes an empty text) shows as empty
// text for its 2.5 s. Without a content the bubble skips the scale steps (the routine starts at
// once); without a label it still walks the queue.
//
//   { "type": "DialogBable", "fields": { "content": { "ref": "bubble" },
//     "dialogText": { "ref": "bubbleText" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/audio/AudioKey.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class DialogBable final : public engine::Component {
public:
    static constexpr float OpenStepSeconds = 0.3f;
    static constexpr float CloseSeconds = 0.3f;
    static constexpr float CloseScale = 0.5f;
    static constexpr float TypeSeconds = 1.0f;
    static constexpr float HoldSeconds = 1.5f;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::TextLabel> dialogText;
    std::vector<AudioKey> speechSounds{AudioKey::Npc_Text_01, AudioKey::Npc_Text_02,
                                       AudioKey::Npc_Text_03, AudioKey::Npc_Text_04,
                                       AudioKey::Npc_Text_05};
    float speechDelay = 0.13f;

    engine::Event<> OnDialogEnd;

    void OnStart() override;

    void AddDialog(std::string text);
    void ClearDialogList();
    void ClearAndAddDialog(std::string text);
    void ShowAnimation();
    void HideAnimation();

    bool IsOpenNow() const { return isOpenNow; }
    const std::deque<std::string>& DialogsList() const { return dialogsList; }
    // The dialog routine walking the queue now (a null or ended handle when none runs).
    const engine::RoutineHandle& DialogRoutine() const { return dialogRoutine; }

    FIELDS_FRIEND(DialogBable);

private:
    engine::Routine DialogRoutineBody();
    void TypeLine(const std::string& line);
    void TrySpeechSound();
    void StartDialogRoutine();
    void EmptyQueue();

    std::deque<std::string> dialogsList;
    engine::RoutineHandle dialogRoutine;
    bool isOpenNow = false;
    double nextSpeechTime = 0.0;
    // Counts the times the queue was emptied by the owner; a routine compares it with the count
    // it saw when it showed its line.
    std::uint64_t emptiedCount = 0;
};
RECORD_FIELDS(DialogBable, content, dialogText, speechSounds, speechDelay);
