/*
 * Checks how JSON files in a content folder become object templates and shared configs, and how
 * failures are reported. AssetLoader reads a file, ComponentRegistry creates its components and
 * has their fields read, and references between objects are resolved once the whole tree is there.
 * Results are cached under the normalised path, so a test writes its files before the first
 * successful load. A template stays asleep; Scene::Instantiate makes the copy that wakes, and
 * RemapRefs turns its inner references to the copy. Asynchronous loads finish in Scene::Step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/AssetLoader.h"
#include "engine/AssetPath.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/threads/ThreadWorkerPool.h"
#include "engine/PrefsScratchFolder.h"

using namespace engine;

namespace {

enum class TestSide { Neutral, First, Sixth };

}  // namespace

// Probe's reader needs this for its enum field. A specialisation has to stand in a scope that
// encloses engine, which is why the anonymous namespace is closed before it and opened again after
// it.
template <>
struct engine::EnumNames<TestSide> {
  // Appears in the error for a bad name, as in: unknown TestSide "Sixt".
  static constexpr const char* TYPE_NAME = "TestSide";
  // Names must match exactly. An unknown one gives nullopt, which ends up as a load error at the
  // field's path.
  static std::optional<TestSide> Parse(std::string_view name) {
    if (name == "Neutral") return TestSide::Neutral;
    if (name == "First") return TestSide::First;
    if (name == "Sixth") return TestSide::Sixth;
    return std::nullopt;
  }
};

namespace {

struct Stats {
  int level = 1;
  float rate = 0.5f;
  // A nested JSON object is read with the same kind of method as a component, so a wrong key in it
  // is reported with its own path, such as stats/levle.
  void ReadFields(TemplateFieldReader& reader) { reader.Field("level", level).Field("rate", rate); }
};

// A plain struct without ReadFields: it comes from a file of its own, parsed by the function the
// fixture registers, and the component holds a shared pointer to it.
struct Tuning {
  float gain = 0;
};

// The usual target of references in these tests; radius tells a loaded value from the initial 1.
class Marker : public ComponentT<Marker> {
 public:
  float radius = 1;
};

// Has no fields; it serves as a component of the wrong type for a Ref<Marker>.
class OtherMarker : public ComponentT<OtherMarker> {};

// Gathers many kinds of field in one component, so a single file can exercise them together.
class Probe : public ComponentT<Probe> {
 public:
  // The counter belongs to the fixture. A copy made by Instantiate keeps the pointer, so its Awake
  // counts there as well; null means nothing is counted.
  explicit Probe(int* awakes = nullptr) : _awakes(awakes) {}
  void Awake() override {
    if (_awakes) ++*_awakes;
  }
  // Works on a copy whose references still point into the template. These three may point inside
  // the copied tree and are moved to the copy; prefab is not listed, since it points into another
  // asset that stays shared.
  void RemapRefs(const CloneMap& map) override {
    map.RemapInPlace(target);
    map.RemapInPlace(holder);
    for (auto& mark : marks) map.RemapInPlace(mark);
  }
  void ReadFields(TemplateFieldReader& reader) {
    // Each name given here becomes an allowed key; one that is not asked for, like "sped", is an
    // unknown field. A missing key leaves the initial value.
    reader.Field("flag", flag).Field("count", count).Field("speed", speed).Field("label", label);
    reader.Field("flat", flat).Field("offset", offset).Field("tint", tint).Field("side", side);
    reader.Field("target", target).Field("holder", holder).Field("marks", marks).Field("numbers", numbers);
    reader.Field("stats", stats).Field("prefab", prefab).Field("prefabTemplate", prefabTemplate);
    reader.Field("later", later).Field("tuning", tuning);
    // Has to come after count is read. A false condition fails the load at the path of count, so
    // -1 gives "/components/0/count: must not be negative".
    reader.Check("count", count >= 0, "must not be negative");
  }

  bool flag = false;
  int count = 3;
  float speed = 5;
  std::string label = "none";
  Vec2 flat;
  Vec3 offset;
  Color tint;
  TestSide side = TestSide::Neutral;
  Ref<Marker> target;
  Ref<GameObject> holder;
  std::vector<Ref<Marker>> marks;
  std::vector<int> numbers;
  Stats stats;
  // Points at a component inside another template, while prefabTemplate below holds that template
  // itself.
  Ref<Marker> prefab;
  TemplatePtr prefabTemplate;
  // Holds the normalised key and not the loaded asset, yet the file must exist when the template
  // is loaded.
  AssetReference later;
  std::shared_ptr<const Tuning> tuning;

 private:
  int* _awakes;
};

// Settings behind setters only, as most game components keep them.
class Sealed : public ComponentT<Sealed> {
 public:
  // Counts its calls, so a test can see that an absent field does not reach the setter.
  void SetSpeed(float speed) {
    _speed = speed;
    ++setterCalls;
  }
  // Takes both references together, so it has to wait until both are resolved.
  void SetPair(Ref<Marker> a, Ref<Marker> b) {
    _a = a;
    _b = b;
  }
  float Speed() const { return _speed; }
  const Ref<Marker>& A() const { return _a; }
  const Ref<Marker>& B() const { return _b; }
  // Without this a copy would keep pointing at the template's markers.
  void RemapRefs(const CloneMap& map) override {
    map.RemapInPlace(_a);
    map.RemapInPlace(_b);
  }
  int setterCalls = 0;

 private:
  float _speed = 5;
  Ref<Marker> _a, _b;
};

void ReadSealed(Sealed& sealed, TemplateFieldReader& reader) {
  // Runs the setter with the parsed value, and not at all when the key is absent.
  reader.Apply<float>("_speed", [&sealed](float speed) { sealed.SetSpeed(speed); });
  // The references are filled in after this function has returned, so the pair cannot be a local.
  // It lives on the heap, and the lambda below shares it and keeps it alive.
  auto pair = std::make_shared<std::pair<Ref<Marker>, Ref<Marker>>>();
  reader.Field("_a", pair->first).Field("_b", pair->second);
  // Runs once the references are resolved. One that the file leaves out stays empty in the pair,
  // and SetPair is called even so.
  reader.Then([&sealed, pair] { sealed.SetPair(pair->first, pair->second); });
}

const char* FIGHTER = R"({"name": "Fighter", "components": [{"type": "Marker", "radius": 0.25}]})";
const char* TUNING = R"({"gain": 1.5})";
// Asset paths count from the folder of the file that names them, here levels/, so
// "../fighters/fighter.json" means fighters/fighter.json. A ref is a path of child names, as in
// Holder/Mark.
const char* GOOD_LEVEL = R"({
  "name": "LevelA", "layer": 3,
  "transform": {"position": [1, 2, 3], "rotation": 90, "scale": 2},
  "components": [{"type": "Probe", "flag": true, "count": 7, "speed": 2.5, "label": "hi",
    "flat": [1, 2], "offset": [4, 5], "tint": "#FF000080", "side": "Sixth",
    "target": {"ref": "Holder/Mark", "component": "Marker"}, "holder": {"ref": "Holder"},
    "marks": [{"ref": "Holder/Mark"}, {"ref": "Other", "component": "Marker"}], "numbers": [1, 2, 3],
    "stats": {"level": 4}, "prefab": {"asset": "../fighters/fighter.json", "component": "Marker"},
    "prefabTemplate": {"asset": "../fighters/fighter.json"}, "later": {"asset": "level_b.json"},
    "tuning": {"asset": "../config/tuning.json"}}],
  "children": [
    {"name": "Holder", "active": false, "children": [{"name": "Mark", "components": [{"type": "Marker"}]}]},
    {"name": "Other", "transform": {"rotation": [0, 0, 45], "scale": [1, 2]},
     "components": [{"type": "Marker", "enabled": false}]}
  ]
})";

class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() {
    // Probe needs a factory of its own to pass in the counter; the types below are registered
    // without one.
    registry.Register<Probe>(
        "Probe", ComponentRegistry::CreateFn<Probe>([this] { return std::make_unique<Probe>(&awakes); }),
        ComponentRegistry::ReadFn<Probe>([](Probe& p, TemplateFieldReader& r) { p.ReadFields(r); }));
    registry.Register<Marker>("Marker", [](Marker& m, TemplateFieldReader& r) { r.Field("radius", m.radius); });
    registry.Register<OtherMarker>("OtherMarker");
    registry.Register<Sealed>("Sealed", ReadSealed);
    loader.RegisterConfig<Tuning>([](const JsonNode& root, TemplateBuildContext&) {
      // Refuses keys other than gain, so a misspelt one fails the load and is not ignored.
      root.ExpectOnly({"gain"});
      return Tuning{root["gain"].AsFloat()};
    });
    // GOOD_LEVEL names these three files, so they must exist before it can load.
    Write("fighters/fighter.json", FIGHTER);
    Write("config/tuning.json", TUNING);
    Write("levels/level_b.json", R"({"name": "LevelB"})");
  }

  void Write(const std::string& key, const std::string& text) {
    auto file = scratch.Path() / key;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed and complete when this statement ends.
    std::ofstream(file) << text;
  }

  PrefsScratchFolder scratch;
  ComponentRegistry registry;
  // Built from registry and scratch, so it has to be declared after them.
  AssetLoader loader{registry, scratch.Path()};
  int awakes = 0;
};

// Only for objects that carry a Probe, as the result is dereferenced at once.
const Probe& ProbeOf(const GameObject& root) { return *root.GetComponent<Probe>(); }

TEST_F(AssetsTest, TemplateReadsEveryKindOfField) {
  Write("levels/level_a.json", GOOD_LEVEL);
  auto loaded = loader.LoadTemplate("levels/level_a.json");
  // Value may be dereferenced only after a success, so the test has to stop here otherwise.
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  const GameObject& root = **loaded.Value;
  EXPECT_EQ(root.name(), "LevelA");
  EXPECT_EQ(root.layer, 3);
  EXPECT_EQ(root.transform().localPosition(), Vec3(1, 2, 3));
  // A single number is a turn about z in degrees. Getting angles back from the stored rotation
  // costs precision, hence the tolerance.
  EXPECT_NEAR(root.transform().localRotation().EulerAngles().z, 90, 1e-3);
  // A single number scales all three axes.
  EXPECT_EQ(root.transform().localScale(), Vec3(2, 2, 2));
  const Probe& p = ProbeOf(root);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 7);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.flat, Vec2(1, 2));
  // Two numbers leave z at 0.
  EXPECT_EQ(p.offset, Vec3(4, 5, 0));
  EXPECT_FLOAT_EQ(p.tint.r, 1);
  EXPECT_FLOAT_EQ(p.tint.g, 0);
  // The last two hex digits of #FF000080 are alpha: 80 in hex is 128 of 255.
  EXPECT_NEAR(p.tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(p.side, TestSide::Sixth);
  EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.stats.level, 4);
  EXPECT_FLOAT_EQ(p.stats.rate, 0.5f) << "an absent field keeps its initial value";
  EXPECT_EQ(p.later.Key, "levels/level_b.json");
  ASSERT_TRUE(p.tuning);
  EXPECT_FLOAT_EQ(p.tuning->gain, 1.5f);

  const GameObject& holder = *root.children()[0];
  const GameObject& other = *root.children()[1];
  EXPECT_FALSE(holder.activeSelf());
  EXPECT_FALSE(other.components()[0]->enabled());
  // With two numbers z is 1 for a scale, not 0 as for the offset above.
  EXPECT_EQ(other.transform().localScale(), Vec3(1, 2, 1));
  EXPECT_EQ(p.target.Get(), holder.children()[0]->GetComponent<Marker>().Get());
  EXPECT_EQ(p.holder.Get(), &holder);
  ASSERT_EQ(p.marks.size(), 2u);
  // The first mark names no component, so the field's own type picks the Marker, the same one that
  // target names in full.
  EXPECT_EQ(p.marks[0], p.target);
  EXPECT_EQ(p.marks[1].Get(), other.GetComponent<Marker>().Get());
  EXPECT_EQ(awakes, 0) << "template components never wake";
}

TEST_F(AssetsTest, SettersReceiveFieldsOnceReferencesAreResolved) {
  // The child Later stands after the components that refer to it, so neither reference can be
  // resolved while its component is being read.
  Write("s.json", R"({"components": [{"type": "Sealed", "_a": {"ref": "Later", "component": "Marker"}},
                                    {"type": "Sealed", "_speed": 2, "_b": {"ref": "Later"}}],
                     "children": [{"name": "Later", "components": [{"type": "Marker"}]}]})");
  auto loaded = loader.LoadTemplate("s.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  const GameObject& root = **loaded.Value;
  // Two components of one type cannot be told apart by GetComponent, so they are taken by
  // position, which follows the file.
  auto* plain = dynamic_cast<Sealed*>(root.components()[0].get());
  auto* tuned = dynamic_cast<Sealed*>(root.components()[1].get());
  Marker* later = root.children()[0]->GetComponent<Marker>().Get();
  EXPECT_EQ(plain->setterCalls, 0) << "an absent field calls no setter";
  EXPECT_FLOAT_EQ(plain->Speed(), 5);
  EXPECT_EQ(plain->A().Get(), later) << "a reference to an object further down the file";
  EXPECT_FLOAT_EQ(tuned->Speed(), 2);
  EXPECT_EQ(tuned->B().Get(), later);
  Scene scene;
  GameObject& copy = scene.Instantiate(root);
  // The copy must refer to its own Later, which holds only because Sealed::RemapRefs covers _a.
  EXPECT_EQ(dynamic_cast<Sealed*>(copy.components()[0].get())->A().Get(),
            copy.children()[0]->GetComponent<Marker>().Get());
}

TEST_F(AssetsTest, NestedTemplatesAreSharedThroughTheCache) {
  Write("levels/level_a.json", GOOD_LEVEL);
  auto level = loader.LoadTemplate("levels/level_a.json");
  // Spelled differently but normalised to the same key, so it finds the template that the level
  // has already loaded.
  auto fighter = loader.LoadTemplate("fighters/../fighters/fighter.json");
  ASSERT_TRUE(level.Ok() && fighter.Ok());
  const Probe& p = ProbeOf(**level.Value);
  // Compares pointers: both are one shared object, not equal copies.
  EXPECT_EQ(p.prefabTemplate, *fighter.Value);
  EXPECT_EQ(p.prefab.Get(), (*fighter.Value)->GetComponent<Marker>().Get());
  EXPECT_FLOAT_EQ(p.prefab->radius, 0.25f);
  EXPECT_EQ(loader.LoadTemplate("levels/level_a.json").Value, level.Value) << "cached per key";
}

TEST_F(AssetsTest, InstantiatedCopyPointsIntoItselfAndWakes) {
  Write("levels/level_a.json", GOOD_LEVEL);
  auto loaded = loader.LoadTemplate("levels/level_a.json");
  ASSERT_TRUE(loaded.Ok());
  Scene scene;
  GameObject& copy = scene.Instantiate(**loaded.Value);
  const Probe& p = ProbeOf(copy);
  GameObject& holder = *copy.children()[0];
  // Identity is what counts here too: the copy's references must reach the copy's own objects and
  // not those of the template.
  EXPECT_EQ(p.holder.Get(), &holder);
  EXPECT_EQ(p.target.Get(), holder.children()[0]->GetComponent<Marker>().Get());
  EXPECT_EQ(p.marks[1].Get(), copy.children()[1]->GetComponent<Marker>().Get());
  EXPECT_EQ(p.prefab.Get(), (*loader.LoadTemplate("fighters/fighter.json").Value)->GetComponent<Marker>().Get())
      << "references to other assets stay on the shared template";
  EXPECT_EQ(awakes, 1) << "the copy's probe woke; the template's did not";
}

// One broken input: the files to write, the one to load and a part of the error it must give.
// CONTENT in expected stands for the scratch folder, whose path is known only at run time.
struct BadCase {
  const char* label;
  std::map<std::string, std::string> files;
  const char* load;
  const char* expected;
};

// Positions in a path count from 0: /children/2/components/0/type is the type of the first
// component of the third child. An error in a nested file carries both places, first the field
// that names the file, then the path inside that file.
const std::vector<BadCase> BAD_CASES = {
    {"unknown component type",
     {{"l.json", R"({"children": [{}, {}, {"components": [{"type": "Prob"}]}]})"}},
     "l.json",
     "l.json: /children/2/components/0/type: unknown component type 'Prob'"},
    {"unknown field", {{"l.json", R"({"components": [{"type": "Probe", "sped": 1}]})"}}, "l.json",
     "l.json: /components/0/sped: unknown field"},
    {"mistyped field", {{"l.json", R"({"components": [{"type": "Probe", "speed": "fast"}]})"}}, "l.json",
     "l.json: /components/0/speed: expected a number"},
    {"float given to an int", {{"l.json", R"({"components": [{"type": "Probe", "count": 1.5}]})"}}, "l.json",
     "l.json: /components/0/count: expected an integer"},
    {"value the type refuses", {{"l.json", R"({"components": [{"type": "Probe", "count": -1}]})"}}, "l.json",
     "l.json: /components/0/count: must not be negative"},
    {"unknown enum name",
     {{"l.json", R"({"children": [{}, {}, {"components": [{"type": "Probe", "side": "Sixt"}]}]})"}},
     "l.json",
     "l.json: /children/2/components/0/side: unknown TestSide \"Sixt\""},
    {"unknown field of a nested record",
     {{"l.json", R"({"components": [{"type": "Probe", "stats": {"levle": 2}}]})"}},
     "l.json",
     "l.json: /components/0/stats/levle: unknown field"},
    {"element of a list", {{"l.json", R"({"components": [{"type": "Probe", "numbers": [1, "2"]}]})"}}, "l.json",
     "l.json: /components/0/numbers/1: expected an integer"},
    {"unknown object key", {{"l.json", R"({"children": [{"colour": 1}]})"}}, "l.json",
     "l.json: /children/0/colour: unknown field"},
    {"component without a type", {{"l.json", R"({"components": [{"speed": 1}]})"}}, "l.json",
     "l.json: /components/0: missing field 'type'"},
    {"bad position", {{"l.json", R"({"transform": {"position": [1]}})"}}, "l.json",
     "l.json: /transform/position: expected [x, y] or [x, y, z]"},
    {"bad colour", {{"l.json", R"({"components": [{"type": "Probe", "tint": "#GG0000"}]})"}}, "l.json",
     "l.json: /components/0/tint: expected a colour"},
    {"missing referenced template",
     {{"l.json", R"({"components": [{"type": "Probe", "prefab": {"asset": "gone.json"}}]})"}},
     "l.json",
     "l.json: /components/0/prefab/asset: no file"},
    {"missing asset reference",
     {{"l.json", R"({"components": [{"type": "Probe", "later": {"asset": "gone.json"}}]})"}},
     "l.json",
     "l.json: /components/0/later/asset: no file"},
    {"reference outside the content folder",
     {{"l.json", R"({"components": [{"type": "Probe", "later": {"asset": "../../etc/passwd"}}]})"}},
     "l.json",
     "l.json: /components/0/later/asset: '../../etc/passwd' is not a file inside the content folder"},
    {"reference to no object",
     {{"l.json", R"({"components": [{"type": "Probe", "target": {"ref": "Holder/Nope"}}], "children": [{"name": "Holder"}]})"}},
     "l.json",
     "l.json: /components/0/target: no object 'Holder/Nope' in this template"},
    {"ambiguous reference",
     {{"l.json", R"({"components": [{"type": "Probe", "holder": {"ref": "A"}}], "children": [{"name": "A"}, {"name": "A"}]})"}},
     "l.json",
     "l.json: /components/0/holder: 'A' is ambiguous: 2 children are named 'A'"},
    {"reference to a component of another type",
     {{"l.json", R"({"components": [{"type": "Probe", "target": {"ref": "A", "component": "OtherMarker"}}],
                   "children": [{"name": "A", "components": [{"type": "OtherMarker"}]}]})"}},
     "l.json",
     "l.json: /components/0/target: a 'OtherMarker' component does not fit this field"},
    {"reference to an absent component",
     {{"l.json", R"({"components": [{"type": "Probe", "target": {"ref": "A"}}], "children": [{"name": "A"}]})"}},
     "l.json",
     "l.json: /components/0/target: object 'A' has no component that fits this field"},
    {"error inside a nested template",
     {{"l.json", R"({"components": [{"type": "Probe", "prefab": {"asset": "f.json"}}]})"},
      {"f.json", R"({"components": [{"type": "Marker", "radius": true}]})"}},
     "l.json",
     "l.json: /components/0/prefab/asset: CONTENT/f.json: /components/0/radius: expected a number"},
    {"template that contains itself",
     {{"l.json", R"({"components": [{"type": "Probe", "prefabTemplate": {"asset": "l.json"}}]})"}},
     "l.json",
     "refers back to itself: l.json -> l.json"},
    {"error inside a config asset",
     {{"l.json", R"({"components": [{"type": "Probe", "tuning": {"asset": "bad_tuning.json"}}]})"},
      {"bad_tuning.json", R"({"gain": "high"})"}},
     "l.json",
     "l.json: /components/0/tuning/asset: CONTENT/bad_tuning.json: /gain: expected a number"},
    {"not JSON", {{"l.json", R"({"name": )"}}, "l.json", "l.json: not valid JSON at line 1"},
    {"missing file", {}, "nowhere.json", "nowhere.json: cannot read the file"},
};

TEST_F(AssetsTest, BadInputsNameTheFileAndTheJsonPath) {
  for (const auto& bad : BAD_CASES) {
    SCOPED_TRACE(bad.label);
    // A new folder and loader for each case, since nearly all of them reuse the name l.json and
    // must not see each other's files or cache.
    PrefsScratchFolder folder;
    // The fixture's registry, so a Probe that woke here would still count in awakes.
    ComponentRegistry& reg = registry;
    AssetLoader caseLoader(reg, folder.Path());
    caseLoader.RegisterConfig<Tuning>([](const JsonNode& root, TemplateBuildContext&) {
      return Tuning{root["gain"].AsFloat()};
    });
    for (const auto& [key, text] : bad.files) {
      std::filesystem::create_directories((folder.Path() / key).parent_path());
      std::ofstream(folder.Path() / key) << text;
    }
    // In place before the load, so it catches the error that the load logs.
    LogCapture logs;
    auto loaded = caseLoader.LoadTemplate(bad.load);
    // Ends the whole test and not only this case, as there would be no error to compare.
    ASSERT_FALSE(loaded.Ok());
    std::string expected = bad.expected;
    std::string content = folder.Path().generic_string();
    // 7 is the length of CONTENT. One replacement is enough, because no case uses it twice.
    if (auto at = expected.find("CONTENT"); at != std::string::npos) expected.replace(at, 7, content);
    EXPECT_NE(loaded.Error.find(expected), std::string::npos) << loaded.Error;
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(loaded.Error.rfind(content + "/", 0), 0u) << "starts with the file: " << loaded.Error;
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[AssetLoader] " + loaded.Error));
    EXPECT_EQ(awakes, 0);
  }
}

TEST_F(AssetsTest, FailedLoadLeavesNothingCachedAndCanBeFixed) {
  // The bad component follows a valid one, so a correct start does not save the load.
  Write("levels/l.json", R"({"components": [{"type": "Probe"}, {"type": "Nope"}]})");
  LogCapture logs;
  EXPECT_FALSE(loader.LoadTemplate("levels/l.json").Ok());
  Write("levels/l.json", R"({"components": [{"type": "Probe"}]})");
  // Same key as before: had the failure been cached, the corrected file would not be read.
  EXPECT_TRUE(loader.LoadTemplate("levels/l.json").Ok());
}

TEST(AssetPath, KeysStayInsideTheContentFolder) {
  struct Case {
    const char* path;
    std::optional<std::string> key;
  };
  // "levels/../../secret.json" goes one folder down and two up, which ends outside and gives
  // nullopt. So do an absolute path, an empty one and one that names a folder.
  const Case cases[] = {
      {"levels/level_01.json", "levels/level_01.json"},
      {"./levels/../levels/./a.json", "levels/a.json"},
      {"../secret.json", std::nullopt},
      {"levels/../../secret.json", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"levels/", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetPath::Normalize(c.path), c.key) << c.path;
  // Resolve starts in the folder of its first argument: levels/ with ../fighters/f.json gives
  // fighters/f.json.
  EXPECT_EQ(AssetPath::Resolve("levels/a.json", "../fighters/f.json"), "fighters/f.json");
  EXPECT_EQ(AssetPath::Resolve("a.json", "b.json"), "b.json");
  // Two steps up from levels/ would leave the content folder.
  EXPECT_EQ(AssetPath::Resolve("levels/a.json", "../../x.json"), std::nullopt);
  EXPECT_EQ(AssetPath::Resolve("levels/a.json", "/x.json"), std::nullopt);
}

TEST_F(AssetsTest, ConfigsAreCachedAndTypeChecked) {
  auto first = loader.LoadConfig<Tuning>("config/tuning.json");
  ASSERT_TRUE(first.Ok()) << first.Error;
  EXPECT_EQ(loader.LoadConfig<Tuning>("config/tuning.json").Value, first.Value);
  LogCapture logs;
  // This file is already cached as a Tuning, so the type check is what answers, although Stats has
  // no loader here either.
  auto wrongType = loader.LoadConfig<Stats>("config/tuning.json");
  EXPECT_NE(wrongType.Error.find("already loaded as another config type"), std::string::npos);
  // A file not loaded before, so that the missing loader is what fails.
  Write("config/other.json", "{}");
  auto unregistered = loader.LoadConfig<Stats>("config/other.json");
  EXPECT_NE(unregistered.Error.find("no config loader"), std::string::npos);
}

TEST_F(AssetsTest, ForeignParserExceptionsBecomeAssetErrors) {
  // The return type is spelled out because a body that only throws would be deduced as void.
  loader.RegisterConfig<Stats>([](const JsonNode&, TemplateBuildContext&) -> Stats {
    throw std::runtime_error("config/stats.json: /x: broken");
  });
  Write("config/stats.json", "{}");
  LogCapture logs;
  auto loaded = loader.LoadConfig<Stats>("config/stats.json");
  // An exact match: the text of the exception is passed on with nothing put in front.
  EXPECT_EQ(loaded.Error, "config/stats.json: /x: broken");
}

TEST_F(AssetsTest, AsyncLoadCompletesOnALaterFrame) {
  Write("levels/level_a.json", GOOD_LEVEL);
  Scene scene;
  // Links the loader to the scene, whose Step then moves the loads forward.
  loader.AttachTo(scene);
  // Gives a checked key only; as HasOperation shows below, no load is started by it.
  auto reference = loader.Reference("levels/level_a.json");
  ASSERT_TRUE(reference.Ok());
  EXPECT_FALSE(loader.HasOperation(*reference.Value));
  AssetOperation op = loader.LoadTemplateAsync(*reference.Value);
  int completions = 0;
  // Registered while the load is still open, so it runs later, from within Step.
  op.OnCompleted([&](const AssetOperation& done) {
    ++completions;
    EXPECT_TRUE(done.Succeeded());
  });
  EXPECT_TRUE(loader.HasOperation(*reference.Value));
  EXPECT_FALSE(op.IsDone());
  scene.Step(0.02f);  // the frame it was started in
  EXPECT_FALSE(op.IsDone());
  EXPECT_EQ(completions, 0);
  scene.Step(0.02f);
  ASSERT_TRUE(op.IsDone());
  EXPECT_EQ(completions, 1);
  // Asynchronous and synchronous loads share one cache, so both give the same template.
  EXPECT_EQ(op.Result(), *loader.LoadTemplate("levels/level_a.json").Value);
  AssetOperation again = loader.LoadTemplateAsync(*reference.Value);
  EXPECT_EQ(again.Result(), op.Result()) << "one operation per reference";
  int late = 0;
  again.OnCompleted([&](const AssetOperation&) { ++late; });
  EXPECT_EQ(late, 1) << "a done operation answers at once";
  EXPECT_TRUE(scene.roots().empty()) << "loading builds a template, not a scene object";
}

TEST_F(AssetsTest, AsyncFailureHasNoResultAndLogs) {
  Write("levels/broken.json", R"({"components": [{"type": "Probe", "speed": []}]})");
  Scene scene;
  loader.AttachTo(scene);
  LogCapture logs;
  // Made straight from a key, without going through loader.Reference.
  AssetOperation op = loader.LoadTemplateAsync(AssetReference("levels/broken.json"));
  // Two steps, since a failed load also finishes in the frame after the one it was started in.
  scene.Step(0.02f);
  scene.Step(0.02f);
  ASSERT_TRUE(op.IsDone());
  EXPECT_FALSE(op.Succeeded());
  EXPECT_EQ(op.Result(), nullptr);
  EXPECT_NE(op.Error().find("levels/broken.json: /components/0/speed: expected a number"), std::string::npos);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[AssetLoader]"));
  EXPECT_TRUE(scene.roots().empty());
  EXPECT_EQ(awakes, 0);
}

// Threads, keeping the handle of every task, so a test can wait for the work itself
// rather than for some number of frames.
class WaitableThreads : public WorkerPool {
 public:
  explicit WaitableThreads(int workers) : _threads(workers) {}
  // Passed on unchanged; only Submit adds something to the real pool.
  void ParallelFor(int count, int minBatch, const RangeBody& body) override {
    _threads.ParallelFor(count, minBatch, body);
  }
  // Keeps the handle and also returns it. The list has no lock, so Submit and WaitAll belong on
  // one thread.
  TaskHandle Submit(std::function<void()> task) override { return _handles.emplace_back(_threads.Submit(task)); }
  int WorkerCount() const override { return _threads.WorkerCount(); }
  // Covers the tasks submitted before the call, so it has to come after the load is started.
  void WaitAll() const {
    for (const auto& handle : _handles) handle.Wait();
  }

 private:
  std::vector<TaskHandle> _handles;
  ThreadWorkerPool _threads;
};

TEST_F(AssetsTest, AsyncLoadReadsOnWorkerThreads) {
  Write("levels/level_a.json", GOOD_LEVEL);
  WaitableThreads pool(2);
  // Set before the load is started, so that its read goes to the pool.
  loader.SetWorkers(pool);
  Scene scene;
  loader.AttachTo(scene);
  AssetOperation op = loader.LoadTemplateAsync(AssetReference("levels/level_a.json"));
  // The read has ended before the first Step, as early as it can. If the operation is still open
  // after that step, the frame rule is the reason and not timing.
  pool.WaitAll();
  scene.Step(0.02f);
  EXPECT_FALSE(op.IsDone()) << "never within the frame it was started in, however fast the read";
  scene.Step(0.02f);
  ASSERT_TRUE(op.IsDone()) << "the next frame takes the finished read";
  ASSERT_TRUE(op.Succeeded()) << op.Error();
  EXPECT_EQ(ProbeOf(*op.Result()).label, "hi");
}

}  // namespace
