#pragma once
// AiCharacterClothController: a gang member that wears droppable cloth pieces. Each death arms its
// cloth drop (DropClothController) for one random piece it still wears; the piece is taken off its
// list (and hidden on its body by the drop) when it flies out. Stripped bare, it runs away along
// its escape path (NuckedClothEnemyRunPath) the next time the hero comes into its look area and
// is destroyed at the path's end.
//
// Dressed (some pieces) -> stripped (none: the next approach starts the escape) -> gone
// (destroyed after the escape, and at once on every later load).
//
// Record: {allDropCloth: [{clothType, skinType}]} under uniqueIdentificator: the pieces still worn
// plus those released but not yet worn by the hero. It is written when the hero wears a released
// piece, in the frame the hero's cloth records are written, so a run that ends between the
// release and the pickup (or a pickup never collected) leaves the piece on the character for the
// next load instead of losing it to both. Loading it: an empty list destroys the character; a
// piece of the editor list that the record lacks is hidden on the body and dropped from the list.
// Without a uniqueIdentificator nothing is read or written (one error line). A record that does
// not read is set aside by the save system and the editor list is kept.
//
// - A respawn hides the cloth drop: a drop not beaten before is lost, its piece still worn.
// - The hero entering the look area of a dead or still dressed character does nothing.
// - The escape: AI and its components off, the Run animation; 1 s later the run speed 1 and the
//   body moves along the path at 3 m/s (full 3D, facing along it, look-ahead 0.01); at its end
//   the object is destroyed. OnNackedEnterInLookArea is raised as it starts.
//
// Logs "cloth character '...': ..." for its load, each armed drop, each piece lost and its escape.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/drops/DropClothData.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <string>
#include <vector>

class DropClothController;
class NuckedClothEnemyRunPath;

class AiCharacterClothController final : public AICharacterController, public IGetUniqueId {
public:
    using DropClothData = ::DropClothData;
    struct SaveData {
        std::vector<SavedDropCloth> allDropCloth;
    };

    static constexpr float RunStartDelay = 1.0f;
    static constexpr float RunSpeed = 3.0f;
    static constexpr float RunLookAhead = 0.01f;

    std::vector<DropClothData> allDropCloth;
    engine::Ref<DropClothController> dropClothController;
    engine::Ref<NuckedClothEnemyRunPath> nuckedClothEnemyRunPath;
    std::string uniqueIdentificator;

    engine::Event<> OnNackedEnterInLookArea;

    void Initialization() override;
    void OnDestroyed() override;

    bool DropCloth();
    bool NackedRun();
    void NackedRunAnimation();
    bool IsRunning() const { return isRunning; }
    const std::vector<DropClothData>& ReleasedPieces() const { return releasedPieces; }

    // IGetUniqueId.
    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    FIELDS_FRIEND(AiCharacterClothController);

private:
    void Load();
    void Save();
    void PieceDropped(const DropClothData& piece);
    void PieceWorn(const DropClothData& piece);
    engine::Routine RunRoutine();

    SaveData data;
    // Released and flying or lying on the ground: off the body, still in the record.
    std::vector<DropClothData> releasedPieces;
    bool clothInited = false;
    bool isRunning = false;
    std::vector<engine::ScopedSubscription> clothSubscriptions;
};
RECORD_FIELDS(AiCharacterClothController::SaveData, allDropCloth);
RECORD_FIELDS_DERIVED(AiCharacterClothController, AICharacterController, allDropCloth,
                      dropClothController, nuckedClothEnemyRunPath, uniqueIdentificator);
COMPONENT_TYPE_IN_SOURCE(AiCharacterClothController);
