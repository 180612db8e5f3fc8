/*
 * Checks that listing a folder walks its subfolders, filters by kind and returns sorted paths
 * relative to the root, and that a replaced root returns to its default when the statics are
 * reset.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "TestPaths.h"

namespace qel::test {
namespace {

class ResourceFoldersTest : public DataTest {};

TEST_F(ResourceFoldersTest, ListsOneKindRecursivelyInPathOrder) {
    TempAssets assets;
    assets.Write("Data/b.json", "{}");
    assets.Write("Data/a/z.JSON", "{}");
    assets.Write("Data/a/y.json", "{}");
    assets.Write("Data/a/notes.txt", "x");
    assets.Write("Other/c.json", "{}");

    auto files = engine::Resources::List("Data", engine::Resources::JsonKind());
    std::vector<std::string> paths;
    for (auto& f : files) paths.push_back(f.path);
    // The upper-case .JSON file is kept, so the extension match ignores case, while notes.txt is
    // dropped.
    EXPECT_EQ(paths, (std::vector<std::string>{"Data/a/y.json", "Data/a/z.JSON", "Data/b.json"}));
    EXPECT_EQ(files[0].name, "y");
    EXPECT_EQ(engine::Resources::ReadText(files[2].fullPath), "{}");
    // Without a kind all four files under Data count, notes.txt included, but not the one under
    // Other.
    EXPECT_EQ(engine::Resources::List("Data").size(), 4u);
    EXPECT_TRUE(engine::Resources::List("Missing").empty());
}

TEST_F(ResourceFoldersTest, RootDefaultsToTheSourceAssetsAndResetsWithTheStatics) {
    const auto defaultRoot = engine::Resources::Root();
    EXPECT_EQ(defaultRoot, std::filesystem::path(QEL_SOURCE_ASSETS));
    engine::Resources::SetRoot("/elsewhere");
    EXPECT_EQ(engine::Resources::Root(), std::filesystem::path("/elsewhere"));
    engine::ResetStatics();
    EXPECT_EQ(engine::Resources::Root(), defaultRoot);
    // A file that cannot be read gives an empty optional, not an empty string.
    EXPECT_FALSE(engine::Resources::ReadText("/no/such/file.json").has_value());
}

}  // namespace
}  // namespace qel::test
