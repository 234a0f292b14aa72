// The value writer of both XML documents.
#include "xmlout/xml_text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EscapeApos, ReplacesApostrophesOnly) {
    EXPECT_EQ(escape_apos("O'Brien's <&amp;> \"x\""), "O&apos;Brien&apos;s <&amp;> \"x\"");
    EXPECT_EQ(escape_apos("&apos;"), "&apos;");
}

TEST(XmlText, PlainAsciiStaysByteForByte) {
    std::string all;
    for (int c = 32; c < 127; ++c)
        if (c != '&' && c != '<' && c != '>' && c != '"' && c != '\'')
            all += static_cast<char>(c);
    EXPECT_EQ(xml_text(all), all);
    EXPECT_EQ(xml_text(""), "");
}

TEST(XmlText, MakesAnyTextWellFormed) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        // The five XML references stay; their characters are escaped.
        {"&amp;&lt;&gt;&quot;&apos;", "&amp;&lt;&gt;&quot;&apos;"},
        {"a<b>c\"d'e", "a&lt;b&gt;c&quot;d&apos;e"},
        {"<no project title>", "&lt;no project title&gt;"},
        // Other names become decimal references; unknown names and stray "&" are text.
        {"caf&eacute; &euro;5 &Scaron;&oelig;", "caf&#233; &#8364;5 &#352;&#339;"},
        {"&Eacute;&eacute;", "&#201;&#233;"},
        {"R&D", "R&amp;D"},
        {"a & b", "a &amp; b"},
        {"&bogus; &; &#; &#x; &amp", "&amp;bogus; &amp;; &amp;#; &amp;#x; &amp;amp"},
        {"&eacute", "&amp;eacute"},
        {"&", "&amp;"},
        // Character references stay when XML allows the character, else U+FFFD.
        {"&#233;&#x1F600;&#128512;", "&#233;&#x1F600;&#128512;"},
        {"&#55357;&#56832;", "&#65533;&#65533;"},
        {"&#1;&#0;&#xFFFE;&#1114112;", "&#65533;&#65533;&#65533;&#65533;"},
        {"&#123456789;", "&amp;#123456789;"},
        // Control characters: tab, LF, CR and DEL as references, the others dropped.
        {std::string("a\tb\nc\rd\x7f"
                     "e"),
         "a&#9;b&#10;c&#13;d&#127;e"},
        {std::string("x\x01\x1f\x0by", 5), "xy"},
        {std::string("x\0y", 3), "xy"},
        // Bytes 128-255 as their Windows-1252 characters.
        {"caf\xe9", "caf&#233;"},
        {"\x80\x81\x9f\xa0\xff", "&#8364;&#129;&#376;&#160;&#255;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml_text(c.in), c.out) << c.in;
}

TEST(HtmlEntityCodePoint, KnowsTheHtml4Names) {
    EXPECT_EQ(html_entity_code_point("eacute"), 233);
    EXPECT_EQ(html_entity_code_point("Eacute"), 201);
    EXPECT_EQ(html_entity_code_point("nbsp"), 160);
    EXPECT_EQ(html_entity_code_point("euro"), 8364);
    EXPECT_EQ(html_entity_code_point("zwnj"), 8204);
    EXPECT_EQ(html_entity_code_point("AElig"), 198);
    EXPECT_EQ(html_entity_code_point("EACUTE"), -1);
    EXPECT_EQ(html_entity_code_point(""), -1);
    EXPECT_EQ(html_entity_code_point("bogus"), -1);
}

} // namespace
} // namespace qv
