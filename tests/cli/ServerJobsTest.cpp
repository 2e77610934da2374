#include "KilledJobSupport.h"
#include "ServerDemo.h"
#include "TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace KilledJobSupport;

namespace {

const QStringList postMarch{QStringLiteral("post-month"), QStringLiteral("3")};
const QStringList renumber{QStringLiteral("renumber")};

// The text a workstation is told when another runs a journal job on the database.
QString busyText(const char *job)
{
    return QStringLiteral("está executando \"%1\" nesta base de dados desde").arg(QString::fromUtf8(job));
}

// How many times each pair is started together: a few in the suite; more by
// hand with DIARIO_SERVER_ROUNDS.
int rounds()
{
    const int n = qEnvironmentVariableIntValue("DIARIO_SERVER_ROUNDS");
    return n > 0 ? n : 2;
}

// Two workstations on one database of the server started by scripts/test.sh
// (DIARIO_FB_SERVER, DIARIO_FB_SERVER_DIR), each a diario-cli of its own,
// started at the same moment. Every case works on a copy of its own of one
// opened scale-1 town.
class ServerJobsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_server = qEnvironmentVariable("DIARIO_FB_SERVER");
        s_data = qEnvironmentVariable("DIARIO_FB_SERVER_DIR");
        if (s_server.isEmpty() || s_data.isEmpty())
            return;
        s_ready = !openedDemo().isEmpty();
    }

    void SetUp() override
    {
        if (s_server.isEmpty() || s_data.isEmpty())
            GTEST_SKIP() << "DIARIO_FB_SERVER is not set: run scripts/test.sh, which starts a Firebird server for this test";
        ASSERT_TRUE(s_ready);
    }

    static QString place(const QString &name) { return ServerDemo::place(s_data, name, s_server); }
    // With `numbered`, the rows' numbers too: a monthly run numbers its rows on
    // from the journal's row count at its start, so a second run of a month
    // numbers them differently from the first.
    static QMap<QString, QString> journal(const QString &name, bool numbered = true)
    {
        return kinds(ServerDemo::database(s_data, name, s_server), numbered);
    }

    // The journal after `jobs` run one after the other on a fresh copy.
    static QMap<QString, QString> serial(const QString &name, const QList<QStringList> &jobs)
    {
        const QString ini = place(name);
        for (const QStringList &job : jobs)
            EXPECT_EQ(cli(QStringList{QStringLiteral("--ini"), ini} + job).status, 0) << name.toStdString();
        return journal(name);
    }

    // Starts both jobs at once on a fresh copy; each ends done (0) or told that
    // the other runs (1, with the workstation's message). Returns which ran.
    static std::pair<bool, bool> together(const QString &name, const QStringList &first, const char *firstJob,
                                          const QStringList &second, const char *secondJob)
    {
        const QString ini = place(name);
        QProcess a;
        QProcess b;
        const QString binary = QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli");
        a.start(binary, QStringList{QStringLiteral("--ini"), ini} + first);
        b.start(binary, QStringList{QStringLiteral("--ini"), ini} + second);
        const bool ended = a.waitForFinished(120000) && b.waitForFinished(120000);
        EXPECT_TRUE(ended);
        // Each is told of the other's job, or runs whole.
        const auto check = [](QProcess &p, const char *otherJob) {
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const QString err = QString::fromUtf8(p.readAllStandardError());
            EXPECT_TRUE(p.exitCode() == 0 || (p.exitCode() == 1 && err.contains(busyText(otherJob))))
                << "exit " << p.exitCode() << ": " << err.toStdString();
            EXPECT_FALSE(out.contains(QStringLiteral("ERRO"))) << out.toStdString();
        };
        check(a, secondJob);
        check(b, firstJob);
        return {a.exitCode() == 0, b.exitCode() == 0};
    }

    static QString s_server;
    static QString s_data;
    static bool s_ready;
};

QString ServerJobsTest::s_server;
QString ServerJobsTest::s_data;
bool ServerJobsTest::s_ready = false;

} // namespace

TEST_F(ServerJobsTest, TwoMonthlyRunsOfOneMonthRunOneAtATime)
{
    serial(QStringLiteral("pm-once"), {postMarch});
    const QMap<QString, QString> once = journal(QStringLiteral("pm-once"), false);
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const QString name = QStringLiteral("pm-pm-%1").arg(round);
        const auto [first, second] = together(name, postMarch, "Lançamentos Mensais", postMarch, "Lançamentos Mensais");
        EXPECT_TRUE(first || second);
        const QMap<QString, QString> now = journal(name, false);
        EXPECT_TRUE(now == once) << describe(now) << "--- one run\n" << describe(once);
    }
}

TEST_F(ServerJobsTest, TheRenumberingAndAMonthlyRunRunOneAtATime)
{
    const QMap<QString, QString> postingOnly = serial(QStringLiteral("pm-only"), {postMarch});
    const QMap<QString, QString> renumberingOnly = serial(QStringLiteral("rn-only"), {renumber});
    const QMap<QString, QString> postingFirst = serial(QStringLiteral("pm-rn"), {postMarch, renumber});
    const QMap<QString, QString> renumberingFirst = serial(QStringLiteral("rn-pm"), {renumber, postMarch});
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const QString name = QStringLiteral("pm-vs-rn-%1").arg(round);
        const auto [posted, renumbered] = together(name, postMarch, "Lançamentos Mensais", renumber, "Organizar");
        const QMap<QString, QString> now = journal(name);
        if (posted && renumbered)
            EXPECT_TRUE(now == postingFirst || now == renumberingFirst) << describe(now);
        else if (posted)
            EXPECT_TRUE(now == postingOnly) << describe(now);
        else
            EXPECT_TRUE(renumbered && now == renumberingOnly) << describe(now);
    }
}
