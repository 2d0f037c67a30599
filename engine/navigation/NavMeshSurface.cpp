/*
 * Turns the surface component's authored fields into checked build settings and ties its mesh to
 * the component's life. Waking asks the navigation system to build, and the system calls back into
 * Settings while it does so; destruction releases the mesh. The component holds no mesh state
 * itself: the queries look the mesh up by the surface's address each time, so they answer for
 * whatever is live at that moment.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/content/RegisterContent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavInstance.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavSystem.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace engine {

nav_detail::BuildSettings NavMeshSurface::Settings() const {
    nav_detail::BuildSettings checked;
    const nav_detail::BuildSettings defaults;
    std::vector<std::string> problems;
    // Written as value > 0 so that a NaN from content fails the test too and takes the fallback.
    auto positive = [&](float value, float fallback, float& out, const char* name) {
        if (value > 0.0f) {
            out = value;
        } else {
            out = fallback;
            problems.push_back(fmt::format("{} must be above 0", name));
        }
    };
    positive(agentRadius, defaults.agentRadius, checked.agentRadius, "agentRadius");
    positive(agentHeight, defaults.agentHeight, checked.agentHeight, "agentHeight");
    positive(cellSize, defaults.cellSize, checked.cellSize, "cellSize");
    positive(cellHeight, defaults.cellHeight, checked.cellHeight, "cellHeight");
    if (agentMaxClimb >= 0.0f) {
        checked.agentMaxClimb = agentMaxClimb;
    } else {
        problems.emplace_back("agentMaxClimb must not be negative");
    }
    if (agentMaxSlope >= 0.0f && agentMaxSlope <= 89.0f) {
        checked.agentMaxSlope = agentMaxSlope;
    } else {
        problems.emplace_back("agentMaxSlope must be within 0..89");
    }
    if (tileSize >= 16 && tileSize <= 128) {
        checked.tileSize = tileSize;
    } else {
        problems.emplace_back("tileSize must be within 16..128");
    }
    // The voxeliser needs an agent at least three cells tall.
    if (checked.WalkableHeight() < 3) {
        // Runs after both heights were checked, so it divides a positive height: an agent 2 high
        // gets cells of about 0.67.
        checked.cellHeight = checked.agentHeight / 3.0f;
        problems.emplace_back("cellHeight above a third of agentHeight, used a third");
    }
    if (!problems.empty()) {
        Log::Error("NavMeshSurface on '{}': {}; used the defaults there", Object().Name(),
                   fmt::join(problems, "; "));
    }
    return checked;
}

// Goes through Existing, so merely asking does not create a navigation system.
bool NavMeshSurface::IsBuilt() const {
    const nav_detail::NavSystem* system = nav_detail::NavSystem::Existing();
    return system != nullptr && system->MeshOf(*this) != nullptr;
}

int NavMeshSurface::PolygonCount() const {
    const nav_detail::NavSystem* system = nav_detail::NavSystem::Existing();
    const nav_detail::MeshInstance* mesh = system != nullptr ? system->MeshOf(*this) : nullptr;
    // No system and no mesh both count as 0.
    return mesh != nullptr ? mesh->polygons : 0;
}

int NavMeshSurface::TileCount() const {
    const nav_detail::NavSystem* system = nav_detail::NavSystem::Existing();
    const nav_detail::MeshInstance* mesh = system != nullptr ? system->MeshOf(*this) : nullptr;
    return mesh != nullptr ? mesh->tiles : 0;
}

void NavMeshSurface::OnWake() {
    // Current creates the system on first use, so the first surface to wake brings navigation up.
    nav_detail::NavSystem::Current().Build(*this);
}

void NavMeshSurface::OnDestroyed() {
    // Existing rather than Current: a surface destroyed during shutdown must not bring a new
    // system to life.
    if (nav_detail::NavSystem* system = nav_detail::NavSystem::Existing()) {
        system->Release(*this);
    }
}

void RegisterNavigationTypes() {
    RegisterContentComponent<NavMeshSurface>("NavMeshSurface");
    RegisterContentComponent<NavMeshAgent>("NavMeshAgent");
    RegisterContentComponent<NavMeshObstacle>("NavMeshObstacle");
}

} // namespace engine
