/*
 * Chooses which state a hero or enemy enters next from the markers in its area, prepares that
 * state's start data, and swaps the running state for it. CheckStateCanStart follows nextState
 * until a state has usable markers or the chain ends; the chosen state gets its nearest marker at
 * the front of the list and a freshly filled, checked bundle. The Recalculat methods repeat the
 * same gathering and sifting to aim again. Initialization and one of the controller setters must
 * come before a chain is asked. RunningState starts the new state only once the old one's StateEnd
 * has called back.
 */
#include "game/foundation/sensing/StateBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/BandData.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/foundation/world/SceneController.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/income/OfflineIncomeData.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <type_traits>

namespace {

// The classes the chains sift by (InteractableObjectMarkerBase::siftKinds).
enum SiftKind : std::uint8_t {
    KindCharacter = 1u << 0,
    KindItem = 1u << 1,
    KindWaterItem = 1u << 2,
    KindLootBase = 1u << 3,
    KindCloth = 1u << 4,
    KindTrader = 1u << 5,
    KindsKnown = 1u << 7,
};

// A new kind needs a free bit, a branch here and a test in KindsOf. Without the branch the
// static_assert stops the build, so an unlisted class is not taken for a trader.
template <class Kind>
constexpr std::uint8_t KindOf() {
    if constexpr (std::is_same_v<Kind, CharacterInteractableObjectMarker>) {
        return KindCharacter;
    } else if constexpr (std::is_same_v<Kind, ItemInteractableObjectMarker>) {
        return KindItem;
    } else if constexpr (std::is_same_v<Kind, WaterItemInteractableObjectMarker>) {
        return KindWaterItem;
    } else if constexpr (std::is_same_v<Kind, LootBaseInteractableObjectMarker>) {
        return KindLootBase;
    } else if constexpr (std::is_same_v<Kind, DropClothInteractableMarker>) {
        return KindCloth;
    } else {
        static_assert(std::is_same_v<Kind, TraderInteractableObjectMarker>);
        return KindTrader;
    }
}

// The marker's sift kinds, tested once in its life.
std::uint8_t KindsOf(const InteractableObjectMarkerBase* marker) {
    if (marker->siftKinds == 0) {
        // Starting from KindsKnown makes the stored byte nonzero even for a marker of none of
        // these classes, so zero can stand for "not tested yet". A water item ends at 128 + 2 + 4
        // = 134, since the cast to the item class succeeds for its subclass too.
        std::uint8_t kinds = KindsKnown;
        auto test = [&](auto* cast, std::uint8_t kind) {
            if (cast != nullptr) {
                kinds |= kind;
            }
        };
        test(dynamic_cast<const CharacterInteractableObjectMarker*>(marker), KindCharacter);
        test(dynamic_cast<const ItemInteractableObjectMarker*>(marker), KindItem);
        test(dynamic_cast<const WaterItemInteractableObjectMarker*>(marker), KindWaterItem);
        test(dynamic_cast<const LootBaseInteractableObjectMarker*>(marker), KindLootBase);
        test(dynamic_cast<const DropClothInteractableMarker*>(marker), KindCloth);
        test(dynamic_cast<const TraderInteractableObjectMarker*>(marker), KindTrader);
        marker->siftKinds = kinds;
    }
    return marker->siftKinds;
}

// The marker as a Kind, or null when it is not one (what dynamic_cast answers).
template <class Kind>
Kind* As(InteractableObjectMarkerBase* marker) {
    // The static_cast holds because the bit was set only after a dynamic_cast to the same class
    // had succeeded.
    return marker != nullptr && (KindsOf(marker) & KindOf<Kind>()) != 0 ? static_cast<Kind*>(marker)
                                                                        : nullptr;
}

template <class Kind>
void KeepOnly(std::vector<InteractableObjectMarkerBase*>& list) {
    std::erase_if(list, [](InteractableObjectMarkerBase* marker) {
        return (KindsOf(marker) & KindOf<Kind>()) == 0;
    });
}

// The cast is unchecked: call it only on lists that KeepOnly has already reduced to characters.
int BandOf(const InteractableObjectMarkerBase* marker) {
    return static_cast<const CharacterInteractableObjectMarker*>(marker)->BandType();
}

glm::vec3 PositionOf(const InteractableObjectMarkerBase* marker) {
    return marker->GetTransform().WorldPosition();
}

// Left squared because it is only compared; a root would cost time and give the same order.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Whether the bundle holds exactly the keyed types of `keys`, in order.
bool SameKeys(const StateData::SendDataList& entries, const std::vector<const void*>& keys) {
    if (entries.size() != keys.size()) {
        return false;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An entry without a key counts as a mismatch, which sends the bundle to the full search
        // by type.
        if (entries[i].key == nullptr || entries[i].key != keys[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

// Until Initialization supplies an area's list, areaList points at the state's own empty one, so
// UsableMarkers can walk it without a null test.
StateBase::StateBase() : areaList(&ownEmptyList) {}

StateBase::~StateBase() = default;

void StateBase::SetIsStateEnd(bool value) {
    // Stored before the event is raised, so that handlers already see the state as ended. Setting
    // true again raises the event again.
    isStateEnd = value;
    if (value) {
        OnStateEndedEvent.Raise();
    }
}

void StateBase::Initialization(const MarkerList& list, int band, StateDataCheckType type) {
    isStateEnd = false;
    // Only the address is kept: later changes to the area's list show up here by themselves, and
    // the list must outlive its use by this state.
    areaList = &list;
    checkType = type;
    myBandType = band;
    bandData = &Singleton::GetSingleton<BandData>();
    sceneController = &Singleton::GetSingleton<SceneController>();
    offlineIncomeData = &Singleton::GetSingleton<OfflineIncomeData>();
}

void StateBase::InitInventory(InventoryDataHolder* /*inventory*/) {}

// Calls back before returning, so a swap away from a state that ends this way is finished inside
// SwapTo.
void StateBase::StateEnd(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

void StateBase::InitEnemyStateController(AIEnemyStateController& controller) {
    enemyStateController = &controller;
    transformProvider = &controller;
}

// isPlayerState is set here and not by the enemy setter; it decides which sifting rules apply,
// which driver fills the bundle and which reference DriverAlive tests.
void StateBase::InitPlayerStateController(::PlayerStateController& controller) {
    playerStateController = &controller;
    transformProvider = &controller;
    isPlayerState = true;
}

AIEnemyStateController* StateBase::EnemyStateController() const {
    return enemyStateController.Get();
}

::PlayerStateController* StateBase::PlayerStateController() const {
    return playerStateController.Get();
}

// At the end of the chain the answer is this state itself, even when it is unavailable, so the
// walk never yields null.
StateBase* StateBase::CheckNextState() {
    return nextState != nullptr ? nextState->CheckStateCanStart() : this;
}

bool StateBase::DriverAlive() const {
    return isPlayerState ? playerStateController.Get() != nullptr
                         : enemyStateController.Get() != nullptr;
}

StateBase* StateBase::CheckStateCanStart() {
    if (!isStateAvailable) {
        return CheckNextState();
    }
    MarkerPointers& candidates = UsableMarkers();
    // Only a state with a successor passes on for lack of markers. The last one goes on with an
    // empty list and a bundle that has no marker in it, so it suits a fallback state that needs
    // none.
    if (nextState != nullptr && candidates.empty()) {
        return nextState->CheckStateCanStart();
    }
    // transformProvider was set to this same controller, so the test has to come before its
    // position is read below.
    if (!DriverAlive()) {
        return CheckNextState();
    }
    NearestFirst(candidates, transformProvider->Transform().WorldPosition());
    AddData(candidates);
    return this;
}

StateBase::MarkerPointers& StateBase::UsableMarkers() const {
    // The result is a scratch list shared by the methods of this state: it is valid until the next
    // call, and callers may reorder it freely without touching the area's own list.
    MarkerPointers& list = usableScratch;
    list.clear();
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : *areaList) {
        InteractableObjectMarkerBase* marker = entry.Get();
        if (marker != nullptr && marker->IsCanInteractable()) {
            list.push_back(marker);
        }
    }
    SiftList(list);
    return list;
}

// Hero and enemies sift differently for the same check type. A case that only breaks leaves the
// list as it was gathered, markers of other classes included.
void StateBase::SiftList(std::vector<InteractableObjectMarkerBase*>& list) const {
    std::erase(list, nullptr);
    if (isPlayerState) {
        switch (checkType) {
        case StateDataCheckType::Character:
            KeepOnly<CharacterInteractableObjectMarker>(list);
            std::erase_if(list, [this](InteractableObjectMarkerBase* marker) {
                // Without band data nobody counts as an enemy, so the hero finds no character to
                // fight.
                return bandData == nullptr || !bandData->IsEnemy(myBandType, BandOf(marker));
            });
            break;
        case StateDataCheckType::Item:
            KeepOnly<ItemInteractableObjectMarker>(list);
            break;
        case StateDataCheckType::Cloth:
            KeepOnly<DropClothInteractableMarker>(list);
            break;
        case StateDataCheckType::LootBase:
        case StateDataCheckType::Trader:
            break;
        }
        return;
    }
    switch (checkType) {
    case StateDataCheckType::Character:
        KeepOnly<CharacterInteractableObjectMarker>(list);
        std::erase_if(list, [this](InteractableObjectMarkerBase* marker) {
            int band = BandOf(marker);
            return band == myBandType || band == HiredDrifterBand;
        });
        break;
    case StateDataCheckType::Item:
        KeepOnly<ItemInteractableObjectMarker>(list);
        // KeepOnly lets water items through because they also carry the item bit; enemies have to
        // drop them in a second step.
        std::erase_if(list, [](InteractableObjectMarkerBase* marker) {
            return (KindsOf(marker) & KindWaterItem) != 0;
        });
        if (offlineIncomeData != nullptr && offlineIncomeData->OnlyIdleMoneyIncome) {
            KeepItemsOfLocation(list);
        }
        break;
    case StateDataCheckType::LootBase:
        KeepOnly<LootBaseInteractableObjectMarker>(list);
        break;
    case StateDataCheckType::Trader:
        KeepOnly<TraderInteractableObjectMarker>(list);
        break;
    case StateDataCheckType::Cloth:
        break;
    }
}

// Rebuilt in the table's resource order, not the area's: a resource listed twice brings its
// markers twice, and a location without a row leaves enemies nothing to loot.
void StateBase::NearestFirst(MarkerPointers& list, glm::vec3 from) const {
    // Only the front is ever read: one pass finds the nearest, the first of equal distances
    // winning, as the front of a stable sort by distance would be.
    std::size_t best = 0;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float distance = SquaredDistance(PositionOf(list[i]), from);
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best != 0) {
        std::swap(list[0], list[best]);
    }
}

void StateBase::KeepItemsOfLocation(MarkerPointers& list) const {
    MarkerPointers& copy = copyScratch;
    copy.clear();
    // The swap empties the list and keeps both buffers for reuse. Returning early below therefore
    // means that no item is left, not that the items stay unfiltered.
    copy.swap(list);
    const TraderResourceLocationData* table =
        sceneController != nullptr ? sceneController->CollectableResourceLocationData() : nullptr;
    const std::vector<int>* resources =
        table != nullptr ? table->Find(sceneController->curLocationKey) : nullptr;
    if (resources == nullptr || copy.empty()) {
        return;
    }
    // With resources 2, 5 and markers giving 5, 2, 5, the list becomes 2, 5, 5. The cast relies on
    // the list having been reduced to items first.
    for (int resource : *resources) {
        for (InteractableObjectMarkerBase* marker : copy) {
            if (static_cast<ItemInteractableObjectMarker*>(marker)->GetRes() == resource) {
                list.push_back(marker);
            }
        }
    }
}

// The driver adds its entries first, then the front marker is added under the class that belongs
// to the check type, and the finished bundle is checked. The StateData object itself is reused, so
// anyone still holding it sees the new contents.
void StateBase::AddData(const std::vector<InteractableObjectMarkerBase*>& sorted) {
    // Rebuilt in place: the states read their bundle when they start, never later.
    if (data == nullptr) {
        data = std::make_shared<StateData>();
    } else {
        data->SendData().clear();
    }
    if (isPlayerState) {
        if (::PlayerStateController* driver = playerStateController.Get()) {
            driver->FillStateData(*this, *data);
        }
    } else if (AIEnemyStateController* driver = enemyStateController.Get()) {
        driver->FillStateData(*this, *data);
    }
    if (!sorted.empty()) {
        InteractableObjectMarkerBase* first = sorted.front();
        switch (checkType) {
        case StateDataCheckType::Character:
            data->AddSendData<CharacterInteractableObjectMarker>(
                As<CharacterInteractableObjectMarker>(first));
            break;
        case StateDataCheckType::Item:
            data->AddSendData<ItemInteractableObjectMarker>(
                As<ItemInteractableObjectMarker>(first));
            break;
        case StateDataCheckType::LootBase:
            data->AddSendData<LootBaseInteractableObjectMarker>(
                As<LootBaseInteractableObjectMarker>(first));
            break;
        case StateDataCheckType::Cloth:
            data->AddSendData<DropClothInteractableMarker>(As<DropClothInteractableMarker>(first));
            break;
        case StateDataCheckType::Trader:
            data->AddSendData<TraderInteractableObjectMarker>(
                As<TraderInteractableObjectMarker>(first));
            break;
        }
    }
    CheckInDataCorrect(data.get());
}

// The state's class is asked once and the answer kept, so GetStateNeedInDataTypes must not give
// different types later on.
const std::vector<std::type_index>& StateBase::NeedTypes() const {
    if (!needTypesKnown) {
        needTypes = GetStateNeedInDataTypes();
        needTypesKnown = true;
    }
    return needTypes;
}

// Throws StateDataError when a needed type is absent from the bundle; surplus entries are
// accepted. The keys of the last bundle that passed are remembered, so one with the same keys in
// the same order skips the search.
void StateBase::CheckInDataCorrect(const StateData* bundle) const {
    const std::vector<std::type_index>& needed = NeedTypes();
    if (needed.empty()) {
        return;
    }
    if (bundle == nullptr) {
        throw StateDataError("State in data not correct!");
    }
    if (checkedKnown && SameKeys(bundle->SendData(), checkedKeys)) {
        return;
    }
    std::vector<std::type_index> present;
    for (const StateData::SendDataEntry& entry : bundle->SendData()) {
        present.push_back(entry.type);
    }
    for (const std::type_index& type : needed) {
        auto found = std::find(present.begin(), present.end(), type);
        if (found == present.end()) {
            throw StateDataError(fmt::format("In {} //State in data not correct!. No found {}",
                                             StateData::ClassName(typeid(*this)),
                                             StateData::TypeName(type)));
        }
        // Each need uses up one entry: a state that needs the same type twice fails when the
        // bundle holds it only once.
        present.erase(found);
    }
    // Reached only when every need was met, so a bundle that failed is never remembered as good.
    checkedKeys.clear();
    for (const StateData::SendDataEntry& entry : bundle->SendData()) {
        checkedKeys.push_back(entry.key);
    }
    // A pair without its key cannot be told apart by key: such bundles are always searched.
    checkedKnown = std::find(checkedKeys.begin(), checkedKeys.end(), nullptr) == checkedKeys.end();
}

void StateBase::RecalculatNearestTarget(engine::Ref<InteractableObjectMarkerBase>& target) const {
    MarkerPointers& list = UsableMarkers();
    // With nothing usable nearby the old target is kept rather than cleared; callers can't tell
    // from the target alone that the search found nothing.
    if (list.empty() || transformProvider == nullptr) {
        return;
    }
    NearestFirst(list, transformProvider->Transform().WorldPosition());
    target = list.front();
}

void StateBase::RecalculatNearestEnemy(engine::Ref<CharacterInteractableObjectMarker>& target,
                                       const std::function<void()>& callback) const {
    MarkerPointers& list = UsableMarkers();
    if (list.empty() || transformProvider == nullptr) {
        return;
    }
    NearestFirst(list, transformProvider->Transform().WorldPosition());
    auto* nearest = As<CharacterInteractableObjectMarker>(list.front());
    // The front is no character when the check type leaves other classes in the list. The throw
    // comes before the target is changed.
    if (nearest == nullptr) {
        throw std::bad_cast();
    }
    if (target.Get() != nearest) {
        target = nearest;
    }
    // Runs even when the nearest enemy is still the same one, but not when the search found
    // nobody.
    if (callback) {
        callback();
    }
}

// Measures from the enemy controller, so a state driven only by the hero gets null. Null also
// comes back when no marker is usable or the front one is not an item.
ItemInteractableObjectMarker* StateBase::RecalculateFreeTrashCan() const {
    MarkerPointers& list = UsableMarkers();
    AIEnemyStateController* driver = enemyStateController.Get();
    if (list.empty() || driver == nullptr) {
        return nullptr;
    }
    NearestFirst(list, driver->Transform().WorldPosition());
    return As<ItemInteractableObjectMarker>(list.front());
}

ItemInteractableObjectMarker* StateBase::RecalculateRandomTrashCan() const {
    MarkerPointers& list = UsableMarkers();
    if (list.empty()) {
        return nullptr;
    }
    return As<ItemInteractableObjectMarker>(Extensions::GetRandom(list));
}

// Classes are compared, not objects: asking for another object of the running class does nothing
// and drops its onEnded. The owner is kept by address while the old state winds down, so it must
// live until the new state has started.
void RunningState::SwapTo(StateBase* state, const engine::Identity& owner,
                          std::function<void()> onEnded) {
    if (state == nullptr) {
        return;
    }
    if (pending != nullptr) {
        // The running state is ending already. Its own class changes nothing: the state is
        // still current and is never restarted. Another class replaces the waiting choice.
        if (typeid(*current) == typeid(*state)) {
            return;
        }
        // With A ending and B waiting, a request for C makes C start instead of B; A isn't asked
        // to end a second time.
        pending->state = state;
        pending->owner = &owner;
        pending->onEnded = std::move(onEnded);
        return;
    }
    if (current == nullptr) {
        Start(state, owner, std::move(onEnded));
        return;
    }
    if (typeid(*current) == typeid(*state)) {
        return;
    }
    StateBase* ending = current;
    // Unsubscribed before StateEnd, so an ended event raised while the state winds down no longer
    // reaches the old handler.
    ending->OnStateEndedEvent.Unsubscribe(endToken);
    endToken = 0;
    // Must be stored before StateEnd is called, because the callback may arrive inside that call
    // and looks the swap up through the weak pointer.
    pending = std::make_shared<PendingSwap>(PendingSwap{this, state, &owner, std::move(onEnded)});
    std::weak_ptr<PendingSwap> swap = pending;
    ending->StateEnd([swap] { Ended(swap); });
}

void RunningState::Ended(const std::weak_ptr<PendingSwap>& swap) {
    // Held for the call: Start may run a swap of its own that replaces `pending`.
    std::shared_ptr<PendingSwap> live = swap.lock();
    if (live == nullptr || live->running == nullptr) {
        return; // dropped: released, destroyed, or already started by an earlier call
    }
    RunningState& running = *live->running;
    // Cleared first so that a second callback from the same ending state finds nothing to do, even
    // while this call still holds the swap.
    live->running = nullptr;
    // Dropped before Start: a SwapTo made from within StartState must see a running state, not a
    // swap still waiting.
    running.pending.reset();
    running.Start(live->state, *live->owner, std::move(live->onEnded));
}

// Lets go without calling StateEnd: the current state is only unsubscribed and forgotten, and a
// callback arriving later from an unfinished swap does nothing.
void RunningState::Release() {
    if (pending != nullptr) {
        pending->running = nullptr;
        pending.reset();
    }
    if (current != nullptr) {
        current->OnStateEndedEvent.Unsubscribe(endToken);
        current = nullptr;
    }
    endToken = 0;
}

void RunningState::Start(StateBase* state, const engine::Identity& owner,
                         std::function<void()> onEnded) {
    // Current state and subscription are in place before StartState, since the state may end or
    // ask for a swap while it is still starting.
    current = state;
    endToken = state->OnStateEndedEvent.Subscribe(owner, std::move(onEnded));
    state->StartState();
}
