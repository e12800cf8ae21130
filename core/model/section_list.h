#pragma once
// A quota library (a ".Dek" file, also the supplementary library): its chapters in order, each with its
// quotas. A quota number may carry the two-letter code of its library type in front (lib_codes.h).

#include "core/model/de_list.h"
#include "core/store/zq_list.h"
#include "core/store/zq_ob.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ITreeView;
namespace view {
class Grid;
}

class TSectionOb : public TZqOb {
    ZQ_CLASS(TSectionOb)
public:
    ~TSectionOb() override;

    std::string SectionMC;           // chapter name
    std::string SectionBH;           // chapter index
    std::unique_ptr<TDEList> DeList; // its quotas

    TDEList* GetDeList() const { return DeList.get(); }
};

// Nothing for no chapter.
TDEList* GetDeList(const TSectionOb* section);

class TSectionList : public tzqlist {
public:
    ~TSectionList() override;

    // Nothing out of range.
    TSectionOb* GetObject(int index) const;
    // CopyOb of the chapter with CopyOb copies of its quotas in a new list (when it has one). Caller owns it.
    TSectionOb* CopyObject(const TSectionOb* section) const;
    // The tree: a root node titled so, with one child per chapter (SectionMC); the nodes carry no object.
    void DisplayTV(ITreeView& tree, const std::string& title) const;
    // Four columns (number, DEBH, DEMC, DW) below a header row. chapter -1: every chapter's quotas, one
    // empty row after the first chapter that has any, the number column showing the row. A chapter's index:
    // its quotas numbered from 1, their PYM set, the grid disabled when the chapter has none.
    void DisplayGrid(view::Grid& grid, int chapter);
    // Gives every quota without pinyin initials those of its name, in capitals; a library read from a file or a
    // text import is searchable by them at once. Initials a quota has are kept.
    void SetMissingPinyin();
    // The quota of that number in this library, whose name is libraryName: a number with another library's
    // code gives nothing; the found quota's DELB is set from the library's name.
    TDEOb* FindDe(std::string_view number, std::string_view libraryName);
    // One line DEBH + " " + DEMC + " " + DW for each way a quota matches: text in its name, text in its
    // number, text in capitals in its pinyin initials. An empty text matches nothing.
    std::vector<std::string> SearchDemc(std::string_view text) const;
    // Removes and frees the items that are not chapters, and in every chapter's quota list the items that are
    // not quotas, so that a chapter's place in the list is its place in the tree and a quota's its grid row.
    // How many were removed (a library file may hold objects of any stored class).
    int DropForeignItems();
    // The first chapter whose SectionMC equals the name exactly.
    TSectionOb* FindZJ(std::string_view name) const;
    // Appends every chapter's SectionMC; nothing for no list.
    void AddSecNameToList(std::vector<std::string>* names) const;
    // The library type named by the number's first two characters taken in capitals; empty for no code.
    static std::string GetLibName(std::string_view number);
    // The number without its library code (unchanged when it has none).
    static std::string StripLibCode(std::string_view number);
};

// Nothing for no library.
TDEOb* FindDe(TSectionList* library, std::string_view number, std::string_view libraryName);
std::vector<std::string> SearchDemc(const TSectionList* library, std::string_view text);
