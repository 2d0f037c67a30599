#pragma once
// The navigation module's content registration.

namespace engine {

// Registers the navigation components for content files: "NavMeshSurface", "NavMeshAgent" and
// "NavMeshObstacle". Safe to call more than once.
void RegisterNavigationTypes();

} // namespace engine
