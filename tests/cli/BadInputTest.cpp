/*
 * Checks that the command-line program refuses malformed typed input with a Portuguese message and
 * an expected exit status, and never writes a partial posting. It also checks that odd but valid
 * text is stored exactly. A single demo municipality is created once for the whole suite. Most
 * cases call Cli::run in-process through cliWith, then read the demo's year database directly to
 * compare journal row counts before and after. Printing cases instead launch the built binary, and
 * the configuration and read-only cases point the program at ini files written into the work
 * directory.
 */
#include "TestDatabase.h"
#include "cli/Cli.h"
#include "demo/DemoMunicipality.h"
#include "data/Database.h"
#include "data/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// Typed input the program must refuse with a pt-BR message, or store exactly,
// at every entry point of the command line; never a crash, never part of a
// posting written.
class BadInputTest : public ::testing::Test {
protected:
    // Runs once before any test in the suite. Every test begins by asserting s_created, so a
    // failed demo build fails each test at once instead of producing misleading input errors.
    static void SetUpTestSuite()
    {
        s_dir = TestDatabase::workDir() + QStringLiteral("/demo-bad-input");
        ScriptedInteraction ui;
        s_created = DemoMunicipality::create({s_dir, 2026, 0.05, 11}, ui);
    }

    struct Run {
        int status;
        QString err;
    };
    static Run cli(const QStringList &args) { return cliWith(s_dir + QStringLiteral("/Zolv.ini"), args); }
    // The two prepends leave the arguments starting with "--ini", then the ini path. Standard
    // output is collected and discarded. The error stream is flushed before returning so that
    // r.err holds every message the run wrote.
    static Run cliWith(const QString &ini, QStringList args)
    {
        args.prepend(ini);
        args.prepend(QStringLiteral("--ini"));
        Run r;
        QString out;
        QTextStream o(&out), e(&r.err);
        r.status = Cli::run(args, o, e);
        e.flush();
        return r;
    }
    // Opens a new Database on the demo's year file for each query, so the value reflects what the
    // command-line run has already committed.
    static QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        Database db(s_dir + QStringLiteral("/ARQ2026/ZOLV2026.FDB"));
        db.open();
        return db.scalar(sql, values);
    }
    // Used as a before/after check: if a refused command changed this count, it wrote at least
    // part of a posting.
    static int journalRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(); }

    static QString s_dir;
    static bool s_created;
};

QString BadInputTest::s_dir;
bool BadInputTest::s_created = false;

// Converts UTF-8 literals to a QStringList so that accented and non-ASCII arguments reach the
// program as real Unicode.
QStringList words(std::initializer_list<const char *> args)
{
    QStringList a;
    for (const char *s : args)
        a << QString::fromUtf8(s);
    return a;
}

// Byte strings the cases below expect to be refused with the "fora do Windows-1252" message.
const char *const emoji = "Móveis \xF0\x9F\x98\x80";
const char *const cjk = "\xE4\xB8\xAD\xE6\x96\x87";

} // namespace

// Printing needs the program's Gui application: those cases run the program.
// A number or a date typed wrong is refused even where the book does not use it.
TEST_F(BadInputTest, PrintOptionsRefuseImpossibleDatesAndNumbers)
{
    ASSERT_TRUE(s_created);
    struct Case {
        QStringList args;
        const char *says;
    };
    const Case cases[] = {
        {words({"print", "diario", "--de", "31/02/2026", "--pdf", "/dev/null"}), "não é uma data válida"},
        {words({"print", "razao", "--ate", "abc", "--pdf", "/dev/null"}), "não é uma data válida"},
        {words({"print", "balancete", "--de", "01/01/2026", "--ate", "32/12/2026", "--pdf", "/dev/null"}), "não é uma data válida"},
        {words({"print", "diario", "--reg-de", "abc", "--pdf", "/dev/null"}), "'abc' não é um número válido (--reg-de)."},
        {words({"print", "rascunho-registro", "--reg-ate", "1;2", "--pdf", "/dev/null"}), "'1;2' não é um número válido (--reg-ate)."},
        {words({"print", "razao", "--reg-de", "99999999999", "--csv", "/dev/null"}), "não é um número válido (--reg-de)."},
        {words({"print", "extrato", "--reg-de", "-1", "--reg-ate", "5", "--pdf", "/dev/null"}), "'-1' não é um número válido (--reg-de)."},
        {words({"print", "diario", "--sistema", "abc", "--pdf", "/dev/null"}), "Sistema inválido: abc (1 a 4)"},
    };
    // Each case launches the built binary because printing needs its Gui application. It waits up
    // to 60 seconds and expects a normal exit with code 2, never a crash.
    for (const Case &c : cases) {
        QProcess p;
        p.start(QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli"),
                QStringList{QStringLiteral("--ini"), s_dir + QStringLiteral("/Zolv.ini")} + c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Joins the arguments and the captured stderr so that a failing expectation shows which
        // command was run and what it said.
        const std::string what = c.args.join(u' ').toStdString() + "\n" + err.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(p.exitCode(), 2) << what;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << what;
    }
}

TEST_F(BadInputTest, RefusedWithAMessageAndNothingWritten)
{
    ASSERT_TRUE(s_created);
    // Each length is one past the limit its message names: 51 against 50 title characters, 181
    // against 180 history characters.
    const QString longTitle(51, u'T');
    const QString longHistory(181, u'H');
    struct Case {
        QStringList args;
        int status;
        const char *says;
    };
    const Case cases[] = {
        {words({"post-month", "13"}), 2, "Informe o mês (1 a 12) ou TODOS."},
        {words({"post-month", "abc"}), 2, "Informe o mês (1 a 12) ou TODOS."},
        {words({"manual", "post", "--conta", "331101", "--origem", "compra", "--data", "31/02/2026", "--debito", "10,00"}), 1,
         "'31/02/2026' não é uma data válida"},
        {words({"manual", "post", "--conta", "331101", "--origem", "compra", "--data", "10/02/2026", "--debito", "1e400"}), 1,
         "'1e400' não é um valor numérico válido."},
        {words({"manual", "post", "--conta", "331101", "--origem", "compra", "--data", "10/02/2026", "--debito",
                "99999999999999999999,00"}),
         1, "não é um valor numérico válido."},
        {words({"manual", "post", "--conta", "331101", "--origem", "compra", "--data", "10/02/2026", "--debito", "-10,00"}), 1,
         "Diário/Razão: Valor não pode ser negativo"},
        {words({"manual", "post", "--conta", "331101", "--origem", "venda", "--data", "10/02/2026", "--credito", "abc"}), 1,
         "'abc' não é um valor numérico válido."},
        {words({"manual", "post", "--conta", "331101", "--origem", "compra", "--data", "10/02/2026", "--debito", "10,00",
                "--discr", emoji}),
         1, "fora do Windows-1252"},
        {words({"opening-entry", "add", "--conta", "331101", "--debito", "1e400"}), 1, "não é um valor numérico válido."},
        {words({"opening-entry", "add", "--conta", "331101", "--debito", "abc"}), 1, "'abc' não é um valor numérico válido."},
        {words({"opening-entry", "add", "--conta", "331101", "--credito", "99999999999999999999,00"}), 1,
         "não é um valor numérico válido."},
        {words({"opening-entry", "add", "--conta", "331101", "--debito", "10,00", "--discr", cjk}), 1, "fora do Windows-1252"},
        {words({"opening-entry", "add", "--conta", "331101", "--debito", "10,00", "--registro", "abc"}), 2,
         "'abc' não é um número válido (--registro)."},
        {words({"opening-entry", "add", "--conta", "331101", "--debito", "10,00", "--historico", "1'"}), 2,
         "'1'' não é um número válido (--historico)."},
        {words({"close", "--data", "31/02/2026"}), 1, "Data inválida! Verifique!"},
        {words({"chart", "add", "999", emoji}), 1, "fora do Windows-1252"},
        {{QStringLiteral("chart"), QStringLiteral("add"), QStringLiteral("998"), longTitle}, 1, "cabem 50 caracteres"},
        {words({"history", "add", cjk}), 1, "fora do Windows-1252"},
        {{QStringLiteral("history"), QStringLiteral("add"), longHistory}, 1, "cabem 180 caracteres"},
        {words({"incorporate", "tudo"}), 2, "Informe aquisicoes ou baixas."},
    };
    // Every case is checked against the row count taken just before it. A refused command that
    // leaked rows would therefore fail even if its message was right.
    for (const Case &c : cases) {
        const int before = journalRows();
        const Run r = cli(c.args);
        const std::string what = c.args.join(u' ').toStdString() + "\n" + r.err.toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << what;
        // A transliteration error may only appear together with the Windows-1252 explanation,
        // never as the whole message.
        EXPECT_FALSE(r.err.contains(QLatin1String("Cannot transliterate")) && !r.err.contains(QLatin1String("Windows-1252")))
            << what;
        EXPECT_EQ(journalRows(), before) << what;
        // A message without a caption of its own carries the program's title.
        EXPECT_FALSE(r.err.startsWith(QLatin1String(": ")) || r.err.contains(QLatin1String("\n: "))) << what;
    }
}

// Quotes and semicolons are text like any other; a description longer than its
// column is cut where the posting cuts it.
TEST_F(BadInputTest, QuotesAreStoredExactlyAndLongDescriptionsCut)
{
    ASSERT_TRUE(s_created);
    // Holds a quote, semicolons and SQL-like text. It must come back unchanged from both the
    // history table and the chart title.
    const QString quoted = QStringLiteral("D'ÁGUA; DROP TABLE CONDIA; --");
    EXPECT_EQ(cli({QStringLiteral("history"), QStringLiteral("add"), quoted}).status, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS WHERE DISCRI=?"), {quoted}).toInt(), 1);
    EXPECT_EQ(cli({QStringLiteral("chart"), QStringLiteral("retitle"), QStringLiteral("331101"), quoted}).status, 0);
    // The title is compared after TRIM, so the test does not depend on how the column pads shorter
    // titles.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(TITCO) FROM CONPLA WHERE BALCO='331101'")).toString(), quoted);

    const int before = journalRows();
    // With 32 quoted characters plus 200 X's, the text is 232 characters long. The posting must
    // store only its first 180.
    const QString longText = quoted + QString(200, u'X');
    const Run r = cli(words({"manual", "post", "--conta", "331101", "--origem", "compra", "--data", "10/02/2026", "--debito",
                             "10,00", "--discr"})
                      << longText);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_GT(journalRows(), before);
    // Exactly one journal row must match the 180-character prefix. That holds only if the
    // description was cut rather than rejected or stored whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=30 AND DISCRI=?"), {longText.left(180)}).toInt(), 1);
}

// A configuration file the program cannot use is named in the start-up message;
// one written in the Windows code page is read as such.
TEST_F(BadInputTest, ConfigurationFileProblemsAreNamedAndTheWindowsCodePageRead)
{
    ASSERT_TRUE(s_created);
    const QString dir = TestDatabase::workDir();
    // Writes the bytes exactly as given and returns the path, so each case can hand it straight to
    // cliWith.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile f(dir + u'/' + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    struct Case {
        QString ini;
        const char *says;
    };
    const Case cases[] = {
        {dir + QStringLiteral("/nao-existe.ini"), "Arquivo de configuração não encontrado: "},
        {write("vazio.ini", {}), "Arquivo de configuração vazio ou ilegível (sem a seção [ZOLV]): "},
        {write("utf16.ini", QByteArray("\xff\xfe[\0Z\0O\0L\0V\0]\0", 14)), "vazio ou ilegível"},
    };
    // Each unusable file must exit with status 1. The output must name the file problem and also
    // say the database was not found.
    for (const Case &c : cases) {
        const Run r = cliWith(c.ini, {QStringLiteral("info")});
        EXPECT_EQ(r.status, 1) << c.ini.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Base de Dados do sistema não encontrada"))) << r.err.toStdString();
    }

    // "Cópia" in the Windows code page (ó = 0xF3) names the demo's folder.
    const QString accented = dir + QStringLiteral("/Cópia");
    // Any link left by an earlier run is removed first, because QFile::link fails when the target
    // name already exists.
    QFile::remove(accented);
    ASSERT_TRUE(QFile::link(s_dir, accented));
    // The path is written as raw bytes with 0xF3 for ó and CRLF line ends. The program can reach
    // the demo through the link only if it decodes the file in the Windows code page.
    const QString ini = write("ansi.ini", "[ZOLV]\r\nano=2026\r\nCaminho_Base_Dados=" + dir.toLocal8Bit() + "/C\xF3pia/\r\n");
    const Run r = cliWith(ini, {QStringLiteral("info")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
}

// A database file the engine may not write: its path and the reason, not "not found".
TEST_F(BadInputTest, AReadOnlyDatabaseIsToldAsSuch)
{
    ASSERT_TRUE(s_created);
    const QString dir = TestDatabase::workDir() + QStringLiteral("/read-only");
    // Clears anything left by an earlier run so that the copy below starts from an empty folder.
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/ARQ2026")));
    const QString file = dir + QStringLiteral("/ARQ2026/ZOLV2026.FDB");
    ASSERT_TRUE(QFile::copy(s_dir + QStringLiteral("/ARQ2026/ZOLV2026.FDB"), file));
    QFile ini(dir + QStringLiteral("/Zolv.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[ZOLV]\nano=2026\nCaminho_Base_Dados=%1/\n").arg(dir).toUtf8());
    ini.close();
    // Read-only permission bits stop an ordinary user from writing the copied database. The root
    // case is handled below.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The owner's permissions do not bind root; an immutable file does.
    const bool root = geteuid() == 0;
    // Under root the file is made immutable. If chattr fails there, the test is skipped because no
    // read-only file can be made.
    if (root && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) != 0)
        GTEST_SKIP() << "running as root where chattr is refused: no file is read-only here";

    const Run r = cliWith(ini.fileName(), {QStringLiteral("history"), QStringLiteral("add"), QStringLiteral("TESTE")});
    // The immutable flag is cleared before the expectations run, so the next run's
    // removeRecursively can still delete the folder.
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
    EXPECT_EQ(r.status, 1);
    // The expected message names the database path and says it exists but could not be opened,
    // distinguishing this from the not-found message in the configuration test.
    EXPECT_TRUE(r.err.contains(QStringLiteral("A Base de Dados %1 existe, mas não pôde ser aberta").arg(file))) << r.err.toStdString();
}
