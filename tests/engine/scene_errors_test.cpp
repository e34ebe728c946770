/*
 * Feeds broken scenes to the loader and compares its whole list of error messages, wording and
 * place included, so a change to a message or to the order of checks shows up here. Single faults
 * are rows of a table: small builders wrap a fragment into a complete scene text, and a
 * parameterized test expects no scene and exactly that row's error. Separate tests cover several
 * faults in one text, files that cannot be read, and mistakes in the way a component type declares
 * its fields. Faults in a scene come back as strings in the result, while faults in a type throw
 * when it is registered.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_components.h"

namespace engine {
namespace {

// A scene whose object "A" carries one Probe with the given fields; "B" carries a
// Recorder and "C" nothing, as targets.
std::string WithProbe(const std::string& fields) {
    // The fragment is pasted in unescaped, so it must be a complete JSON value, such as {"count":
    // 2.5}. A comes first and the Probe is its first component, which fixes the place at
    // /objects/0/components/0/fields. B and C let a path resolve and still fail for lack of the
    // wanted component.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": )" + fields +
           R"(}]}, {"name": "B", "components": [{"type": "Recorder"}]}, {"name": "C"}]})";
}

// The same with one binding on A's Probe.
std::string WithBinding(const std::string& binding) {
    // The binding becomes the single element of the onClick list, so faults inside it are placed
    // at onClick/0. The closing text ends both the list and the fields object.
    return WithProbe(R"({"onClick": [)" + binding + "]}");
}

// Any separator is part of the repeated text, so a list built this way needs a last element
// without a comma. In TooManyComponents, 50000 copies with commas and one without make 50001
// components, and the one over the limit has index 50000. A count of zero gives an empty string.
std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// Templates t0 .. t(depth - 1), each with two copies of the next: 2^depth objects.
std::string Doubling(int depth) {
    // Depth must be at least 1; at 1 the loop is skipped and t0 is the empty last template. At 16,
    // t0 expands to 1 + 2 + 4 + ... + 32768 = 65535 objects from a short text, so a limit on the
    // size of the text would not catch it. Counted depth first from t0 itself, object 20001 is the
    // first child of a t13, which is the place the table expects.
    std::string text = R"({"templates": {)";
    // Stops one short of depth, because the last template has no next one to copy.
    for (int i = 0; i + 1 < depth; ++i) {
        const std::string next = std::to_string(i + 1);
        text.append("\"t").append(std::to_string(i)).append(R"(": {"children": [)");
        // The two copies need different names: without them both would take the template's name
        // and be refused as duplicate siblings before the object limit is reached.
        text.append(R"({"name": "a", "template": "t)").append(next).append(R"("}, )");
        // The trailing comma is valid because another template follows each one written here.
        text.append(R"({"name": "b", "template": "t)").append(next).append(R"("}]}, )");
    }
    // The empty last template ends the chain; without it the template before would name an unknown
    // one. The remaining braces close the templates and the document.
    return text.append("\"t").append(std::to_string(depth - 1)).append(R"(": {}}})");
}

// The place where WithProbe puts its fields. This and the next constant must stay above the table:
// strings at namespace scope are constructed in order of definition, and the table's rows read
// both while they are being built.
const std::string kField = "scene.json: /objects/0/components/0/fields/";
const std::string kBinding = kField + "onClick/0";

// One row of the table: a text with a single fault and the one message it must produce.
struct BrokenScene {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A std::string, not a plain pointer, so that it can hold a NUL byte. NulAfterTheDocument
    // passes a length of 17: 15 characters of document, the line break and the NUL, leaving out
    // the x.
    std::string text;
    // The complete message, compared character for character.
    std::string error;
};

// GoogleTest finds this through the argument's namespace and uses it to describe the parameter.
// Printing just the name keeps long texts, such as the 40000 brackets of DeepNesting, out of the
// output.
void PrintTo(const BrokenScene& scene, std::ostream* out) {
    *out << scene.name;
}

// Each text may hold just one fault, since the test expects a list of one error. Lines and columns
// count from 1: in SyntaxError, four spaces and 13 characters precede the stray brace, hence
// column 18. Depth counts arrays and objects alike: in DeepChildren the document and its objects
// list are two levels, 49 pairs of object and children list add 98, and the next object is level
// 101. Faults inside a template are placed in the template, not in the object that uses it.
const BrokenScene kBrokenScenes[] = {
    // The file itself.
    {"SyntaxError", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     "scene.json: line 3, column 18: syntax error while parsing object key - unexpected '}'; "
     "expected string literal"},
    {"EmptyText", "",
     "scene.json: line 1, column 1: syntax error while parsing value - unexpected end of input; "
     "expected '[', '{', or a literal"},
    {"DuplicateKey", R"({"objects": [{"name": "A", "name": "B"}]})",
     R"(scene.json: /objects/0/name: duplicate key "name")"},
    {"NotAnObject", "[1]",
     R"(scene.json: expected an object {"settings", "templates", "objects"}, got [1])"},
    {"UnknownTopLevelKey", R"({"object": []})",
     R"(scene.json: /object: unknown key "object" (a scene has settings, templates, objects))"},
    {"BadSetting", R"({"settings": {"physicsStep": 0}})",
     "scene.json: /settings/physicsStep: expected a number of seconds 0.001 to 0.1, got 0"},
    {"TinyPhysicsStep", R"({"settings": {"physicsStep": 1e-10}})",
     "scene.json: /settings/physicsStep: expected a number of seconds 0.001 to 0.1, got 1e-10"},
    {"LongPhysicsStep", R"({"settings": {"physicsStep": 0.5}})",
     "scene.json: /settings/physicsStep: expected a number of seconds 0.001 to 0.1, got 0.5"},
    {"LongMaxFrameTime", R"({"settings": {"maxFrameTime": 2}})",
     "scene.json: /settings/maxFrameTime: expected a number of seconds above 0, up to 1, got 2"},
    {"NumberOverflow", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 1e999, 0]}\n]}",
     "scene.json: /objects/0/position/1: line 2, column 33: number overflow parsing '1e999'"},
    {"NulAfterTheDocument", std::string("{\"objects\": []}\n\0x", 17),
     "scene.json: line 2, column 1: a NUL byte, which a scene file cannot hold"},
    {"DeepNesting", Repeated("[", 20000) + Repeated("]", 20000),
     "scene.json: /0" + Repeated("/0", 99) + ": nested deeper than 100 levels"},
    // Each level of objects is two levels of the document.
    {"DeepChildren",
     R"({"objects": [)" + Repeated(R"({"name": "n", "children": [)", 3000) + Repeated("]}", 3000) +
         "]}",
     "scene.json: /objects" + Repeated("/0/children", 49) + "/0: nested deeper than 100 levels"},

    // What the file may ask to be built.
    {"TemplatesThatDoubleAtEachLevel", Doubling(16),
     "scene.json: /templates/t13/children/0: the scene expands to more than 20000 objects "
     "(template chain t0 -> t1 -> t2 -> t3 -> t4 -> t5 -> t6 -> t7 -> t8 -> t9 -> t10 -> t11 "
     "-> t12 -> t13)"},
    {"TooManyComponents",
     R"({"objects": [{"name": "A", "components": [)" + Repeated(R"({"type": "Probe"}, )", 50000) +
         R"({"type": "Probe"}]}]})",
     "scene.json: /objects/0/components/50000: the scene expands to more than 50000 components"},

    // Objects.
    {"ZeroScale", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})",
     "scene.json: /objects/0/scale: expected a 3-vector [x, y, z] of scales 0.001 to 1000 (or "
     "their negatives), got [1,0,1]"},
    {"TinyScale", R"({"objects": [{"name": "A", "scale": [1e-30, 1, 1]}]})",
     "scene.json: /objects/0/scale: expected a 3-vector [x, y, z] of scales 0.001 to 1000 (or "
     "their negatives), got [1e-30,1,1]"},
    {"HugeScale", R"({"templates": {"T": {"scale": [1, 1, -2000]}}})",
     "scene.json: /templates/T/scale: expected a 3-vector [x, y, z] of scales 0.001 to 1000 (or "
     "their negatives), got [1,1,-2000]"},
    {"MissingName", R"({"objects": [{"tag": "T"}]})",
     R"(scene.json: /objects/0: expected an object with a "name")"},
    {"NameWithSlash", R"({"objects": [{"name": "A/B"}]})",
     R"(scene.json: /objects/0/name: expected a name without '/', got "A/B")"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
     R"(scene.json: /objects/0/positon: unknown key "positon" (an object has name, template, )"
     "tag, layer, active, position, rotation, scale, components, children)"},
    {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})",
     "scene.json: /objects/0/layer: expected a layer 0..31, got 32"},
    {"BadPosition", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     "scene.json: /objects/0/position: expected a 3-vector [x, y, z], got [1,2]"},
    {"DuplicateRoot", R"({"objects": [{"name": "A"}, {"name": "A"}]})",
     R"(scene.json: /objects/1/name: duplicate path: a sibling is already named "A")"},
    {"DuplicateChild",
     R"({"objects": [{"name": "A", "children": [{"name": "X"}, {"name": "Y"}, {"name": "X"}]}]})",
     R"(scene.json: /objects/0/children/2/name: duplicate path: a sibling is already named "X")"},
    {"DuplicateNameFromTemplates",
     R"({"templates": {"T": {}}, "objects": [{"name": "A", "children": [{"template": "T"},
        {"template": "T"}]}]})",
     R"(scene.json: /objects/0/children/1: duplicate path: a sibling is already named "T")"},
    {"TemplateChildOverriddenTwice",
     R"({"templates": {"T": {"children": [{"name": "X"}]}}, "objects": [{"name": "A",
        "template": "T", "children": [{"name": "X"}, {"name": "X"}]}]})",
     R"(scene.json: /objects/0/children/1/name: duplicate path: a sibling is already named "X")"},

    // Components and fields.
    {"UnknownComponentType", R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
     R"(scene.json: /objects/0/components/0/type: unknown component type "Prob")"},
    {"ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"enabled": true}]}]})",
     R"(scene.json: /objects/0/components/0: expected a component with a "type")"},
    {"UnknownField", WithProbe(R"({"sped": 1})"),
     kField + R"(sped: unknown field "sped" of Probe)"},
    {"WorkingStateIsNotSettable", WithProbe(R"({"hits": 1})"),
     kField + R"(hits: field "hits" of Probe is working state and cannot be set)"},
    {"WrongVector", WithProbe(R"({"direction": "big"})"),
     kField + R"(direction: expected a 3-vector [x, y, z], got "big")"},
    {"IntGivenAFraction", WithProbe(R"({"count": 2.5})"),
     kField + "count: expected an integer, got 2.5"},
    {"IntOutOfRange", WithProbe(R"({"count": 3000000000})"),
     kField + "count: expected an integer, got 3000000000"},
    {"IntBelowTheSmallest", WithProbe(R"({"count": -2147483649})"),
     kField + "count: expected an integer, got -2147483649"},
    {"BoolGivenANumber", WithProbe(R"({"flag": 1})"),
     kField + "flag: expected true or false, got 1"},
    {"ColourOutOfRange", WithProbe(R"({"tint": [2, 0, 0]})"),
     kField + "tint: expected a colour [r, g, b] or [r, g, b, a] with each in 0..1, got [2,0,0]"},
    {"AlphaOutOfRange", WithProbe(R"({"tint": [0, 0, 0, 1.5]})"),
     kField +
         "tint: expected a colour [r, g, b] or [r, g, b, a] with each in 0..1, got [0,0,0,1.5]"},
    {"WrongListElement", WithProbe(R"({"speeds": [1, "x"]})"),
     kField + R"(speeds/1: expected a number from -1e9 to 1e9, got "x")"},
    {"FloatPastWhatAProductCanHold", WithProbe(R"({"speed": -3.4e38})"),
     kField + "speed: expected a number from -1e9 to 1e9, got -3.4e+38"},
    {"UnknownEnumName", WithProbe(R"({"mood": "Angry"})"),
     kField + R"(mood: expected one of "Calm", "Nervous", "Wild" or its number, got "Angry")"},
    {"UndeclaredEnumNumber", WithProbe(R"({"moods": ["Calm", 3]})"),
     kField + R"(moods/1: expected one of "Calm", "Nervous", "Wild" or its number, got 3)"},

    // References.
    {"DanglingReference", WithProbe(R"({"target": "A/Nowhere"})"),
     kField + R"(target: no object at path "A/Nowhere")"},
    {"DanglingReferenceInList", WithProbe(R"({"partners": ["A", "D"]})"),
     kField + R"(partners/1: no object at path "D")"},
    {"ReferenceNotAPath", WithProbe(R"({"target": 3})"),
     kField + "target: expected an object path or null, got 3"},
    {"ReferenceToObjectWithoutTheComponent", WithProbe(R"({"partner": "B"})"),
     kField + R"(partner: object "B" has no Probe)"},

    // Templates.
    {"MissingTemplate", R"({"objects": [{"name": "A", "template": "Nope"}]})",
     R"(scene.json: /objects/0/template: unknown template "Nope")"},
    {"MissingTemplateInField", WithProbe(R"({"spawn": "Nope"})"),
     kField + R"(spawn: unknown template "Nope")"},
    {"TemplateCycle",
     R"({"templates": {"Rod": {"children": [{"name": "M", "template": "Man"}]},
        "Man": {"template": "Rod"}}, "objects": [{"name": "A", "template": "Rod"}]})",
     "scene.json: /templates/Man/template: template cycle: Rod -> Man -> Rod"},
    {"TemplateUsingItself", R"({"templates": {"T": {"children": [{"template": "T"}]}}})",
     "scene.json: /templates/T/children/0/template: template cycle: T -> T"},
    {"ChildOverrideNamingATemplate",
     R"({"templates": {"T": {"children": [{"name": "X"}]}, "U": {}}, "objects": [{"name": "A",
        "template": "T", "children": [{"name": "X", "template": "U"}]}]})",
     R"(scene.json: /objects/0/children/0/template: a child that overrides a template's child )"
     R"("X" cannot name a template)"},
    {"BrokenTemplateThatNothingUses",
     R"({"templates": {"T": {"components": [{"type": "Probe", "fields": {"count": "x"}}]}}})",
     R"(scene.json: /templates/T/components/0/fields/count: expected an integer, got "x")"},
    {"RelativePathOutsideTheCopy",
     R"({"templates": {"T": {"components": [{"type": "Probe", "fields": {"target": "./A"}}]}},
        "objects": [{"name": "A"}]})",
     R"(scene.json: /templates/T/components/0/fields/target: no object at path "./A")"},

    // Bindings.
    {"UnknownOperation",
     WithBinding(R"({"target": "B", "component": "Recorder", "operation": "Rst"})"),
     kBinding + R"(/operation: unknown operation "Rst" of Recorder)"},
    {"BindingToUnknownType",
     WithBinding(R"({"target": "B", "component": "Rec", "operation": "Reset"})"),
     kBinding + R"(/component: unknown component type "Rec")"},
    {"BindingTargetWithoutTheComponent",
     WithBinding(R"({"target": "C", "component": "Recorder", "operation": "Reset"})"),
     kBinding + R"(/component: object "C" has no Recorder)"},
    {"DanglingBindingTarget",
     WithBinding(R"({"target": "D", "component": "Recorder", "operation": "Reset"})"),
     kBinding + R"(/target: no object at path "D")"},
    {"BindingWithoutOperation", WithBinding(R"({"target": "B", "component": "Recorder"})"),
     kBinding + R"(: expected a binding with "operation")"},
    {"ArgumentOfTheWrongType",
     WithBinding(R"({"target": "B", "component": "Recorder", "operation": "AddInt",
        "argument": "one"})"),
     kBinding + R"(/argument: AddInt takes an int, got "one")"},
    {"FractionForAnInt",
     WithBinding(R"({"target": "B", "component": "Recorder", "operation": "AddInt",
        "argument": 1.5})"),
     kBinding + "/argument: AddInt takes an int, got 1.5"},
    {"ArgumentForNoParameter",
     WithBinding(R"({"target": "B", "component": "Recorder", "operation": "Reset",
        "argument": 1})"),
     kBinding + "/argument: Reset takes no argument"},
    {"MissingArgument",
     WithBinding(R"({"target": "B", "component": "Recorder", "operation": "Say"})"),
     kBinding + R"(: expected an "argument": Say takes a string)"},
};

// GoogleTest builds a new fixture for each row, so each starts with an empty registry. A shared
// one would throw on the second row, because a type cannot be registered twice.
class SceneErrorTest : public ::testing::TestWithParam<BrokenScene> {
protected:
    // Needed before any load: without it the rows about fields and bindings would all stop at an
    // unknown component type.
    void SetUp() override { scene_test::RegisterTestComponents(registry); }
    ComponentRegistry registry;
};

TEST_P(SceneErrorTest, ReportsTheFaultAtItsPlace) {
    // The second argument is the source name that the expected messages begin with.
    const SceneLoad load = LoadSceneFromString(GetParam().text, "scene.json", registry);
    EXPECT_EQ(load.scene, nullptr);
    // Comparing the whole list also catches follow-on errors, such as a second complaint caused by
    // the first fault.
    EXPECT_EQ(load.errors, std::vector<std::string>{GetParam().error});
}

// The generator replaces the default numbering with the row's name, so a single case can be picked
// with a filter, for example one ending in /ZeroScale.
INSTANTIATE_TEST_SUITE_P(BrokenScenes, SceneErrorTest, ::testing::ValuesIn(kBrokenScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneErrorsTest, EveryProblemIsReportedInFileOrderAndNothingLoads) {
    ComponentRegistry registry;
    scene_test::RegisterTestComponents(registry);
    // Must exist before the load. Nothing here makes it current explicitly, so the last check
    // relies on its construction having done so.
    Scene running;
    // The template's fault is in its content: reported once, however many copies.
    const std::string text = R"({
        "templates": {"T": {"components": [{"type": "Probe", "fields": {"count": "x"}}]}},
        "objects": [
            {"name": "A", "layer": -1, "components": [{"type": "Nope"}]},
            {"name": "B", "children": [{"name": "T1", "template": "T"},
                                       {"name": "T2", "template": "T"}]},
            {"name": "C", "components": [{"type": "Probe", "fields": {"target": "Z"}}]}
        ]})";

    const SceneLoad load = LoadSceneFromString(text, "scene.json", registry);

    EXPECT_FALSE(load);
    // The template stands first in the text, yet its fault comes third: it is listed where B first
    // uses it, after A's two faults and before C's, and the second copy adds nothing. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(
        load.errors,
        (std::vector<std::string>{
            "scene.json: /objects/0/layer: expected a layer 0..31, got -1",
            R"(scene.json: /objects/0/components/0/type: unknown component type "Nope")",
            R"(scene.json: /templates/T/components/0/fields/count: expected an integer, got "x")",
            R"(scene.json: /objects/2/components/0/fields/target: no object at path "Z")",
        }));
    // A loader that switched scenes before it had found all the faults would fail here.
    EXPECT_EQ(Scene::Current(), &running) << "a failed load leaves the current scene alone";
}

// /dev/zero never ends and reports no useful size, so the reader has to count what it has read and
// stop at the limit; waiting for the end of the file would hang the test or exhaust memory. The
// registry can stay empty because the refusal comes before any component is looked up.
TEST(SceneErrorsTest, AFileWithoutEndIsRefusedAtTheSizeLimit) {
    ComponentRegistry registry;
    const SceneLoad load = LoadScene("/dev/zero", registry);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.errors,
              std::vector<std::string>{"/dev/zero: cannot read the file: larger than 16 MiB"});
}

TEST(SceneErrorsTest, AnUnreadableFileIsNamed) {
    ComponentRegistry registry;
    // TF_SOURCE_DIR must be defined as a string literal, since it is joined to the next literal at
    // compile time. The test depends on no file of this name ever being added.
    const std::string path = TF_SOURCE_DIR "/tests/fixtures/scenes/no_such_scene.json";
    const SceneLoad load = LoadScene(path, registry);
    EXPECT_FALSE(load);
    // The reason is the system's own text for a missing file, so the expectation holds on
    // platforms that word it this way.
    EXPECT_EQ(load.errors,
              std::vector<std::string>{path + ": cannot read the file: No such file or directory"});
}

// No type declares names for this enumeration, which is what makes the field below a mistake.
enum class Side { Left, Right };

// Reflects an enumeration field without an Enum call before it, so there are no names by which a
// scene could set it.
struct EnumFieldFirst : Component {
    template <class R> static void Reflect(R& r) { r.Field("side", &EnumFieldFirst::side); }
    Side side = Side::Left;
};

// Shares Probe's enumeration: with the same names, or with others.
template <bool kSameNames> struct MoodUser : Component {
    template <class R> static void Reflect(R& r) {
        using scene_test::Mood;
        // Chosen at compile time, so each of the two instantiations declares a single list of
        // names.
        if constexpr (kSameNames) {
            r.template Enum<Mood>(
                {{"Calm", Mood::Calm}, {"Nervous", Mood::Nervous}, {"Wild", Mood::Wild}});
        } else {
            // Clashes with Probe's list in two ways: Nervous is missing, and the value of Wild is
            // called Angry.
            r.template Enum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Wild}});
        }
        // Comes after the Enum call in both variants, since a field whose enumeration has no names
        // yet is refused.
        r.Field("mood", &MoodUser::mood);
    }
    scene_test::Mood mood = scene_test::Mood::Calm;
};

// The order matters: Probe must be in the registry before the later attempts, because they clash
// with its type, its name or its enumeration. The registry is used again after each throw, so a
// refused type must not spoil it for the next.
TEST(SceneErrorsTest, ReflectionMistakesAreCaughtWhenTheTypeIsRegistered) {
    ComponentRegistry registry;
    EXPECT_THROW(registry.Add<EnumFieldFirst>("EnumFieldFirst"), std::logic_error);
    registry.Add<scene_test::Probe>("Probe");
    // One type under two names is refused, as is one name for two types just below.
    EXPECT_THROW(registry.Add<scene_test::Probe>("Other"), std::logic_error);
    EXPECT_THROW(registry.Add<scene_test::Recorder>("Probe"), std::logic_error);
    // Declaring a shared enumeration again is allowed as long as the names and values agree, so
    // each component can list the ones it uses.
    EXPECT_NO_THROW(registry.Add<MoodUser<true>>("SameMoods"));
    EXPECT_THROW(registry.Add<MoodUser<false>>("OtherMoods"), std::logic_error);
}

} // namespace
} // namespace engine
