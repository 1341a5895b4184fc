// Data files that once crashed, hung or wrapped: each is now the one error "file:line: what is wrong"
// and nothing of the file is loaded.
#include "support/SimulationFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/base/Application.h"
#include "platform/loading/Resources.h"
#include "platform/loading/SceneLoader.h"
#include "platform/loading/SceneManager.h"
#include "platform/scene/Engine.h"

namespace fs = std::filesystem;

namespace {
// Writes every opening tag and then as many closing ones, so the text is well-formed however deep
// it goes and the depth is what is wrong with it. With depth 2, "<item>" and "</item>" give
// "<item><item></item></item>". The 17500 objects of the table take 17 characters each, 297500 in
// all, far below the size limit, so that limit cannot answer first.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

std::string Component(const std::string& type, const std::string& attributes, const std::string& inner = "") {
    return "<scene>\n<object name=\"o\">\n<component type=\"" + type + "\" " + attributes + ">" + inner +
           "</component>\n</object>\n</scene>";
}

// One row of the table. The name becomes part of the test's name, where googletest takes only
// letters, digits and underscores. The unnamed namespace keeps this type apart from the BadFile of
// the scene loader tests.
struct BadFile {
    const char* name;
    std::string xml;
    std::string error; // after "bad.xml:"
};

class DataFileLimitsTest : public SimulationTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DataFileLimitsTest, IsOneErrorWithItsLineAndLoadsNothing) {
    LoadedTree tree = SceneLoader::LoadText(GetParam().xml, "bad.xml", false);
    // The whole message is compared, so a second error, another line number or a changed wording
    // fails the row.
    EXPECT_EQ(tree.error, "bad.xml:" + GetParam().error);
    // Some rows hold valid elements ahead of the bad value, such as the object around a component;
    // neither list may keep them after the error.
    EXPECT_TRUE(tree.objects.empty());
    EXPECT_TRUE(tree.roots.empty());
}

// Leaves the item tag open. Each row that uses it adds PreAlloc and then closes the item and the
// collection itself.
const std::string Pool = "<PrefabPoolCollection><item Prefab=\"@templates/Balloon.xml\" ";

std::string ManyObjects(std::size_t count) {
    std::string xml = "<scene>\n";
    for (std::size_t i = 0; i < count; ++i)
        xml += "<object/>\n";
    return xml + "</scene>";
}

std::string Pools(int count, int preAlloc) {
    std::string items;
    for (int i = 0; i < count; ++i)
        items += "<item Prefab=\"@templates/Balloon.xml\" PreAlloc=\"" + std::to_string(preAlloc) + "\"/>";
    return Component("PoolManager", "", "<PrefabPoolCollection>" + items + "</PrefabPoolCollection>");
}

// One character more than a value may have: 65537 digits for the limit of 65536. An attribute row
// and a text row share it, since both ways of writing a value are held to the same length.
const std::string LongValue(SceneLoader::MaxValueLength + 1, '1');

// Several numbers are picked so that a wrapped value would look legal: 4294967304 is 2^32 + 8 and
// would become 8 in 32 bits, and 1099511627776 is 2^40 and would become 0. They must be refused
// before they are narrowed, which is why their errors give the range of the type and not that of
// the field. The oversized file is nothing but spaces, so getting the size error, and not one
// about XML, shows that the size is checked before the text is parsed.
INSTANTIATE_TEST_SUITE_P(
    Table, DataFileLimitsTest,
    ::testing::Values(
        BadFile{"PreAllocOfTwoBillion",
                Component("PoolManager", "", Pool + "PreAlloc=\"2000000000\"/></PrefabPoolCollection>"),
                "3: '2000000000' is outside 0 to 10000"},
        BadFile{"PreAllocPastThirtyTwoBits",
                Component("PoolManager", "", Pool + "PreAlloc=\"4294967304\"/></PrefabPoolCollection>"),
                "3: '4294967304' is outside -2147483648 to 2147483647"},
        BadFile{"CountPastSixtyFourBits",
                Component("SpawnerSystemBalloon", "maxNumberOfItems=\"99999999999999999999\""),
                "3: '99999999999999999999' is too large for a whole number"},
        BadFile{"MaxItemsPastThirtyTwoBits",
                Component("SpawnerSystemBalloon", "maxNumberOfItems=\"99999999999\""),
                "3: '99999999999' is outside -2147483648 to 2147483647"},
        BadFile{"MaxItemsAboveItsLimit", Component("SpawnerSystemBalloon", "maxNumberOfItems=\"20000\""),
                "3: '20000' is outside 0 to 10000"},
        BadFile{"MaskPastThirtyTwoBits", Component("InputController", "touchLayerMask=\"1099511627776\""),
                "3: '1099511627776' is outside 0 to 4294967295"},
        BadFile{"OrthographicSizeZero", Component("Camera", "orthographicSize=\"0\""),
                "3: '0' is outside 0.001 to 1000000"},
        BadFile{"OrthographicSizeNegative", Component("Camera", "orthographicSize=\"-8\""),
                "3: '-8' is outside 0.001 to 1000000"},
        BadFile{"FloatPastItsType", Component("Camera", "nearClipPlane=\"1e39\""),
                "3: '1e39' is outside -3.40282346638529e+38 to 3.40282346638529e+38"},
        BadFile{"ColourChannelAboveOne", Component("Camera", "backgroundColor=\"0.5 2 0.5\""),
                "3: colour '0.5 2 0.5' has a channel outside 0 to 1"},
        BadFile{"MinimumDelayAboveMaximum",
                Component("SpawnerSystemBalloon", "minDelayInSeconds=\"6\" maxDelayInSeconds=\"2\""),
                "3: minDelayInSeconds 6.000000 is above maxDelayInSeconds 2.000000 on component "
                "'SpawnerSystemBalloon'"},
        BadFile{"ListAsAnAttribute", Component("SpawnerSystemBalloon", "spawnObjectNames=\"Balloon\""),
                "3: a list is written as <item> elements, not as 'Balloon'"},
        BadFile{"LayerOutOfRange", "<scene>\n<object name=\"o\" layer=\"32\"/>\n</scene>",
                "2: layer 32 is outside 0 to 31"},
        BadFile{"ObjectsNestedTooDeep", "<scene>\n" + Nested("<object>", "</object>", 17500) + "\n</scene>",
                "2: elements nested more than 64 levels deep"},
        BadFile{"LargerThanAFileMayBe", std::string(SceneLoader::MaxFileSize + 1, ' '),
                "1: the file is 4194305 bytes, more than 4194304"},
        BadFile{"AnAttributeLongerThanAValueMayBe",
                Component("Camera", "nearClipPlane=\"" + LongValue + "\""),
                "3: attribute 'nearClipPlane' is longer than 65536 characters"},
        BadFile{"ATextLongerThanAValueMayBe",
                Component("SpawnerSystemBalloon", "",
                          "<spawnObjectNames><item>" + LongValue + "</item></spawnObjectNames>"),
                "3: a text longer than 65536 characters"},
        BadFile{"MoreObjectsThanAFileMayHold", ManyObjects(SceneLoader::MaxObjects + 1),
                "50002: more than 50000 objects"},
        BadFile{"MorePooledCopiesThanTheGameMakes", Pools(13, 10000),
                "3: the pools make 130000 copies at start, more than 20000 on component 'PoolManager'"},
        BadFile{"ItemsNestedTooDeep",
                Component("SpawnerSystemBalloon", "",
                          "<spawnObjectNames>" + Nested("<item>", "</item>", 10000) + "</spawnObjectNames>"),
                "3: elements nested more than 64 levels deep"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value at or just past the end of its range. The error leaves out "limit.xml:3: ", which the
// test puts in front.
struct ValueAtALimit {
    const char* name;
    const char* type;
    std::string attributes;
    std::string error; // "" when the file loads
};

class FloatLimitTest : public SimulationTest, public ::testing::WithParamInterface<ValueAtALimit> {};

// A float's nearest value to a decimal limit may lie just below it (0.01) or just above (0.001).
TEST_P(FloatLimitTest, ALimitWrittenInTheFileIsWithinTheRangeAndJustPastItIsNot) {
    LoadedTree tree =
        SceneLoader::LoadText(Component(GetParam().type, GetParam().attributes), "limit.xml", false);
    // A file that loads has an empty error, so a row without one is compared with "" and not with
    // the bare file and line.
    EXPECT_EQ(tree.error, GetParam().error.empty() ? "" : "limit.xml:3: " + GetParam().error);
}

// The nearest float to 0.01 is about 0.0099999998, so comparing it with the double 0.01 would
// refuse the very limit the message names. Rows at a limit therefore expect no error, and the row
// after each one steps just past it.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatLimitTest,
    ::testing::Values(
        ValueAtALimit{"IdleCheckAtItsLeast", "SpawnerSystemBalloon", "idleCheckSeconds=\"0.01\"", ""},
        ValueAtALimit{"IdleCheckJustBelow", "SpawnerSystemBalloon", "idleCheckSeconds=\"0.0099\"",
                      "'0.0099' is outside 0.01 to 3600"},
        ValueAtALimit{"IdleCheckAtItsMost", "SpawnerSystemBalloon", "idleCheckSeconds=\"3600\"", ""},
        ValueAtALimit{"IdleCheckJustAbove", "SpawnerSystemBalloon", "idleCheckSeconds=\"3600.01\"",
                      "'3600.01' is outside 0.01 to 3600"},
        ValueAtALimit{"OrthographicSizeAtItsLeast", "Camera", "orthographicSize=\"0.001\"", ""},
        ValueAtALimit{"OrthographicSizeJustBelow", "Camera", "orthographicSize=\"0.00099\"",
                      "'0.00099' is outside 0.001 to 1000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationTest, LineNumbersStayRightFarIntoALargeFile) {
    std::string xml = "<scene>\n";
    for (int i = 0; i < 20000; ++i)
        xml += "<object name=\"o" + std::to_string(i) + "\"/>\n";
    xml += "<object name=\"bad\" layer=\"99\"/>\n</scene>";
    EXPECT_EQ(SceneLoader::LoadText(xml, "big.xml", false).error,
              "big.xml:20002: layer 99 is outside 0 to 31");
}

TEST_F(SimulationTest, AFileLargerThanTheLimitIsRefusedUnread) {
    const fs::path folder = fs::path(DataDir()) / "scenes";
    // An output stream creates the file but not its folder, so the folder has to be there first.
    fs::create_directories(folder);
    {
        // The inner block ends the stream's life, which writes out and closes the file before it
        // is loaded; otherwise its size could still be short.
        std::ofstream huge(folder / "huge.xml");
        huge << "<scene>\n";
        huge << std::string(SceneLoader::MaxFileSize, ' ') << "</scene>";
    }
    // Kept as a copy, because the next line replaces the roots and they have to be put back for
    // the tests that follow.
    const std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({DataDir()});
    const LoadedTree tree = SceneLoader::LoadFile("scenes/huge.xml", false);
    Resources::SetRoots(roots);
    // The opening tag and its newline are 8 bytes and the closing tag 8 more: 4194304 + 16 =
    // 4194320.
    EXPECT_EQ(tree.error, "scenes/huge.xml:1: the file is 4194320 bytes, more than 4194304");
}

TEST_F(SimulationTest, AQuitAskedForDuringALoadStopsItWithoutAnErrorLine) {
    Application::Quit();
    const LoadedTree tree = SceneLoader::LoadText(ManyObjects(3), "long.xml", false);
    const bool loaded = SceneManager::LoadSceneNow("game");
    // Taken back before the expectations, so that a failing one cannot leave the request standing
    // for later tests.
    Application::ResetQuit();
    EXPECT_EQ(tree.error, "long.xml:2: loading stopped: the game is closing");
    EXPECT_TRUE(tree.objects.empty());
    EXPECT_FALSE(loaded);
    // The reason is handed back in the tree's error, yet closing the game is no fault of the data,
    // so nothing may be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SimulationTest, TemplatesReachedThroughTooManyOthersAreRefused) {
    const fs::path folder = fs::path(DataDir()) / "templates";
    fs::create_directories(folder);
    // Each template's pool names the next one, chain0 to chain39, which is more than the 32
    // allowed. The last names a chain40 that is not written, but the limit is met long before it.
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // when the load starts.
    for (int i = 0; i < 40; ++i)
        std::ofstream(folder / ("chain" + std::to_string(i) + ".xml"))
            << "<template><object name=\"c" << i
            << "\"><component type=\"PoolManager\"><PrefabPoolCollection>"
            << "<item Prefab=\"@templates/chain" << i + 1
            << ".xml\"/></PrefabPoolCollection></component></object></template>";
    const std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({DataDir()});
    // The refusal happens deep in the chain and has to reach the template that was asked for: the
    // caller gets null, not a template with part of its pools.
    EXPECT_EQ(Resources::LoadTemplate("templates/chain0.xml"), nullptr);
    Resources::SetRoots(roots);
    EXPECT_TRUE(log.Contains("is reached through more than 32 templates that refer to one another"));
}
} // namespace
