// SHA-512, the protection password verifier, and the watermark.

#include "documents/office/protection.h"
#include "documents/office/sha512.h"
#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/office_fixtures/docx_builder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zova::office {
namespace {

// Writes each digest byte as two lowercase hex digits, high nibble first, so byte 0xcf becomes
// "cf" and a 64-byte digest becomes the 128-character strings the cases compare against.
std::string Hex(const Sha512Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t byte : digest) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// Test-side Base64 decoder, kept apart from the library's encoder so the two can check each other.
// Each character adds 6 bits to buffer, and a byte is written whenever 8 or more bits are pending.
// Decoding stops at the first '=' or at any character outside the alphabet, and leftover bits are
// dropped. Example "Zg==": Z=25 and g=32 give (25<<6)|32 = 1632 with 12 bits pending; 1632>>4 =
// 102, which is 'f', and the 4 remaining bits are discarded at '='.
std::string FromBase64(std::string_view text) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // A character's position in this string is its 6-bit value.
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = std::strchr(alphabet, c);
        if (c == '=' || at == nullptr) {
            break;
        }
        // At most 13 bits are ever pending, so older bits shifted off the top of the 32-bit buffer
        // are never bits that are still needed.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(at - alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

TEST(OfficeProtection, Sha512MatchesKnownDigests) {
    // A SHA-512 block is 128 bytes and padding needs one 0x80 byte plus a 16-byte length, so 111
    // bytes still fit in one block, 112 force a second, and 128 fill a whole block exactly.
    struct Case {
        std::string message;
        const char* digest;
    };
    // FIPS 180 examples, and the lengths around the padding boundaries of a 128-byte block.
    const Case cases[] = {
        {"", "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2"
             "f63b931bd47417a81a538327af927da3e"},
        {"abc", "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3fe"
                "ebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopqrstu",
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d"
         "329eeb6dd26545e96e55b874be909"},
        {std::string(111, 'a'), "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404"
                                "df811b953828274461673c68d04e297b0eb7b2b4d60fc6b566a2"},
        {std::string(112, 'a'), "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33"
                                "e568b88fd2d970929b719ecbb152f58f130a407c8830604b70ca"},
        {std::string(128, 'a'), "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a243667807ed300"
                                "314b95cacdd579f3e33abdfbe351909519a846d465c59582f321"},
        {std::string(1000000, 'a'), "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244"
                                    "877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
    };
    // Traces the length rather than the message, because the million-character case would flood
    // the failure output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(Hex(Sha512(c.message)), c.digest);
    }
}

// The inputs of length 3n, 3n+1 and 3n+2 cover encodings with no padding, two '=' and one '='.
TEST(OfficeProtection, Base64MatchesTheStandardExamples) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
    }
}

TEST(OfficeProtection, PasswordVerifierMatchesAnIndependentComputation) {
    // Reference values from a separate implementation of the word processor's algorithm, checked
    // against a published SHA-1 example of it.
    EXPECT_EQ(LegacyPasswordKey("zova"), 0xC73CCAA7u);
    EXPECT_EQ(LegacyPasswordKey("test"), 0x1FC6CBEBu);
    EXPECT_EQ(LegacyPasswordKey("abcdefghijklmnopq"), 0x5A05C6BCu);
    EXPECT_EQ(LegacyPasswordKey("abcdefghijklmnopq"),
              LegacyPasswordKey("abcdefghijklmno")); // 15 characters count
    // The 24-character salt ends in two '=', so it decodes to 16 bytes; the hash runs 100000
    // iterations and is compared in its Base64 form.
    EXPECT_EQ(Base64Encode(ProtectionHash("test", FromBase64("uq81pJRRGFIY5U+E9gt8tA=="), 100000)),
              "g9CHYMOM7WUi1tmR6BatdG49DwaK5wb2FiuTeOlWw61xCpTmD69PJ4g6tvCUTpX3T4tYDAmXAdcura22jlcIug==");
    // A fixed salt of bytes 0 to 15 makes the hash deterministic, and it encodes to the w:salt
    // value checked below.
    std::string salt;
    for (int i = 0; i < 16; ++i) {
        salt += static_cast<char>(i);
    }
    // Existing settings children let the test see where the new elements are inserted, not only
    // whether they exist.
    pugi::xml_document settings;
    pugi::xml_node root = settings.append_child("w:settings");
    root.append_child("w:zoom");
    root.append_child("w:defaultTabStop");
    root.append_child("w:compat");
    ApplyTrackedChangesProtection(root, "zova", salt);
    std::string order;
    for (pugi::xml_node child : root.children()) {
        order += std::string(child.name()) + " ";
    }
    // Both new elements land between w:zoom and w:defaultTabStop rather than being appended after
    // w:compat.
    EXPECT_EQ(order, "w:zoom w:trackRevisions w:documentProtection w:defaultTabStop w:compat ");
    pugi::xml_node protection = root.child("w:documentProtection");
    EXPECT_STREQ(protection.attribute("w:edit").value(), "trackedChanges");
    EXPECT_STREQ(protection.attribute("w:enforcement").value(), "1");
    EXPECT_STREQ(protection.attribute("w:cryptAlgorithmSid").value(), "14");
    // Matches the iteration count used for ProtectionHash above.
    EXPECT_STREQ(protection.attribute("w:cryptSpinCount").value(), "100000");
    EXPECT_STREQ(protection.attribute("w:salt").value(), "AAECAwQFBgcICQoLDA0ODw==");
    EXPECT_STREQ(protection.attribute("w:hash").value(),
                 "S+JIip76HfMQbTw8rIEKf1574lHZJbu9LGvjw9qij4WWJsKwO0F3s9/w2znBy3je3wui7p620Fe6UMoo/rLj6g==");

    // Applying protection a second time with an empty password still sets tracked-changes editing
    // but writes no hash, and it replaces the earlier element instead of adding another one.
    ApplyTrackedChangesProtection(root, "", salt);
    protection = root.child("w:documentProtection");
    EXPECT_STREQ(protection.attribute("w:edit").value(), "trackedChanges");
    EXPECT_FALSE(protection.attribute("w:hash"));
    EXPECT_FALSE(protection.next_sibling("w:documentProtection"));
}

TEST(OfficeProtection, ProtectedDocumentVerifiesItsPassword) {
    fixtures::DocxSpec layout;
    layout.Body = fixtures::P("text");
    WordDocument doc = WordDocument::FromBytes(fixtures::MakeDocx(layout));
    doc.ProtectTrackedChanges("zova");
    doc.ProtectTrackedChanges("zova"); // protecting twice leaves one setting
    const std::string bytes = doc.SaveToBytes();
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    WordDocument reopened = WordDocument::FromBytes(bytes);
    pugi::xml_node settings = reopened.Settings().document_element();
    // Counts the children with each name, so a second ProtectTrackedChanges call that duplicated
    // either element would fail here.
    EXPECT_EQ(std::distance(settings.children("w:documentProtection").begin(),
                            settings.children("w:documentProtection").end()),
              1);
    EXPECT_EQ(std::distance(settings.children("w:trackRevisions").begin(),
                            settings.children("w:trackRevisions").end()),
              1);
    pugi::xml_node protection = settings.child("w:documentProtection");
    // Recomputes the hash from the saved salt, so the stored hash must come from this password and
    // salt; the one-letter change below must produce a different hash.
    const std::string salt = FromBase64(protection.attribute("w:salt").value());
    EXPECT_EQ(salt.size(), 16u);
    EXPECT_EQ(Base64Encode(ProtectionHash("zova", salt, 100000)), protection.attribute("w:hash").value());
    EXPECT_NE(Base64Encode(ProtectionHash("zovb", salt, 100000)), protection.attribute("w:hash").value());
}

// find_node visits every descendant in document order, and because the predicate always returns
// false the walk never stops early, so every v:shape in the part is collected.
std::vector<pugi::xml_node> Shapes(WordDocument& doc, const std::string& part) {
    std::vector<pugi::xml_node> out;
    doc.GetPackage().ReadXml(part).find_node([&](pugi::xml_node node) {
        if (std::strcmp(node.name(), "v:shape") == 0) {
            out.push_back(node);
        }
        return false;
    });
    return out;
}

// A body with no header makes AddWatermark create the header part and its section reference.
TEST(OfficeWatermark, DocumentWithoutHeaderGetsOne) {
    fixtures::DocxSpec layout;
    layout.Body = fixtures::P("text");
    WordDocument doc = WordDocument::FromBytes(fixtures::MakeDocx(layout));
    doc.AddWatermark("Incomplete Proposal - Do Not Sign", 3);
    const std::string bytes = doc.SaveToBytes();
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    WordDocument reopened = WordDocument::FromBytes(bytes);
    const auto headers = reopened.HeaderParts();
    ASSERT_EQ(headers.size(), 1u);
    pugi::xml_node sectPr = reopened.Body().child("w:sectPr");
    // The new default headerReference must be the first child of the body's sectPr.
    EXPECT_STREQ(sectPr.first_child().name(), "w:headerReference");
    EXPECT_STREQ(sectPr.first_child().attribute("w:type").value(), "default");
    const auto shapes = Shapes(reopened, headers[0]);
    ASSERT_EQ(shapes.size(), 1u);
    pugi::xml_node shape = shapes[0];
    // The trailing 3 in the id comes from the second argument of AddWatermark.
    EXPECT_STREQ(shape.attribute("id").value(), "PowerPlusWaterMarkObject3");
    EXPECT_STREQ(shape.attribute("type").value(), "#_x0000_t136");
    EXPECT_STREQ(shape.attribute("fillcolor").value(), "red");
    EXPECT_STREQ(shape.attribute("stroked").value(), "f");
    EXPECT_STREQ(shape.child("v:fill").attribute("opacity").value(), ".5");
    EXPECT_STREQ(shape.child("v:textpath").attribute("string").value(), "Incomplete Proposal - Do Not Sign");
    // Each style property is searched for as a substring, so their order and any extra properties
    // in the style do not matter.
    const std::string style = shape.attribute("style").value();
    for (const char* piece : {"rotation:315", "width:480pt", "height:165pt", "mso-position-horizontal:center",
                              "mso-position-vertical-relative:margin"}) {
        EXPECT_NE(style.find(piece), std::string::npos) << piece;
    }
    // The shape's type must be defined by a v:shapetype in the same header part.
    EXPECT_TRUE(reopened.GetPackage().ReadXml(headers[0]).find_node([](pugi::xml_node node) {
        return std::strcmp(node.name(), "v:shapetype") == 0;
    }));
}

TEST(OfficeWatermark, EveryHeaderOfEverySectionGetsIt) {
    fixtures::DocxSpec layout;
    layout.Headers = {fixtures::P("default header"), fixtures::P("first page header")};
    layout.Footers = {fixtures::P("footer")};
    // A second section with a header of its own, declared through an extra part.
    layout.Body =
        fixtures::P("one") +
        R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rIdOwn"/></w:sectPr></w:pPr></w:p>)" +
        fixtures::P("two");
    // The entry gives the part path, its content type, the relationship id that the
    // paragraph-level sectPr above refers to as rIdOwn, the relationship kind, and the part's XML.
    layout.Extras.push_back(
        {"word/header9.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml",
         "rIdOwn", "header",
         std::string("<w:hdr ") + fixtures::kMainNamespaces + ">" + fixtures::P("own") + "</w:hdr>"});
    WordDocument doc = WordDocument::FromBytes(fixtures::MakeDocx(layout));
    doc.AddWatermark("Incomplete Agreement - Do Not Sign", 7);
    const std::string bytes = doc.SaveToBytes();
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    WordDocument reopened = WordDocument::FromBytes(bytes);
    const auto headers = reopened.HeaderParts();
    // header9 comes first because its section ends earlier in the body than the final section,
    // which owns header1 and header2.
    EXPECT_EQ(headers,
              (std::vector<std::string>{"word/header9.xml", "word/header1.xml", "word/header2.xml"}));
    for (const auto& header : headers) {
        SCOPED_TRACE(header);
        EXPECT_EQ(Shapes(reopened, header).size(), 1u);
    }
    // Footers are left without the watermark even though they are also section parts.
    EXPECT_EQ(Shapes(reopened, "word/footer1.xml").size(), 0u);
}

} // namespace
} // namespace zova::office
