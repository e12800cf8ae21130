#pragma once
// What the program has open: the ledger, the project, the current quota library with its navigation index,
// the supplementary library and the sheet's evaluator, each owned here, and the current ledger entry (owned
// by the ledger). Created at start and handed to the controllers that open and close these things.
//
// The program's global names (GcList, CurAppList, CurGcOb, CurDek, CurDekIdx, BcDek, CalcParser) are
// non-owning views of a session: it points them at what it holds and clears them when it lets go, so
// nothing else ever frees what they show (the sheet's close also clears CurGcOb, which owns nothing). One
// session is live at a time.

#include <memory>

class TAppList;
class TGcList;
class TGcOb;
class TSecList;
class TSectionList;
class TZqParser;

namespace ground {

class Session {
public:
    Session();
    ~Session(); // frees everything it holds and clears the names
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new empty ledger in place of the one before (freed, and with it the current entry).
    TGcList& OpenLedger();
    void CloseLedger();
    TGcList* Ledger() const { return ledger_.get(); }

    // The current entry: one of the ledger's, or none.
    void SetCurrentEntry(TGcOb* entry);
    TGcOb* CurrentEntry() const;

    // A new empty project in place of the one before (freed with all it holds).
    TAppList& OpenProject();
    void CloseProject();
    TAppList* Project() const { return project_.get(); }

    // The sheet's evaluator: made when a sheet opens, freed when it closes.
    TZqParser& OpenParser();
    void CloseParser();
    TZqParser* Parser() const { return parser_.get(); }

    // The current quota library and its navigation index, and the supplementary library, each replacing
    // (freeing) the one before; CloseLibraries frees all three.
    void SetLibrary(std::unique_ptr<TSectionList> library, std::unique_ptr<TSecList> index);
    void SetSupplementaryLibrary(std::unique_ptr<TSectionList> library);
    void CloseLibraries();
    TSectionList* Library() const { return library_.get(); }
    TSecList* LibraryIndex() const { return libraryIndex_.get(); }
    TSectionList* SupplementaryLibrary() const { return supplementary_.get(); }

private:
    std::unique_ptr<TGcList> ledger_;
    std::unique_ptr<TAppList> project_;
    std::unique_ptr<TZqParser> parser_;
    std::unique_ptr<TSectionList> library_;
    std::unique_ptr<TSecList> libraryIndex_;
    std::unique_ptr<TSectionList> supplementary_;
};

} // namespace ground
