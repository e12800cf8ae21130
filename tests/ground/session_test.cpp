/*
 * Tests ground::Session. It opens the ledger, project, parser and libraries and mirrors each in a
 * global pointer such as GcList, CurAppList, CalcParser, CurGcOb, CurDek, CurDekIdx and BcDek.
 * Closing one object, or the session's end, frees what it held and nulls its globals; reopening
 * puts a new object in place of the old. The current entry is cleared along with its ledger.
 */
#include "ground/session.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/model.h"

#include <gtest/gtest.h>

namespace {

// Counts the objects of a list class that are alive, so a test sees what the session freed.
struct CountedLibrary : TSectionList {
    // An inline static needs no separate definition. Every test expects the count back at zero
    // when the session ends.
    static inline int alive = 0;
    CountedLibrary() { ++alive; }
    ~CountedLibrary() override { --alive; }
};

class SessionTest : public ::testing::Test {
protected:
    // Resetting the globals stops pointers left set by a failed expectation from reaching the next
    // test.
    void TearDown() override { ResetGlobals(); }
};

} // namespace

TEST_F(SessionTest, TheNamesShowWhatTheSessionHoldsAndAreClearedWhenItLetsGo)
{
    {
        ground::Session session;
        TGcList& ledger = session.OpenLedger();
        TAppList& project = session.OpenProject();
        TZqParser& parser = session.OpenParser();
        EXPECT_EQ(GcList, &ledger);
        EXPECT_EQ(CurAppList, &project);
        EXPECT_EQ(CalcParser, &parser);

        auto* entry = new TGcOb;
        // The entry is put into the ledger before it becomes current, because the current entry
        // belongs to that ledger.
        ledger.AddOb(entry);
        session.SetCurrentEntry(entry);
        EXPECT_EQ(CurGcOb, entry);

        auto library = std::make_unique<CountedLibrary>();
        TSectionList* shown = library.get();
        // The main library comes with its navigation list, which is what makes CurDekIdx non-null.
        session.SetLibrary(std::move(library), std::make_unique<TSecList>());
        session.SetSupplementaryLibrary(std::make_unique<CountedLibrary>());
        EXPECT_EQ(CurDek, shown);
        EXPECT_NE(CurDekIdx, nullptr);
        EXPECT_EQ(BcDek, session.SupplementaryLibrary());
        // Two are alive: the main library and the supplementary one.
        EXPECT_EQ(CountedLibrary::alive, 2);

        session.CloseParser();
        EXPECT_EQ(CalcParser, nullptr);
        session.CloseLibraries();
        // Closing the libraries frees both counted libraries and nulls all three library globals.
        EXPECT_EQ(CountedLibrary::alive, 0);
        EXPECT_EQ(CurDek, nullptr);
        EXPECT_EQ(CurDekIdx, nullptr);
        EXPECT_EQ(BcDek, nullptr);
        EXPECT_EQ(CurAppList, &project) << "closing one thing leaves the others";

        // Opens a library and a parser again, so the session's end has something left to free.
        session.SetLibrary(std::make_unique<CountedLibrary>(), nullptr);
        session.OpenParser();
    }
    EXPECT_EQ(CountedLibrary::alive, 0) << "the session's end frees what it held";
    // The casts let pointers of different types share one initializer list.
    for (const void* name : {static_cast<const void*>(GcList), static_cast<const void*>(CurGcOb),
                             static_cast<const void*>(CurAppList), static_cast<const void*>(CalcParser),
                             static_cast<const void*>(CurDek)})
        EXPECT_EQ(name, nullptr);
}

TEST_F(SessionTest, ReopeningReplacesAndTheCurrentEntryGoesWithItsLedger)
{
    ground::Session session;
    TGcList& first = session.OpenLedger();
    auto* entry = new TGcOb;
    first.AddOb(entry);
    session.SetCurrentEntry(entry);

    TAppList& project = session.OpenProject();
    project.AddOb(new TPartOb);
    // The earlier reference project is not used after this line.
    TAppList& again = session.OpenProject();
    EXPECT_EQ(again.Count(), 0) << "a new empty project in place of the old";
    EXPECT_EQ(CurAppList, &again);
    EXPECT_EQ(session.Project(), &again);

    TGcList& second = session.OpenLedger();
    EXPECT_EQ(GcList, &second);
    // Reopening the ledger drops the current entry, because it lived in the old ledger.
    EXPECT_EQ(CurGcOb, nullptr) << "the entry lived in the ledger that went";
    EXPECT_EQ(session.CurrentEntry(), nullptr);

    session.OpenLedger().AddOb(new TGcOb);
    session.SetCurrentEntry(GcList->GetObject(0));
    // Closing the ledger nulls both GcList and CurGcOb.
    session.CloseLedger();
    EXPECT_EQ(GcList, nullptr);
    EXPECT_EQ(CurGcOb, nullptr);
}
