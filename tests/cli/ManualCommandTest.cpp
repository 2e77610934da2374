/*
 * Tests the manual subcommand by calling Cli::run in this process against one demo town that the
 * suite creates once. The first test feeds refused post commands and checks each exit status, that
 * a given text appears in the error output, and that no IE=30 row was written. The second test
 * posts one entry, takes its automa number from the printed rows, organizes, then deletes it
 * through the confirmation flags. Both tests share the town's database, so the first test's count
 * of zero holds only if it runs before the second, which leaves two rows behind.
 */
#include "TestDatabase.h"
#include "cli/Cli.h"
#include "demo/DemoMunicipality.h"
#include "data/Database.h"
#include "data/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// A small demo town: its chart, its CONAUT rules and its links.
class ManualCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestDatabase::workDir() + QStringLiteral("/demo-manual");
        ScriptedInteraction ui;
        // s_created holds the outcome, and each test asserts it first, so a failed creation fails
        // every test instead of letting them run against a missing town.
        s_created = DemoMunicipality::create({s_dir, 2026, 0.05, 11}, ui);
    }

    struct Run {
        int status;
        QString out;
        QString err;
    };
    // Prepends the two options in reverse order, so {"manual", "organize"} becomes {"--ini",
    // "<dir>/Zolv.ini", "manual", "organize"}. The streams are flushed so that out and err hold
    // all the text before the Run is returned.
    static Run cli(QStringList args)
    {
        args.prepend(s_dir + QStringLiteral("/Zolv.ini"));
        args.prepend(QStringLiteral("--ini"));
        Run r;
        QTextStream out(&r.out), err(&r.err);
        r.status = Cli::run(args, out, err);
        out.flush();
        err.flush();
        return r;
    }
    static int postingLines()
    {
        // Opens a fresh connection on each call, so the count includes whatever the last Cli::run
        // committed.
        Database db(s_dir + QStringLiteral("/ARQ2026/ZOLV2026.FDB"));
        db.open();
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=30")).toInt();
    }

    static QString s_dir;
    static bool s_created;
};

QString ManualCommandTest::s_dir;
bool ManualCommandTest::s_created = false;

QStringList post(std::initializer_list<const char *> args)
{
    // Every post shares the fixed --data value; the caller's arguments follow it, converted from
    // UTF-8.
    QStringList a{QStringLiteral("manual"), QStringLiteral("post"), QStringLiteral("--data"), QStringLiteral("10/02/2026")};
    for (const char *s : args)
        a << QString::fromUtf8(s);
    return a;
}

} // namespace

TEST_F(ManualCommandTest, PostStopsWhereTheWindowWouldAndWritesNothing)
{
    ASSERT_TRUE(s_created);
    // Status 1 marks a refusal reported as a message. Status 2 marks the two argument combinations
    // rejected outright.
    const struct {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {post({"--conta", "331100", "--debito", "10,00", "--origem", "compra"}), 1,
         "Selecione uma conta, esse código é de um título!"},
        {post({"--conta", "991101", "--debito", "10,00"}), 1,
         "Atenção: Codigo não disponível para lançamento automático! Deseja consultar ou cadastrar?"},
        {post({"--conta", "331101", "--debito", "10,00", "--origem", "compra", "--grupo", "999"}), 1,
         "Atenção: Não existem esse grupo de vinculo"},
        {post({"--conta", "331101", "--debito", "-10,00", "--origem", "compra"}), 1, "Valor não pode ser negativo"},
        {post({"--conta", "331101", "--debito", "10,00"}), 1, "Origem deve ser informada!"},
        {post({"--conta", "331101", "--debito", "10,00", "--credito", "5"}), 2, "--debito ou --credito"},
        {post({"--conta", "331101", "--credito", "10,00", "--origem", "compra"}), 2, "venda"},
    };
    for (const auto &c : cases) {
        const Run r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
    // Zero rows after all the cases shows that no refused command wrote a partial entry.
    EXPECT_EQ(postingLines(), 0);
}

TEST_F(ManualCommandTest, PostOrganizeAndDelete)
{
    ASSERT_TRUE(s_created);
    const Run posted = cli(post({"--conta", "331101", "--debito", "1500,00", "--origem", "compra", "--discr", "MOVEIS"}));
    ASSERT_EQ(posted.status, 0) << posted.err.toStdString();
    const QStringList rows = posted.out.split(u'\n', Qt::SkipEmptyParts);
    // Split with SkipEmptyParts, so a trailing newline adds no empty entry to the count.
    ASSERT_EQ(rows.size(), 7); // the captions and six rows
    // The row is expected to carry 28/02/2026, although --data gave 10/02/2026.
    EXPECT_TRUE(rows[2].contains(QStringLiteral("28/02/2026\t331101"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral("1.500,00"))) << rows[2].toStdString();
    // The automa number is the third tab-separated field of the first data row, which the delete
    // below targets.
    const QString automa = rows[1].section(u'\t', 2, 2);

    EXPECT_EQ(cli({QStringLiteral("manual"), QStringLiteral("organize")}).status, 0);

    const QStringList remove{QStringLiteral("manual"), QStringLiteral("delete"), QStringLiteral("--automa"), automa};
    EXPECT_EQ(cli(remove).status, 2); // the confirmation wants --yes or --no
    // With --no the delete is declined, and the count that follows confirms that all six rows
    // remain.
    EXPECT_EQ(cli(QStringList{QStringLiteral("--no")} + remove).status, 1);
    EXPECT_EQ(postingLines(), 6);
    const Run deleted = cli(QStringList{QStringLiteral("--yes")} + remove);
    EXPECT_EQ(deleted.status, 0);
    EXPECT_TRUE(deleted.out.contains(QStringLiteral("Linhas excluídas: 4")));
    // The two header rows stay until the journal is renumbered.
    EXPECT_EQ(postingLines(), 2);
    // Once its rows are gone, the same automa can no longer be deleted, so the command ends with
    // status 1.
    EXPECT_EQ(cli(remove).status, 1);
}
