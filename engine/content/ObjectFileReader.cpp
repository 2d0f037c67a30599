/*
 * Turns one JSON file into a set of detached scene objects or a single data asset. Objects are
 * built in passes over the same array: create them, link parents, add components and bind their
 * fields, then resolve references, so an entry may name another that comes later in the file. The
 * passes share the array index, which also selects the entry's object and id, and a running place
 * label that goes into error texts. Field codecs call back into the reader during binding to queue
 * references or load assets. The lookup tables and the queue are not cleared between reads, so a
 * reader serves one read only.
 */
#include "engine/content/ObjectFileReader.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

// True for an empty list too, so callers check the size first.
bool AllNumbers(const Json& list) {
    return std::all_of(list.begin(), list.end(), [](const Json& v) { return v.is_number(); });
}

} // namespace

ObjectFileReader::ObjectFileReader(ContentFolder& owner, std::string filePath)
    : folder(owner), file(std::move(filePath)) {}

// The place label is empty until an object or asset is being read, so a parse failure names only
// the file, while a later one reads like "file: object 'tile' (Tile 201): problem".
void ObjectFileReader::Fail(const std::string& problem) const {
    throw ContentError(file + ": " + (where.empty() ? "" : where + ": ") + problem);
}

Json ObjectFileReader::Parse() {
    Json document;
    if (ReadResult parsed = ParseJsonText(folder.ReadText(file), document); !parsed) {
        Fail("not valid JSON: " + parsed.error);
    }
    return document;
}

// Catches nothing but nlohmann's exceptions, so a ContentError thrown by Fail inside the callable
// leaves with its text unchanged. The handler needs no return value because Fail does not return.
template <class Read>
auto ObjectFileReader::Refusing(Read&& read) {
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        // Only a check missed above lets nlohmann's own conversions throw; still one refusal of
        // the file, not an exception from somewhere inside the loader.
        Fail(std::string("unreadable value: ") + e.what());
    }
}

// Integers count as numbers here, so [0, 0, 10] is accepted. The shape is checked before any
// element is indexed.
glm::vec3 ObjectFileReader::ReadVec3(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 3 || !AllNumbers(value)) {
        Fail(what + " must be an array of 3 numbers");
    }
    // A braced list is evaluated left to right, so when several members are out of range the
    // refusal names the lowest index.
    return {ReadCoordinate(value, 0, what), ReadCoordinate(value, 1, what),
            ReadCoordinate(value, 2, what)};
}

float ObjectFileReader::ReadCoordinate(const Json& list, std::size_t index,
                                       const std::string& what) {
    // A float cannot hold a number past its range: it would become infinite and poison every
    // position, bound and trigger test it reaches.
    float value = 0.0f;
    // The codec reports through this reader's field path, which may still hold the last bound
    // field, so it is cleared first. The refusal uses the bare problem text and adds its own
    // position, as in "position"[1].
    try {
        path.clear();
        JsonCodec<float>::Read(list[index], value, *this);
    } catch (const SerialError& e) {
        Fail(what + "[" + std::to_string(index) + "]: " + e.Problem());
    }
    return value;
}

// Valid only once the entry's object has been created and its id stored; before that,
// ReadObjectEntries labels the entry by number.
std::string ObjectFileReader::ObjectLabel(std::size_t index) const {
    return "object '" + ids[index] + "' (" + created[index]->Name() + ")";
}

// Returns the parentless objects in file order; an empty "objects" array gives an empty result.
// The number of roots is not checked here, so a caller that needs exactly one must check it.
std::vector<SceneObject*> ObjectFileReader::ReadObjects() {
    try {
        Refusing([&] {
            Json document = Parse();
            if (!document.is_object() || !document.contains("objects") ||
                !document["objects"].is_array()) {
                Fail("expected an object with an \"objects\" array");
            }
            const Json& list = document["objects"];
            ReadObjectEntries(list);
            // Parents are linked only after every entry has an object, since a child may be listed
            // before its parent. References come last because they may name a component that a
            // later entry adds.
            LinkParents(list);
            AddComponents(list);
            ResolveRefs();
        });
    } catch (...) {
        World& world = World::Current();
        for (SceneObject* o : created) {
            if (o->GetTransform().Parent() == nullptr) {
                world.DestroyNow(*o);
            }
        }
        throw;
    }
    std::vector<SceneObject*> roots;
    for (SceneObject* o : created) {
        if (o->GetTransform().Parent() == nullptr) {
            roots.push_back(o);
        }
    }
    return roots;
}

void ObjectFileReader::ReadObjectEntries(const Json& list) {
    World& world = World::Current();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        where = "object #" + std::to_string(i);
        if (!entry.is_object()) {
            Fail("expected an object");
        }
        // An entry without an id gets its position as one: the fourth entry becomes "#3" and can
        // be referenced by that. An explicit "#3" on another entry therefore clashes and is
        // refused as a duplicate.
        std::string id = "#" + std::to_string(i);
        if (entry.contains("id")) {
            if (!entry["id"].is_string() || entry["id"].get<std::string>().empty()) {
                Fail("\"id\" must be a non-empty string");
            }
            id = entry["id"].get<std::string>();
        }
        if (byId.count(id) != 0) {
            Fail("a second object with id '" + id + "'");
        }
        std::string name = id;
        if (entry.contains("name")) {
            if (!entry["name"].is_string()) {
                Fail("\"name\" must be a string");
            }
            name = entry["name"].get<std::string>();
        }
        SceneObject& o = world.CreateDetached(name, nullptr);
        // Recorded before the remaining members are checked, so that the cleanup in ReadObjects
        // knows of this object if one of them is refused. Both lists grow together to keep their
        // indices equal to the entry's.
        created.push_back(&o);
        ids.push_back(id);
        byId[id] = &o;
        where = ObjectLabel(i);
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) {
                Fail("\"active\" must be true or false");
            }
            o.SetActive(entry["active"].get<bool>());
        }
        if (entry.contains("layer")) {
            const Json& layer = entry["layer"];
            // A layer is given by name or by number. A negative index from the name lookup and an
            // empty result from the range check both count as unknown.
            const std::optional<std::int64_t> index =
                layer.is_string()
                    ? std::optional<std::int64_t>(Layers::IndexOf(layer.get<std::string>()))
                    : IntegerIn(layer, 0, Layers::Count - 1);
            if (!index || *index < 0) {
                Fail("unknown layer " + layer.dump());
            }
            o.SetLayer(static_cast<int>(*index));
        }
        if (entry.contains("tag")) {
            if (!entry["tag"].is_string()) {
                Fail("\"tag\" must be a string");
            }
            o.SetTag(entry["tag"].get<std::string>());
        }
        Transform& t = o.GetTransform();
        if (entry.contains("position")) {
            t.SetLocalPosition(ReadVec3(entry["position"], "\"position\""));
        }
        if (entry.contains("rotation")) {
            const Json& r = entry["rotation"];
            const std::string what = "\"rotation\" (Euler degrees, or x y z w)";
            // The file order is x, y, z, w but the glm constructor takes w first, hence index 3
            // leads. [0, 0.7071, 0, 0.7071] becomes w 0.7071 and y 0.7071, a quarter turn about y.
            if (r.is_array() && r.size() == 4 && AllNumbers(r)) {
                t.SetLocalRotation(glm::quat(ReadCoordinate(r, 3, what), ReadCoordinate(r, 0, what),
                                             ReadCoordinate(r, 1, what),
                                             ReadCoordinate(r, 2, what)));
            } else {
                // Anything that is not four numbers ends up here, so a four-element array holding
                // a string is refused with the message about 3 numbers.
                t.SetLocalEuler(ReadVec3(r, what));
            }
        }
        if (entry.contains("scale")) {
            t.SetLocalScale(ReadVec3(entry["scale"], "\"scale\""));
        }
    }
    where.clear();
}

// A missing or null "parent" leaves the object a root.
void ObjectFileReader::LinkParents(const Json& list) {
    World& world = World::Current();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.contains("parent") || entry["parent"].is_null()) {
            continue;
        }
        where = ObjectLabel(i);
        if (!entry["parent"].is_string()) {
            Fail("\"parent\" must be an object id");
        }
        auto found = byId.find(entry["parent"].get<std::string>());
        if (found == byId.end()) {
            Fail("no parent object with id '" + entry["parent"].get<std::string>() + "'");
        }
        Transform& child = created[i]->GetTransform();
        Transform& parent = found->second->GetTransform();
        // Tested against the links made so far, so the link that would close a loop is the one
        // refused. If "a" names parent "b" and "b" names parent "a", the first link is made and
        // the second fails because "a" is already under "b".
        if (&parent == &child || parent.IsChildOf(child)) {
            Fail("parent '" + found->first + "' would make a cycle");
        }
        world.Reparent(child, &parent);
    }
    where.clear();
}

// The known names serve only for the warnings; the bind function still receives the whole object,
// unknown members included. A SerialError from it becomes a refusal that carries the current place
// label.
void ObjectFileReader::BindFields(const Json& fields, const std::vector<std::string>& known,
                                  const std::function<void(const Json&)>& bind) {
    if (!fields.is_object()) {
        Fail("\"fields\" must be an object");
    }
    for (const auto& [name, value] : fields.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            Log::Warning("{}: {}: unknown field '{}' ignored", file, where, name);
        }
    }
    try {
        bind(fields);
    } catch (const SerialError& e) {
        Fail(std::string("field ") + e.what());
    }
}

void ObjectFileReader::AddComponents(const Json& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.contains("components")) {
            continue;
        }
        where = ObjectLabel(i);
        if (!entry["components"].is_array()) {
            Fail("\"components\" must be an array");
        }
        // The label is rebuilt for each component because the type name is appended to it further
        // down; otherwise an error in the second component would also name the first.
        for (const Json& spec : entry["components"]) {
            where = ObjectLabel(i);
            if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
                Fail("each component needs a \"type\" name");
            }
            std::string typeName = spec["type"].get<std::string>();
            const ContentComponentType* type = ContentTypes::FindComponent(typeName);
            if (type == nullptr) {
                Fail("unknown component type '" + typeName + "'");
            }
            where += ": component " + typeName;
            Component& component = created[i]->AddOfType(*type->type);
            if (spec.contains("enabled")) {
                if (!spec["enabled"].is_boolean()) {
                    Fail("\"enabled\" must be true or false");
                }
                component.SetEnabled(spec["enabled"].get<bool>());
            }
            if (spec.contains("fields")) {
                // The field path restarts for each component, so errors and queued references give
                // a path relative to this "fields" object.
                BindFields(spec["fields"], type->fieldNames, [&](const Json& fields) {
                    path.clear();
                    type->bind(fields, component, *this);
                });
            }
        }
    }
    where.clear();
}

// Called by the Ref codec while fields are being bound. The place is stored as text because the
// label and path will have moved on when ResolveRefs runs. The codec's assign function holds a
// reference to the field itself, so that field must keep its address until then. The empty last
// member marks a reference that must resolve.
void ObjectFileReader::DeferObjectRef(const Json& spec, Assign assign) {
    pending.push_back({spec, std::move(assign), where + ": field " + path, {}});
}

// Unlike object references, assets are loaded at once, during binding. An empty path means no
// asset, which is also how the codec writes a null pointer.
std::shared_ptr<DataAsset> ObjectFileReader::LoadAssetRef(const Json& spec) {
    if (!spec.contains("asset") || !spec["asset"].is_string()) {
        ThrowReadError(*this, "an asset reference needs \"asset\": \"<path>\"");
    }
    std::string assetPath = spec["asset"].get<std::string>();
    if (assetPath.empty()) {
        return nullptr;
    }
    try {
        return folder.LoadAsset(assetPath);
    } catch (const ContentError& e) {
        // The asset's own error, prefixed with the place that refers to it.
        Fail("field " + path + ": " + e.what());
    }
}

// Same queue as DeferObjectRef; a non-empty leftOut is what makes a failure tolerable in
// ResolveRefs.
void ObjectFileReader::DeferCallRef(const Json& spec, Assign assign,
                                    std::function<void()> leftOut) {
    pending.push_back({spec, std::move(assign), where + ": field " + path, std::move(leftOut)});
}

// For problems found during binding, when the label and path still describe the call being read.
void ObjectFileReader::LeaveOutCall(const std::string& problem) {
    Log::Error("{}: {}: field {}: {}; the call is left out", file, where, path, problem);
}

// On success the target is set and the result is empty; otherwise the result is the problem, and
// the caller decides whether it refuses the file. "ref" wins when both "ref" and "prefab" are
// strings.
std::string ObjectFileReader::FindTarget(const Json& spec, SceneObject*& target,
                                         std::string& described) {
    if (spec.contains("ref") && spec["ref"].is_string()) {
        const std::string id = spec["ref"].get<std::string>();
        described = "object '" + id + "'";
        // Returned rather than thrown, so inside an asset a scene-event call is merely left out
        // while an ordinary field refuses the file. Prefab references remain allowed there.
        if (!objectsAllowed) {
            return "a data asset cannot refer to scene objects";
        }
        auto found = byId.find(id);
        if (found == byId.end()) {
            return "no object with id '" + id + "'";
        }
        target = found->second;
        return "";
    }
    if (spec.contains("prefab") && spec["prefab"].is_string()) {
        described = "prefab '" + spec["prefab"].get<std::string>() + "'";
        // A prefab that cannot be loaded refuses the file even when the reference belongs to a
        // scene-event call, because Fail throws past the leave-out handling in ResolveRefs.
        try {
            target = &folder.LoadPrefab(spec["prefab"].get<std::string>());
        } catch (const ContentError& e) {
            // The prefab's own error, prefixed with the place that refers to it.
            Fail(e.what());
        }
        return "";
    }
    return "a reference needs \"ref\": \"<object id>\" or \"prefab\": \"<path>\"";
}

void ObjectFileReader::ResolveRefs() {
    // Nothing called in this loop may queue another reference, since growing the vector would
    // invalidate the iteration.
    for (PendingRef& ref : pending) {
        where = ref.where;
        const Json& spec = ref.spec;
        std::string component;
        if (spec.contains("component")) {
            if (!spec["component"].is_string()) {
                Fail("\"component\" must be a type name");
            }
            component = spec["component"].get<std::string>();
        }
        SceneObject* target = nullptr;
        std::string described;
        std::string problem = FindTarget(spec, target, described);
        // The target is dereferenced only when FindTarget reported no problem, as it is null
        // otherwise. Assign also returns false when a field that holds a plain object is given a
        // "component" name, so such a reference counts as a failure.
        if (problem.empty() && !ref.assign(*target, component)) {
            problem = described + " has no " +
                      (component.empty() ? "component of the field's type"
                                         : "fitting component " + component);
        }
        if (problem.empty()) {
            continue;
        }
        // Without a leftOut function the reference is mandatory and the file is refused; with one,
        // the error is logged and the loop goes on to the next reference.
        if (!ref.leftOut) {
            Fail(problem);
        }
        Log::Error("{}: {}: {}; the call is left out", file, where, problem);
        ref.leftOut();
    }
    where.clear();
}

// Needs no cleanup of its own as ReadObjects does: a half-filled asset is released with its shared
// pointer when an error leaves.
std::shared_ptr<DataAsset> ObjectFileReader::ReadAsset() {
    return Refusing([&] { return ReadAssetDocument(); });
}

std::shared_ptr<DataAsset> ObjectFileReader::ReadAssetDocument() {
    // Set before any field is bound or resolved, so that FindTarget can reject references to scene
    // objects.
    objectsAllowed = false;
    Json document = Parse();
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        Fail("expected an object with a \"type\" name");
    }
    std::string typeName = document["type"].get<std::string>();
    const ContentAssetType* type = ContentTypes::FindAsset(typeName);
    if (type == nullptr) {
        Fail("unknown asset type '" + typeName + "'");
    }
    where = "asset " + typeName;
    std::shared_ptr<DataAsset> asset = type->create();
    // The asset codec quotes this type name when a field refers to an asset of the wrong type.
    asset->assetType = typeName;
    if (document.contains("fields")) {
        BindFields(document["fields"], type->fieldNames, [&](const Json& fields) {
            path.clear();
            type->bind(fields, *asset, *this);
        });
    }
    // Must run while the asset is alive and in place, since the queued assignments write straight
    // into its fields.
    ResolveRefs();
    return asset;
}

} // namespace engine
