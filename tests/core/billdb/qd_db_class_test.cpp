/*
 * Tests TQdDbClass, the reader of the bill-item library kept at <program>/清单库/QdData.Dat, together
 * with the TQdfun helpers built on it. QdLibrary copies the shared fixture into a temporary
 * program folder and sets the app path, and db() creates the reader only on first use, so it opens
 * the installed copy. The tests cover lookup of one code, prefix lookup without case, text that
 * stays data, the three-level catalogue and queries by parent number. Missing, damaged or
 * non-regular files must give empty results rather than failing.
 */
#include "core/billdb/qd_db_class.h"
#include "core/billdb/qd_fun.h"
#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "qd_fixture_support.h"
#include "support/shared_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using cp936::gbk;

namespace {

class QdLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_SHARED_FIXTURE(QdFixturePath());
        app.InstallQdLibrary();
        SetAppPath(app.Path());
    }
    void TearDown() override { ResetGlobals(); }

    // The codes of the grid rows for a prefix, in the order QdGridRows returns them.
    std::vector<std::string> codesWithPrefix(const std::string& code)
    {
        std::vector<std::string> codes;
        for (const auto& r : TQdfun::QdGridRows(code, db()))
            codes.push_back(r.bh);
        return codes;
    }

    // The reader is made lazily, after SetUp has set the app path.
    TQdDbClass& db()
    {
        if (!db_)
            db_ = std::make_unique<TQdDbClass>();
        return *db_;
    }

    TTempAppFolder app;
    std::unique_ptr<TQdDbClass> db_;
};

// Sentinel values that show whether GetQd touched the item.
TQd unchangedItem() { return TQd{"keep-mc", "keep-dw", "keep-bh"}; }

void expectUnchanged(const TQd& qd)
{
    EXPECT_EQ(qd.mc, "keep-mc");
    EXPECT_EQ(qd.dw, "keep-dw");
    EXPECT_EQ(qd.bh, "keep-bh");
}

} // namespace

TEST_F(QdLibrary, OpensTheLibraryInTheProgramFolder)
{
    EXPECT_TRUE(db().Connected());
}

TEST_F(QdLibrary, GetQdCopiesTheOneRecordOfACode)
{
    TQd qd = unchangedItem();
    db().GetQd("010101001", qd);
    EXPECT_EQ(qd.bh, "010101001");
    EXPECT_EQ(qd.mc, gbk("平整场地"));
    EXPECT_EQ(qd.dw, "m2");

    // A longer code beginning with the same digits is another code.
    db().GetQd("020201001", qd);
    EXPECT_EQ(qd.mc, gbk("墙面一般抹灰"));
}

TEST_F(QdLibrary, GetQdLeavesTheItemWhenACodeHasNoneOrSeveralRecords)
{
    // "010401001" occurs twice in the fixture, "AB001" and "ab001" match each other, and "0104" is
    // only a prefix, so none of these has exactly one record.
    for (const char* code : {"010401001", "AB001", "ab001", "999", "", "0104"}) {
        TQd qd = unchangedItem();
        db().GetQd(code, qd);
        SCOPED_TRACE(code);
        expectUnchanged(qd);
    }
}

TEST_F(QdLibrary, GetQdMatchesACodeWithoutCase)
{
    TQd qd = unchangedItem();
    db().GetQd("Ab001", qd);
    expectUnchanged(qd); // "AB001" and "ab001" are one code, so two records
    const auto both = db().OpenQdByPrefix("aB001");
    ASSERT_TRUE(both);
    ASSERT_EQ(both->size(), 2u);
    EXPECT_EQ((*both)[0].mc, gbk("补充项目甲"));
    EXPECT_EQ((*both)[1].mc, gbk("补充项目乙"));
    EXPECT_EQ((*both)[1].dw, gbk("项"));
}

TEST_F(QdLibrary, PrefixLookupKeepsTheFileOrder)
{
    // File order, not sorted order: 010416001 comes before 010402001, and the repeated 010401001
    // appears twice.
    EXPECT_EQ(codesWithPrefix("0104"),
              (std::vector<std::string>{"010401001", "010416001", "010401001", "010402001", "010401002"}));
    EXPECT_EQ(codesWithPrefix("0101"),
              (std::vector<std::string>{"010101001", "010101002", "010101003", "010103001", "010102001"}));
    // A code is also a prefix of the longer code that begins with it.
    EXPECT_EQ(codesWithPrefix("020201001"), (std::vector<std::string>{"020201001", "020201001001"}));
}

TEST_F(QdLibrary, PrefixLookupCountsCharactersNotBytes)
{
    struct Case {
        std::string prefix;
        std::size_t rows;
    };
    // The empty prefix matches all 21 records; "闽0101" matches "闽010101001" while "闽02" matches
    // nothing, and a prefix longer than every code finds none.
    const Case cases[] = {
        {"01", 12}, {"02", 6}, {"010401", 3}, {"ab", 2}, {"AB", 2}, {gbk("闽"), 1},
        {gbk("闽0101"), 1}, {gbk("闽02"), 0}, {"", 21}, {"X", 0}, {"0101010011", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp936::toUtf8Lossy(c.prefix));
        EXPECT_EQ(codesWithPrefix(c.prefix).size(), c.rows);
    }
    const auto rows = TQdfun::QdGridRows(gbk("闽"), db());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bh, gbk("闽010101001"));
    EXPECT_EQ(rows[0].mc, gbk("机械挖淤泥"));
    EXPECT_EQ(rows[0].dw, "m3");
}

TEST_F(QdLibrary, TextThatLooksLikeAStatementIsOnlyData)
{
    TQd qd = unchangedItem();
    db().GetQd("010103001", qd);
    // The stored name is read back unchanged, quotes and all.
    EXPECT_EQ(qd.mc, "O'Brien'; DROP TABLE Data; --");

    // Quotes and the pattern signs "%", "_" and "*" are compared as plain characters, and no
    // fixture code holds them, so nothing is found.
    for (const char* code : {"' OR '1'='1", "0101' OR bh LIKE '%", "%", "*", "01%", "01*", "0_"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(codesWithPrefix(code).empty());
        TQd probe = unchangedItem();
        db().GetQd(code, probe);
        expectUnchanged(probe);
    }
    // After all the probes the full count is still 21, so the library is unchanged.
    EXPECT_EQ(codesWithPrefix("").size(), 21u);
}

TEST_F(QdLibrary, CatalogueHasThreeLevelsInFileOrder)
{
    const auto tree = TQdfun::QdCatalogue(db());
    std::string shown;
    // The generic lambda takes itself as an argument so it can recurse; each level indents two
    // more blanks, and the text is turned into UTF-8 to compare it with kFixtureCatalogue.
    auto show = [&](auto&& self, const std::vector<TQdCatalogueNode>& nodes, int depth) -> void {
        for (const auto& n : nodes) {
            shown += std::string(depth * 2, ' ') + cp936::toUtf8Lossy(n.Text) + " " + n.CodeKey + "\n";
            self(self, n.Children, depth + 1);
        }
    };
    show(show, tree, 0);
    EXPECT_EQ(shown, kFixtureCatalogue);
}

TEST_F(QdLibrary, QueriesByParentNumberTakeOnlyThatParent)
{
    const auto zy = db().OpenZylb();
    ASSERT_TRUE(zy);
    ASSERT_EQ(zy->size(), 2u);
    EXPECT_EQ((*zy)[1].ID, 2);
    EXPECT_EQ((*zy)[1].zymc, gbk("装饰装修工程"));

    // OpenFcb(2) returns only the two entries whose parent is 2.
    const auto fc = db().OpenFcb(2);
    ASSERT_TRUE(fc);
    ASSERT_EQ(fc->size(), 2u);
    EXPECT_EQ((*fc)[0].ID, 3);
    EXPECT_EQ((*fc)[1].fc, gbk("墙、柱面工程"));

    // With a library open, an unknown parent gives an empty list rather than no result, unlike the
    // missing-library case below.
    for (int absent : {0, -1, 99}) {
        ASSERT_TRUE(db().OpenFcb(absent));
        EXPECT_TRUE(db().OpenFcb(absent)->empty());
        EXPECT_TRUE(db().OpenFsb(absent)->empty());
    }
}

// Without a usable library nothing is reported and every query comes back empty.
class NoQdLibrary : public ::testing::TestWithParam<std::string> {};

TEST_P(NoQdLibrary, GivesEmptyResults)
{
    TTempAppFolder app;
    // An empty parameter means no file is written at all.
    if (!GetParam().empty())
        app.WriteFile("清单库/QdData.Dat", GetParam());
    SetAppPath(app.Path());
    // The reader is created after SetAppPath, so it tries the temporary folder.
    TQdDbClass db;
    ResetGlobals();

    EXPECT_FALSE(db.Connected());
    TQd qd = unchangedItem();
    db.GetQd("010101001", qd);
    expectUnchanged(qd);
    EXPECT_FALSE(db.OpenZylb());
    EXPECT_FALSE(db.OpenFcb(1));
    EXPECT_FALSE(db.OpenFsb(1));
    EXPECT_FALSE(db.OpenQdByPrefix("01"));
    EXPECT_TRUE(TQdfun::QdGridRows("01", db).empty()) << "the grid keeps its header row alone";
    EXPECT_TRUE(TQdfun::QdCatalogue(db).empty());
}

// The third value is built with an explicit length of 21 because it holds zero bytes that would
// otherwise end the literal.
INSTANTIATE_TEST_SUITE_P(MissingOrDamaged, NoQdLibrary,
                         ::testing::Values(std::string(), std::string("not a database"),
                                           std::string("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21)));

TEST(QdDbClassFile, LivesInTheBillFolderOfTheProgram)
{
    // The folder argument already ends in "/", and the bill folder and file name are appended to
    // it.
    EXPECT_EQ(TQdDbClass::LibraryFileName("/opt/app/"), "/opt/app/清单库/QdData.Dat");
}

TEST_F(QdLibrary, ADamagedLibraryGivesNoRecordsInsteadOfFailing)
{
    // The catalogue lies beyond the first pages; a copy cut short has a valid header and nothing else.
    std::string head(3 * 4096, '\0');
    // Reads the fixture's first three 4096-byte pages into the buffer; any part the file does not
    // fill stays zero.
    std::ifstream(QdFixturePath(), std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    app.WriteFile("清单库/QdData.Dat", head);
    // A fresh reader opens the cut copy, which replaced the full one SetUp installed.
    TQdDbClass cut;
    // Even the empty prefix, which gives 21 records on an intact library, gives no result here.
    EXPECT_FALSE(cut.OpenQdByPrefix(""));
    EXPECT_TRUE(TQdfun::QdCatalogue(cut).empty());
    TQd qd = unchangedItem();
    cut.GetQd("010101001", qd);
    expectUnchanged(qd);
}

TEST(QdLibraryFile, APathThatIsNoRegularFileIsRefusedAtOnceWithAReason)
{
    TTempAppFolder app;
    const std::string fifo = app.Path() + "fifo.Dat";
    // A named pipe is no regular file; neither is /dev/zero, checked below.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        // This constructor opens the given path instead of the program folder's library.
        TQdDbClass db(path);
        EXPECT_FALSE(db.Connected());
        // OpenError quotes the path in double quotes and then gives the reason.
        EXPECT_EQ(db.OpenError(), "\"" + path + "\" is not a regular file");
    }
}
