/*
 * Exercises the journal maintenance window, Tfrmmanutencao, and its entry editor, Tfrmmanu, on a
 * database seeded by fill() with five journal rows in two IE groups. The grid model loads rows in
 * chunks, so column() drains it before reading. Modal dialogs are driven from timers that run once
 * the dialog's own event loop starts, either one zero-delay shot in onNextDialog or a polling
 * QTimer in the link tests. The editor tests build Tfrmmanu directly over a JournalStore and use
 * leave() to run the same checks that moving focus away from a field runs.
 */
#include "Controls.h"
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/ui/JournalGridModel.h"
#include "maintenance/ui/Tfrmmanu.h"
#include "maintenance/ui/Tfrmmanutencao.h"
#include "master/ui/Tfrmlocalizacondia.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Everything is written in one transaction, committed at the end; the account type TIP is the
// first digit of BALCO.
void fill(Database &db)
{
    TransactionGuard tx(db);
    for (const auto &[balco, title, dc] : std::vector<std::tuple<const char *, const char *, const char *>>{
             {"111101", "RECEITA TRIBUTARIA", "D"}, {"112101", "RECEITA A REALIZAR", "C"}, {"211101", "BANCOS", "D"},
             {"311101", "BENS MOVEIS", "D"},        {"322101", "PATRIMONIO", "C"}})
        db.exec(QStringLiteral("INSERT INTO CONPLA (BALCO,TIP,TITCO,D_C) VALUES (?,?,?,?)"),
                {QString::fromUtf8(balco), QString::fromUtf8(balco).left(1), QString::fromUtf8(title), QString::fromUtf8(dc)});
    db.exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS')"));
    db.exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'GERAL')"));
    // Provisional numbers out of journal order, as postings leave them.
    const std::vector<std::tuple<const char *, const char *, const char *, int, int, int>> rows{
        {"112101", "0", "100.00", 9, 1, 3}, {"111101", "100.00", "0", 9, 1, 2}, {"211101", "100.00", "0", 9, 2, 5},
        {"311101", "40.00", "0", 2, 1, 9},  {"322101", "0", "40.00", 2, 1, 8},
    };
    // Tuple fields are balco, debit, credit, IE, day of March 2008 and provisional SEQ. Every row
    // is inserted with SEQUENCIA 0.
    for (const auto &[balco, debit, credi, ie, day, seq] : rows)
        db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,TITCO,DATAE,DEBIT,CREDI,IE,IMP,SEQ,VINGRUPO,VINCODIGO) "
                               "VALUES (0,?,'CONTA',?,?,?,?,'100',?,'001','001')"),
                {QString::fromUtf8(balco), QDate(2008, 3, day).startOfDay(), QString::fromUtf8(debit),
                 QString::fromUtf8(credi), ie, seq});
    tx.commit();
}

// The model fetches in chunks, so all chunks are pulled in first; without that only the first
// Chunk rows would be compared.
QStringList column(Tfrmmanutencao &w, int column)
{
    QStringList values;
    JournalGridModel &m = w.grid();
    while (m.canFetchMore({}))
        m.fetchMore({});
    for (int r = 0; r < m.rowCount(); ++r)
        values << m.data(m.index(r, column)).toString();
    return values;
}

// Runs `step` on the modal dialog that the next action opens.
void onNextDialog(std::function<void(QDialog &)> step)
{
    // A zero-delay shot fires at the first pass of an event loop, which is inside the modal exec()
    // opened by the caller's next action.
    QTimer::singleShot(0, [step] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // If no modal dialog is active when the shot fires, the step is skipped silently, and its
        // checks never run.
        if (d)
            step(*d);
    });
}

// A row of the journal as the editor receives it for a change: on 31/03/2008.
JournalRow existingRow(double sequencia, int ie)
{
    // Other fields keep JournalRow's defaults. Callers set the account, amounts and header fields
    // that each case needs.
    JournalRow row;
    row.sequencia = sequencia;
    row.datae = QDate(2008, 3, 31);
    row.ie = ie;
    return row;
}

void leave(QWidget *field)
{
    // A synthetic focus-out with a Tab reason runs the field's on-leave handling without moving
    // real focus, so no window needs to be active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace

class MaintenanceWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Database> m_db;

    // Each slot gets its own seeded database under the same name.
    std::unique_ptr<Database> fresh()
    {
        auto db = TestDatabase::fresh(QStringLiteral("window"));
        fill(*db);
        return db;
    }

private slots:
    void gridShowsTheJournalInOrderDrawnBySystem()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        // The grid order is neither insertion order nor SEQ order: the two IE 2 rows, inserted
        // last, come first, and within them SEQ 9 comes before SEQ 8.
        QCOMPARE(column(w, JournalGridModel::Conta), QStringList({"311101", "322101", "111101", "112101", "211101"}));
        JournalGridModel &m = w.grid();
        QCOMPARE(m.headerData(JournalGridModel::Titulo, Qt::Horizontal).toString(), QStringLiteral("TITULO DA CONTA"));
        // Row 0 (311101) has a navy account text and row 4 (211101) a green one; the test pins the
        // colours, not a rule.
        QCOMPARE(m.data(m.index(0, JournalGridModel::Conta), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
        QCOMPARE(m.data(m.index(4, JournalGridModel::Conta), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        // Background banding alternates (239,239,230) on even rows and (247,247,239) on odd rows.
        QCOMPARE(m.data(m.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
        QCOMPARE(m.data(m.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
        // A zero credit shows as an empty cell rather than 0,00.
        QCOMPARE(m.data(m.index(0, JournalGridModel::Credito)).toString(), QString());
        QCOMPARE(m.data(m.index(0, JournalGridModel::Lancamento)).toString(), QStringLiteral("Lançamento inicial"));
        // Browse state, with the filters open for typing; Ok and Cancela stay off.
        QVERIFY(child<QLineEdit>(w, "edconta")->isEnabled());
        QVERIFY(child<QComboBox>(w, "cbtipo")->isEnabled());
        QCOMPARE(child<QComboBox>(w, "cbtipo")->currentIndex(), -1);
        // In browse state, Ok stays disabled while Incluir is enabled.
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QVERIFY(child<QPushButton>(w, "btnincluir")->isEnabled());
    }

    void filterTakesTheAccountAsPrefixAndTotalsItExactly()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        QWidget *totals = child<QWidget>(w, "pnltotais");
        // A short code filters by prefix: "1" keeps 111101 and 112101.
        child<QLineEdit>(w, "edconta")->setText(QStringLiteral("1"));
        QTest::keyClick(child<QLineEdit>(w, "edconta"), Qt::Key_Return);
        QCOMPARE(column(w, JournalGridModel::Conta), QStringList({"111101", "112101"}));
        // The totals panel appears for any account filter, but the account label stays empty
        // unless the code names one account exactly.
        QVERIFY(totals->isVisibleTo(&w));
        QCOMPARE(child<QLabel>(w, "lblconta")->text(), QString());

        child<QLineEdit>(w, "edconta")->setText(QStringLiteral("112101"));
        w.btnfiltrarClick();
        QCOMPARE(child<QLabel>(w, "lblconta")->text(), QStringLiteral("112101"));
        // 112101 has only the credit of 100.00, so its debit total is 0,00 and its balance shows
        // 100,00.
        QCOMPARE(child<QLabel>(w, "lblsaldo")->text(), QStringLiteral("100,00"));
        QCOMPARE(child<QLabel>(w, "lbldebito")->text(), QStringLiteral("0,00"));

        // Removing the filter restores all five rows and hides the totals, but the typed code
        // stays in the field.
        w.btntirarClick();
        QCOMPARE(column(w, 0).size(), 5);
        QVERIFY(!totals->isVisibleTo(&w));
        QCOMPARE(child<QLineEdit>(w, "edconta")->text(), QStringLiteral("112101"));

        child<QLineEdit>(w, "edconta")->clear();
        QLineEdit *valor = child<QLineEdit>(w, "edvalor");
        valor->setFocus();
        QTest::keyClicks(valor, QStringLiteral("40.0a"));
        // The amount field turns the point into a comma and drops the letter: "40.0a" becomes
        // "40,0".
        QCOMPARE(valor->text(), QStringLiteral("40,0"));
        w.btnfiltrarClick();
        // The amount filter keeps the two rows of 40.00; with no account filter the totals stay
        // hidden.
        QCOMPARE(column(w, JournalGridModel::Conta), QStringList({"311101", "322101"}));
        QVERIFY(!totals->isVisibleTo(&w));

        valor->clear();
        child<QComboBox>(w, "cbtipo")->setCurrentIndex(1); // Saldo de Balanço
        // With the amount cleared, the type filter keeps the same IE 2 pair.
        w.btnfiltrarClick();
        QCOMPARE(column(w, JournalGridModel::Conta), QStringList({"311101", "322101"}));
    }

    void openingEntriesAreDeletedButNotChangedHere()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        w.goTo(0);
        // Row 0 is the opening entry: changing it only raises one warning, with no editor opened.
        w.btnalterarClick();
        QCOMPARE(ui.said.size(), 1);
        QCOMPARE(ui.said[0].caption, QStringLiteral("Atenção"));
        // The deletion asks first, so the Yes is queued before the click.
        ui.answers.push_back(Interaction::Button::Yes);
        w.btneliminarClick();
        QCOMPARE(column(w, JournalGridModel::Conta), QStringList({"322101", "111101", "112101", "211101"}));
        // After the deletion, the current row moves to the entry that followed the deleted one.
        QCOMPARE(w.currentRow()->balco, QStringLiteral("322101"));
    }

    void incluirWritesANewManualEntryThroughTheEditor()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        // The editor is modal, so its steps are queued before Incluir is clicked and run inside
        // its exec().
        onNextDialog([](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("MANUTENÇÃO"));
            QCOMPARE(child<QLineEdit>(d, "edVINGRUPO")->text(), QStringLiteral("001"));
            // With five rows in the journal the editor proposes SEQ 6 and takes the link group
            // from the seeded 001.
            QCOMPARE(child<QLineEdit>(d, "edSEQ")->text(), QStringLiteral("6"));
            child<QLineEdit>(d, "edBALCO")->setText(QStringLiteral("211101"));
            child<QLineEdit>(d, "edDATAE")->setText(QStringLiteral("10/05/2008"));
            child<QLineEdit>(d, "edDEBIT")->setText(QStringLiteral("12,50"));
            child<QPlainTextEdit>(d, "edDISCRI")->setPlainText(QStringLiteral("AJUSTE"));
            child<QPushButton>(d, "btnok")->click();
        });
        w.btnincluirClick();
        QVERIFY(ui.said.isEmpty());
        // The new entry is found by the IE, IMP and SEQ values the window gives a manual entry.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 33 AND IMP = '401' AND SEQ = 1")).toInt(), 1);
        // The typed 10/05/2008 was moved to the end of its month.
        QCOMPARE(column(w, JournalGridModel::Data).last(), QStringLiteral("31/05/2008"));
        QCOMPARE(column(w, JournalGridModel::Debito).last(), QStringLiteral("12,50"));

        onNextDialog([](QDialog &d) {
            child<QLineEdit>(d, "edBALCO")->setText(QStringLiteral("211101"));
            child<QPushButton>(d, "btncancel")->click();
        });
        w.btnincluirClick();
        // Cancelling the second editor adds nothing: five seeded rows plus the one saved above.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 6);
    }

    void organizarRenumbersAndStaysOnTheSameEntry()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        w.goTo(3); // 112101
        // Renumbering keeps the current entry by identity, not by row index, so 112101 stays
        // current after rows are added.
        w.btnorganizarClick();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Reorganização efetuada com sucesso!")});
        // Eight rows come out, three more than the five entries. Row 0 is a header titled SISTEMA
        // PATRIMONIAL, drawn bold and italic.
        QCOMPARE(column(w, JournalGridModel::Seq), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(column(w, JournalGridModel::Titulo)[0], QStringLiteral("SISTEMA PATRIMONIAL"));
        QCOMPARE(w.currentRow()->balco, QStringLiteral("112101"));
        const QFont header = w.grid().data(w.grid().index(0, 0), Qt::FontRole).value<QFont>();
        QVERIFY(header.bold() && header.italic());
    }

    void aRefusedHeaderReachesTheGeneralErrorAndTheJournalShowsAgain()
    {
        auto db = fresh();
        // The trigger rejects any CONDIA insert with a null BALCO, which is how the renumbering
        // writes its header rows.
        db->exec(QStringLiteral("CREATE EXCEPTION NO_HEADER 'cabecalho recusado'"));
        db->exec(QStringLiteral("CREATE TRIGGER CONDIA_NO_HEADER FOR CONDIA BEFORE INSERT AS BEGIN "
                                "IF (NEW.BALCO IS NULL) THEN EXCEPTION NO_HEADER; END"));
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        // The refusal escapes btnorganizarClick as JournalRenumbering::HeaderRefused instead of
        // showing a message box.
        QVERIFY_THROWS_EXCEPTION(JournalRenumbering::HeaderRefused, w.btnorganizarClick());
        QVERIFY(ui.said.isEmpty());
        // After the refusal the grid still shows the five original entries.
        QCOMPARE(column(w, JournalGridModel::Conta).size(), 5);
    }

    void localizarMovesToTheChosenEntry()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        onNextDialog([](QDialog &d) {
            // The static_cast relies on the modal opened by Localizar being a Tfrmlocalizacondia.
            auto &lookUp = static_cast<Tfrmlocalizacondia &>(d);
            // Running this query and confirming makes the window move to the matching 211101
            // entry.
            lookUp.showQuery(QStringLiteral("select * from condia where balco = '211101'"));
            child<QPushButton>(d, "btnok")->click();
        });
        w.btnlocalizarClick();
        QCOMPARE(w.currentRow()->balco, QStringLiteral("211101"));
    }

    void closingWithAnUnknownLinkTypedOpensNoLookUp()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        QMdiArea area;
        // The window is heap-allocated because the MDI sub-window owns it and deletes it on close.
        auto *w = new Tfrmmanutencao(*db, ui);
        QMdiSubWindow *sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QLineEdit *group = child<QLineEdit>(*w, "edVINGRUPO");
        group->setFocus();
        // "9" is not a seeded link group, so leaving the field normally would open the look-up.
        group->setText(QStringLiteral("9"));
        QString opened;
        QTimer poll;
        // The poll records the title of any modal dialog that appears and rejects it, so a look-up
        // could not block the test.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = d->windowTitle();
                d->reject();
            }
        });
        poll.start(10);
        sub->close();
        // The wait lets the close and the deferred deletion run while the poll is still active.
        QTest::qWait(50);
        QCOMPARE(opened, QString());
        // An empty title and an empty sub-window list mean the window closed without the look-up
        // running.
        QVERIFY(area.subWindowList().isEmpty());
    }

    // Leaving the link group with an unknown group opens the look-up once; after
    // it, cancelled, the focus is back in the group field and the filter ran,
    // and only the "FILTRAR" button hands the focus to the grid.
    void aCancelledLinkLookUpReturnsToTheGroupFieldAndOpensOnce()
    {
        // Counting every modal that appears in the 300 ms after Tab catches a second look-up
        // raised by the refocus that follows the first one.
        auto db = fresh();
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit *group = child<QLineEdit>(w, "edVINGRUPO");
        group->setFocus();
        group->setText(QStringLiteral("9"));
        int opened = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++opened;
                d->reject();
            }
        });
        poll.start(10);
        QTest::keyClick(group, Qt::Key_Tab);
        QTest::qWait(300);
        poll.stop();
        QCOMPARE(opened, 1);
        // After the cancelled look-up, focus returns to the group field and does not pass to the
        // grid.
        QCOMPARE(w.focusWidget(), group);
        // The filter ran on the unknown group: nothing to show.
        QCOMPARE(w.grid().rowCount(), 0);

        // With the group cleared, the filter button runs an unfiltered query and hands focus to
        // the grid view.
        group->clear();
        child<QPushButton>(w, "btnfiltrar")->click();
        QCOMPARE(w.focusWidget(), &w.gridView());
        QCOMPARE(w.grid().rowCount(), 5);
    }

    void largeJournalIsReadAsTheGridScrolls()
    {
        auto db = TestDatabase::fresh(QStringLiteral("large"));
        {
            TransactionGuard tx(*db);
            // Every row is inserted through one prepared statement inside one transaction.
            QSqlQuery ins = db->prepare(QStringLiteral(
                "INSERT INTO CONDIA (SEQUENCIA,BALCO,DATAE,DEBIT,CREDI,IE,IMP,SEQ) VALUES (0,?,?,1,0,?,'100',?)"));
            // For i from 1 to 700: the account is 111101 unless i is a multiple of 3, the date is
            // 1 January plus i/10 days, IE alternates between 7 and 8, and SEQ is 701 − i. So i =
            // 700 gives SEQ 1 on 1 January plus 70 days.
            for (int i = 1; i <= 700; ++i)
                Database::execPrepared(ins, {i % 3 ? QStringLiteral("111101") : QStringLiteral("211101"),
                                             QDate(2008, 1, 1).addDays(i / 10).startOfDay(), 7 + i % 2, 701 - i});
            // This row has no DATAE and is expected to sort first.
            db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,DEBIT,IE,SEQ) VALUES (0,'111101',1,7,999)"));
            tx.commit();
        }
        ScriptedInteraction ui;
        Tfrmmanutencao w(*db, ui);
        w.show();
        // Only the first chunk is loaded on show, and more can be fetched.
        QCOMPARE(w.grid().rowCount(), JournalGridModel::Chunk);
        QVERIFY(w.grid().canFetchMore({}));
        // The row without date comes first, as the journal order puts it.
        QCOMPARE(w.grid().row(0).seq, 999);
        // The row numbered 1 was posted last, on the last day.
        const int last = w.grid().locate(db->scalar(QStringLiteral("SELECT SEQUENCIA FROM CONDIA WHERE SEQ = 1")).toDouble());
        // locate reaches a row beyond the second chunk, so it loads further chunks as needed.
        QVERIFY(last > 2 * JournalGridModel::Chunk);
        QCOMPARE(w.grid().row(last).seq, 1);

        // Day after day, the grid holds the journal in the order of the whole query.
        QStringList expected;
        // The reference order comes from the same grid query run in full, with no filter.
        QSqlQuery q = db->query(MaintenanceFilter::gridQuery({}));
        while (q.next())
            expected << q.value(QStringLiteral("SEQ")).toString();
        QCOMPARE(column(w, JournalGridModel::Seq), expected);
    }

    void editorLocksTheOtherAmountAndMovesDatesToTheMonthEnd()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        JournalStore journal(*db);
        JournalRow row;
        row.vingrupo = QStringLiteral("001");
        row.vincodigo = QStringLiteral("001");
        // Inclusion mode over a row that carries only the link group and code.
        Tfrmmanu d(*db, ui, &journal, EntryEditor::Mode::Inclusao, row);
        d.show();
        QLineEdit *debit = child<QLineEdit>(d, "edDEBIT");
        QLineEdit *credit = child<QLineEdit>(d, "edCREDI");
        debit->setText(QStringLiteral("5"));
        leave(debit);
        // A debit sets the credit to 0 and locks it; clearing the debit unlocks the credit again.
        QCOMPARE(credit->text(), QStringLiteral("0"));
        QVERIFY(!credit->isEnabled());
        debit->clear();
        leave(debit);
        QVERIFY(credit->isEnabled());

        QLineEdit *date = child<QLineEdit>(d, "edDATAE");
        date->setText(QStringLiteral("03/02/2008"));
        leave(date);
        // Any date moves to the end of its month: 03/02/2008 becomes 29/02/2008, since 2008 is a
        // leap year.
        QCOMPARE(date->text(), QStringLiteral("29/02/2008"));

        QLineEdit *account = child<QLineEdit>(d, "edBALCO");
        account->setText(QStringLiteral("111101"));
        leave(account);
        // The label joins the CONPLA title and its D_C value.
        QCOMPARE(child<QLabel>(d, "lblconta")->text(), QStringLiteral("RECEITA TRIBUTARIA -> D"));

        child<QPushButton>(d, "btnok")->click();
        // The debit was cleared and the credit shows 0, so saving is refused and the editor stays
        // open.
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Entre com o valor!!!")});
        QVERIFY(d.isVisible());
    }

    void changingAnEntryChecksItsAccountAsOnLeavingTheField()
    {
        auto db = fresh();
        ScriptedInteraction ui; // No, the default, to "consultar ou cadastrar?"
        JournalStore journal(*db);
        journal.open();
        JournalRow row = existingRow(998, 33);
        // 999999 is not in CONPLA, so the account check fails as soon as the editor opens.
        row.balco = QStringLiteral("999999");
        row.debit = Money::fromDecimalText(QStringLiteral("5"));
        Tfrmmanu d(*db, ui, &journal, EntryEditor::Mode::Alteracao, row);
        d.show();
        // The check runs after show through the event loop, so the field is polled until it
        // clears.
        QTRY_COMPARE(child<QLineEdit>(d, "edBALCO")->text(), QString());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Codigo não disponível para lançamento! Deseja consultar ou cadastrar?")});
        // Focus is put back on the account field after the refusal.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, "edBALCO"));
    }

    void editorChangesAHeaderRowWithoutAccount()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        JournalStore journal(*db);
        journal.open();
        // A header row: it has a title, IMP 100 and SEQ 4, but no account.
        JournalRow header = existingRow(999, 9);
        header.titco = QStringLiteral("SISTEMA FINANCEIRO");
        header.imp = QStringLiteral("100");
        header.seq = 4;
        Tfrmmanu d(*db, ui, &journal, EntryEditor::Mode::Alteracao, header);
        d.show();
        child<QLineEdit>(d, "edDEBIT")->setText(QStringLiteral("3"));
        child<QPushButton>(d, "btnok")->click();
        // An amount typed on a header row is refused when saving.
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Para título não pode digitar o valor!!!")});
        child<QPushButton>(d, "btncancel")->click();
        // Cancelling afterwards leaves nothing pending in the store and rejects the dialog.
        QVERIFY(!journal.hasPendingChanges());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

// moc output for the Q_OBJECT test class defined in this file.
QTEST_MAIN(MaintenanceWindowTest)
#include "MaintenanceWindowTest.moc"
