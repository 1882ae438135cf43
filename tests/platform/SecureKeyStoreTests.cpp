/*
 * Stores, replaces and deletes a secret under an awkward key, and checks the folder that results.
 */
#include "platform/SecureKeyStore.h"

#include "engine/core/Paths.h"
#include "support/EngineTest.h"

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;

using SecureKeyStoreTest = EngineTest;

TEST_F(SecureKeyStoreTest, KeepsAnyKeyInsideAFolderThatIsClosedToOthers) {
    const std::string key = "../outside";
    // The length is given because the text would otherwise end at the zero byte.
    const std::string secret("a\0b\n", 4);
    SecureKeyStore::SetValue(key, "replaced");
    SecureKeyStore::SetValue(key, secret);
    EXPECT_EQ(SecureKeyStore::GetValue(key), secret);
    EXPECT_EQ(SecureKeyStore::GetValue("other"), "");

    const std::vector<fs::directory_entry> entries(fs::directory_iterator(Paths::DataFolder()), {});
    // A key used as a path would have landed beside this folder.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().status().permissions(), fs::perms::owner_all);

    SecureKeyStore::DeleteValue(key);
    // Deleting a key that is already gone does no harm.
    SecureKeyStore::DeleteValue(key);
    EXPECT_EQ(SecureKeyStore::GetValue(key), "");
}

} // namespace
} // namespace glimmer::test
