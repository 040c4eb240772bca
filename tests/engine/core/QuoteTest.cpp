/*
 * Checks how text is shortened and quoted for messages. Short input passes unchanged, while long
 * input keeps its start and end around a "..." marker, with cuts only between UTF-8 characters.
 */
#include "engine/core/Quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::CutForMessage;
using engine::kMaxQuotedBytes;
using engine::Quote;

TEST(Quote, ShortInputIsShownWhole) {
    EXPECT_EQ(Quote("Enemy"), "\"Enemy\"");
    EXPECT_EQ(Quote(""), "\"\"");
    const std::string exact(kMaxQuotedBytes, 'x');
    EXPECT_EQ(CutForMessage(exact), exact);
}

TEST(Quote, LongInputKeepsItsStartAndEnd) {
    const std::string huge = "Level/" + std::string(50'000'000, 'x') + "/Zone 3/Enemy";
    const std::string shown = Quote(huge);
    // The 5 extra bytes are the two quotes and the three dots.
    EXPECT_LE(shown.size(), kMaxQuotedBytes + 5);
    EXPECT_EQ(shown.substr(0, 10), "\"Level/xxx");
    EXPECT_NE(shown.find("xxx...xxx"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 14), "/Zone 3/Enemy\"");
}

TEST(Quote, CutNeverSplitsAUtf8Sequence) {
    // "é" is two bytes; the ASCII ends put both cut points inside one, so both have to move.
    std::string text = "a";
    for (int i = 0; i < 200; ++i)
        text += "\xC3\xA9";
    text += "b";
    const std::string cut = CutForMessage(text);
    const size_t marker = cut.find("...");
    ASSERT_NE(marker, std::string::npos);
    // One byte for "a" plus two per letter makes an uncut start odd in length. The tail, whole
    // letters plus "b", is odd for the same reason.
    EXPECT_EQ(marker % 2, 1u) << "the start ends between letters";
    EXPECT_EQ((cut.size() - marker - 3) % 2, 1u) << "the end starts at a letter";
    EXPECT_EQ(cut.substr(marker + 3, 2), "\xC3\xA9");
}

}  // namespace
