/*
 * Tests the demo municipality generator and its checks. One town is made once per suite at scale
 * 0.05 and seed 7: a folder with an ini and the databases for 2026 and 2025. The TEST_F cases read
 * that town and alter its data only on a copy or inside a transaction they roll back. They check
 * the ini and path codes, DemoCheck's findings, index statistics, refusal to overwrite an existing
 * town from code and from the command line, and that a plan redrawn from the seed matches what was
 * stored. Standalone tests cover plan sizes by scale and DemoRandom::split.
 */
#include "TestDatabase.h"
#include "cli/Cli.h"
#include "demo/DemoCheck.h"
#include "demo/DemoMunicipality.h"
#include "demo/DemoRandom.h"
#include "demo/DemoSizes.h"
#include "data/Database.h"
#include "data/PathResolver.h"
#include "data/ScriptedInteraction.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every test works on this fiscal year and the one before it.
constexpr int year = 2026;
// A twentieth of scale 1, which keeps the shared town quick to build.
constexpr double smallScale = 0.05;

// Every file under a folder with its size and time: what "nothing touched" means.
QStringList snapshot(const QString &dir)
{
    // Records path, size and modification time of each entry, sorted, so any added, removed,
    // resized or re-stamped entry makes two snapshots differ.
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

// True when any problem line contains the text, so tests match findings by a fragment rather than
// by full wording.
bool mentions(const QStringList &problems, const QString &text)
{
    for (const QString &p : problems) {
        if (p.contains(text))
            return true;
    }
    return false;
}

class DemoMunicipalityTest : public ::testing::Test {
protected:
    // One town for the whole suite: making it is the slow part.
    static void SetUpTestSuite()
    {
        s_dir = TestDatabase::workDir() + QStringLiteral("/demo-a");
        ScriptedInteraction ui;
        // The seed is fixed at 7. The result and everything said during creation are kept, and
        // every test asserts s_created first.
        s_created = DemoMunicipality::create({s_dir, year, smallScale, 7}, ui);
        s_said = ui.said;
    }

    static QString s_dir;
    static bool s_created;
    static QList<ScriptedInteraction::Said> s_said;
};

QString DemoMunicipalityTest::s_dir;
bool DemoMunicipalityTest::s_created = false;
QList<ScriptedInteraction::Said> DemoMunicipalityTest::s_said;

} // namespace

TEST_F(DemoMunicipalityTest, MakesTwoYearsThatPassTheirOwnCheck)
{
    ASSERT_TRUE(s_created);
    // Creation must succeed without saying anything to the user.
    EXPECT_TRUE(s_said.isEmpty());
    const QString ini = DemoMunicipality::iniPath(s_dir);
    ASSERT_TRUE(QFileInfo::exists(ini));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[ZOLV]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ano=2026\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Caminho_Base_Dados=%1/\n").arg(QDir(s_dir).absolutePath())));
    // The program finds both years where its path codes say they are.
    const PathResolver resolver(ini);
    // Path code B must lead to the current year's database and BA to the previous year's, both
    // where create put them.
    EXPECT_EQ(resolver.resolve(QStringLiteral("B")) + QStringLiteral("ZOLV2026.FDB"),
              DemoMunicipality::databasePath(s_dir, year));
    EXPECT_EQ(resolver.resolve(QStringLiteral("BA")) + QStringLiteral("ZOLV2025.FDB"),
              DemoMunicipality::databasePath(s_dir, year - 1));

    // The folder check on the fresh town must find no problems.
    const QStringList problems = DemoCheck::folder(s_dir, year);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();

    // The previous year was closed by the program's own closing: the result of
    // the year, the reversals with the payables transfer from FRESPA.
    Database previous(DemoMunicipality::databasePath(s_dir, year - 1));
    previous.open();
    // The two counts are added, so lines on either account alone satisfy the check.
    EXPECT_GT(previous.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=35 AND BALCO='461101'")).toInt() +
                  previous.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=35 AND BALCO='451101'")).toInt(),
              0);
    EXPECT_EQ(previous.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=36 AND BALCO IN ('321102', '321104') "
                                             "AND IMP='801'"))
                  .toInt(),
              2);
}

TEST_F(DemoMunicipalityTest, IndexesOfFilledTablesKnowTheirSelectivity)
{
    ASSERT_TRUE(s_created);
    // An index made on an empty table reads as selectivity 0 until measured
    // again, and the optimiser plans on that.
    for (int fiscalYear : {year - 1, year}) {
        Database db(DemoMunicipality::databasePath(s_dir, fiscalYear));
        db.open();
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME), RDB$STATISTICS FROM "
                                              "RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) <> 1"));
        int measured = 0;
        while (q.next()) {
            const QString table = q.value(1).toString();
            // Empty tables are skipped. Every index on a table with rows must carry a positive
            // statistic.
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong() == 0)
                continue;
            EXPECT_GT(q.value(2).toDouble(), 0.0) << fiscalYear << " " << q.value(0).toString().toStdString();
            ++measured;
        }
        // At least one index was checked, so the loop cannot pass without testing anything.
        EXPECT_GT(measured, 0) << fiscalYear;
    }
}

TEST_F(DemoMunicipalityTest, RefusesAFolderThatAlreadyHoldsATown)
{
    ASSERT_TRUE(s_created);
    // Taken before the second create; the folder must match it exactly afterwards.
    const QStringList before = snapshot(s_dir);
    ScriptedInteraction ui;
    EXPECT_FALSE(DemoMunicipality::create({s_dir, year, smallScale, 7}, ui));
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_EQ(ui.said.first().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(ui.said.first().text.contains(QStringLiteral("já contém um município"))) << ui.said.first().text.toStdString();
    EXPECT_TRUE(ui.said.first().text.contains(QStringLiteral("nada foi alterado")));
    EXPECT_EQ(snapshot(s_dir), before);

    // Any one of the three files is enough to refuse, and nothing is added beside it.
    const QString lone = TestDatabase::workDir() + QStringLiteral("/demo-lone");
    // Each pass clears the folder and leaves exactly one of the ini, the current database or the
    // previous database as an empty file. create must refuse, say one thing and add nothing.
    for (const QString &path : {DemoMunicipality::iniPath(lone), DemoMunicipality::databasePath(lone, year),
                                DemoMunicipality::databasePath(lone, year - 1)}) {
        QDir(lone).removeRecursively();
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const QStringList kept = snapshot(lone);
        ScriptedInteraction again;
        EXPECT_FALSE(DemoMunicipality::create({lone, year, smallScale, 7}, again)) << path.toStdString();
        EXPECT_EQ(again.said.size(), 1);
        EXPECT_EQ(snapshot(lone), kept) << path.toStdString();
    }
}

TEST_F(DemoMunicipalityTest, TheCommandLineRefusesTooAndChecksItsArguments)
{
    ASSERT_TRUE(s_created);
    // Each case gives arguments, an exit status and a fragment expected on stderr. Status 1 is the
    // refused existing town; status 2 covers a missing --dir, scale 0, a two-digit year, a
    // non-numeric seed, and --check with --post.
    const struct {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--year"), QStringLiteral("2026")}, 1,
         "já contém um município"},
        {{QStringLiteral("demo")}, 2, "--dir"},
        {{QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--scale"), QStringLiteral("0")}, 2,
         "Escala inválida"},
        {{QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--year"), QStringLiteral("26")}, 2,
         "Ano inválido"},
        {{QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--seed"), QStringLiteral("x")}, 2,
         "Semente inválida"},
        {{QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--check"), QStringLiteral("--post")}, 2,
         "não os dois"},
    };
    for (const auto &c : cases) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        // The output goes to string streams so stderr can be searched.
        EXPECT_EQ(Cli::run(c.args, out, err), c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(errText.contains(QString::fromUtf8(c.says))) << errText.toStdString();
    }
}

TEST_F(DemoMunicipalityTest, TheSameSeedMakesTheSameTownAndAnotherSeedAnother)
{
    ASSERT_TRUE(s_created);
    // The plan drawn again from the same seed is what the databases hold.
    auto sums = [](const DemoMunicipality::Plan &p) {
        const DemoYear &y = p.current;
        QMap<QString, QPair<qint64, Money>> out;
        auto add = [&out](const char *table, qint64 cents) {
            auto &e = out[QLatin1String(table)];
            ++e.first;
            e.second += Money::fromCents(cents);
        };
        for (const auto &r : y.allocations)
            add("DESDIS", r.dotac);
        for (const auto &r : y.credits)
            add("DESALD", r.valor);
        for (const auto &r : y.commitments)
            add("DESPES", r.vadem);
        for (const auto &r : y.payments)
            add("PAGAMENTO", r.vapag);
        for (const auto &r : y.receipts)
            add("RECEIT", r.varec);
        for (const auto &r : y.cashOrders)
            add("ORDCAI", r.credi - r.debit);
        for (const auto &r : y.goods)
            add("CADPAT", r.value);
        for (const auto &r : y.payables)
            add("FRESPA", r.processado + r.nprocessado);
        for (const auto &l : p.previousJournal)
            add("CONDIA", l.debit);
        return out;
    };
    // Redrawing seed 7 must reproduce the stored rows. CONDIA is skipped in the current database,
    // because the plan's CONDIA figures describe the previous year.
    const auto seven = sums(DemoMunicipality::plan(year, smallScale, 7));
    {
        Database db(DemoMunicipality::databasePath(s_dir, year));
        db.open();
        for (const auto &t : DemoMunicipality::totals(db)) {
            if (!seven.contains(t.table) || t.table == u"CONDIA")
                continue;
            EXPECT_EQ(t.rows, seven[t.table].first) << t.table.toStdString();
            EXPECT_EQ(t.amount, seven[t.table].second) << t.table.toStdString();
        }
    }
    // The previous year's journal: the plan's lines, and the rows of its closing besides.
    Database previous(DemoMunicipality::databasePath(s_dir, year - 1));
    previous.open();
    // Lines with IE 35 or 36 are excluded, so only planned lines are counted. The sum is cast to
    // two decimals so it compares as Money.
    QSqlQuery planned = previous.query(
        QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(DEBIT), 0) AS NUMERIC(18,2)) FROM CONDIA WHERE IE NOT IN (35, 36)"));
    ASSERT_TRUE(planned.next());
    EXPECT_EQ(planned.value(0).toLongLong(), seven[QStringLiteral("CONDIA")].first);
    EXPECT_EQ(Money::fromVariant(planned.value(1), 2), seven[QStringLiteral("CONDIA")].second);
    // Seed 8 must change the amounts in these four tables.
    const auto eight = sums(DemoMunicipality::plan(year, smallScale, 8));
    for (const char *table : {"DESPES", "PAGAMENTO", "RECEIT", "CONDIA"})
        EXPECT_NE(eight[QLatin1String(table)].second, seven[QLatin1String(table)].second) << table;
}

TEST_F(DemoMunicipalityTest, TheCheckFindsWhatBreaksTheRules)
{
    ASSERT_TRUE(s_created);
    // Works on a copy of the current year, so the shared town stays unchanged. Any copy left from
    // an earlier run is removed first.
    const QString copy = TestDatabase::workDir() + QStringLiteral("/demo-broken.fdb");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(DemoMunicipality::databasePath(s_dir, year), copy));
    Database db(copy);
    db.open();
    const struct {
        const char *statement;
        const char *finding;
    } cases[] = {
        {"UPDATE PAGAMENTO SET VAPAG=VAPAG+1000000 WHERE PKPAG=1", "Pagamentos acima do empenho"},
        {"UPDATE DESPES SET VADEM=VADEM+100000000 WHERE PKEMP=1", "empenhadas além da dotação"},
        {"UPDATE DESDIS SET VINCODIGO='999' WHERE FICHA=1", "Vínculos usados sem nome"},
        {"UPDATE DESCON SET BALCO='311999' WHERE CONTA=1", "Contas usadas fora do plano"},
        {"UPDATE DESDIS SET FUNCAO='99' WHERE FICHA=1", "Contas montadas pelos lançamentos ausentes"},
        {"INSERT INTO ORDCAI (CONTA, DEBIT, CREDI, DTLAN) VALUES (2, 10, 0, '01/01/2026')", "1º de janeiro"},
        {"UPDATE DESPES SET PKEMPA=NULL WHERE PKEMP=1", "PKEMPA vazio"},
        {"DELETE FROM DESALD WHERE IE=4", "Nenhum crédito adicional com IE 4"},
        {"UPDATE DESDIS SET EXTRA='N' WHERE BALCO='323101'", "só de um lado"},
        {"DELETE FROM PAGAMENTO WHERE PKEMP IN (SELECT E.PKEMP FROM DESPES E JOIN DESDIS D ON D.FICHA=E.FICHA WHERE "
         "D.BALCO LIKE '3821%')",
         "Nenhum pagamento em conta 3821"},
        {"UPDATE PAGAMENTO SET CODIF=99999 WHERE PKPAG=1", "sem fornecedor"},
        {"UPDATE FRESPA SET INSC='N' WHERE PROCESSADO>0", "Restos a pagar não inscritos (INSC N) com parte liquidada"},
    };
    // The untouched copy must have no findings, so each finding below comes from its single
    // statement.
    EXPECT_TRUE(DemoCheck::currentYear(db, year).isEmpty());
    for (const auto &c : cases) {
        // Each breaking statement runs in its own transaction, is checked, then rolled back, so
        // the next case starts from the unchanged copy.
        db.begin();
        db.exec(QString::fromLatin1(c.statement));
        const QStringList problems = DemoCheck::currentYear(db, year);
        db.rollback();
        EXPECT_TRUE(mentions(problems, QString::fromUtf8(c.finding)))
            << c.statement << "\n" << problems.join(u'\n').toStdString();
    }

    Database previous(DemoMunicipality::databasePath(s_dir, year - 1));
    previous.open();
    previous.begin();
    // One unit added to 311101's balance in the previous year must make the plan totals disagree
    // with the journal and, checked against the current year, its opening balance. The change is
    // rolled back afterwards.
    previous.exec(QStringLiteral("UPDATE CONPLA SET SALDO=SALDO+1 WHERE BALCO='311101'"));
    EXPECT_TRUE(mentions(DemoCheck::previousYear(previous, year - 1), QStringLiteral("Totais do plano diferentes do diário")));
    EXPECT_TRUE(mentions(DemoCheck::betweenYears(previous, db), QStringLiteral("Saldo inicial das contas 311101")));
    previous.rollback();
}

TEST(DemoPlan, SizesFollowTheScale)
{
    // Scale 1 a small town, scale 10 a mid-size city.
    const struct {
        double scale;
        int linkPairs;
        int minCommitments, maxCommitments;
        int minMoves, maxMoves; // payments and receipts
    } cases[] = {{1, 20, 4000, 6000, 8000, 12000}, {10, 100, 45000, 55000, 90000, 110000}};
    for (const auto &c : cases) {
        const auto town = DemoMunicipality::plan(year, c.scale, 1).current;
        EXPECT_EQ(town.links.size(), c.linkPairs) << c.scale;
        int positive = 0;
        // Only commitments with a positive amount are counted.
        for (const auto &e : town.commitments)
            positive += e.vadem > 0;
        EXPECT_GE(positive, c.minCommitments) << c.scale;
        EXPECT_LE(positive, c.maxCommitments) << c.scale;
        const qsizetype moves = town.payments.size() + town.receipts.size();
        EXPECT_GE(moves, c.minMoves) << c.scale;
        EXPECT_LE(moves, c.maxMoves) << c.scale;
    }
}

TEST(DemoRandom, SplitsAnAmountExactly)
{
    // A fixed seed so the splits repeat from run to run.
    DemoRandom r(42);
    const struct {
        qint64 total;
        int parts;
        qint64 minimum;
    } cases[] = {{100000, 7, 1000}, {-50000, 3, 100}, {5, 10, 1}, {0, 2, 1}, {123456789, 1, 100}};
    for (const auto &c : cases) {
        const QList<qint64> parts = r.split(c.total, c.parts, c.minimum);
        ASSERT_EQ(parts.size(), c.parts);
        qint64 sum = 0;
        for (qint64 p : parts) {
            sum += p;
            // A negative total gives parts that are negative or zero. A zero or positive total
            // never gives a negative part.
            EXPECT_EQ(p < 0, c.total < 0 && p != 0);
        }
        EXPECT_EQ(sum, c.total);
        // The minimum is only required when it fits. For 5 in 10 parts, 10 × 1 > 5, so parts may
        // be 0. For 100000 in 7 parts, 7 × 1000 ≤ 100000, so each part is at least 1000.
        if (c.minimum * c.parts <= std::abs(c.total)) {
            for (qint64 p : parts)
                EXPECT_GE(std::abs(p), c.minimum);
        }
    }
}
