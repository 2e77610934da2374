/*
 * Drives the command-line print command through Cli::run and checks its exit status and the text
 * written to stdout and stderr. initTestCase builds a fiscal-year directory ARQ2024 holding
 * ZOLV2024.FDB, fills it with the journal fixture, and writes an ini file whose year and base path
 * lead to it; every call passes that ini. Data-driven slots map argument lists to expected page
 * counts, CSV headers or usage messages. As the tests expect, status 0 is success, 1 is nothing to
 * print and 2 is bad usage. Tests share the one database, so the finding added by the checks test
 * stays for the tests after it.
 */
#include "../JournalFixture.h"
#include "TestDatabase.h"
#include "cli/Cli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// diario-cli print, on a fiscal year laid out the way Zolv.ini finds it.
class PrintCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // dir is a member, so the database and ini file last until the test object is destroyed.
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("ARQ2024"))));
        const QString file = dir.filePath(QStringLiteral("ARQ2024/ZOLV2024.FDB"));
        // The fresh database file is moved, not copied, into the year directory.
        QVERIFY(QFile::rename(TestDatabase::freshFile(), file));
        {
            Database db(file);
            db.open();
            JournalFixture::fill(db);
        }
        ini = dir.filePath(QStringLiteral("Zolv.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Year 2024 and a base path ending in a slash, matching the ARQ2024 directory created
        // above.
        f.write(QStringLiteral("[ZOLV]\nano=2024\nCaminho_Base_Dados=%1/\n").arg(dir.path()).toUtf8());
    }

    void writesTheBookToPdf_data()
    {
        // Each row gives the arguments after "print" and the page count stdout must report, as in
        // "out.pdf: 2 páginas".
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("pages");
        QTest::newRow("diario") << QStringList{"diario", "--ate", "31/03/2024"} << 2;
        QTest::newRow("rascunho-registro") << QStringList{"rascunho-registro", "--reg-de", "4"} << 2;
        QTest::newRow("rascunho-periodo") << QStringList{"rascunho-periodo", "--de", "01/02/2024", "--ate", "29/02/2024"} << 1;
        QTest::newRow("razao conta") << QStringList{"razao", "--conta", "111101"} << 1;
        QTest::newRow("razao vinculo") << QStringList{"razao", "--filtro", "vinculo", "--grupo", "02"} << 3;
        QTest::newRow("razao-sistema") << QStringList{"razao-sistema", "--sistema", "4", "--grupo", "01"} << 2;
        // The trial balance: a page group per system, or the one system asked for.
        QTest::newRow("balancete") << QStringList{"balancete", "--de", "01/01/2024", "--ate", "31/03/2024"} << 4;
        QTest::newRow("balancete sistema")
            << QStringList{"balancete", "--de", "01/01/2024", "--ate", "31/03/2024", "--sistema", "2", "--todas"} << 1;
        QTest::newRow("extrato") << QStringList{"extrato", "--reg-de", "4", "--reg-ate", "7"} << 1;
    }

    // The findings of the last check, or the window's message when there are none.
    void printsTheFindingsOfTheChecks()
    {
        const QString pdf = dir.filePath(QStringLiteral("checagem.pdf"));
        QString out, err;
        // With no findings the command returns 1, prints the message on stderr and writes no file.
        QCOMPARE(run({"checagem", "--pdf", pdf}, out, err), 1);
        QCOMPARE(err, QStringLiteral("Diário/Razão: NENHUM ERRO ENCONTRADO PARA SER IMPRESSO!\n"));
        QVERIFY(!QFile::exists(pdf));
        {
            Database db(dir.filePath(QStringLiteral("ARQ2024/ZOLV2024.FDB")));
            db.open();
            // One row in ERDIARIO is enough to give the checks something to print; the block
            // closes this connection before the next run.
            db.exec(QStringLiteral("INSERT INTO ERDIARIO (DESCR, ORDEM) VALUES ('* CONTAS INVÁLIDAS...', 1)"));
        }
        out.clear();
        QCOMPARE(run({"checagem", "--pdf", pdf}, out, err), 0);
        // The single finding fits on one page.
        QVERIFY2(out.startsWith(pdf + QStringLiteral(": 1 páginas")), qPrintable(out));
    }

    void writesTheBookToPdf()
    {
        QFETCH(QStringList, args);
        QFETCH(int, pages);
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        // The old file is removed so the checks below read this row's output and not the previous
        // row's.
        QFile::remove(pdf);
        QString out, err;
        QCOMPARE(run(args + QStringList{"--pdf", pdf}, out, err), 0);
        QVERIFY2(out.startsWith(pdf + QStringLiteral(": %1 páginas").arg(pages)), qPrintable(out + err));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only the "%PDF" header is checked here; the page count comes from stdout.
        QVERIFY(f.read(4) == "%PDF");
    }

    void refusesBadUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row must end with status 2 and stderr containing the message fragment.
        QTest::addColumn<QString>("message");
        QTest::newRow("no pdf") << QStringList{"diario"} << "Informe o arquivo PDF";
        QTest::newRow("bad date") << QStringList{"diario", "--de", "31/02/2024", "--pdf", "x.pdf"} << "'31/02/2024' não é uma data válida";
        QTest::newRow("bad book") << QStringList{"balanco", "--pdf", "x.pdf"} << "Livro desconhecido: balanco";
        QTest::newRow("bad filter") << QStringList{"razao", "--filtro", "todos", "--pdf", "x.pdf"} << "Filtro inválido";
        QTest::newRow("bad system") << QStringList{"razao-sistema", "--sistema", "5", "--pdf", "x.pdf"} << "Sistema inválido";
        QTest::newRow("extrato without end") << QStringList{"extrato", "--reg-de", "4", "--pdf", "x.pdf"}
                                             << "Informe o registro em --reg-ate";
        QTest::newRow("unknown option") << QStringList{"diario", "--mes", "1", "--pdf", "x.pdf"} << "Opção desconhecida: --mes";
        QTest::newRow("pdf and csv") << QStringList{"diario", "--pdf", "x.pdf", "--csv", "x.csv"} << "ou a planilha (--csv ARQUIVO)";
        QTest::newRow("no period") << QStringList{"balancete", "--csv", "x.csv"} << "Informe o período do balancete (De e Até).";
        QTest::newRow("no spreadsheet") << QStringList{"razao-sistema", "--csv", "x.csv"} << "não tem planilha";
    }

    // --csv: the book's rows as a spreadsheet, as many lines as stdout says.
    void writesTheSpreadsheet_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("header");
        QTest::newRow("diario") << QStringList{"diario", "--ate", "31/03/2024"} << "Data;Conta;Título;Histórico;Débito;Crédito";
        QTest::newRow("razao") << QStringList{"razao", "--filtro", "vinculo", "--grupo", "02"}
                               << "Conta;Título;Data;Histórico;Débito;Crédito";
        QTest::newRow("balancete") << QStringList{"balancete", "--de", "01/01/2024", "--ate", "31/03/2024"}
                                   << "Conta;Título;Saldo anterior;D/C;Débito;Crédito;Saldo atual;D/C";
    }

    void writesTheSpreadsheet()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, header);
        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        QFile::remove(csv);
        QString out, err;
        QCOMPARE(run(args + QStringList{"--csv", csv}, out, err), 0);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file begins with a UTF-8 byte order mark, stripped before the text is decoded.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Lines end in CRLF; empty pieces, such as the one after the last line, are dropped.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), header);
        // The header plus more than one data row.
        QVERIFY(lines.size() > 2);
        // stdout reports the data rows without the header: a header and 5 rows give "out.csv: 5
        // linhas".
        QVERIFY2(out.startsWith(csv + QStringLiteral(": %1 linhas").arg(lines.size() - 1)), qPrintable(out + err));
    }

    void refusesBadUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QString out, err;
        QCOMPARE(run(args, out, err), 2);
        QVERIFY2(err.contains(message), qPrintable(err));
    }

private:
    int run(const QStringList &args, QString &out, QString &err)
    {
        QTextStream o(&out), e(&err);
        // Every call gets the ini file and the "print" command ahead of the test's own arguments.
        const int status = Cli::run(QStringList{"--ini", ini, "print"} + args, o, e);
        // Flushed so out and err hold all the command wrote before the caller compares them.
        o.flush();
        e.flush();
        return status;
    }

    QTemporaryDir dir;
    QString ini;
};

QTEST_MAIN(PrintCommandTest)
#include "PrintCommandTest.moc"
