/*
 * Tests the database layer against real database files: how SQL scripts are split, schema
 * upgrades, refused statements, transaction rollback and the TOTALIZA_DIARIO procedure that fills
 * CONPLA totals. Most tests start from TestDatabase::fresh(). The upgrade tests that need an older
 * layout make a bare file with DatabaseCreator::create and create CONDIA by hand. Schema::upgrade
 * is expected to return true only when it changed something, so each upgrade test calls it again
 * and expects false.
 */
#include "TestDatabase.h"
#include "data/Database.h"
#include "data/DatabaseCreator.h"
#include "data/Money.h"
#include "data/Schema.h"
#include "data/SqlScript.h"
#include "data/TransactionGuard.h"

#include <gtest/gtest.h>

TEST(SqlScript, SplitsOnTerminatorAndHonoursSetTerm)
{
    // The script holds three statements: a CREATE TABLE, a procedure body written between SET TERM
    // ^ and SET TERM ; ^, and a DROP. The comment line and the two SET TERM lines must yield no
    // statement of their own.
    const QStringList s = SqlScript::split(QStringLiteral(
        "-- comment\nCREATE TABLE A (X INTEGER);\n\nSET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND^\nSET TERM ; ^\nDROP TABLE A;\n"));
    ASSERT_EQ(s.size(), 3);
    // The terminator and the leading comment line are both stripped from the first statement.
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
    EXPECT_TRUE(s[1].startsWith(QStringLiteral("CREATE PROCEDURE P")));
    // The semicolon after X = 1 stays inside the procedure text, because ^ was the terminator at
    // that point.
    EXPECT_TRUE(s[1].contains(QStringLiteral("X = 1;")));
    EXPECT_EQ(s[2], QStringLiteral("DROP TABLE A"));
}

TEST(Schema, UpgradeAddsAutomaOnceAndLeavesItAfter)
{
    auto db = TestDatabase::fresh();
    EXPECT_FALSE(db->columnExists(QStringLiteral("CONDIA"), QStringLiteral("AUTOMA")));
    EXPECT_TRUE(Schema::upgrade(*db));
    EXPECT_TRUE(db->columnExists(QStringLiteral("CONDIA"), QStringLiteral("AUTOMA")));
    // A second run finds nothing left to do and reports false.
    EXPECT_FALSE(Schema::upgrade(*db));
}

TEST(Schema, UpgradeWidensAThreeCharacterImp)
{
    // The journal as older suite databases define it.
    const QString file = TestDatabase::workDir() + QStringLiteral("/old-imp.fdb");
    DatabaseCreator::create(file);
    auto db = std::make_unique<Database>(file);
    db->open();
    // IMP is three characters wide here, so the engine refuses the four-character value '1000'
    // with DbError.
    db->exec(QStringLiteral("CREATE TABLE CONDIA (SEQUENCIA DOUBLE PRECISION NOT NULL, IMP VARCHAR(3))"));
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IMP) VALUES (1, '1000')")), DbError);
    // After the upgrade the same insert succeeds and reads back unchanged, so the column now holds
    // at least four characters.
    EXPECT_TRUE(Schema::upgrade(*db));
    db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IMP) VALUES (1, '1000')"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT IMP FROM CONDIA")).toString(), QStringLiteral("1000"));
}

TEST(Schema, UpgradeOrdersTheFindingsOfAnOlderFindingsTable)
{
    const QString file = TestDatabase::workDir() + QStringLiteral("/old-erdiario.fdb");
    DatabaseCreator::create(file);
    auto db = std::make_unique<Database>(file);
    db->open();
    db->exec(QStringLiteral("CREATE TABLE CONDIA (SEQUENCIA DOUBLE PRECISION NOT NULL, IMP VARCHAR(6), AUTOMA INTEGER)"));
    Schema::upgrade(*db); // what else an old database lacks
    EXPECT_FALSE(Schema::upgrade(*db)); // no findings table: nothing to order
    // Once ERDIARIO exists without ORDEM, upgrade has work again: it adds ORDEM and returns true,
    // and a further call returns false.
    db->exec(QStringLiteral("CREATE TABLE ERDIARIO (DESCR VARCHAR(250), DE INTEGER, ATE INTEGER)"));
    EXPECT_TRUE(Schema::upgrade(*db));
    EXPECT_TRUE(db->columnExists(QStringLiteral("ERDIARIO"), QStringLiteral("ORDEM")));
    EXPECT_FALSE(Schema::upgrade(*db));
}

TEST(Schema, CondiaRowsArrivingWithZeroGetTheirOwnKey)
{
    auto db = TestDatabase::fresh();
    TransactionGuard tx(*db);
    for (int i = 0; i < 3; ++i)
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, SEQ) VALUES (?, ?)"), {i == 1 ? QVariant() : QVariant(0), i + 1});
    tx.commit();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT SEQUENCIA) FROM CONDIA WHERE SEQUENCIA > 0")).toInt(), 3);
}

TEST(Schema, CreatingOverAnExistingFileIsRefused)
{
    const QString file = TestDatabase::freshFile();
    // freshFile already exists, so create refuses with DbError, and the file can still be opened
    // afterwards.
    EXPECT_THROW(DatabaseCreator::create(file), DbError);
    Database db(file);
    EXPECT_NO_THROW(db.open());
}

TEST(Schema, RefusedStatementCarriesStatementAndDriverText)
{
    auto db = TestDatabase::fresh();
    try {
        // NOPE is not a CONDIA column. The error must carry the exact statement and a driver
        // message that names the column.
        db->exec(QStringLiteral("SELECT NOPE FROM CONDIA"));
        // Reached only if exec did not throw.
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.statement(), QStringLiteral("SELECT NOPE FROM CONDIA"));
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("NOPE"))) << e.driverText().toStdString();
    }
}

TEST(Schema, AStatementRefusedAtCommitIsAnError)
{
    auto db = TestDatabase::fresh();
    db->exec(QStringLiteral("CREATE TABLE A (X INTEGER)"));
    db->exec(QStringLiteral("INSERT INTO A VALUES (1)"));
    // Two rows with X = 1, one as a literal and one as a bound parameter, so a unique index on X
    // cannot be built.
    db->exec(QStringLiteral("INSERT INTO A VALUES (?)"), {1});
    // The index is built when its transaction commits, and that is where the duplicates are found.
    EXPECT_THROW(db->exec(QStringLiteral("CREATE UNIQUE INDEX UX_A ON A (X)")), DbError);
    // After the refusal no transaction is left open, and UX_A is absent from RDB$INDICES.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UX_A'")).toInt(), 0);
}

TEST(Schema, TransactionGuardRollsBackUnlessCommitted)
{
    auto db = TestDatabase::fresh();
    {
        // The guard leaves scope without commit, so the CONHIS insert is rolled back and the count
        // below is 0.
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO CONHIS (HISTO, DISCRI) VALUES (1, 'x')"));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS")).toInt(), 0);
}

namespace {

// Inserts one journal line with SEQUENCIA 0, which the database replaces with a key of its own.
// The date is parsed as dd/MM/yyyy and the amounts are passed as text. Group and code default to
// 001/001.
void post(Database &db, const char *balco, const char *date, const char *debit, const char *credit, const char *vg = "001",
          const char *vc = "001")
{
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (0, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(balco), QDate::fromString(QString::fromLatin1(date), QStringLiteral("dd/MM/yyyy")),
             QString::fromLatin1(debit), QString::fromLatin1(credit), QString::fromLatin1(vg), QString::fromLatin1(vc)});
}

// Reads one CONPLA column for an account as Money with 2 decimals and returns its SQL text, so a
// stored 100.1 compares as "100.10".
QString conpla(Database &db, const char *balco, const char *column)
{
    return Money::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM CONPLA WHERE BALCO=?").arg(QString::fromLatin1(column)),
                                        {QString::fromLatin1(balco)}),
                              2)
        .toSql();
}

} // namespace

TEST(Totaliza, SumsByScopeDateAndNatureAndRollsUpTitles)
{
    auto db = TestDatabase::fresh();
    // 111100 receives no journal lines of its own, so its totals can only come from rolling up
    // 111101 and 111102.
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C) VALUES ('111100', '1', 'D')"));
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C) VALUES ('111101', '1', 'D')"));
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C) VALUES ('111102', '1', 'D')"));
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C) VALUES ('212101', '2', 'C')"));
    // Group 002 code 001 is the pair that the 212101 line below uses.
    db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE) VALUES ('002', '001', 'A')"));
    post(*db, "111101", "01/01/2008", "100.10", "0");
    post(*db, "111102", "31/12/2008", "50.00", "20.00");
    // This line is dated 2009, after the 31/12/2008 cut-off, so no total below includes it.
    post(*db, "111101", "02/01/2009", "999.00", "0");
    post(*db, "212101", "15/06/2008", "10.00", "300.00", "002", "001");

    // The date is written as MM/DD/YYYY. Traced: 111101 gets 100.10. Title 111100 gets 100.10 +
    // 50.00 = 150.10 debit and, less the 20.00 credit, a balance of 130.10. 212101 shows 300.00 −
    // 10.00 = 290.00.
    db->exec(QStringLiteral("EXECUTE PROCEDURE TOTALIZA_DIARIO('12/31/2008','','',1,0)"));
    EXPECT_EQ(conpla(*db, "111101", "DEBIT"), QStringLiteral("100.10"));
    EXPECT_EQ(conpla(*db, "111100", "DEBIT"), QStringLiteral("150.10"));
    EXPECT_EQ(conpla(*db, "111100", "SALDO"), QStringLiteral("130.10"));
    EXPECT_EQ(conpla(*db, "212101", "SALDO"), QStringLiteral("290.00"));

    // With 2 as the fourth argument the test expects 212101's balance at 0.00, while 111101 keeps
    // 100.10.
    db->exec(QStringLiteral("EXECUTE PROCEDURE TOTALIZA_DIARIO('12/31/2008','','',2,0)"));
    EXPECT_EQ(conpla(*db, "212101", "SALDO"), QStringLiteral("0.00"));
    EXPECT_EQ(conpla(*db, "111101", "SALDO"), QStringLiteral("100.10"));

    // With '002' as the second argument only the 212101 line qualifies. Its credit is 300.00 and
    // 111101's debit falls to 0.00.
    db->exec(QStringLiteral("EXECUTE PROCEDURE TOTALIZA_DIARIO('12/31/2008','002','',3,0)"));
    EXPECT_EQ(conpla(*db, "212101", "CREDIT"), QStringLiteral("300.00"));
    EXPECT_EQ(conpla(*db, "111101", "DEBIT"), QStringLiteral("0.00"));
}

TEST(Schema, UpgradeAddsTheIndexesTheMonthlyRunAndTheLookUpNeedWhereTheyAreMissing)
{
    auto db = TestDatabase::fresh();
    // A fresh database already has all five indexes. Each one is dropped so that the next upgrade
    // has to recreate every one of them.
    Schema::upgrade(*db);
    const QStringList indexes = {QStringLiteral("IX_DESPES_MES"), QStringLiteral("IX_ORDCAI_MES"), QStringLiteral("IX_DESALD_MES"),
                                 QStringLiteral("IX_DESPES_TPEM"), QStringLiteral("IX_CONDIA_ORDEM")};
    const auto present = [&](const QString &index) {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME=?"), {index}).toInt() == 1;
    };
    for (const QString &index : indexes) {
        ASSERT_TRUE(present(index)) << index.toStdString() << " missing from a new database";
        db->exec(QStringLiteral("DROP INDEX ") + index);
    }
    EXPECT_TRUE(Schema::upgrade(*db));
    for (const QString &index : indexes)
        EXPECT_TRUE(present(index)) << index.toStdString();
    EXPECT_FALSE(Schema::upgrade(*db));
}
