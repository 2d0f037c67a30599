#include "engine/content/RemoteContent.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

bool catalogueReady = false;

// Done once a frame has begun after the one in which it was made.
class CatalogueInit final : public AsyncOperation {
public:
    explicit CatalogueInit(std::int64_t startFrame) : frame(startFrame) {}
    bool IsDone() const override {
        bool done = Engine::Get().GetClock().FrameCount() > frame;
        if (done) {
            catalogueReady = true;
        }
        return done;
    }

private:
    std::int64_t frame;
};

} // namespace

std::shared_ptr<AsyncOperation> RemoteContent::InitializeCatalogue() {
    return std::make_shared<CatalogueInit>(Engine::Get().GetClock().FrameCount());
}

bool RemoteContent::IsCatalogueReady() {
    return catalogueReady;
}

} // namespace engine
