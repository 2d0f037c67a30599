#include "game/foundation/startup/ZellKitApp.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"

#include <exception>

void ZellKitApp::Init() {
    ZellKitConfig config;
    // The key is a setting of the content, so a build for another publisher account needs no code
    // change. Without it the SDK still starts; the stand-in reports the empty key.
    if (engine::ContentFolder* content = engine::ContentFolder::Current()) {
        try {
            config.appKey = sdk::ReadAppKey(content->Root());
        } catch (const std::exception& e) {
            engine::Log::Error("{}", e.what());
        }
    } else {
        engine::Log::Error("no content folder: the SDK starts without an app key");
    }
    ZellKit::Start(config);
    ZellKit::showBanner();
}
