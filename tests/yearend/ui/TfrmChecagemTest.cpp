/*
 * Widget tests for the TfrmChecagem journal checking window. year() builds a fresh database
 * holding one year of opening (IE 1) and routine (IE 7) rows. It can add a closing row with a
 * FINAL table and can unbalance the routine rows by 10. Each slot opens the window on such a
 * database and checks the closing-date label, the check statuses, the findings grid and the print
 * previews. previewOf answers a ReportPreview opened modally by a click and returns its title and
 * page count.
 */
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"
#include "yearend/ui/TfrmChecagem.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

class TfrmChecagemTest : public QObject {
    Q_OBJECT

    template <typename T>
    static T *child(QWidget &w, const char *name)
    {
        // qFatal ends the whole test process when a named control is missing, rather than letting
        // a null pointer fail later.
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("control %s missing", name);
        return c;
    }

    static void row(Database &db, int seq, const char *balco, const char *date, const char *debit, const char *credi, int ie,
                    const char *imp)
    {
        // The date argument is parsed as MM/dd/yyyy and stored at midnight; amounts are passed as
        // text.
        db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, SEQ, BALCO, TITCO, DATAE, DEBIT, CREDI, IE, IMP) "
                               "VALUES (0, ?, ?, 'Conta', ?, ?, ?, ?, ?)"),
                {seq, QString::fromLatin1(balco), QDateTime(QDate::fromString(QString::fromLatin1(date), QStringLiteral("MM/dd/yyyy")), QTime(0, 0)), QString::fromLatin1(debit),
                 QString::fromLatin1(credi), ie, QString::fromLatin1(imp)});
    }

    // A year with opening and routine rows; `closed` adds a closing row and FINAL.
    static std::unique_ptr<Database> year(bool closed, bool balanced)
    {
        auto db = TestDatabase::fresh(QStringLiteral("checagem"));
        // The client, chart and journal inserts are committed together; FINAL is created and
        // filled only after the commit.
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2024', 'CAMARA MUNICIPAL DE TESTE')"));
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('111101', 'Conta')"));
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('191101', 'Conta')"));
        row(*db, 1, "111101", "01/01/2024", "10", "0", 1, "405");
        row(*db, 2, "191101", "01/01/2024", "0", "10", 1, "405");
        row(*db, 3, "111101", "03/31/2024", "100", "0", 7, "100");
        // Unbalanced, the credit is 90 against a debit of 100, a difference of 10 between records
        // 3 and 4.
        row(*db, 4, "191101", "03/31/2024", "0", balanced ? "100" : "90", 7, "100");
        // The closing row has IE 36, IMP 800 and zero amounts on 12/31/2024.
        if (closed)
            row(*db, 5, "111101", "12/31/2024", "0", "0", 36, "800");
        tx.commit();
        if (closed) {
            db->exec(QStringLiteral("CREATE TABLE FINAL (TIPO INTEGER,VINGRUPO CHAR(3),VINCODIGO CHAR(3),EMPRESA INTEGER,DATA CHAR(10))"));
            db->exec(QStringLiteral("INSERT INTO FINAL VALUES (1, '', '', 0, '31/12/2024')"));
        }
        return db;
    }

    // Clicks and returns the preview's title and page count; a preview that does
    // not come ends the wait within seconds.
    static QPair<QString, int> previewOf(const std::function<void()> &act)
    {
        QString title;
        int pages = 0;
        // The zero timer fires inside the modal loop that act() starts. It lays out the report
        // before reading its pages, then rejects the preview so act() returns; without a preview
        // it leaves an empty title and 0 pages.
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            preview->finishLayout();
            title = preview->report().title();
            pages = preview->report().pages().pageCount();
            preview->reject();
        });
        act();
        // When act() opened nothing, this lets the pending timer run now instead of during a later
        // call.
        QCoreApplication::processEvents();
        return {title, pages};
    }

private slots:
    void withoutAClosingTheWindowWarnsAndCannotCheck()
    {
        auto db = year(false, true);
        // The ERDIARIO row stands for the findings of an earlier check, which the grid must list
        // on opening.
        db->exec(QStringLiteral("INSERT INTO ERDIARIO (DESCR, DE, ATE, ORDEM) VALUES ('da última checagem', 3, 4, 1)"));
        ScriptedInteraction ui;
        TfrmChecagem w(*db, ui);
        w.show();
        // The warning arrives only after show, so the count is polled.
        QTRY_COMPARE(int(ui.said.size()), 1);
        QCOMPARE(ui.said[0].text, QStringLiteral("Efetue primeiramente a finalização do diário na data que for necessária!"));
        QCOMPARE(ui.said[0].icon, Interaction::Icon::Warning);
        // Without a closing the check button is disabled, but printing the earlier findings stays
        // possible.
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QVERIFY(child<QPushButton>(w, "btnimprime")->isEnabled());
        QCOMPARE(child<QLabel>(w, "DATAFINAL")->text(), QStringLiteral("DIÁRIO RAZÃO FINALIZADO ATÉ => "));
        QCOMPARE(w.windowTitle(), QStringLiteral("Checagem"));
        // the findings of the last run are listed
        auto *grid = child<QTableView>(w, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("da última checagem"));
        QVERIFY(QFontInfo(grid->font()).fixedPitch());
    }

    void theClosingDateBlinksAquaAndRed()
    {
        auto db = year(true, true);
        ScriptedInteraction ui;
        TfrmChecagem w(*db, ui);
        w.show();
        auto *date = child<QLabel>(w, "DATAFINAL");
        QTRY_COMPARE(date->text(), QStringLiteral("DIÁRIO RAZÃO FINALIZADO ATÉ => 31/12/2024"));
        // The label blinks every 300 ms; two direct calls to the timer slot must give both
        // colours, aqua and red.
        QCOMPARE(child<QTimer>(w, "Timer1")->interval(), 300);
        QSet<QRgb> colours;
        for (int i = 0; i < 2; ++i) {
            w.Timer1Timer();
            colours.insert(date->palette().color(QPalette::WindowText).rgb());
        }
        QCOMPARE(colours, (QSet<QRgb>{QColor(0, 255, 255).rgb(), QColor(255, 0, 0).rgb()}));
        QVERIFY(ui.said.empty());
    }

    void checkingShowsEachStatusListsTheFindingsAndPrintsThem()
    {
        auto db = year(true, false);
        ScriptedInteraction ui;
        TfrmChecagem w(*db, ui);
        w.show();
        // The statuses are checked only after the closing date has been loaded into the label.
        QTRY_VERIFY(!child<QLabel>(w, "DATAFINAL")->text().endsWith(QStringLiteral("=> ")));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), JournalChecks::caption(JournalChecks::Check::LancaContra));
        QTest::mouseClick(child<QPushButton>(w, "btnok"), Qt::LeftButton);

        // Check 1 finds the imbalance and shows its cross, while check 2 passes with its tick.
        QCOMPARE(child<QLabel>(w, "SITU1")->text(), QStringLiteral("ERRO ENCONTRADO"));
        QVERIFY(child<QLabel>(w, "X1")->isVisibleTo(&w));
        QVERIFY(!child<QLabel>(w, "V1")->isVisibleTo(&w));
        QCOMPARE(child<QLabel>(w, "SITU2")->text(), QStringLiteral("OK"));
        QVERIFY(child<QLabel>(w, "V2")->isVisibleTo(&w));
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QCOMPARE(child<QPushButton>(w, "btncancel")->text(), QStringLiteral("Fechar"));
        QCOMPARE(ui.said.back().text, QStringLiteral("Checagem efetuada com sucesso, verifique abaixo se ocorreu algum erro!"));

        auto *grid = child<QTableView>(w, "DBGrid1");
        // The grid holds a heading row and the indented line describing the 10,00 difference
        // between records 3 and 4.
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(1, 0).data().toString(),
                 QStringLiteral("     Diferença de 10,00 de débito sem contra partida do registro 3 ate 4"));

        // A double click on the heading prints nothing; on the line, its rows.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QCOMPARE(previewOf([&] { w.DBGrid1DblClick(); }).second, 0);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        const auto extract = previewOf([&] { w.DBGrid1DblClick(); });
        QCOMPARE(extract.first, QStringLiteral("Extrato do Diário"));
        QCOMPARE(extract.second, 1);

        // The print button previews the check results under their own title.
        const auto printed = previewOf([&] { QTest::mouseClick(child<QPushButton>(w, "btnimprime"), Qt::LeftButton); });
        QCOMPARE(printed.first, QStringLiteral("Resultado da Checagem"));
    }

    void nothingFoundPrintsNothing()
    {
        auto db = year(true, true);
        ScriptedInteraction ui;
        TfrmChecagem w(*db, ui);
        w.show();
        QTRY_VERIFY(!child<QLabel>(w, "DATAFINAL")->text().endsWith(QStringLiteral("=> ")));
        QTest::mouseClick(child<QPushButton>(w, "btnok"), Qt::LeftButton);
        // With balanced rows every check listed reports OK.
        for (const char *situ : {"SITU1", "SITU5", "SITU9"})
            QCOMPARE(child<QLabel>(w, situ)->text(), QStringLiteral("OK"));
        const auto printed = previewOf([&] { QTest::mouseClick(child<QPushButton>(w, "btnimprime"), Qt::LeftButton); });
        // With no findings nothing is printed, and the message explains why.
        QCOMPARE(printed.second, 0);
        QCOMPARE(ui.said.back().text, QStringLiteral("NENHUM ERRO ENCONTRADO PARA SER IMPRESSO!"));
    }
};

QTEST_MAIN(TfrmChecagemTest)
#include "TfrmChecagemTest.moc"
