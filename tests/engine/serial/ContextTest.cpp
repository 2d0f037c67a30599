// The customization point as the content loader uses it: a codec of its own for a reference
// type, and a derived read context that collects where each reference sits so it can resolve
// them after the whole file is read.

#include "engine/serial/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixtures {

// Stands in for a reference resolved by name after loading.
struct Link {
    std::string target;
    const void* resolved = nullptr;
};

struct Door {
    Link key;
    std::vector<Link> locks;
    int width = 1;
};
RECORD_FIELDS(Door, key, locks, width);

// Remembers every link read, with its path, for a pass after the read.
class LinkingContext : public engine::ReadContext {
public:
    struct Pending {
        std::string path;
        Link* link;
    };
    std::vector<Pending> pending;
};

} // namespace fixtures

namespace engine {

template <>
struct JsonCodec<fixtures::Link> {
    static void Write(Json& out, const fixtures::Link& value) {
        if (value.target.empty()) {
            out = nullptr;
        } else {
            out = value.target;
        }
    }
    static void Read(const Json& in, fixtures::Link& value, ReadContext& context) {
        if (in.is_null()) {
            value = {};
            return;
        }
        if (!in.is_string()) {
            ThrowTypeMismatch(context, "a name or null", in);
        }
        value.target = in.get<std::string>();
        value.resolved = nullptr;
        if (auto* linking = dynamic_cast<fixtures::LinkingContext*>(&context)) {
            linking->pending.push_back({context.path, &value});
        }
    }
};

} // namespace engine

namespace {

using namespace fixtures;

TEST(SerialContext, CustomCodecSeesPathsOfTheValuesItReads) {
    const engine::Json json =
        engine::Json::parse(R"({"key":"brass","locks":["north",null,"south"],"width":2})");
    Door door;
    LinkingContext context;
    context.path = "objects[4].door"; // where the loader found this component
    engine::ReadJson(json, door, context);

    EXPECT_EQ(context.path, "objects[4].door");
    ASSERT_EQ(context.pending.size(), 3u);
    EXPECT_EQ(context.pending[0].path, "objects[4].door.key");
    EXPECT_EQ(context.pending[1].path, "objects[4].door.locks[0]");
    EXPECT_EQ(context.pending[2].path, "objects[4].door.locks[2]");
    // The recorded addresses are the fields' final homes, not temporaries.
    EXPECT_EQ(context.pending[0].link, &door.key);
    EXPECT_EQ(context.pending[1].link, &door.locks[0]);
    EXPECT_EQ(context.pending[2].link, &door.locks[2]);
    EXPECT_EQ(door.locks[2].target, "south");
    EXPECT_EQ(door.width, 2);

    EXPECT_EQ(engine::WriteRecord(door),
              R"({"key":"brass","locks":["north",null,"south"],"width":2})");
}

TEST(SerialContext, CustomCodecErrorsCarryThePath) {
    Door door;
    const engine::ReadResult result = engine::ReadRecord(R"({"locks":["north",7]})", door);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "locks[1]: expected a name or null, found an integer");

    LinkingContext context;
    context.path = "root";
    EXPECT_THROW(engine::ReadJson(engine::Json::parse(R"({"key":[]})"), door, context),
                 engine::SerialError);
    EXPECT_EQ(context.path, "root");
}

} // namespace
