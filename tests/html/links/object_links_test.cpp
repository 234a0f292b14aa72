// Page names, display texts, object links and same-page anchor links.

#include "html/links/display_texts.h"
#include "html/links/object_links.h"
#include "html/links/page_names.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// Two project files with objects whose custom-order numbers are set as pass 1 would set them.
class ObjectLinks : public ::testing::Test {
  protected:
    // Sales is file 3 and Billing file 2, so page names use f3_ and f2_. Billing's stored name
    // holds an encoded apostrophe.
    ObjectLinks()
        : sales("Sales", 3), billing("Bill&apos;s", 2), amount(&sales, "Amount", 12),
          lines(&sales, "Lines", 44), print(&sales, "Print Invoice", 105),
          invoice(&billing, "Invoice", 9) {
        // Stems use custom_order, not the ID. Amount (ID 12) and Print Invoice (ID 105) both get
        // 12, and Lines (ID 44) and Invoice (ID 9) both get 7; the kind letter and the file number
        // keep these stems apart.
        amount.custom_order = 12;
        lines.custom_order = 7;
        print.custom_order = 12;
        invoice.custom_order = 7;
    }

    FmpFile sales;
    FmpFile billing;
    FieldObject amount;
    RelationObject lines;
    ScriptObject print;
    LayoutObject invoice;
};

// The expected link is built from the address, the target panel of the given file number and the
// text, with no line end after the closing tag.
std::string link(const std::string& address, int file_number, const std::string& text) {
    return "<a href=\"" + address + "\"\n target=\"f" + std::to_string(file_number) +
           "_Detl_Xref_Panel\">\n" + text + "</a>";
}

TEST(PageNames, KindLettersAndWords) {
    // Any code outside the four known ones, 0 included, gives Z and Unknown.
    const int codes[] = {111, 222, 333, 444, 0, 17, 999};
    const char* letters[] = {"S", "F", "R", "L", "Z", "Z", "Z"};
    const char* words[] = {"Script",  "Field",   "Relation", "Layout",
                           "Unknown", "Unknown", "Unknown"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kind_letter(codes[i]), letters[i]) << codes[i];
        EXPECT_EQ(object_kind_text(codes[i]), words[i]) << codes[i];
    }
}

TEST_F(ObjectLinks, StemsAndPageFilesUseFileNumberAndCustomOrder) {
    // The cross-reference panel name depends only on the file number.
    EXPECT_EQ(xref_panel_name(&sales), "f3_Detl_Xref_Panel");
    // A stem is the file number, an underscore, the kind letter and the custom order. The page
    // file adds an f in front and .html at the end, so 3_F12 becomes f3_F12.html.
    EXPECT_EQ(object_page_stem_field(&amount), "3_F12");
    EXPECT_EQ(object_page_file_field(&amount), "f3_F12.html");
    EXPECT_EQ(object_page_stem_relation(&lines), "3_R7");
    EXPECT_EQ(object_page_file_relation(&lines), "f3_R7.html");
    EXPECT_EQ(object_page_stem_script(&print), "3_S12");
    EXPECT_EQ(object_page_file_script(&print), "f3_S12.html");
    EXPECT_EQ(object_page_stem_layout(&invoice), "2_L7");
    EXPECT_EQ(object_page_file_layout(&invoice), "f2_L7.html");
    // The custom order is read on each call with no padding, so 305 gives L305.
    invoice.custom_order = 305;
    EXPECT_EQ(object_page_file_layout(&invoice), "f2_L305.html");
}

TEST_F(ObjectLinks, DisplayTextsByMode) {
    EXPECT_EQ(object_display_text_field(&amount, DisplayMode::Name), TextTriple("Amount"));
    // The first text carries the markup and the third is plain, with no markup. In this mode the
    // second text equals the first.
    const TextTriple qualified = object_display_text_script(&print, DisplayMode::FileAndName);
    EXPECT_EQ(qualified.first, "<strong>Sales:</strong>Print Invoice");
    EXPECT_EQ(qualified.second, qualified.first);
    EXPECT_EQ(qualified.third, "Sales:Print Invoice");
    // Mode values 2 and 3 and the out-of-range -1 all give the ID form, which fills only the first
    // text.
    for (int mode : {2, 3, -1}) {
        const TextTriple id = object_display_text_field(&amount, DisplayMode{mode});
        EXPECT_EQ(id.first, "(12)");
        EXPECT_EQ(id.second, "");
        EXPECT_EQ(id.third, "");
    }
    // The file's display name shows the apostrophe; the object's name is used as stored.
    EXPECT_EQ(object_display_text_layout(&invoice, DisplayMode::FileAndName).third,
              "Bill's:Invoice");
    // A relationship names its master file.
    EXPECT_EQ(object_display_text_relation(&lines, DisplayMode::FileAndName).third, "Sales:Lines");
    // A layout with an empty name and ID 0 gives empty texts in Name mode, only the file prefix in
    // FileAndName mode, and (0) in Id mode.
    LayoutObject unnamed(&sales, "", 0);
    EXPECT_EQ(object_display_text_layout(&unnamed, DisplayMode::Name), TextTriple(""));
    EXPECT_EQ(object_display_text_layout(&unnamed, DisplayMode::FileAndName).first,
              "<strong>Sales:</strong>");
    EXPECT_EQ(object_display_text_layout(&unnamed, DisplayMode::Id).first, "(0)");
}

// An object link: to the object's frameset page where its file writes the detail pages of its kind
// (or link mode Details asks for the details anyway), else to the placeholder frameset; the link
// text in the display mode asked for, the address from the page's own depth.
enum class Linked { Amount, Lines, Print, Invoice };

// One parameterised case holds the object to link, the link and display modes, the prefix from the
// page to the report root, and the expected address, file number and text.
struct LinkCase {
    const char* name;
    bool pages_on; ///< the detail pages of each object's kind are written
    Linked object;
    LinkMode mode;
    DisplayMode display;
    const char* prefix;
    const char* address;
    // This number picks the expected target panel, f<number>_Detl_Xref_Panel.
    int file_number;
    const char* text;
};

// In these cases object links use the script placeholder for every kind, fields included.
const char* const placeholder = "../../html/DummyScriptFrameset.html";

// The frameset address is the prefix, then Details/File_<number>/<kind word>/, then the page file
// named from the stem.
const LinkCase link_cases[] = {
    {"FieldToItsFrameset", true, Linked::Amount, LinkMode::PlaceholderWhenOff, DisplayMode::Name,
     "../../../", "../../../Details/File_3/Field/f3_F12.html", 3, "Amount"},
    {"RelationshipToItsFrameset", true, Linked::Lines, LinkMode::PlaceholderWhenOff,
     DisplayMode::Id, "../../../", "../../../Details/File_3/Relation/f3_R7.html", 3, "(44)"},
    {"ScriptToItsFrameset", true, Linked::Print, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
     "../../../", "../../../Details/File_3/Script/f3_S12.html", 3, "(105)"},
    {"LayoutToItsFrameset", true, Linked::Invoice, LinkMode::PlaceholderWhenOff, DisplayMode::Name,
     "../../../", "../../../Details/File_2/Layout/f2_L7.html", 2, "Invoice"},
    {"FromTheReportRoot", true, Linked::Amount, LinkMode::PlaceholderWhenOff, DisplayMode::Name, "",
     "Details/File_3/Field/f3_F12.html", 3, "Amount"},
    {"WithTheFilesName", true, Linked::Amount, LinkMode::PlaceholderWhenOff,
     DisplayMode::FileAndName, "../../", "../../Details/File_3/Field/f3_F12.html", 3,
     "<strong>Sales:</strong>Amount"},
    {"FieldPagesOff", false, Linked::Amount, LinkMode::PlaceholderWhenOff, DisplayMode::Name,
     "../../../", placeholder, 3, "Amount"},
    {"RelationshipPagesOff", false, Linked::Lines, LinkMode::PlaceholderWhenOff, DisplayMode::Name,
     "../../../", placeholder, 3, "Lines"},
    {"ScriptPagesOff", false, Linked::Print, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
     "../../../", placeholder, 3, "(105)"},
    {"LayoutPagesOff", false, Linked::Invoice, LinkMode::PlaceholderWhenOff, DisplayMode::Name,
     "../../../", placeholder, 2, "Invoice"},
    // Link mode Details always links the details.
    {"DetailsModeWithPagesOff", false, Linked::Amount, LinkMode::Details, DisplayMode::Id,
     "../../../", "../../../Details/File_3/Field/f3_F12.html", 3, "(12)"},
    // Pages in Details/QuorvaneExtras pass "../../": the placeholder in Details/html is one folder
    // up.
    {"PlaceholderFromTheExtrasFolder", false, Linked::Print, LinkMode::PlaceholderWhenOff,
     DisplayMode::Id, "../../", "../html/DummyScriptFrameset.html", 3, "(105)"},
};

class ObjectLink : public ObjectLinks, public ::testing::WithParamInterface<LinkCase> {
  protected:
    // Picks the link function for the case's object, so each kind is reached through its own
    // builder.
    std::string link_of(const LinkCase& c) const {
        switch (c.object) {
        case Linked::Amount:
            return object_link_field(&amount, c.mode, c.display, c.prefix);
        case Linked::Lines:
            return object_link_relation(&lines, c.mode, c.display, c.prefix);
        case Linked::Print:
            return object_link_script(&print, c.mode, c.display, c.prefix);
        case Linked::Invoice:
            return object_link_layout(&invoice, c.mode, c.display, c.prefix);
        }
        // This line is reached only for a value outside the enum.
        return "";
    }
};

TEST_P(ObjectLink, Addresses) {
    const LinkCase& c = GetParam();
    // The switches are set on the file that owns each object: Sales for the field, relationship
    // and script, and Billing for the layout.
    sales.field_output = sales.relation_output = sales.script_output = c.pages_on;
    billing.layout_output = c.pages_on;
    EXPECT_EQ(link_of(c), link(c.address, c.file_number, c.text));
}

// test::CaseName() is passed as the name generator for the instantiated tests.
INSTANTIATE_TEST_SUITE_P(Links, ObjectLink, ::testing::ValuesIn(link_cases), test::CaseName());

TEST_F(ObjectLinks, PlaceholderIsReachedFromThePagesOwnDepth) {
    // The placeholder sits in Details/html, so it takes one "../" less than the page's prefix. An
    // empty prefix, for a page at the root, gets "Details/" in front instead.
    EXPECT_EQ(placeholder_frameset_address("../../../"), "../../html/DummyScriptFrameset.html");
    EXPECT_EQ(placeholder_frameset_address(""), "Details/html/DummyScriptFrameset.html");
}

TEST_F(ObjectLinks, EachKindReadsItsOwnSwitch) {
    // Only the layout switch is on, and the script link still goes to the placeholder, so one
    // kind's switch does not turn on another's.
    sales.layout_output = true;
    // Custom order 1 gives f3_L1.html, while ID 5 is the link text.
    LayoutObject entry(&sales, "Entry", 5);
    entry.custom_order = 1;
    EXPECT_EQ(
        object_link_script(&print, LinkMode::PlaceholderWhenOff, DisplayMode::Id, "../../../"),
        link("../../html/DummyScriptFrameset.html", 3, "(105)"));
    EXPECT_EQ(
        object_link_layout(&entry, LinkMode::PlaceholderWhenOff, DisplayMode::Id, "../../../"),
        link("../../../Details/File_3/Layout/f3_L1.html", 3, "(5)"));
}

TEST_F(ObjectLinks, AnchorLinksAddressTheStemOnTheSamePage) {
    // Anchor links go to the stem on the current page with target _self. The second text holds the
    // display text with markup and the third its plain form.
    const TextTriple plain = anchor_link_field(&amount, DisplayMode::Name);
    EXPECT_EQ(plain.first,
              "\n<a href=\"#3_F12\" target=\"_self\"  class=\"slink_internal\">\nAmount</a>\n");
    EXPECT_EQ(plain.second, "Amount");
    EXPECT_EQ(plain.third, "Amount");
    const TextTriple qualified = anchor_link_field(&amount, DisplayMode::FileAndName);
    EXPECT_EQ(qualified.first, "\n<a href=\"#3_F12\" target=\"_self\"  "
                               "class=\"slink_internal\">\n<strong>Sales:</strong>Amount</a>\n");
    EXPECT_EQ(qualified.second, "<strong>Sales:</strong>Amount");
    EXPECT_EQ(qualified.third, "Sales:Amount");
    // In Id mode the ID is the link text, and the second and third texts are empty, as with the
    // display texts.
    const TextTriple id = anchor_link_script(&print, DisplayMode::Id);
    EXPECT_EQ(id.first,
              "\n<a href=\"#3_S12\" target=\"_self\"  class=\"slink_internal\">\n(105)</a>\n");
    EXPECT_EQ(id.second, "");
    EXPECT_EQ(id.third, "");
}

} // namespace
} // namespace qv
