#pragma once
// The remote-content catalogue: content scenes that are not in the build, downloaded on demand.
// Only its initialisation exists so far: an operation that completes at the next frame, so that
// code waiting on it (the loading scene) runs its real path. The catalogue itself, download sizes
// and downloads come with the download work.

#include "engine/routine/Waits.h"

#include <memory>

namespace engine {

class RemoteContent {
public:
    // A new initialisation each call; it reports done from the next frame on.
    static std::shared_ptr<AsyncOperation> InitializeCatalogue();
    static bool IsCatalogueReady();
};

} // namespace engine
