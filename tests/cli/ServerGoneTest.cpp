#include "KilledJobSupport.h"
#include "ServerDemo.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace KilledJobSupport;

namespace {

const QString script = QStringLiteral(DIARIO_SOURCE_DIR "/scripts/fbserver.sh");

// A Firebird server of this test's own (scripts/fbserver.sh), which the test
// kills in the middle of a job and starts again.
class OwnServer {
public:
    OwnServer() { m_started = run({QStringLiteral("start")}); }
    ~OwnServer()
    {
        if (!m_dir.isEmpty())
            run({QStringLiteral("stop"), m_dir});
    }
    bool started() const { return m_started; }
    bool kill() { return run({QStringLiteral("kill"), m_dir}); }
    bool restart() { return run({QStringLiteral("start"), m_dir}); }
    const QString &name() const { return m_name; }
    QString dataDir() const { return m_dir + QStringLiteral("/data"); }

private:
    bool run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("bash"), QStringList{script} + args);
        if (!p.waitForFinished(90000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return false;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(QLatin1String("DIR=")))
                m_dir = line.mid(4);
            else if (line.startsWith(QLatin1String("SERVER=")))
                m_name = line.mid(7);
        }
        return !m_dir.isEmpty();
    }

    bool m_started = false;
    QString m_dir;
    QString m_name;
};

} // namespace

// The server of the year's database goes away (killed) while every month is
// being posted: the command line ends within seconds with a message in
// Portuguese, and once the server is back every month and entry kind holds its
// old rows or its complete new ones.
TEST(ServerGoneTest, AMonthlyRunWhoseServerStopsEndsWithAClearMessageAndLeavesNothingHalfWritten)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")))
        GTEST_SKIP() << "no Firebird server program (/usr/sbin/firebird) to start";
    TestDatabase::workDir(); // this process's own lock directory, before any connection
    ASSERT_FALSE(openedDemo().isEmpty());
    OwnServer server;
    ASSERT_TRUE(server.started());

    // What an uninterrupted run writes, by month and kind (the engine's mode
    // does not change the rows).
    const QString reference = copyOpenedDemo(TestDatabase::workDir() + QStringLiteral("/demo-gone-reference"));
    ASSERT_EQ(cli({QStringLiteral("--ini"), reference, QStringLiteral("post-month"), QStringLiteral("TODOS")}).status, 0);
    const QMap<QString, QString> complete = monthKinds(TestDatabase::workDir() + QStringLiteral("/demo-gone-reference/ARQ2026/ZOLV2026.FDB"));

    const QString ini = ServerDemo::place(server.dataDir(), QStringLiteral("gone"), server.name());
    const QString database = ServerDemo::database(server.dataDir(), QStringLiteral("gone"), server.name());
    const QMap<QString, QString> before = monthKinds(database);

    // Killed once a month between February and November has begun, after up to
    // one more second.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const int month = 2 + int(random.bounded(10));
    const int delay = int(random.bounded(1000));
    SCOPED_TRACE(testing::Message() << "server killed " << delay << " ms into month " << month);
    const QRegularExpression started(QStringLiteral("^%1- ").arg(month), QRegularExpression::MultilineOption);

    QProcess run;
    run.start(QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli"),
              {QStringLiteral("--ini"), ini, QStringLiteral("post-month"), QStringLiteral("TODOS")});
    ASSERT_TRUE(run.waitForStarted());
    QString out;
    while (!started.match(out).hasMatch() && run.waitForReadyRead(60000))
        out += QString::fromUtf8(run.readAllStandardOutput());
    ASSERT_TRUE(started.match(out).hasMatch()) << out.toStdString();
    run.waitForFinished(delay);
    ASSERT_EQ(run.state(), QProcess::Running) << "the run ended before its server was killed";
    ASSERT_TRUE(server.kill());

    QElapsedTimer clock;
    clock.start();
    const bool ended = run.waitForFinished(20000);
    if (!ended) {
        run.kill();
        run.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the command line still runs 20 s after its server went away";
    EXPECT_LT(clock.elapsed(), 10000);
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(run.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("A conexão com o servidor da base de dados foi perdida"))) << err.toStdString();

    // While it is down, the program says so at start-up.
    const CliRun down = cli({QStringLiteral("--ini"), ini, QStringLiteral("info")}, 20000);
    EXPECT_EQ(down.status, 1);
    EXPECT_TRUE(down.err.contains(QStringLiteral("Não foi possível conectar ao servidor da base de dados"))) << down.err.toStdString();

    ASSERT_TRUE(server.restart());
    const QMap<QString, QString> after = monthKinds(database);
    for (const QString &key : before.keys() + complete.keys()) {
        const QString now = after.value(key);
        EXPECT_TRUE(now == before.value(key) || now == complete.value(key))
            << key.toStdString() << " holds " << now.toStdString() << "; before " << before.value(key).toStdString()
            << ", complete " << complete.value(key).toStdString();
    }
}
