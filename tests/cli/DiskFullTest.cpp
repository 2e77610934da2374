#include "TestDatabase.h"
#include "data/Database.h"
#include "data/ScriptedInteraction.h"
#include "demo/DemoMunicipality.h"
#include "routine/MonthlyRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <map>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

const QString Year = QStringLiteral("2026");

// A place with no room left: a small tmpfs mounted for the test. Mounting needs
// root and a kernel that allows it; without them the tests are skipped.
class FullPlace {
public:
    FullPlace(const QString &dir, qint64 bytes) : m_dir(dir)
    {
        QDir().mkpath(dir);
        const QByteArray options = "size=" + QByteArray::number((bytes + 4095) / 4096 * 4096);
        m_mounted = geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~FullPlace()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // Takes up every byte that is left.
    void fill() const
    {
        QFile filler(m_dir + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size() && filler.flush())
            ;
    }

private:
    QString m_dir;
    bool m_mounted = false;
};

struct Outcome {
    int status;
    QString err;
};

Outcome cli(const QString &ini, const QStringList &args, const std::function<void()> &inChild = {})
{
    QProcess p;
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli"), QStringList{QStringLiteral("--ini"), ini, QStringLiteral("--yes")} + args);
    const bool ended = p.waitForFinished(120000);
    return {ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

void writeIni(const QString &dir)
{
    QFile ini(dir + QStringLiteral("/Zolv.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[ZOLV]\nano=%1\nCaminho_Base_Dados=%2/\n").arg(Year, dir).toUtf8());
}

QString databaseIn(const QString &dir)
{
    return dir + QStringLiteral("/ARQ") + Year + QStringLiteral("/ZOLV") + Year + QStringLiteral(".FDB");
}

// The posted demo's database copied into `dir`, with a configuration naming it.
bool placeTown(const QString &from, const QString &dir)
{
    if (!QDir().mkpath(dir + QStringLiteral("/ARQ") + Year) || !QFile::copy(databaseIn(from), databaseIn(dir)))
        return false;
    writeIni(dir);
    return true;
}

// Journal rows of the monthly kinds by month and kind.
using Counts = std::map<std::pair<int, int>, int>;
Counts monthlyRows(const QString &file)
{
    Database db(file);
    db.open();
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT EXTRACT(MONTH FROM DATAE), IE, COUNT(*) FROM CONDIA WHERE IE NOT IN (1, 2, 3) GROUP BY 1, 2"));
    Counts c;
    while (q.next())
        c[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toInt();
    return c;
}

Counts month(const Counts &all, int m)
{
    Counts c;
    for (const auto &[key, n] : all)
        if (key.first == m)
            c[key] = n;
    return c;
}

class DiskFullTest : public ::testing::Test {
protected:
    // A small town, opened: the monthly run has every month to post.
    static void SetUpTestSuite()
    {
        s_demo = TestDatabase::workDir() + QStringLiteral("/demo-disk-full");
        ScriptedInteraction ui;
        s_ready = DemoMunicipality::create({s_demo, Year.toInt(), 0.05, 11}, ui)
                  && cli(s_demo + QStringLiteral("/Zolv.ini"), {QStringLiteral("opening")}).status == 0;
    }

    static QString s_demo;
    static bool s_ready;
};

QString DiskFullTest::s_demo;
bool DiskFullTest::s_ready = false;

} // namespace

// A PDF or a spreadsheet that does not fit is told, and the
// earlier file of that name stays as it was (the PDF writer itself says nothing
// of a failed write).
TEST_F(DiskFullTest, AFileThatDoesNotFitKeepsTheEarlierOne)
{
    ASSERT_TRUE(s_ready);
    const QString dir = TestDatabase::workDir() + QStringLiteral("/full-files");
    FullPlace place(dir, 64 * 1024);
    if (!place.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const QStringList files = {QStringLiteral("diario.pdf"), QStringLiteral("diario.csv")};
    for (const QString &f : files) {
        QFile old(dir + u'/' + f);
        old.open(QIODevice::WriteOnly);
        old.write("ANTERIOR");
    }
    place.fill();
    const QStringList cases[] = {
        {QStringLiteral("print"), QStringLiteral("diario"), QStringLiteral("--pdf"), dir + QStringLiteral("/diario.pdf")},
        {QStringLiteral("print"), QStringLiteral("diario"), QStringLiteral("--csv"), dir + QStringLiteral("/diario.csv")},
    };
    for (const QStringList &args : cases) {
        const Outcome r = cli(s_demo + QStringLiteral("/Zolv.ini"), args);
        const std::string what = args.join(u' ').toStdString() + "\n" + r.err.toStdString();
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Não é possível gravar o arquivo: ") + args.last())) << what;
        QFile kept(args.last());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << what;
        EXPECT_EQ(kept.readAll(), QByteArray("ANTERIOR")) << what;
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), files.size() + 1) << "a temporary file was left";
}

// The year's database on a disk with little room: the run stops with the reason
// in Portuguese and every month holds either nothing or all of its rows.
TEST_F(DiskFullTest, AMonthlyRunOnAFullDiskStopsAndKeepsWholeMonths)
{
    ASSERT_TRUE(s_ready);
    const QString reference = TestDatabase::workDir() + QStringLiteral("/disk-full-reference");
    ASSERT_TRUE(placeTown(s_demo, reference));
    ASSERT_EQ(cli(reference + QStringLiteral("/Zolv.ini"), {QStringLiteral("post-month"), QStringLiteral("TODOS")}).status, 0);
    const Counts whole = monthlyRows(databaseIn(reference));

    const QString dir = TestDatabase::workDir() + QStringLiteral("/disk-full-run");
    FullPlace place(dir, QFileInfo(databaseIn(s_demo)).size() + 64 * 1024);
    if (!place.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    ASSERT_TRUE(placeTown(s_demo, dir));
    const Outcome r = cli(dir + QStringLiteral("/Zolv.ini"), {QStringLiteral("post-month"), QStringLiteral("TODOS")});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("o disco está cheio"))) << r.err.toStdString();
    EXPECT_LT(r.err.count(QStringLiteral("disco está cheio")), 3) << "told once, not for every row";

    const Counts left = monthlyRows(databaseIn(dir));
    int wholeMonths = 0;
    for (int m = 1; m <= 12; ++m) {
        const Counts posted = month(left, m);
        EXPECT_TRUE(posted.empty() || posted == month(whole, m)) << "month " << m;
        wholeMonths += !posted.empty();
    }
    EXPECT_LT(wholeMonths, 12) << "the disk never filled: the test shows nothing";
}

// A file size limit met while the rows are still being inserted: no insert can
// succeed, so the run stops at the first one, tells it once and does not end as
// if the month had been posted.
TEST_F(DiskFullTest, RowsRefusedForWantOfRoomFailTheCommand)
{
    ASSERT_TRUE(s_ready);
    const QString dir = TestDatabase::workDir() + QStringLiteral("/disk-limit-run");
    ASSERT_TRUE(placeTown(s_demo, dir));
    const rlim_t size = rlim_t(QFileInfo(databaseIn(dir)).size());
    const Outcome r = cli(dir + QStringLiteral("/Zolv.ini"), {QStringLiteral("post-month"), QStringLiteral("TODOS")}, [size] {
        const rlimit limit{size, size};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    EXPECT_EQ(r.status, 1) << r.err.left(2000).toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("o disco está cheio"))) << r.err.left(2000).toStdString();
    EXPECT_LT(r.err.count(QStringLiteral("disco está cheio")), 3) << "told once, not for every row";
}

// The database file removed (or moved) while the program has it open: the next
// job says so instead of writing into a file that no longer exists.
TEST_F(DiskFullTest, ADatabaseRemovedAfterStartUpIsToldWhenAJobStarts)
{
    ASSERT_TRUE(s_ready);
    const QString file = TestDatabase::workDir() + QStringLiteral("/removed.fdb");
    ASSERT_TRUE(QFile::copy(databaseIn(s_demo), file));
    Database db(file);
    db.open();
    ASSERT_TRUE(QFile::remove(file));

    ScriptedInteraction ui;
    bool failed = false;
    try {
        MonthlyRun(db, ui).run(MonthlyRun::monthItems()[2], [](int, bool) {});
    } catch (const DbError &e) {
        failed = true;
        ui.said.push_back({e.driverText(), {}, Interaction::Icon::Error, false});
    }
    EXPECT_TRUE(ui.texts().join(u'\n').contains(QStringLiteral("A Base de Dados %1 não existe mais").arg(file)))
        << ui.texts().join(u'\n').toStdString() << failed;
}
