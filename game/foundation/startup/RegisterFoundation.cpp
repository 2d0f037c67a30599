// Registration of the foundation's content types, and the JSON form of a registry queue slot.

#include "game/foundation/startup/RegisterFoundation.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/AppInfo.h"
#include "game/foundation/audio/RegisterAudio.h"
#include "game/foundation/build/LocationBuilder.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/loading/FirstLoadUI.h"
#include "game/foundation/loading/LoadingScene.h"
#include "game/foundation/loading/LocationDownloadAllUI.h"
#include "game/foundation/loading/LocationDownloadFailedUI.h"
#include "game/foundation/loading/LocationDownloadUI.h"
#include "game/foundation/loading/NoInternetPopUp.h"
#include "game/foundation/loading/NoInternetUIPopUp.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/remote/RemoteContentTable.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/CompositeInteractableArea.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/sensing/StateTester.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/startup/ZellKitApp.h"
#include "game/foundation/tools/CameraShaker.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/foundation/world/LocationStartEndTrigger.h"
#include "game/foundation/world/SceneController.h"
#include "game/foundation/world/TileController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"

namespace engine {

// A queue slot is written as a component reference ({"ref": id, "component": type}) or as a data
// asset ({"asset": path}).
template <>
struct JsonCodec<SingletonSlot> {
    // The asset is tested first, so a slot holding both is written as an asset and its component
    // is left out. A slot holding neither falls through to the component codec, which gets the
    // empty reference to write.
    static void Write(Json& out, const SingletonSlot& slot) {
        if (slot.asset) {
            JsonCodec<AssetRef<DataAsset>>::Write(out, slot.asset);
        } else {
            JsonCodec<Ref<Component>>::Write(out, slot.component);
        }
    }
    // Fills one member and leaves the other as it was. Since Write prefers the asset, a component
    // read into a slot that still holds an asset would be written back as that asset, so the slot
    // passed in should be empty.
    static void Read(const Json& in, SingletonSlot& slot, ReadContext& context) {
        // The presence of the key decides, not its value: {"asset": null} still goes to the asset
        // codec, while {"ref": 7, "component": "Singleton"} or a plain null goes to the component
        // codec. An object carrying both "asset" and "ref" is read as an asset.
        if (in.is_object() && in.contains("asset")) {
            JsonCodec<AssetRef<DataAsset>>::Read(in, slot.asset, context);
        } else {
            JsonCodec<Ref<Component>>::Read(in, slot.component, context);
        }
    }
};

} // namespace engine

// Pairs classes with the names content files use for them. The names are plain literals, not
// derived from the classes, so renaming a class in C++ leaves stored content readable, while
// changing a string cuts off the content that uses it. A second call repeats the registrations;
// only the load hook at the end is held to one.
void RegisterFoundationTypes() {
    RegisterAudioTypes();
    engine::RegisterContentComponent<Singleton>("Singleton");
    // GetInstance makes its host in code and is the only place that sets m_instance, so a
    // Coroutines component that comes from content is not taken as the shared host; the first
    // StartRoutine still makes one.
    engine::RegisterContentComponent<Coroutines>("Coroutines");
    engine::RegisterContentComponent<PersistentObjectEnabler>("PersistentObjectEnabler");
    engine::RegisterContentComponent<RoutineHolder>("RoutineHolder");
    engine::RegisterContentComponent<SaveLoadSystem>("SaveLoadSystem");
    engine::RegisterContentComponent<GlobalSaveData>("GlobalSaveData");
    engine::RegisterContentComponent<PreferencesCleaner>("PreferencesCleaner");
    engine::RegisterContentComponent<LoadingSceneController>("LoadingSceneController");
    engine::RegisterContentComponent<MainSceneLoader>("MainSceneLoader");
    engine::RegisterContentComponent<SceneController>("SceneController");
    // Data assets go through RegisterContentAsset, components that sit on scene objects through
    // RegisterContentComponent; a new type must take the call that fits its base class.
    engine::RegisterContentAsset<SceneControllerData>("SceneControllerData");
    engine::RegisterContentAsset<RemoteContentTable>("RemoteContentTable");
    engine::RegisterContentComponent<UserTimeTracker>("UserTimeTracker");
    engine::RegisterContentAsset<LocalizationFontData>("LocalizationFontData");
    engine::RegisterContentAsset<LanguageData>("LanguageData");
    engine::RegisterContentComponent<TextLocalizationSetup>("TextLocalizationSetup");
    engine::RegisterContentComponent<MultipleLocalizationSetup>("MultipleLocalizationSetup");
    engine::RegisterContentComponent<RVTicketLocalization>("RVTicketLocalization");
    engine::RegisterContentComponent<BossTextLocalization>("BossTextLocalization");
    engine::RegisterContentAsset<PrefabHolder>("PrefabHolder");
    engine::RegisterContentComponent<CameraShaker>("CameraShaker");
    engine::RegisterContentComponent<FirstShaker>("FirstShaker");
    engine::RegisterContentComponent<LookToCameraHorizontal>("LookToCameraHorizontal");
    engine::RegisterContentComponent<MoveToTarget>("MoveToTarget");
    engine::RegisterContentComponent<ObjectsDisabler>("ObjectsDisabler");
    // Binds a string to a member function, so that content can name the operation on an
    // ObjectsDisabler. Like a type name, the string is part of what content files store and must
    // stay as it is when the method is renamed.
    engine::RegisterContentOperation<ObjectsDisabler>("DisableObjects",
                                                      &ObjectsDisabler::DisableObjects);
    engine::RegisterContentComponent<VisibleChecker>("VisibleChecker");
    engine::RegisterContentComponent<ChildsCastShadowDisabler>("ChildsCastShadowDisabler");
    engine::RegisterContentComponent<Destroyer>("Destroyer");
    engine::RegisterContentComponent<LocationResourceUIPart>("LocationResourceUIPart");
    // Each marker class has a name of its own: registering the base does not make a subclass known
    // to content, so a new subclass needs its own line here.
    engine::RegisterContentComponent<InteractableObjectMarkerBase>("InteractableObjectMarkerBase");
    engine::RegisterContentComponent<DamagableInteractableObjectMarker>(
        "DamagableInteractableObjectMarker");
    engine::RegisterContentComponent<CharacterInteractableObjectMarker>(
        "CharacterInteractableObjectMarker");
    engine::RegisterContentComponent<ItemInteractableObjectMarker>("ItemInteractableObjectMarker");
    engine::RegisterContentComponent<WaterItemInteractableObjectMarker>(
        "WaterItemInteractableObjectMarker");
    engine::RegisterContentComponent<CartInteractableObjectMarker>("CartInteractableObjectMarker");
    engine::RegisterContentComponent<BoatInteractableObjectMarker>("BoatInteractableObjectMarker");
    engine::RegisterContentComponent<PalletTrackInteractableObjectMarker>(
        "PalletTrackInteractableObjectMarker");
    engine::RegisterContentComponent<ModelMarker>("ModelMarker");
    engine::RegisterContentComponent<LookPointController>("LookPointController");
    engine::RegisterContentComponent<InteractableAreaHelper>("InteractableAreaHelper");
    engine::RegisterContentComponent<CompositeInteractableArea>("CompositeInteractableArea");
    engine::RegisterContentComponent<UIController>("UIController");
    engine::RegisterContentComponent<LocationController>("LocationController");
    engine::RegisterContentComponent<TileController>("TileController");
    engine::RegisterContentComponent<LocationLoadTrigger>("LocationLoadTrigger");
    engine::RegisterContentComponent<LocationStartEndTrigger>("LocationStartEndTrigger");
    engine::RegisterContentComponent<TilesSaver>("TilesSaver");
    engine::RegisterContentAsset<LocationData>("LocationData");
    engine::RegisterContentComponent<FirstLoadUI>("FirstLoadUI");
    engine::RegisterContentComponent<LocationDownloadUI>("LocationDownloadUI");
    engine::RegisterContentComponent<LocationDownloadAllUI>("LocationDownloadAllUI");
    engine::RegisterContentComponent<LocationDownloadFailedUI>("LocationDownloadFailedUI");
    engine::RegisterContentComponent<NoInternetPopUp>("NoInternetPopUp");
    engine::RegisterContentComponent<NoInternetUIPrefab>("NoInternetUIPrefab");
    engine::RegisterContentComponent<NoInternetUIPopUp>("NoInternetUIPopUp");
    RegisterLocationBuildTypes();
    // The type records no fields, so content can attach a tester but not fill its table of states;
    // code has to add an entry and select its key before a tick runs anything.
    engine::RegisterContentComponent<StateTester>("StateTester");

    // Keeps its value between calls, so the hook is added once per process; without it, two calls
    // would add ZellKitApp::Init twice.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Only the function's address is handed over: Init does not run here but when the load
        // hooks do.
        engine::AppInfo::AddLoadHook(&ZellKitApp::Init);
    }
}
