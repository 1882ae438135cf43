#include "platform/UrlOpener.h"
#include "support/EngineTest.h"

namespace glimmer::test {
namespace {

using UrlOpenerTest = EngineTest;

TEST_F(UrlOpenerTest, OpensOnlyWebMailMessageAndStoreLinks) {
    for (const char* url : {"http://a.example/x?y=1", "HTTPS://a.example", "mailto:a@b.example?subject=Hi there",
                            "sms:?body=Hi", "market://details?id=a.b"}) {
        EXPECT_TRUE(UrlOpener::Open(url)) << url;
    }
    for (const char* url :
         {"", "/etc/passwd", "file:///etc/passwd", "javascript:alert(1)", "smb://host/x", "--help", "http:///x"}) {
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
}

} // namespace
} // namespace glimmer::test
