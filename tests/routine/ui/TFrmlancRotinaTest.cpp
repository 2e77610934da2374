/*
 * Tests the routine posting window on its own: its month list, buttons and sixteen status rows,
 * and the warnings for no month, an empty journal and a database error outside the categories. It
 * also covers the OK and ERRO marks each category leaves, how Cancel, Escape and a second Cancel
 * stop a run or close the window, and the all-months choice. That choice is either handed off
 * through allMonthsRequested or run in place by runAllMonths. Each test opens a new window over
 * its own database with a fresh interaction, and clicks fired from zero-delay single shots land
 * while btnok's run is still handling events.
 */
#include "CategoryHarness.h"
#include "TestDatabase.h"
#include "routine/MonthlyRun.h"
#include "routine/ui/TFrmlancRotina.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Commitments in February and March, so that an all-months run posts two months.
std::unique_ptr<Database> twoMonths()
{
    // A commitment of 100 in February and one of 50 in March.
    auto db = CategoryHarness::seededDatabase();
    const QString g = QStringLiteral("001"), c = QStringLiteral("002");
    SuiteRows(*db)
        .allocation(1, g, c, {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
        .commitment(1, 1, QStringLiteral("100"), QDate(2008, 2, 5), QStringLiteral("3.3"), g, c)
        .commitment(2, 1, QStringLiteral("50"), QDate(2008, 3, 5), QStringLiteral("3.3"), g, c);
    return db;
}

// Index of the row in MonthlyRun::statusRows whose operation matches, or -1 when none does; the
// window's status rows are read with the same index.
int rowOf(const char *operation)
{
    const auto &rows = MonthlyRun::statusRows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].operation == QLatin1String(operation))
            return i;
    }
    return -1;
}

} // namespace

class TFrmlancRotinaTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Database> db;
    ScriptedInteraction ui;
    // Becomes null when the window deletes itself, which the QTRY_VERIFY(w.isNull()) checks wait
    // for.
    QPointer<TFrmlancRotina> w;

    void open(std::unique_ptr<Database> database)
    {
        db = std::move(database);
        ui = ScriptedInteraction();
        w = new TFrmlancRotina(*db, ui);
        w->show();
    }

private slots:
    void initTestCase()
    {
        // The offscreen platform says so for every window it shows.
        static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.startsWith(QStringLiteral("This plugin does not support")))
                previous(type, context, text);
        });
    }

    void cleanup()
    {
        // When the window has already closed itself, data() is null and the delete does nothing.
        delete w.data();
        db.reset();
    }

    void showsTheMonthListButtonsAndSixteenEmptyStatusRows()
    {
        open(CategoryHarness::seededDatabase());
        QCOMPARE(w->windowTitle(), QStringLiteral("Lançamentos de Rotina..."));
        QCOMPARE(w->combomes->count(), 13);
        QCOMPARE(w->combomes->itemText(0), QStringLiteral(" 1- Janeiro"));
        QCOMPARE(w->combomes->itemText(12), QStringLiteral("TODOS"));
        QCOMPARE(w->combomes->currentIndex(), -1);
        QCOMPARE(w->combomes->maxVisibleItems(), 13);
        QCOMPARE(w->btnok->text(), QStringLiteral("Lançar"));
        QCOMPARE(w->btncancel->text(), QStringLiteral("Cancelar"));
        QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("combomes")), w->combomes);
        QVERIFY(w->findChild<QProgressBar *>(QStringLiteral("progresso"))->isHidden());
        QVERIFY(w->labelesc->isHidden());
        QCOMPARE(w->labelesc->text(),
                 QStringLiteral("Pressione < ESC > ou clique \"Cancelar\" para interromper os lançamentos"));
        const QStringList captions = {"Créditos Orçamentários Suplementar e Especial",
                                      "Despesa Empenhada",
                                      "Despesa Anulada",
                                      "Receita Realizada",
                                      "Receita Anulada",
                                      "Despesa e Receita Extraorçamentaria",
                                      "Contas Correntes e Caixa",
                                      "Despesa Orçamentária Paga",
                                      "Incorporação de Bens Móveis e Imóveis",
                                      "Recebimento de Dívida Ativa",
                                      "Conta de Adiantamento",
                                      "Conta de Valores em Guarda",
                                      "Cancelamento de Restos a Pagar",
                                      "Amortização de Dívida Fundada",
                                      "Contribuição Patronal",
                                      "Tranferências Financeiras"};
        // Each row's caption starts with its category's title followed by " ...", and its result
        // label is empty, bold, 16 px and white.
        QCOMPARE(w->statusRows().size(), 16);
        for (int i = 0; i < 16; ++i) {
            const auto &row = w->statusRows()[i];
            QVERIFY2(row.legenda->text().startsWith(captions[i] + QStringLiteral(" ...")), qPrintable(row.legenda->text()));
            QVERIFY(row.imgok->isHidden() && row.imgerro->isHidden());
            QVERIFY(row.resultado->text().isEmpty());
            QVERIFY(row.resultado->font().bold());
            QCOMPARE(row.resultado->font().pixelSize(), 16);
            QCOMPARE(row.resultado->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
    }

    void lancarWithoutAMonthAsksForOneAndDropsTheListDown()
    {
        open(CategoryHarness::seededDatabase());
        w->btnok->click();
        QCOMPARE(ui.texts(), QStringList({"Especifique o Mês para efetuar os lançamentos!"}));
        QCOMPARE(ui.said[0].caption, QStringLiteral("Atenção"));
        // After the warning the month list drops down and Lançar stays enabled.
        QVERIFY(w->combomes->view()->isVisible());
        QVERIFY(w->btnok->isEnabled());
    }

    void anEmptyJournalStopsAndLeavesLancarDisabled()
    {
        // Only the entity and no opening row, so the journal is empty.
        auto empty = TestDatabase::fresh(QStringLiteral("window"));
        SuiteRows(*empty).entity(QStringLiteral("2008"));
        open(std::move(empty));
        w->combomes->setCurrentIndex(2);
        w->btnok->click();
        QCOMPARE(ui.texts(), QStringList({"Execute primeiramente o \"Lançamento Anual Inicial\"."}));
        QVERIFY(!w->btnok->isEnabled());
        QCOMPARE(w->btncancel->text(), QStringLiteral("Cancelar"));
    }

    void anErrorOutsideTheCategoriesIsTheProgramsGeneralError()
    {
        auto broken = CategoryHarness::seededDatabase();
        // Without CADCLI the run fails before any category: one error under "Diário/Razão" naming
        // the table, and no status row is marked.
        broken->exec(QStringLiteral("DROP TABLE CADCLI"));
        open(std::move(broken));
        w->combomes->setCurrentIndex(2);
        w->btnok->click();
        QCOMPARE(ui.said.size(), 1);
        QCOMPARE(ui.said[0].caption, QStringLiteral("Diário/Razão"));
        QCOMPARE(ui.said[0].icon, Interaction::Icon::Error);
        QVERIFY(ui.said[0].text.contains(QStringLiteral("CADCLI")));
        for (const auto &row : w->statusRows())
            QVERIFY(row.resultado->text().isEmpty());
    }

    void aMonthMarksItsRowsAndOnePressThenCloses()
    {
        open(twoMonths());
        w->combomes->setCurrentIndex(2);
        w->btnok->click();
        QCOMPARE(ui.texts(), QStringList({"Término do Lançamento de Rotina! Verifique se ocorreu algum erro!"}));
        // March (index 2) marks these four operations OK with the tick shown and the cross hidden.
        for (const char *op : {"Despesa_empenhada", "Despesa_anulada", "Receitas_realizadas", "CONTAS_CAIXA"}) {
            const auto &row = w->statusRows()[rowOf(op)];
            QCOMPARE(row.resultado->text(), QStringLiteral("OK"));
            QVERIFY(!row.imgok->isHidden() && row.imgerro->isHidden());
        }
        // Row 4, "Receita Anulada", is also OK.
        QCOMPARE(w->statusRows()[4].resultado->text(), QStringLiteral("OK"));
        QVERIFY(!w->btnok->isEnabled());
        QVERIFY(w->labelesc->isHidden());
        QCOMPARE(w->btncancel->text(), QStringLiteral("Fechar"));
        // March writes 12 rows of entry kind 7.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7")).toInt(), 12);

        w->btncancel->click();
        QTRY_VERIFY(w.isNull());
    }

    void aFailingCategoryShowsErroWithItsCross()
    {
        auto broken = twoMonths();
        // Without DESCON only CONTAS_CAIXA shows ERRO, while Pagamentos_orcamentarios still ends
        // OK.
        broken->exec(QStringLiteral("DROP TABLE DESCON"));
        open(std::move(broken));
        w->combomes->setCurrentIndex(2);
        w->btnok->click();
        const auto &row = w->statusRows()[rowOf("CONTAS_CAIXA")];
        QCOMPARE(row.resultado->text(), QStringLiteral("ERRO"));
        QVERIFY(row.imgok->isHidden() && !row.imgerro->isHidden());
        QCOMPARE(w->statusRows()[rowOf("Pagamentos_orcamentarios")].resultado->text(), QStringLiteral("OK"));
    }

    void cancelBeforeARunFirstBecomesFecharThenCloses()
    {
        open(CategoryHarness::seededDatabase());
        // The first press before any run only turns the button into Fechar and the window stays
        // open; Escape then closes it.
        w->btncancel->click();
        QCOMPARE(w->btncancel->text(), QStringLiteral("Fechar"));
        QVERIFY(!w.isNull() && w->isVisible());
        QTest::keyClick(w->combomes, Qt::Key_Escape);
        QTRY_VERIFY(w.isNull());
    }

    void escapeActsAsTheCancelButton()
    {
        open(CategoryHarness::seededDatabase());
        QTest::keyClick(w.data(), Qt::Key_Escape);
        QCOMPARE(w->btncancel->text(), QStringLiteral("Fechar"));
        // Escape both relabels the button and sets interrupted, as Cancel does.
        QVERIFY(w->interrupted());
    }

    void cancelDuringARunStopsAfterTheCategoryInCourse()
    {
        open(twoMonths());
        w->combomes->setCurrentIndex(2);
        bool hintShown = false;
        // Fires once the run is under way: the Escape hint is visible then, and Cancel is pressed.
        QTimer::singleShot(0, w.data(), [this, &hintShown] {
            hintShown = w->labelesc->isVisible();
            w->btncancel->click();
        });
        w->btnok->click();
        QVERIFY(hintShown);
        QCOMPARE(ui.texts(), QStringList({"Lançamento interrompido pelo usuário!"}));
        QVERIFY(w->labelesc->isHidden());
        QCOMPARE(w->btncancel->text(), QStringLiteral("Fechar"));
        // The run stopped before Receitas_realizadas, so its row stays empty and no kind-9 row was
        // written.
        QVERIFY(w->statusRows()[rowOf("Receitas_realizadas")].resultado->text().isEmpty());
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 9")).toInt(), 0);
        w->btncancel->click();
        QTRY_VERIFY(w.isNull());
    }

    void theSecondPressDuringARunClosesOnceTheRunHasStopped()
    {
        open(twoMonths());
        w->combomes->setCurrentIndex(2);
        QTimer::singleShot(0, w.data(), [this] {
            w->btncancel->click();
            // The second press during the run does not close the window at once; it closes only
            // after the run has stopped.
            w->btncancel->click();
            QVERIFY(!w.isNull());
        });
        w->btnok->click();
        QTRY_VERIFY(w.isNull());
        QCOMPARE(ui.texts(), QStringList({"Lançamento interrompido pelo usuário!"}));
    }

    void todosHandsTheRunToTheMainWindowAndCloses()
    {
        open(twoMonths());
        QSignalSpy asked(w.data(), &TFrmlancRotina::allMonthsRequested);
        w->combomes->setCurrentIndex(12);
        w->btnok->click();
        QCOMPARE(asked.count(), 1);
        QTRY_VERIFY(w.isNull());
        QVERIFY(ui.said.isEmpty());
        // The only row is the seeded opening row: the window posts nothing itself.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 1);
    }

    void theAllMonthsRunPostsEachMonthWithOneEndMessage()
    {
        open(twoMonths());
        // Returns 3, and the window ends with March selected and the progress bar at 2 of 2.
        QCOMPARE(w->runAllMonths(), 3);
        QCOMPARE(ui.texts(), QStringList({"Término do Lançamento de Rotina! Verifique se ocorreu algum erro!"}));
        QCOMPARE(w->combomes->currentIndex(), 2);
        QVERIFY(w->progresso->isVisible());
        QCOMPARE(w->progresso->value(), 2);
        QCOMPARE(w->progresso->maximum(), 2);
        QCOMPARE(w->statusRows()[rowOf("Despesa_empenhada")].resultado->text(), QStringLiteral("OK"));
        // Entry kind 7 holds lines in two distinct months, February and March.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DATAE)) FROM CONDIA WHERE IE = 7 AND BALCO IS NOT NULL")).toInt(),
                 2);
    }
};

QTEST_MAIN(TFrmlancRotinaTest)
#include "TFrmlancRotinaTest.moc"
