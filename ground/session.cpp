/*
 * Owns each open object through a unique_ptr and keeps the matching global name pointing at it,
 * both moved together by Hold. Opening replaces and frees what was held, closing passes nothing,
 * and the destructor closes everything.
 */
#include "ground/session.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/app_list.h"
#include "core/model/gc_list.h"
#include "core/model/nav_tree.h"
#include "core/model/section_list.h"

namespace ground {

namespace {

// Replaces what the owner holds and points the name at the new object (nothing: cleared).
template <class T> T* Hold(std::unique_ptr<T>& owner, T*& name, std::unique_ptr<T> next)
{
    // The global is repointed first, so while the old object's destructor runs the name already
    // shows the new object or null, never the one being freed.
    name = next.get();
    owner = std::move(next);
    return owner.get();
}

} // namespace

Session::Session() = default;

Session::~Session()
{
    // Frees the evaluator, then the libraries and the project, and the ledger last.
    CloseParser();
    CloseLibraries();
    CloseProject();
    CloseLedger();
}

TGcList& Session::OpenLedger()
{
    // CurGcOb points into the ledger, so it is cleared before the old ledger is freed.
    CurGcOb = nullptr;
    return *Hold(ledger_, GcList, std::make_unique<TGcList>());
}

void Session::CloseLedger()
{
    CurGcOb = nullptr;
    Hold(ledger_, GcList, {});
}

void Session::SetCurrentEntry(TGcOb* entry) { CurGcOb = entry; }

TGcOb* Session::CurrentEntry() const { return CurGcOb; }

TAppList& Session::OpenProject() { return *Hold(project_, CurAppList, std::make_unique<TAppList>()); }

void Session::CloseProject() { Hold(project_, CurAppList, {}); }

TZqParser& Session::OpenParser() { return *Hold(parser_, CalcParser, std::make_unique<TZqParser>()); }

void Session::CloseParser() { Hold(parser_, CalcParser, {}); }

void Session::SetLibrary(std::unique_ptr<TSectionList> library, std::unique_ptr<TSecList> index)
{
    Hold(library_, CurDek, std::move(library));
    Hold(libraryIndex_, CurDekIdx, std::move(index));
}

void Session::SetSupplementaryLibrary(std::unique_ptr<TSectionList> library)
{
    Hold(supplementary_, BcDek, std::move(library));
}

void Session::CloseLibraries()
{
    SetLibrary({}, {});
    SetSupplementaryLibrary({});
}

} // namespace ground
