/*
 * Checks which addresses the engine agrees to open, and that the headless clipboard keeps its text
 * until an engine reset. Each URL row goes through the predicate first and the opener second, and
 * the list of recorded opens must agree with both.
 */
#include "engine/platform/Browser.h"
#include "engine/platform/Clipboard.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

struct UrlRow {
    const char* url;
    bool openable;
};

class BrowserUrls : public Fresh, public ::testing::WithParamInterface<UrlRow> {};

TEST_P(BrowserUrls, OnlyPlainWebAddressesAreHandedOn) {
    const auto row = GetParam();
    EXPECT_EQ(engine::Browser::IsOpenableURL(row.url), row.openable);
    EXPECT_EQ(engine::Browser::OpenURL(row.url), row.openable);  // headless: recorded, not opened
    // The exact count relies on each row starting with an empty list.
    EXPECT_EQ(engine::Browser::OpenedURLs().size(), row.openable ? 1u : 0u);
}

// The refused rows cover a missing host, other schemes, an empty string, a space or newline
// inside, and a character before the scheme.
INSTANTIATE_TEST_SUITE_P(Rows, BrowserUrls,
                         ::testing::Values(UrlRow{"https://example.com/privacy", true},
                                           UrlRow{"http://example.com", true}, UrlRow{"https://", false},
                                           UrlRow{"https:///etc/passwd", false}, UrlRow{"file:///etc/passwd", false},
                                           UrlRow{"javascript:alert(1)", false}, UrlRow{"", false},
                                           UrlRow{"https://a.com/x y", false}, UrlRow{"https://a.com/\n--x", false},
                                           UrlRow{"-https://a.com", false}));

class Clipboards : public Fresh {};

TEST_F(Clipboards, HeadlessKeepsTheTextUntilReset) {
    engine::Clipboard::SetText("4f2a9c0d11be");
    EXPECT_EQ(engine::Clipboard::GetText(), "4f2a9c0d11be");
    engine::Engine::ResetAll();
    EXPECT_EQ(engine::Clipboard::GetText(), "");
}

}  // namespace
}  // namespace qel::test
