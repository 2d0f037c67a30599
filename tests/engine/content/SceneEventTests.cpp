// Scene events in content: a field holding a list of calls (target object, component, operation,
// argument), resolved after the file is read and raised in order; calls that cannot be made are
// left out with one line while the rest of the file loads.

#include "tests/engine/content/ContentTestSupport.h"

#include "engine/content/RegisterContent.h"
#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace content_tests {
namespace {

using engine::LogLevel;
using engine::SceneObject;

// Follows the calls held in a SceneEvent from JSON through loading, raising, cloning and writing
// out. An EventRelay carries the events and EventGate components are their targets; each gate
// operation appends a line to one static list, which a test compares to see what ran and in which
// order. The fixture registers types and operations before a scene is read and empties the list,
// since it outlives a single test. Loading must leave the list empty, so tests raise the event by
// hand.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Offers one operation of every argument kind; each call is written to Calls().
class EventGate : public engine::Component {
public:
    // Prefix of this gate's entries, as in "north.Open". It is what tells two gates, or a gate and
    // its clone, apart in the list.
    std::string label;

    void Open() { Note("Open"); }
    void Add(int count) { Note("Add " + std::to_string(count)); }
    // std::to_string prints six decimals, so a factor of 1.5 is noted as "Scale 1.500000".
    void Scale(float factor) { Note("Scale " + std::to_string(factor)); }
    void Rename(const std::string& text) { Note("Rename " + text); }
    void Toggle(bool on) { Note(std::string("Toggle ") + (on ? "on" : "off")); }
    // Null is a valid argument here: a JSON null arrives as a null pointer and is noted as "Follow
    // null".
    void Follow(SceneObject* object) { Note("Follow " + (object ? object->Name() : "null")); }
    // Takes a component rather than an object, so the reference in the file has to lead to a
    // ContentMover. Noting its laps shows which one arrived.
    void Pair(ContentMover* mover) {
        Note("Pair " + (mover ? std::to_string(mover->laps) : std::string("null")));
    }
    // Returns something, which the call drops.
    int Count() {
        Note("Count");
        return 7;
    }
    // The note is made before the object goes, so the entry exists whatever the destruction takes
    // with it, this gate included.
    void DestroyNow(SceneObject* object) {
        Note("DestroyNow");
        engine::World::Current().DestroyNow(*object);
    }

private:
    void Note(const std::string& what) { Calls().push_back(label + "." + what); }
};
RECORD_FIELDS(EventGate, label);

class EventRelay : public engine::Component {
public:
    engine::SceneEvent OnFired;
    // Not wired by the scene files here, so it must load empty. The clone test fills it from code.
    engine::SceneEvent OnSpare;
};
RECORD_FIELDS(EventRelay, OnFired, OnSpare);

class SceneEventTest : public ContentTest {
protected:
    SceneEventTest() {
        // Component types go first: registering an operation for a type not yet registered throws
        // std::logic_error, as the last test shows.
        engine::RegisterContentComponent<EventGate>("EventGate");
        engine::RegisterContentComponent<EventRelay>("EventRelay");
        engine::RegisterContentOperation<EventGate>("Open", &EventGate::Open);
        engine::RegisterContentOperation<EventGate>("Add", &EventGate::Add);
        engine::RegisterContentOperation<EventGate>("Scale", &EventGate::Scale);
        engine::RegisterContentOperation<EventGate>("Rename", &EventGate::Rename);
        engine::RegisterContentOperation<EventGate>("Toggle", &EventGate::Toggle);
        engine::RegisterContentOperation<EventGate>("Follow", &EventGate::Follow);
        engine::RegisterContentOperation<EventGate>("Pair", &EventGate::Pair);
        engine::RegisterContentOperation<EventGate>("Count", &EventGate::Count);
        engine::RegisterContentOperation<EventGate>("DestroyNow", &EventGate::DestroyNow);
        // The list is static and would otherwise still hold entries from an earlier test in the
        // same process.
        Calls().clear();
    }

    // A scene with a relay whose OnFired holds `calls` (JSON text of the array), two gates and a
    // mover.
    void WriteRelayScene(const std::string& calls) { WriteScene("Main", RelayScene(calls)); }
    // The text is pasted in unchecked, so malformed calls can be passed too. Calls refer to the
    // ids ("north"), whereas Named() takes the names ("North Gate"). The south object has two
    // components and the north one no mover, which the tests of component references depend on.
    static std::string RelayScene(const std::string& calls) {
        return R"({ "objects": [
            { "id": "relay", "name": "Relay", "components": [
                { "type": "EventRelay", "fields": { "OnFired": )" +
               calls + R"( } } ] },
            { "id": "north", "name": "North Gate", "components": [
                { "type": "EventGate", "fields": { "label": "north" } } ] },
            { "id": "south", "name": "South Gate", "components": [
                { "type": "EventGate", "fields": { "label": "south" } },
                { "type": "ContentMover", "fields": { "laps": 9 } } ] }
        ] })";
    }

    // Throws because gtest's ASSERT macros cannot be used in a function that returns a value; the
    // exception fails the test instead. The reference is good only while the relay object lives.
    EventRelay& Relay() {
        SceneObject* relay = Named("Relay");
        if (relay == nullptr || relay->Find<EventRelay>() == nullptr) {
            throw std::logic_error("no relay loaded");
        }
        return *relay->Find<EventRelay>();
    }
};

TEST_F(SceneEventTest, RaisingMakesEveryCallInOrderWithItsArgument) {
    WriteRelayScene(R"([
        { "ref": "north", "component": "EventGate", "operation": "Open" },
        { "ref": "south", "component": "EventGate", "operation": "Add", "argument": 3 },
        { "ref": "north", "component": "EventGate", "operation": "Scale", "argument": 1.5 },
        { "ref": "south", "component": "EventGate", "operation": "Rename", "argument": "east" },
        { "ref": "north", "component": "EventGate", "operation": "Toggle", "argument": false },
        { "ref": "north", "component": "EventGate", "operation": "Follow",
          "argument": { "ref": "south" } },
        { "ref": "north", "component": "EventGate", "operation": "Follow", "argument": null },
        { "ref": "north", "component": "EventGate", "operation": "Pair",
          "argument": { "ref": "south", "component": "ContentMover" } },
        { "ref": "south", "component": "EventGate", "operation": "Count" },
        { "ref": "north", "component": "EventGate", "operation": "Open" } ])");
    engine::LogCapture log;
    LoadScene("Main");

    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The first and the last entry are the same call, so ten also shows that duplicates are kept.
    EXPECT_EQ(Relay().OnFired.Size(), 10u);
    EXPECT_TRUE(Relay().OnSpare.Empty()) << "an event the file does not wire holds no calls";
    EXPECT_TRUE(Calls().empty()) << "loading raises nothing";
    Relay().OnFired.Raise();
    // Arguments arrive converted to the operation's parameter: the reference to "south" becomes
    // the object named South Gate, and the one with a component becomes its mover, whose laps are
    // 9. The value Count returns appears nowhere.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "north.Open", "south.Add 3", "north.Scale 1.500000", "south.Rename east",
                           "north.Toggle off", "north.Follow South Gate", "north.Follow null",
                           "north.Pair 9", "south.Count", "north.Open"}));
    Relay().OnFired.Raise();
    EXPECT_EQ(Calls().size(), 20u) << "every raise makes the calls again";
}

struct LeftOutCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    std::string call;                  // the middle call of three
    std::vector<std::string> mentions; // all of these are in the one error line
};

// gtest finds this overload by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LeftOutCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class SceneEventLeftOut : public SceneEventTest,
                          public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(SceneEventLeftOut, TheCallIsLeftOutWithOneLineAndTheRestLoads) {
    const LeftOutCase& c = GetParam();
    // The faulty call stands between two good ones, so the test sees both that reading goes on
    // after it and that its position is reported as OnFired[1].
    WriteRelayScene(R"([
        { "ref": "north", "component": "EventGate", "operation": "Open" },
        )" + c.call +
                    R"(,
        { "ref": "south", "component": "EventGate", "operation": "Add", "argument": 1 } ])");
    engine::LogCapture log;
    LoadScene("Main");

    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The line must lead a content author to the spot: file, object id and name, component, field
    // with index, and what became of the call.
    for (const std::string& mention :
         {std::string("scenes/Main.scene.json"), std::string("object 'relay' (Relay)"),
          std::string("component EventRelay"), std::string("OnFired[1]"),
          std::string("the call is left out")}) {
        EXPECT_NE(errors[0].find(mention), std::string::npos) << errors[0] << "\nlacks " << mention;
    }
    for (const std::string& mention : c.mentions) {
        EXPECT_NE(errors[0].find(mention), std::string::npos) << errors[0] << "\nlacks " << mention;
    }
    ASSERT_NE(Named("North Gate"), nullptr) << "the rest of the file loads";
    ASSERT_NE(Named("South Gate"), nullptr);
    // The call left out takes no slot, so the index in the message counts positions in the file
    // and not in the loaded event.
    EXPECT_EQ(Relay().OnFired.Size(), 2u);
    Relay().OnFired.Raise();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"north.Open", "south.Add 1"}));
}

// The cases follow the order in which a call is understood: target, component type, operation,
// then argument. The numbers lie past the limits: 4294967296 is 2 to the power 32, which an
// unchecked cast to a 32-bit int would commonly turn into 0, and 1e300 fits a double but not a
// float, whose largest value is about 3.4e38. 1.5 must be refused for an integer rather than cut
// to 1. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Calls, SceneEventLeftOut,
    ::testing::Values(
        LeftOutCase{"UnknownTarget",
                    R"({ "ref": "west", "component": "EventGate", "operation": "Open" })",
                    {"no object with id 'west'"}},
        LeftOutCase{"TargetWithoutTheComponent",
                    R"({ "ref": "relay", "component": "EventGate", "operation": "Open" })",
                    {"object 'relay' has no fitting component EventGate"}},
        LeftOutCase{"UnknownComponentType",
                    R"({ "ref": "north", "component": "Portcullis", "operation": "Open" })",
                    {"unknown component type 'Portcullis'"}},
        LeftOutCase{"TypeWithoutOperations",
                    R"({ "ref": "south", "component": "ContentMover", "operation": "Open" })",
                    {"ContentMover has no operation 'Open'"}},
        LeftOutCase{"UnknownOperation",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Slam" })",
                    {"EventGate has no operation 'Slam'"}},
        LeftOutCase{"MissingArgument",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Add" })",
                    {"EventGate.Add needs an argument (an integer)"}},
        LeftOutCase{"ArgumentOfTheWrongKind",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Add",
                         "argument": "two" })",
                    {"EventGate.Add expects an integer, found a string"}},
        LeftOutCase{"FractionForAnInteger",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Add",
                         "argument": 1.5 })",
                    {"expects an integer"}},
        LeftOutCase{"IntegerPastIntRange",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Add",
                         "argument": 4294967296 })",
                    {"within int range"}},
        LeftOutCase{"NumberPastFloatRange",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Scale",
                         "argument": 1e300 })",
                    {"within float range"}},
        LeftOutCase{"ArgumentForAnOperationWithout",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Open",
                         "argument": true })",
                    {"EventGate.Open takes no argument"}},
        LeftOutCase{"UnknownObjectArgument",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Follow",
                         "argument": { "ref": "nowhere" } })",
                    {"no object with id 'nowhere'"}},
        LeftOutCase{"ObjectArgumentWithoutTheComponent",
                    R"({ "ref": "north", "component": "EventGate", "operation": "Pair",
                         "argument": { "ref": "north" } })",
                    {"object 'north' has no component of the field's type"}}),
    [](const ::testing::TestParamInfo<LeftOutCase>& info) { return info.param.name; });

// Here the shape of the JSON is wrong: no array, no operation, a number as ref, a bare string, an
// unknown key. That refuses the whole file, while a well-formed call that cannot be resolved is
// merely left out, as in the cases above.
TEST_F(SceneEventTest, MalformedCallsRefuseTheFileLikeAnyMalformedField) {
    bool first = true;
    for (const std::string& calls :
         {std::string(R"({ "ref": "north" })"),
          std::string(R"([ { "ref": "north", "component": "EventGate" } ])"),
          std::string(R"([ { "ref": 3, "component": "EventGate", "operation": "Open" } ])"),
          std::string(R"([ "north.Open" ])"),
          std::string(R"([ { "ref": "north", "component": "EventGate", "operation": "Open",
                            "delay": 1 } ])")}) {
        // The first round creates the scene through WriteScene; later rounds only replace the text
        // of that same file.
        if (first) {
            WriteRelayScene(calls);
            first = false;
        } else {
            Write("scenes/Main.scene.json", RelayScene(calls));
        }
        UseFolder();
        const std::string error = ContentErrorOf([&] { LoadScene("Main"); });
        EXPECT_NE(error.find("object 'relay' (Relay)"), std::string::npos) << error;
        EXPECT_NE(error.find("OnFired"), std::string::npos) << error;
        // The gates themselves are well-formed, so finding one would mean the file had been loaded
        // in part.
        EXPECT_EQ(Named("North Gate"), nullptr) << "a refused file leaves nothing: " << calls;
    }
}

TEST_F(SceneEventTest, ACallWhoseTargetOrArgumentIsGoneIsSkipped) {
    WriteScene("Main", R"({ "objects": [
            { "id": "relay", "name": "Relay", "components": [ { "type": "EventRelay", "fields": {
                "OnFired": [
                  { "ref": "north", "component": "EventGate", "operation": "Open" },
                  { "ref": "south", "component": "EventGate", "operation": "Open" },
                  { "ref": "south", "component": "EventGate", "operation": "Pair",
                    "argument": { "ref": "mover" } },
                  { "ref": "south", "component": "EventGate", "operation": "Follow",
                    "argument": { "ref": "north" } } ] } } ] },
            { "id": "north", "name": "North Gate", "components": [
                { "type": "EventGate", "fields": { "label": "north" } } ] },
            { "id": "south", "name": "South Gate", "components": [
                { "type": "EventGate", "fields": { "label": "south" } } ] },
            { "id": "mover", "name": "Mover", "components": [
                { "type": "ContentMover", "fields": { "laps": 4 } } ] } ] })");
    LoadScene("Main");
    // A raise with all objects alive comes first, to prove that the four calls work before
    // anything is destroyed.
    Relay().OnFired.Raise();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"north.Open", "south.Open", "south.Pair 4",
                                                 "south.Follow North Gate"}));

    Calls().clear();
    // Takes effect at once, so the next raise needs no frame in between.
    engine::World::Current().DestroyNow(*Named("North Gate"));
    engine::World::Current().DestroyNow(*Named("Mover"));
    Relay().OnFired.Raise();
    // The first call loses its target, the third its mover and the fourth the object it would
    // pass, so the second alone remains. A destroyed argument is not handed over as null, unlike a
    // null written in the file, which does reach the operation.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"south.Open"}))
        << "a destroyed target, a destroyed component argument and a destroyed object argument "
           "each skip their call";
    EXPECT_EQ(Relay().OnFired.Size(), 4u) << "skipped, not removed";
}

TEST_F(SceneEventTest, ACallThatDestroysTheEventsOwnerDoesNotCutTheRaiseShort) {
    // The first call destroys the object whose component holds the event being raised. The second
    // must still be made, so the raise cannot depend on its owner surviving each call.
    WriteRelayScene(R"([
        { "ref": "north", "component": "EventGate", "operation": "DestroyNow",
          "argument": { "ref": "relay" } },
        { "ref": "south", "component": "EventGate", "operation": "Open" } ])");
    LoadScene("Main");
    EventRelay& relay = Relay();
    // The relay reference dangles once this returns; what follows uses the list and a lookup by
    // name.
    relay.OnFired.Raise();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"north.DestroyNow", "south.Open"}));
    EXPECT_EQ(Named("Relay"), nullptr);
}

TEST_F(SceneEventTest, ClonesCallTheirOwnCopiesAndKeepOutsideTargets) {
    // The first call refers to "leaf" before that object appears in the file, which works because
    // references are resolved after reading. One target is a child and the other the relay's own
    // object, so both kinds of inner reference are cloned.
    Write("prefabs/Door.prefab.json", R"({ "objects": [
        { "id": "root", "name": "Door", "components": [
            { "type": "EventRelay", "fields": { "OnFired": [
                { "ref": "leaf", "component": "EventGate", "operation": "Add", "argument": 2 },
                { "ref": "root", "component": "EventGate", "operation": "Open" } ] } },
            { "type": "EventGate", "fields": { "label": "frame" } } ] },
        { "id": "leaf", "name": "Leaf", "parent": "root", "components": [
            { "type": "EventGate", "fields": { "label": "leaf" } } ] } ] })");
    WriteScene("Main", R"({ "objects": [ { "id": "a", "name": "Anchor" } ] })");
    LoadScene("Main");
    SceneObject& prefab = folder->LoadPrefab("prefabs/Door.prefab.json");

    SceneObject& first = engine::Clone(prefab);
    SceneObject& second = engine::Clone(prefab);
    // Tell the copies apart by their labels.
    first.Find<EventGate>()->label = "first";
    // The leaf is reached through the transform hierarchy, as the root's single child.
    first.GetTransform().Children().at(0)->Object().Find<EventGate>()->label = "first-leaf";
    second.Find<EventGate>()->label = "second";

    first.Find<EventRelay>()->OnFired.Raise();
    // Had the copy kept the prefab's targets, the entries would read "leaf.Add 2" and
    // "frame.Open".
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first-leaf.Add 2", "first.Open"}));
    Calls().clear();
    second.Find<EventRelay>()->OnFired.Raise();
    // The second copy's leaf was not relabelled, so "leaf" shows that the call did not go to the
    // first copy's leaf.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"leaf.Add 2", "second.Open"}));

    // A call wired from code to a target outside the template stays on it in the copy.
    SceneObject& anchor = *Named("Anchor");
    EventGate& outside = anchor.Add<EventGate>();
    outside.label = "outside";
    // Wiring from code needs the registered operation, looked up by component type and name; the
    // result is null when there is none, hence the check before it is used.
    const engine::ContentOperation* open =
        engine::ContentTypes::FindOperation(engine::TypeOf<EventGate>(), "Open");
    ASSERT_NE(open, nullptr);
    // Added to the second copy after it was made, so the third is cloned from an object whose
    // event was wired by code and not by a file.
    second.Find<EventRelay>()->OnSpare.Add(outside, *open);
    SceneObject& third = engine::Clone(second);
    Calls().clear();
    third.Find<EventRelay>()->OnSpare.Raise();
    // The gate on Anchor is not part of what was cloned, so the copied call has no counterpart to
    // switch to and keeps its target.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"outside.Open"}));
}

TEST_F(SceneEventTest, RecordsWriteInstanceIdsAndReadNothingBack) {
    // The second call names an operation that does not exist and is left out on load, so one entry
    // is expected in the written array.
    WriteRelayScene(R"([
        { "ref": "north", "component": "EventGate", "operation": "Add", "argument": 5 },
        { "ref": "north", "component": "EventGate", "operation": "Nope" } ])");
    LoadScene("Main");
    const engine::Json written = engine::ToJson(Relay().OnFired);
    ASSERT_TRUE(written.is_array());
    ASSERT_EQ(written.size(), 1u) << written.dump();
    // The live component's instance id is written, not the id "north" from the file.
    EXPECT_EQ(written[0]["instanceID"], Named("North Gate")->Find<EventGate>()->InstanceId());
    EXPECT_EQ(written[0]["component"], "EventGate");
    EXPECT_EQ(written[0]["operation"], "Add");
    EXPECT_EQ(written[0]["argument"], 5);

    engine::SceneEvent read;
    engine::ReadContext plain;
    // Reading with a plain context must neither throw nor restore the call; the event simply stays
    // empty.
    engine::ReadJson(written, read, plain);
    EXPECT_TRUE(read.Empty()) << "a scene reference means nothing outside the content reader";
}

TEST_F(SceneEventTest, RegisteringAnOperationOfAnUnregisteredTypeIsRefused) {
    // A class local to this test cannot have been registered elsewhere, so the refusal does not
    // depend on which tests ran before.
    class Unregistered : public engine::Component {
    public:
        void Go() {}
    };
    EXPECT_THROW(engine::RegisterContentOperation<Unregistered>("Go", &Unregistered::Go),
                 std::logic_error);
    // The fixture registered "Open" for EventGate, so the lookup succeeds and it is Add that must
    // throw: the target is an EventRelay, and the operation belongs to another type.
    EXPECT_THROW(
        {
            engine::SceneEvent event;
            SceneObject& o = SceneObject::Create("Holder");
            EventRelay& relay = o.Add<EventRelay>();
            const engine::ContentOperation* open =
                engine::ContentTypes::FindOperation(engine::TypeOf<EventGate>(), "Open");
            event.Add(relay, *open);
        },
        std::logic_error)
        << "a call's operation must belong to its target's type";
}

} // namespace
} // namespace content_tests
