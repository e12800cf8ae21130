// The quota-library files through the library classes that read them: a library (".Dek", the ".FDek" a merge
// reads, the supplementary library) as TSectionList, a navigation tree (".idx") as TSecList and a chapter file
// (".sec") as TDEList. Whatever is read is shown in a tree and a grid, searched, merged into an empty library
// and into itself, written and read again.
//
// With CALCORA_FUZZ_WRITE_SEEDS=<folder> the target writes its seeds there, small libraries made here, and
// stops: fuzz/corpus/dek_library holds them.
#include "core/model/dek_merge.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/store/store_error.h"
#include "core/view/grid_model.h"
#include "core/view/tree_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

template <class List> bool Load(List& list, std::string_view bytes)
{
    return static_cast<bool>(list.LoadFromBytes(bytes, false));
}

template <class List> std::string Write(const List& list)
{
    try {
        return list.TokenStream(0);
    } catch (const StoreError&) {
        return {};
    }
}

int QuotaCount(const TSectionList& library)
{
    int count = 0;
    for (int i = 0; i < library.Count(); ++i)
        if (const TDEList* quotas = GetDeList(library.GetObject(i)))
            count += quotas->Count();
    return count;
}

void Library(std::string_view bytes)
{
    TSectionList library;
    Load(library, bytes);
    library.DropForeignItems(); // as the editors read a library
    for (int i = 0; i < library.Count(); ++i) {
        Check(library.GetObject(i) != nullptr);
        if (const TDEList* quotas = library.GetObject(i)->GetDeList())
            for (int k = 0; k < quotas->Count(); ++k)
                Check(quotas->GetObject(k) != nullptr);
    }
    TMyCustomTreeView tree;
    library.DisplayTV(tree, "lib");
    Check(tree.GetCount() == library.Count() + 1);
    view::GridModel grid(4, 2, 1, 1);
    library.DisplayGrid(grid, -1);
    for (int i = 0; i < library.Count() && i < 4; ++i)
        library.DisplayGrid(grid, i);
    (void)library.SearchDemc("1");
    (void)library.FindDe("TJ1-1", "lib");

    TSectionList merged;
    MergeDek(merged, library);
    const int chapters = merged.Count(), quotas = QuotaCount(merged);
    Check(chapters <= library.Count() && quotas <= QuotaCount(library));
    MergeDek(merged, library); // nothing new the second time
    Check(merged.Count() == chapters && QuotaCount(merged) == quotas);

    const std::string written = Write(merged);
    if (!written.empty()) {
        TSectionList again;
        Check(Load(again, written));
        Check(again.Count() == merged.Count() && QuotaCount(again) == QuotaCount(merged));
    }
}

void Navigation(std::string_view bytes)
{
    TSecList nav;
    const bool loaded = Load(nav, bytes);
    TMyCustomTreeView tree;
    nav.DisplayTv(tree);
    // Only a tree read whole is written back (a list whose reading failed keeps what its header said).
    const std::string written = loaded ? Write(nav) : std::string();
    if (!written.empty()) {
        TSecList again;
        Check(Load(again, written) && again.Count() == nav.Count());
    }
}

void Chapter(std::string_view bytes)
{
    TDEList quotas;
    Load(quotas, bytes);
    for (int i = 0; i < quotas.Count() && i < 16; ++i)
        if (const TDEOb* quota = quotas.GetObject(i))
            Check(quotas.FindbyDeBh(quota->DEBH) != nullptr);
    // As the editor imports it: a chapter of its own, then merged.
    TSectionList library;
    auto* chapter = new TSectionOb();
    chapter->DeList = std::make_unique<TDEList>();
    for (int i = 0; i < quotas.Count(); ++i)
        if (const TDEOb* quota = quotas.GetObject(i))
            chapter->DeList->AddOb(quotas.CopyObject(quota));
    library.AddOb(chapter);
    TSectionList merged;
    MergeDek(merged, library);
}

// Seeds: a library of two chapters (one without a quota list), its navigation tree and one chapter file.
void WriteSeeds(const std::string& folder)
{
    TSectionList library;
    for (int c = 0; c < 2; ++c) {
        auto* chapter = new TSectionOb();
        chapter->SectionMC = "chapter" + std::to_string(c);
        chapter->SectionBH = std::to_string(c + 1);
        if (c == 0) {
            chapter->DeList = std::make_unique<TDEList>();
            for (int q = 1; q <= 3; ++q) {
                auto* quota = new TDEOb();
                quota->DEBH = "1-" + std::to_string(q);
                quota->DEMC = "quota " + std::to_string(q);
                quota->DW = "m3";
                chapter->DeList->AddOb(quota);
            }
        }
        library.AddOb(chapter);
    }
    TSecList nav;
    auto* sec = new TSecNode();
    sec->Mc = "top";
    sec->SubList = std::make_unique<TSubList>();
    auto* sub = new TSubNode();
    sub->Mc = "sub";
    sub->NodeList = std::make_unique<TNodeList>();
    auto* node = new TNodeOb();
    node->Mc = "node";
    node->BeginDeBh = "1-1";
    node->EndDebh = "1-3";
    sub->NodeList->AddOb(node);
    sec->SubList->AddOb(sub);
    nav.AddOb(sec);
    const auto save = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    };
    save("library.Dek", Write(library));
    save("navigation.idx", Write(nav));
    save("chapter.sec", Write(*library.GetObject(0)->DeList));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterModelClasses();
    if (const char* folder = std::getenv("CALCORA_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Library(bytes);
    Navigation(bytes);
    Chapter(bytes);
    return 0;
}
