#include "TestDatabase.h"
#include "data/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString binary = QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli");

// A scale-1 town, opened, whose March is posted by the program itself in a
// child process that is killed (SIGKILL) part-way. The child shares this
// process's engine lock directory (inherited FIREBIRD_LOCK), so the file is read
// here between runs without copying it.
class KilledMonthlyRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDatabase::workDir(); // sets FIREBIRD_LOCK, which the children inherit
        s_dir = TestDatabase::workDir() + QStringLiteral("/demo-killed");
        QDir(s_dir).removeRecursively();
        s_ready = child({QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--year"), QStringLiteral("2026"),
                         QStringLiteral("--scale"), QStringLiteral("1")}) == 0
            && child({QStringLiteral("--ini"), ini(), QStringLiteral("--yes"), QStringLiteral("opening")}) == 0
            && QFile::copy(file(), pristine());
    }

    static QString ini() { return s_dir + QStringLiteral("/Zolv.ini"); }
    static QString file() { return s_dir + QStringLiteral("/ARQ2026/ZOLV2026.FDB"); }
    static QString pristine() { return s_dir + QStringLiteral("/opened.fdb"); }
    static bool restore() { return QFile::remove(file()) && QFile::copy(pristine(), file()); }

    static int child(const QStringList &args)
    {
        QProcess p;
        p.start(binary, args);
        if (!p.waitForFinished(120000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Per entry kind: rows, debits and credits of the whole journal.
    static QMap<int, QString> kinds()
    {
        Database db(file());
        db.open();
        QSqlQuery q = db.query(QStringLiteral("SELECT IE, COUNT(*), SUM(DEBIT), SUM(CREDI) FROM CONDIA GROUP BY IE"));
        QMap<int, QString> m;
        while (q.next())
            m[q.value(0).toInt()] = q.value(1).toString() + u' ' + q.value(2).toString() + u' ' + q.value(3).toString();
        return m;
    }

    static QString s_dir;
    static bool s_ready;
};

QString KilledMonthlyRunTest::s_dir;
bool KilledMonthlyRunTest::s_ready = false;

std::string describe(const QMap<int, QString> &m)
{
    std::string s;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        s += "IE " + std::to_string(it.key()) + ": " + it.value().toStdString() + "\n";
    return s;
}

} // namespace

TEST_F(KilledMonthlyRunTest, EveryKindHoldsItsOldRowsOrItsNewOnesAndARerunCompletesTheMonth)
{
    ASSERT_TRUE(s_ready);
    const QMap<int, QString> before = kinds();
    const QStringList postMarch{QStringLiteral("--ini"), ini(), QStringLiteral("post-month"), QStringLiteral("3")};
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(child(postMarch), 0);
    const qint64 wholeRun = clock.elapsed();
    const QMap<int, QString> uninterrupted = kinds();
    ASSERT_NE(before, uninterrupted);

    // Killed at fractions of an uninterrupted run's time (its output reaches the
    // pipe only at the end, so time is the only measure of how far it got).
    for (const double fraction : {0.2, 0.4, 0.55, 0.7, 0.85}) {
        const int ms = int(fraction * double(wholeRun));
        SCOPED_TRACE(testing::Message() << "killed after " << ms << " ms of " << wholeRun);
        ASSERT_TRUE(restore());
        QProcess run;
        run.start(binary, postMarch);
        ASSERT_TRUE(run.waitForStarted());
        run.waitForFinished(ms);
        const bool killedMidway = run.state() == QProcess::Running;
        run.kill();
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_TRUE(killedMidway) << "the run ended before it was killed";

        const QMap<int, QString> after = kinds();
        QList<int> all = before.keys() + uninterrupted.keys();
        for (int ie : all) {
            const QString now = after.value(ie);
            EXPECT_TRUE(now == before.value(ie) || now == uninterrupted.value(ie))
                << "IE " << ie << " holds " << now.toStdString() << "; before " << before.value(ie).toStdString()
                << ", complete " << uninterrupted.value(ie).toStdString();
        }

        // The lock of the killed run died with its connection: the month runs again.
        EXPECT_EQ(child(postMarch), 0);
        const QMap<int, QString> rerun = kinds();
        EXPECT_EQ(rerun, uninterrupted) << describe(rerun) << "---\n" << describe(uninterrupted);
    }
}
