#pragma once
// The conversion of a loaded 2002 project tree into plain records of the host's project model: the host
// glue copies them field by field into its attribute, part and row objects. Texts are code page 936.

#include <string>
#include <vector>

namespace impora {

class TZqBase;

struct ConvertedAttributes {
    double XHK = 1.2, GGK = 2.2, JSK = 14.1, DWK = 1.7, BWK = 1.3, SLK = 2.5; // column widths in cm
    std::string BZDW, BZR, JSDW, BZLB;
    double DYRQ = 0; // date-time of the 2002 project information
    std::string Kua1B = "{", Kua1E = "}", Kua2B = "[", Kua2E = "]";
    // The same character twice keeps expression comments off.
    std::string MemB = "*", MemE = "*";
};

// One row of a part's item list: a quota head row or a detail row of one result line.
struct ConvertedRow {
    std::string Part; // "汇总" for a head row over detail rows, else empty
    std::string Mc, DW, Jss, Memo, DeLb;
    double JG = 0;
};

struct ConvertedPart {
    std::string Mc;
    std::vector<ConvertedRow> Rows;
};

struct ConvertedProject {
    bool HasInfo = false;    // project information with sections was found: Attributes come from it
    std::string ProjectName; // GCMC of the 2002 project information
    ConvertedAttributes Attributes;
    std::vector<ConvertedPart> Parts;
};

enum class ConvertStatus {
    Converted,
    NothingToConvert, // no project information or no sections
    Damaged,          // missing layers or components, or objects of unexpected classes: Parts holds what came before
};

struct ConvertResult {
    ConvertStatus Status = ConvertStatus::NothingToConvert;
    ConvertedProject Project;
};

// Converts the tree of a ".idx" file; each section's ".dat" is looked up in folder without case.
ConvertResult ConvertLegacyTree(const TZqBase& tree, const std::string& folder);

} // namespace impora
