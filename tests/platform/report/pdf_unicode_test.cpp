// The ToUnicode maps of a PDF renamed to the characters printed, with the cross-reference table following
// the moved bytes.

#include "platform/report/pdf_unicode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using report::RenameGlyphCharacters;

namespace {

// A PDF as Qt's writer lays one out: a font naming its ToUnicode stream, the stream, an object after it.
std::string SamplePdf(const std::string& cmap)
{
    std::vector<std::string> objects = {
        "<< /Type /Font /Subtype /Type0 /ToUnicode 2 0 R >>\nendobj\n",
        "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "endstream\nendobj\n",
        "(after)\nendobj\n",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i];
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

const std::string kCMap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "2 beginbfrange\n<0001> <0002> <2F2F>\n<0003> <0004> [<2F1F> <0041>]\nendbfrange\n"
                          "1 beginbfchar\n<0005> <2F45>\nendbfchar\nendcmap\n";

char32_t Ideograph(char32_t c)
{
    switch (c) {
    case 0x2F2F: return 0x5DE5; // 工
    case 0x2F30: return 0x5DF1; // 己
    case 0x2F1F: return 0x571F; // 土
    default: return c;
    }
}

TEST(PdfUnicode, GlyphsNameThePrintedCharactersAndTheTableFollows)
{
    const std::string out = RenameGlyphCharacters(SamplePdf(kCMap), Ideograph);
    for (const char* entry : {"<0001> <5DE5>", "<0002> <5DF1>", "<0003> <571F>", "<0004> <0041>", "<0005> <2F45>"})
        EXPECT_NE(out.find(entry), std::string::npos) << entry << "\n" << out;
    EXPECT_EQ(out.find("2F2F"), std::string::npos);

    // Every table entry and startxref point at what they named.
    const std::size_t xref = out.find("xref\n0 4\n");
    ASSERT_NE(xref, std::string::npos);
    for (int i = 1; i <= 3; ++i) {
        const std::size_t offset = std::stoul(out.substr(xref + 9 + 20 * i, 10));
        EXPECT_EQ(out.compare(offset, 7, std::to_string(i) + " 0 obj"), 0) << i;
    }
    const std::size_t start = out.rfind("startxref\n");
    EXPECT_EQ(std::stoul(out.substr(start + 10)), xref);
    const std::size_t length = out.find("/Length ");
    const std::size_t data = out.find("stream\n", length) + 7;
    EXPECT_EQ(out.compare(data + std::stoul(out.substr(length + 8)), 9, "endstream"), 0);
}

TEST(PdfUnicode, NothingToRenameOrAnUnreadableMapLeavesThePdfAsItIs)
{
    const std::string pdf = SamplePdf(kCMap);
    EXPECT_EQ(RenameGlyphCharacters(pdf, [](char32_t c) { return c; }), pdf);
    for (const std::string& damaged : {SamplePdf("1 beginbfrange\n<0002> <0001> <2F2F>\nendbfrange\n"),
                                       SamplePdf("1 beginbfchar\n<0001> <2F2\nendbfchar\n"),
                                       SamplePdf("1 beginbfrange\n<0001> <0002> [<2F2F>\nendbfrange\n"),
                                       pdf.substr(0, pdf.size() / 2), std::string("no pdf /ToUnicode 9 0 R")})
        EXPECT_EQ(RenameGlyphCharacters(damaged, Ideograph), damaged);
}

} // namespace
