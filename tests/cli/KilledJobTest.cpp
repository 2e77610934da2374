#include "KilledJobSupport.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace KilledJobSupport;

namespace {

const QString binary = QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli");

// The state a job starts from: the town with March posted, or that and the job
// run once already, so that its kinds hold rows a clearing would empty (killed
// between a clearing and its new rows, such a kind shows empty: neither old nor
// new). The monthly run of March starts from a posted March for the same reason.
enum class Start { MarchPosted, JobRunOnce };

struct Job {
    const char *name;
    QStringList args;
    Start from;
    // The job writes the whole journal in one transaction: killed anywhere, the
    // journal as a whole (its numbering included) is the old one or the new one.
    bool wholeJournalAtOnce = false;
    // The job ends by renumbering the journal, so a rerun numbers the rows as an
    // uninterrupted run does. The others number their rows on from the journal's
    // row count at their start, which takes in what a killed run committed (as it
    // takes in a whole earlier run): their rows are compared without the numbers.
    bool renumbers = false;
};

void PrintTo(const Job &job, std::ostream *os)
{
    *os << job.name;
}

// How many times each job is killed: a few in the suite; many by hand with
// DIARIO_KILL_ROUNDS=50 (and DIARIO_KILL_SEED to repeat a sequence of points).
int rounds()
{
    const int n = qEnvironmentVariableIntValue("DIARIO_KILL_ROUNDS");
    return n > 0 ? n : 2;
}

quint32 seed()
{
    bool ok = false;
    const quint32 s = qEnvironmentVariable("DIARIO_KILL_SEED").toUInt(&ok);
    return ok ? s : QRandomGenerator::global()->generate();
}

// A scale-1 town, opened and with March posted, on which each job is run by the
// program itself in a child process that is killed (SIGKILL) part-way. The children share this process's
// engine lock directory (inherited FIREBIRD_LOCK), so the file is read here
// between runs without copying it.
class KilledJobTest : public ::testing::TestWithParam<Job> {
protected:
    static void SetUpTestSuite()
    {
        TestDatabase::workDir(); // sets FIREBIRD_LOCK, which the children inherit
        s_dir = TestDatabase::workDir() + QStringLiteral("/demo-killed");
        s_ready = !openedDemo().isEmpty() && !copyOpenedDemo(s_dir).isEmpty()
            && cli({QStringLiteral("--ini"), ini(), QStringLiteral("post-month"), QStringLiteral("3")}).status == 0
            && QFile::copy(file(), march());
    }

    static QString ini() { return s_dir + QStringLiteral("/Zolv.ini"); }
    static QString file() { return s_dir + QStringLiteral("/ARQ2026/ZOLV2026.FDB"); }
    static QString march() { return s_dir + QStringLiteral("/march.fdb"); }
    static QString start() { return s_dir + QStringLiteral("/start.fdb"); }
    static bool restore(const QString &from) { return QFile::remove(file()) && QFile::copy(from, file()); }
    // Puts the town in the job's starting state and keeps a copy of it as start().
    static void startFrom(const Job &job, const QStringList &command)
    {
        ASSERT_TRUE(restore(march()));
        if (job.from == Start::JobRunOnce) {
            const CliRun once = cli(command);
            ASSERT_EQ(once.status, 0) << once.err.toStdString();
        }
        QFile::remove(start());
        ASSERT_TRUE(QFile::copy(file(), start()));
    }

    static QString s_dir;
    static bool s_ready;
};

QString KilledJobTest::s_dir;
bool KilledJobTest::s_ready = false;

} // namespace

TEST_P(KilledJobTest, LeavesOldRowsOrCompleteNewOnesAndARerunEqualsAnUninterruptedRun)
{
    ASSERT_TRUE(s_ready);
    const Job &job = GetParam();
    const QStringList command = QStringList{QStringLiteral("--ini"), ini()} + job.args;

    ASSERT_NO_FATAL_FAILURE(startFrom(job, command));
    const QMap<QString, QString> before = kinds(file());
    const QString wholeBefore = wholeJournal(file());
    QElapsedTimer clock;
    clock.start();
    const CliRun reference = cli(command);
    const qint64 wholeRun = clock.elapsed();
    ASSERT_EQ(reference.status, 0) << reference.err.toStdString();
    const QMap<QString, QString> uninterrupted = kinds(file());
    const QMap<QString, QString> uninterruptedNumbered = kinds(file(), true);
    const QString wholeAfter = wholeJournal(file());
    if (job.wholeJournalAtOnce)
        ASSERT_NE(wholeBefore, wholeAfter) << "the job changed nothing";

    // Killed at random fractions of an uninterrupted run's time (the output
    // reaches the pipe only at the end, so time is the only measure of how far
    // it got).
    const quint32 s = seed();
    QRandomGenerator random(s);
    qint64 scale = wholeRun;
    int early = 0;
    for (int round = 0; round < rounds(); ++round) {
        const int ms = int((0.1 + 0.7 * random.generateDouble()) * double(scale));
        SCOPED_TRACE(testing::Message() << "DIARIO_KILL_SEED=" << s << ", round " << round << ": killed after " << ms
                                        << " ms of " << scale);
        ASSERT_NO_FATAL_FAILURE(startFrom(job, command));
        QProcess run;
        clock.start();
        run.start(binary, command);
        ASSERT_TRUE(run.waitForStarted());
        if (run.waitForFinished(ms)) {
            // Quicker this time than the timed run (the machine is shared): the
            // round is taken again on the quicker run's time.
            ASSERT_LT(++early, 10) << "the job keeps ending before its kill";
            scale = clock.elapsed();
            --round;
            continue;
        }
        run.kill();
        ASSERT_TRUE(run.waitForFinished(10000));

        const QMap<QString, QString> after = kinds(file());
        for (const QString &kind : before.keys() + uninterrupted.keys()) {
            const QString now = after.value(kind);
            EXPECT_TRUE(now == before.value(kind) || now == uninterrupted.value(kind))
                << kind.toStdString() << " holds " << now.toStdString() << "; before " << before.value(kind).toStdString()
                << ", complete " << uninterrupted.value(kind).toStdString();
        }
        if (job.wholeJournalAtOnce) {
            const QString whole = wholeJournal(file());
            EXPECT_TRUE(whole == wholeBefore || whole == wholeAfter) << whole.toStdString();
        }

        // The lock of the killed job died with its connection: the job runs again.
        const CliRun again = cli(command);
        EXPECT_EQ(again.status, 0) << again.err.toStdString();
        const QMap<QString, QString> rerun = kinds(file(), job.renumbers);
        const QMap<QString, QString> &expected = job.renumbers ? uninterruptedNumbered : uninterrupted;
        EXPECT_TRUE(rerun == expected) << describe(rerun) << "--- expected\n" << describe(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, KilledJobTest,
    ::testing::Values(Job{"MonthlyRun", {QStringLiteral("post-month"), QStringLiteral("3")}, Start::MarchPosted},
                      // The first closing also creates its table FINAL.
                      Job{"FirstClosing", {QStringLiteral("close"), QStringLiteral("--data"), QStringLiteral("31/12/2026")}, Start::MarchPosted},
                      Job{"ClosingAgain", {QStringLiteral("close"), QStringLiteral("--data"), QStringLiteral("31/12/2026")}, Start::JobRunOnce},
                      Job{"IncorporationOfAcquisitions",
                          {QStringLiteral("--yes"), QStringLiteral("incorporate"), QStringLiteral("aquisicoes")},
                          Start::JobRunOnce, false, true},
                      Job{"IncorporationOfWriteOffs", {QStringLiteral("--yes"), QStringLiteral("incorporate"), QStringLiteral("baixas")},
                          Start::JobRunOnce, false, true},
                      Job{"Renumbering", {QStringLiteral("renumber")}, Start::MarchPosted, true, true}),
    [](const ::testing::TestParamInfo<Job> &info) { return std::string(info.param.name); });
