#pragma once
// Reads one scene, prefab or data-asset file into detached objects or an asset, resolving its
// references after the whole file is read. Internal to the content folder.

#include "engine/content/ContentFolder.h"
#include "engine/content/RefJson.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class ObjectFileReader final : public ReadContext, public RefResolver {
public:
    ObjectFileReader(ContentFolder& folder, std::string file);

    // The file's root objects, detached and asleep. Throws ContentError, destroying everything it
    // made first.
    std::vector<SceneObject*> ReadObjects();
    // The asset the file holds. Throws ContentError.
    std::shared_ptr<DataAsset> ReadAsset();

    void DeferObjectRef(const Json& spec, Assign assign) override;
    void DeferCallRef(const Json& spec, Assign assign, std::function<void()> leftOut) override;
    void LeaveOutCall(const std::string& problem) override;
    std::shared_ptr<DataAsset> LoadAssetRef(const Json& spec) override;

private:
    struct PendingRef {
        Json spec;
        Assign assign;
        std::string where;
        // Scene-event calls: a reference that does not resolve leaves the call out.
        std::function<void()> leftOut;
    };

    Json Parse();
    // Runs `read`, turning an exception of nlohmann's into the refusal of the file.
    template <class Read>
    auto Refusing(Read&& read);
    [[noreturn]] void Fail(const std::string& problem) const;
    std::shared_ptr<DataAsset> ReadAssetDocument();
    // Three finite floats; `what` names the member in the refusal.
    glm::vec3 ReadVec3(const Json& value, const std::string& what);
    float ReadCoordinate(const Json& list, std::size_t index, const std::string& what);
    void ReadObjectEntries(const Json& list);
    void LinkParents(const Json& list);
    void AddComponents(const Json& list);
    void BindFields(const Json& fields, const std::vector<std::string>& known,
                    const std::function<void(const Json&)>& bind);
    void ResolveRefs();
    // The target of a reference, or the problem with it ("" when found).
    std::string FindTarget(const Json& spec, SceneObject*& target, std::string& described);
    std::string ObjectLabel(std::size_t index) const;

    ContentFolder& folder;
    std::string file;
    bool objectsAllowed = true;
    std::string where; // "object 'x' (Name): component T" while binding
    std::vector<SceneObject*> created;
    std::vector<std::string> ids;
    std::map<std::string, SceneObject*> byId;
    std::vector<PendingRef> pending;
};

} // namespace engine
