#pragma once
// Internal to the physics module: the running engine's physics world. It keeps one entry per
// collider and per body in the world, in join order, syncs them from their transforms, steps the
// simulation and senses trigger pairs. The physics library stays behind Dynamics (its .cpp
// file); this header only names its types.
//
// Entries are owned here and live exactly as long as their component is in the world. Slots of
// entries that left stay empty until the next step compacts the lists, so a component leaving
// while a step or a query walks the lists never moves another entry.

#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class BoneJoint;
class Collider;
class Component;
class Rigidbody;
class Transform;
} // namespace engine

namespace engine::physics_detail {

inline constexpr std::uint32_t kNoProxy = ~std::uint32_t{0};

struct BodyEntry;
struct StaticSolid; // a solid collider without a body, in the simulation (PhysicsDynamics.cpp)
struct BodySolid;   // a body's simulated object and compound shape (PhysicsDynamics.cpp)
struct JointSolid;  // a joint's constraint between two simulated bodies (PhysicsJoints.cpp)
struct SolidDeleter {
    void operator()(StaticSolid* solid) const;
    void operator()(BodySolid* solid) const;
    void operator()(JointSolid* solid) const;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, fixed for the component's life
    std::uint64_t serial = 0;             // join order; a collider that joins again gets a new one
    std::size_t slot = 0;
    WorldShape shape;
    std::uint64_t placementStamp = 0;
    std::uint64_t shapeVersion = ~std::uint64_t{0};
    bool trigger = false;
    // A character controller's capsule: never part of a body's compound (it is placed as a solid
    // of its own), and a body of its own for sensing unless a Rigidbody carries it.
    bool character = false;
    // The attached body as found at the last sync: compared, never dereferenced (it may be a
    // disabled body that has since gone). bodyEntry is set only while that body is in the world.
    const Rigidbody* body = nullptr;
    BodyEntry* bodyEntry = nullptr;
    bool attachmentDirty = true;
    // Its own body left the world or went away since the last sync (which cleared `bodyEntry`
    // or `body` already): the next sync re-places it even though its attachment reads the same.
    bool bodyChanged = false;
    // The transforms from the collider's up to the body's (or up to the root when there is no
    // body) when `body` was found. While this path stands and no body joined, left or was made,
    // the attachment cannot have changed, so a move need not search the parents again.
    std::vector<const Transform*> attachmentPath;
    // Placed or reshaped since the last sensing pass; then it is in the world's moved list.
    bool moved = false;
    // Sensing (PhysicsTriggers.cpp). `pairs` holds the sensed pairs this collider is part of
    // (indices into the world's pair pool): one for every collider it can pair with whose
    // broadphase box touches its own. The broadphase keeps the shape's bounds grown by a margin
    // (fatMin, fatMax), so the pairs are looked up again only once the bounds leave that box.
    std::vector<std::uint32_t> pairs;
    glm::vec3 fatMin{0.0f};
    glm::vec3 fatMax{0.0f};
    // Its pairs are looked up again at the next pass: it joined, its bounds left its broadphase
    // box, or what it pairs with may have changed (its settings, mark or body).
    bool requery = true;
    // Odometers, summed over every re-placement since it joined (see PhysicsTriggers.cpp):
    // `travel` bounds how far any point of the shape has come (for a sphere or capsule, any
    // point of its core segment, plus any change of radius); for a box, `slide` bounds how far
    // its centre has come and `turn` how far it has turned (the sum of the chords 2 sin(a / 2)
    // of its rotations).
    double travel = 0.0;
    double slide = 0.0;
    double turn = 0.0;
    // Bookkeeping of a lookup: `mark` equal to the lookup's stamp means this entry's pair with
    // the entry looking is at `markSlot` of that entry's `pairs` (a stamp is never reused).
    std::uint64_t mark = 0;
    std::size_t markSlot = 0;
    // What it senses, as of the last sync: its object carries a sense mark, and it senses marked
    // objects only (Collider::SensesMarkedOnly). `grid` is the broadphase that lists it (GridOf).
    bool marked = false;
    bool markedOnly = false;
    // A sense mark came or went on its object since the last sync: the next sync re-places it.
    bool markChanged = false;
    std::uint8_t grid = 0;
    std::uint32_t proxy = kNoProxy; // its slot in that broadphase
    std::unique_ptr<StaticSolid, SolidDeleter> solid;
    // Placement relative to the body at the last compound build, to tell a body's own motion
    // from a collider moving on it.
    glm::vec3 bodyLocalCenter{0.0f};
    glm::quat bodyLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 builtScale{1.0f};
    std::uint64_t builtVersion = ~std::uint64_t{0};
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    std::size_t slot = 0;
    std::unique_ptr<BodySolid, SolidDeleter> solid;
    bool rebuild = true;
    // The transform's change stamp after the body last placed it (or was placed from it).
    std::uint64_t stamp = ~std::uint64_t{0};
    // Skipped by this step (Dynamics::Idle when it began).
    bool idle = false;
};

// The rest frames of a joint, in each body's local space (its object's origin and rotation):
// where the anchor sits and how the joint's twist axis (+X of the frame) lies. Equal in world
// space while the bones are in the pose the joint was set up in.
struct JointFrames {
    glm::vec3 ownAnchor{0.0f};
    glm::quat ownFrame{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 connectedAnchor{0.0f};
    glm::quat connectedFrame{1.0f, 0.0f, 0.0f, 0.0f};
    float swingRadians = 0.0f;
    float twistRadians = 0.0f;
};

struct JointEntry {
    BoneJoint* joint = nullptr;
    std::size_t slot = 0;
    // While the constraint is in the simulation: the bodies it ties (compared, never
    // dereferenced) and the joint's settings version it was made from.
    const BodyEntry* own = nullptr;
    const BodyEntry* connected = nullptr;
    std::uint64_t builtVersion = 0;
    std::unique_ptr<JointSolid, SolidDeleter> solid;
};

// A candidate of a broadphase lookup, with its box as the broadphase keeps it (the entry's
// fatMin, fatMax: its shape's bounds grown by a margin), so a caller can filter without reaching
// into the entry.
struct Candidate {
    ColliderEntry* entry = nullptr;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Candidate pairs for sensing (Broadphase.cpp, no physics library behind it).
class Broadphase {
public:
    // Cells of `cellSize` metres: most colliders should cover one to a few cells, so that a
    // lookup visits a handful and each cell lists few.
    explicit Broadphase(float cellSize);
    ~Broadphase();
    // Adds or moves the entry's proxy to the box (its fatMin, fatMax).
    void Place(ColliderEntry& entry);
    void Remove(ColliderEntry& entry);
    // Appends the entries whose boxes touch the given box (touching counts), each once.
    void Query(glm::vec3 min, glm::vec3 max, std::vector<Candidate>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The broadphases that sensing keeps apart, so that a lookup reads only the colliders that can
// pair with the one it is made for: a collider that senses marked objects only never meets the
// many colliders without a mark.
//   kMarkedGrid    colliders of marked objects (whatever they sense);
//   kFilteredGrid  colliders that sense marked objects only, on unmarked objects;
//   kPlainGrid     the rest.
enum Grid : std::uint8_t { kMarkedGrid = 0, kFilteredGrid = 1, kPlainGrid = 2, kGridCount = 3 };
using GridMask = std::uint8_t;
inline constexpr GridMask kAllGrids = 0b111;

inline std::uint8_t GridOf(bool marked, bool markedOnly) {
    return marked ? kMarkedGrid : markedOnly ? kFilteredGrid : kPlainGrid;
}

// The grids that hold every collider the entry can pair with.
inline GridMask PartnerGrids(const ColliderEntry& entry) {
    if (entry.markedOnly) {
        return 1u << kMarkedGrid;
    }
    return entry.marked ? kAllGrids : GridMask((1u << kMarkedGrid) | (1u << kPlainGrid));
}

// Bullet's dynamics world: static solids and bodies.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();
    void SetGravity(glm::vec3 value);
    void PlaceStatic(ColliderEntry& entry);
    void DropStatic(ColliderEntry& entry);
    void AddBody(BodyEntry& body);
    void RemoveBody(BodyEntry& body);
    void Rebuild(BodyEntry& body, const std::vector<ColliderEntry*>& parts);
    // A kinematic body out of the simulation (no solid parts) with no move asked for: a step
    // has nothing to do with it, so BeforeStep and AfterStep skip it and its pose is taken from
    // its transform when it enters the simulation.
    bool Idle(const BodyEntry& body) const;
    // Applies what the component asked for since the last step (moves, kinematic changes).
    void BeforeStep(BodyEntry& body);
    void Simulate(float seconds);
    // Whether AfterStep writes the body's pose to its transform (dynamic, or a kinematic move).
    bool Writes(const BodyEntry& body) const;
    // Writes the simulated pose to the transform.
    void AfterStep(BodyEntry& body);

    glm::vec3 Velocity(const BodyEntry& body) const;
    void SetVelocity(BodyEntry& body, glm::vec3 value);
    glm::vec3 AngularVelocity(const BodyEntry& body) const;
    void SetAngularVelocity(BodyEntry& body, glm::vec3 value);
    void AddForce(BodyEntry& body, glm::vec3 force, ForceMode mode);
    void Configure(BodyEntry& body); // mass, gravity, drag, kinematic flag
    // Puts a constraint between two dynamic bodies in the world (PhysicsJoints.cpp); the jointed
    // bodies do not collide with each other.
    void MakeJoint(JointEntry& joint, BodyEntry& own, BodyEntry& connected,
                   const JointFrames& frames);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

class PhysicsWorld {
public:
    static constexpr float StepSeconds = 0.02f;

    // The running engine's world, made on first use.
    static PhysicsWorld& Current();
    // The running engine's world if it has one (null too when no engine runs).
    static PhysicsWorld* Existing();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Join(BoneJoint& joint);
    void Leave(BoneJoint& joint);
    // Whether the joint's constraint is in the simulation now.
    static bool Acting(const BoneJoint& joint);
    // Takes every constraint on the body out of the simulation (it is leaving or turned
    // kinematic); the next step puts back those that apply again.
    void DropJointsOf(const BodyEntry& body);
    // A body component going away: entries stop comparing against its address.
    void Forget(const Rigidbody& body);
    // Some body appeared, left or changed its standing: every attachment is looked up again.
    void MarkAttachmentsDirty();

    // Re-places entries whose placement or shape changed; true when any did.
    bool Sync();
    bool SyncEntry(ColliderEntry& entry);
    void Step();

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(glm::vec3 value);
    const std::vector<std::unique_ptr<ColliderEntry>>& Entries() const { return entries; }
    Dynamics& GetDynamics() { return *dynamics; }
    // The entries whose boxes (as of the last sync) touch the given box, each once; with a mask,
    // only those listed in its grids. In no particular order.
    void Query(glm::vec3 min, glm::vec3 max, std::vector<Candidate>& out,
               GridMask grids = kAllGrids) const {
        for (std::uint8_t grid = 0; grid < kGridCount; ++grid) {
            if ((grids & (1u << grid)) != 0) {
                broadphases[grid]->Query(min, max, out);
            }
        }
    }
    static ColliderEntry* EntryOf(const Collider& collider);

    // Whether two entries form a sensed pair (trigger and body rules).
    static bool Senses(const ColliderEntry& a, const ColliderEntry& b);

private:
    PhysicsWorld();
    void Compact();
    void RefreshAttachment(ColliderEntry& entry);
    // Sensing (PhysicsTriggers.cpp).
    // Looks the entry's partners up in the broadphase: makes the pairs it lacks, drops those
    // whose boxes parted or that are no longer sensed (an exit when they overlapped).
    void Requery(ColliderEntry& entry);
    // Tests a pair exactly when the odometers say its answer may have changed.
    void Check(std::uint32_t index);
    void Test(std::uint32_t index);
    std::uint32_t MakePair(ColliderEntry& a, ColliderEntry& b);
    struct Pair;
    // The odometer sum a pair's limit is compared with.
    static double Reading(const Pair& pair);
    void DropPair(std::uint32_t index);
    // Re-placed: advances its odometers by how far it may have come; a change the odometers
    // cannot bound (a resized box, a new kind of shape, a mesh) has its pairs tested afresh.
    void Advance(ColliderEntry& entry, const WorldShape& before, const WorldShape& after);
    void ForceTests(ColliderEntry& entry);
    void RebuildBodies();
    // Makes or drops each joint's constraint as its bodies are now (PhysicsJoints.cpp).
    void UpdateJoints();
    // Writes simulated poses back, parents before children (a parent's write moves its children).
    void WriteBack();
    void Sense();
    void Dispatch();

    struct Event {
        bool enter = false;
        Ref<Collider> first; // the earlier-joined collider of the pair
        Ref<Collider> second;
        std::uint64_t firstSerial = 0;
        std::uint64_t secondSerial = 0;
    };
    bool InWorld(const Ref<Collider>& collider, std::uint64_t serial) const;
    void Deliver(Collider& collider, Collider& other, bool enter);

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::uint64_t nextSerial = 1;
    bool needsCompact = false;
    // What the last full sync saw: when no transform anywhere and no collider changed since and
    // no attachment is in doubt, a sync has nothing to look at.
    std::uint64_t syncedStamp = ~std::uint64_t{0};
    std::uint64_t syncedReshapes = 0;
    std::uint64_t syncedMarks = 0;
    bool attachmentsDirty = true;
    // The entries with `moved` set, so sensing need not look at the others.
    std::vector<ColliderEntry*> movedList;
    std::unique_ptr<Broadphase> broadphases[kGridCount];
    std::unique_ptr<Dynamics> dynamics;
    std::vector<Event> events;
    // A sensed pair (both sides list it): whether it is reported overlapping, and when it must be
    // tested again. `limit` is compared with a sum of the two sides' odometers chosen by `bound`
    // (PhysicsTriggers.cpp); -infinity tests it at the next pass either side moved.
    struct Pair {
        ColliderEntry* first = nullptr; // the earlier-joined
        ColliderEntry* second = nullptr;
        double limit = 0.0;
        float reach = 0.0f;
        std::uint8_t bound = 0;
        bool overlapping = false;
        std::uint64_t pass = 0; // the last pass that checked it
    };
    std::vector<Pair> pairPool;
    std::vector<std::uint32_t> freePairs;
    std::uint64_t sensePass = 0;
    std::uint64_t nextMark = 0;
    // Sensing scratch, kept between steps so a pass does not allocate.
    std::vector<ColliderEntry*> movedScratch;
    std::vector<Candidate> candidateScratch;
    std::vector<std::uint32_t> partedScratch;
    std::vector<char> metScratch;
    // Delivery scratch: the receivers of one report.
    std::vector<Ref<Component>> receiverScratch;
    bool delivering = false;
    // Write-back scratch: each body with its transform's depth.
    std::vector<std::pair<std::size_t, BodyEntry*>> writeScratch;
};

} // namespace engine::physics_detail
