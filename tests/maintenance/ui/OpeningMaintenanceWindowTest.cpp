/*
 * Drives the opening-entries maintenance window, Tfrminicialmanual, through its widgets and its
 * JournalGridModel on a database from make(). The tests check that the grid holds only opening
 * entries, and how filtering, totals, renumbering, insertion, alteration and deletion behave
 * there. Each test builds its own database and a ScriptedInteraction, which records the messages
 * shown in said and hands out queued answers. Editor dialogs are modal, so onNextDialog must be
 * called before the click that opens one; its step then runs inside that dialog's event loop. Grid
 * values are read through column(), which loads every pending row first.
 */
#include "Controls.h"
#include "OpeningJournal.h"
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "maintenance/ui/JournalGridModel.h"
#include "maintenance/ui/TFrmInicialManu.h"
#include "maintenance/ui/Tfrminicialmanual.h"
#include "maintenance/ui/Tfrmmanutencao.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using namespace OpeningJournal;

// Returns the display text of one grid column for all rows. The model may load rows in batches, so
// the fetch loop runs first; without it rowCount would count only the rows loaded so far.
QStringList column(MaintenanceWindow &w, int column)
{
    QStringList values;
    JournalGridModel &m = w.grid();
    while (m.canFetchMore({}))
        m.fetchMore({});
    for (int r = 0; r < m.rowCount(); ++r)
        values << m.data(m.index(r, column)).toString();
    return values;
}

// The grid's column of each shown field.
enum { Seq = 0, Conta = 1, Titulo = 2, Data = 3, Debito = 4, Ie = 9, Imp = 10, Dc = 11 };

// Runs `step` on the modal dialog that the next action opens. A dialog still
// open 5 seconds later is closed, so that a failed step ends the test instead of
// leaving it waiting.
void onNextDialog(std::function<void(QDialog &)> step)
{
    // A zero-delay timer fires once the event loop runs again. That happens inside the exec loop
    // of the modal dialog the following action opens, so the step finds that dialog as the active
    // modal widget.
    QTimer::singleShot(0, [step] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            step(*d);
    });
    QTimer::singleShot(5000, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
}

// Sends a focus-out event straight to the field, so its on-leave handling runs as if the user had
// tabbed away, without moving real focus.
void leave(QWidget *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace

class OpeningMaintenanceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheOpeningEntriesInTheMaintenanceGrid()
    {
        auto db = make();
        ScriptedInteraction ui;
        Tfrminicialmanual w(*db, ui);
        w.show();
        QCOMPARE(child<QLabel>(w, "lblatencao")->text(), QStringLiteral("SOMENTE LANÇAMENTOS INICIAIS"));
        // Row 0 is a title line, with no account and D/C "T"; the other five rows are the entries
        // of IE 1 and IE 2.
        QCOMPARE(column(w, Conta), QStringList({"", "311101", "322101", "211101", "211101", "212101"}));
        QCOMPARE(column(w, Ie), QStringList({"1", "1", "1", "2", "2", "2"}));
        QCOMPARE(column(w, Dc), QStringList({"T", "D", "C", "D", "D", "C"}));
        JournalGridModel &m = w.grid();
        QCOMPARE(m.columnCount(), 12);
        QCOMPARE(m.headerData(Imp, Qt::Horizontal).toString(), QStringLiteral("IMP"));
        QCOMPARE(m.headerData(Titulo, Qt::Horizontal).toString(), QStringLiteral("TITULO DA CONTA"));
        // Drawn as the routine maintenance draws it.
        const QFont header = m.data(m.index(0, 0), Qt::FontRole).value<QFont>();
        QVERIFY(header.bold() && header.italic());
        QCOMPARE(m.data(m.index(1, Conta), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
        QCOMPARE(m.data(m.index(3, Conta), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        // Browse state with the filter fields open; Ok and Cancela off.
        QVERIFY(child<QLineEdit>(w, "edtitulo")->isEnabled());
        QVERIFY(child<QLineEdit>(w, "edvincodigo")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QCOMPARE(child<QPushButton>(w, "btnexcluir")->toolTip(), QStringLiteral("Elimina Lançamento"));

        // A click on a column title orders by it.
        w.gridView().horizontalHeader()->sectionClicked(Seq);
        // SEQ sorts as a number: 50 comes after 9, where a text sort would put it before 7.
        QCOMPARE(column(w, Seq), QStringList({"2", "3", "4", "7", "9", "50"}));
    }

    void theTitleFilterIgnoresCaseAndTotalsCountOnlyOpeningEntries()
    {
        auto db = make();
        ScriptedInteraction ui;
        Tfrminicialmanual w(*db, ui);
        w.show();
        QLineEdit *title = child<QLineEdit>(w, "edtitulo");
        title->setFocus();
        QTest::keyClicks(title, QStringLiteral("banc"));
        // The box upper-cases what is typed, so 'banc' reads 'BANC'. Return then applies the
        // filter, which keeps the two opening lines of 211101.
        QCOMPARE(title->text(), QStringLiteral("BANC"));
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(column(w, Conta), QStringList({"211101", "211101"}));
        QVERIFY(child<QWidget>(w, "pnltotais")->isVisibleTo(&w));
        QCOMPARE(child<QLabel>(w, "lblconta")->text(), QStringLiteral("211101"));
        // The routine line of March on the same account does not count.
        QCOMPARE(child<QLabel>(w, "lblsaldo")->text(), QStringLiteral("100,00"));

        // Removing the filter brings back all six rows and hides the totals panel again.
        w.btntirarClick();
        QCOMPARE(column(w, Conta).size(), 6);
        QVERIFY(!child<QWidget>(w, "pnltotais")->isVisibleTo(&w));
    }

    void organizarWithAFilterNumbersEveryOpeningEntryAndStaysOnTheRow()
    {
        auto db = make();
        ScriptedInteraction ui;
        Tfrminicialmanual w(*db, ui);
        w.show();
        child<QLineEdit>(w, "edconta")->setText(QStringLiteral("2"));
        w.btnfiltrarClick();
        QCOMPARE(column(w, Conta), QStringList({"211101", "211101", "212101"}));
        // This is the number the grid must return to after renumbering: SEQ 3, on the row that is
        // current now.
        QCOMPARE(w.currentRow()->seq, 3);
        w.btnorganizarClick();
        QVERIFY(ui.said.isEmpty());
        // All six opening rows come out numbered 1 to 6, not only the three the filter showed, and
        // no message is shown.
        QCOMPARE(column(w, Seq), QStringList({"1", "2", "3", "4", "5", "6"}));
        // The rows listed for '7' still equal routineBefore, so renumbering leaves them untouched.
        QCOMPARE(listing(*db, QStringLiteral("7")), routineBefore);
        // The grid stands on the row that now carries the remembered number.
        QCOMPARE(w.currentRow()->balco, QStringLiteral("322101"));
        QCOMPARE(child<QLineEdit>(w, "edconta")->text(), QStringLiteral("2"));
    }

    void headersAreRefusedToAlterarAndDeletedByExcluir()
    {
        auto db = make();
        ScriptedInteraction ui;
        Tfrminicialmanual w(*db, ui);
        w.show();
        // Row 0 is the title line. Alterar refuses it with a message, while excluir, confirmed
        // with Yes, deletes it and leaves the five entries.
        w.goTo(0);
        w.btnalterarClick();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Título não pode ser alterado! Escolha um lançamento!")});
        ui.answers.push_back(Interaction::Button::Yes);
        w.btnexcluirClick();
        QCOMPARE(ui.said.last().caption, QStringLiteral("Confirma a Exclusão?"));
        QCOMPARE(column(w, Conta), QStringList({"311101", "322101", "211101", "211101", "212101"}));
    }

    void incluirWritesOnTheFirstOfJanuaryAndRenumbers()
    {
        auto db = make();
        ScriptedInteraction ui;
        Tfrminicialmanual w(*db, ui);
        w.show();
        w.goTo(3); // 211101, SEQ 3
        bool checked = false;
        // Queued before btnincluirClick, which blocks until the editor closes. checked shows that
        // the step really ran, rather than the dialog being closed by the timeout.
        onNextDialog([&checked](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("MANUTENÇÃO"));
            QCOMPARE(child<QLabel>(d, "lbltitulo")->text(), QStringLiteral("Manutenção de Registro do Lançamento Inicial Anual"));
            QCOMPARE(child<QLineEdit>(d, "edDATAE")->text(), QStringLiteral("01/01/2008"));
            QVERIFY(child<QLineEdit>(d, "edDATAE")->isReadOnly());
            QTest::keyClicks(child<QLineEdit>(d, "edSEQ"), QStringLiteral("-"));
            // SEQ refuses the minus sign and keeps its prefilled 3, the SEQ of the row the grid
            // stood on.
            QCOMPARE(child<QLineEdit>(d, "edSEQ")->text(), QStringLiteral("3"));
            QCOMPARE(child<QLineEdit>(d, "edHISTO")->text(), QStringLiteral("101"));
            QCOMPARE(child<QPlainTextEdit>(d, "edDISCRI")->toPlainText(), QStringLiteral("Saldo de Balanço"));
            QCOMPARE(d.focusWidget(), child<QLineEdit>(d, "edBALCO"));
            QLineEdit *account = child<QLineEdit>(d, "edBALCO");
            account->setText(QStringLiteral("212101"));
            leave(account);
            // An account of nature C goes on to the credit.
            QCOMPARE(d.focusWidget(), child<QLineEdit>(d, "edCREDI"));
            QLineEdit *credit = child<QLineEdit>(d, "edCREDI");
            QTest::keyClicks(credit, QStringLiteral("-7,5x"));
            // The credit box keeps the minus sign and the comma decimal but drops the letter.
            QCOMPARE(credit->text(), QStringLiteral("-7,5"));
            leave(credit);
            // Leaving the credit with a value sets the debit to 0.
            QCOMPARE(child<QLineEdit>(d, "edDEBIT")->text(), QStringLiteral("0"));
            checked = true;
            child<QPushButton>(d, "btnok")->click();
        });
        w.btnincluirClick();
        QVERIFY(checked);
        QVERIFY(ui.said.isEmpty());
        // The insert adds two lines after the first six of the listing, and afterwards all eight
        // grid rows carry the opening date.
        QCOMPARE(listing(*db, QStringLiteral("1,2,3")).mid(6),
                 QStringList({"7 SISTEMA FINANCEIRO 2 401 001/001", "8 212101 2 401 001/001"}));
        QCOMPARE(column(w, Data), QStringList(8, QStringLiteral("01/01/2008")));
    }

    void alterarFillsTheEditorFromTheRow()
    {
        auto db = make();
        ScriptedInteraction ui;
        Tfrminicialmanual w(*db, ui);
        w.show();
        w.goTo(1); // 311101
        bool checked = false;
        onNextDialog([&checked](QDialog &d) {
            QCOMPARE(child<QLineEdit>(d, "edBALCO")->text(), QStringLiteral("311101"));
            QCOMPARE(child<QLineEdit>(d, "edDEBIT")->text(), QStringLiteral("40,00"));
            QCOMPARE(child<QLineEdit>(d, "edSEQ")->text(), QStringLiteral("9"));
            // Unlike incluir, which starts on the account, alterar puts focus on SEQ.
            QCOMPARE(d.focusWidget(), child<QLineEdit>(d, "edSEQ"));
            child<QLineEdit>(d, "edDEBIT")->setText(QStringLiteral("41"));
            checked = true;
            child<QPushButton>(d, "btnok")->click();
        });
        w.btnalterarClick();
        QVERIFY(checked);
        // The row the editor showed with SEQ 9 is stored with SEQ 2 after saving, the number of
        // its place as the second row.
        QCOMPARE(db->scalar(QStringLiteral("SELECT SEQ FROM CONDIA WHERE BALCO = '311101' AND IE = 1")).toInt(), 2);
        QCOMPARE(db->scalar(QStringLiteral("SELECT DEBIT FROM CONDIA WHERE BALCO = '311101' AND IE = 1")).toString().toDouble(), 41.0);
    }

    void closingGivesTheOtherWindowsTheWholeJournal()
    {
        auto db = make();
        ScriptedInteraction ui;
        {
            Tfrminicialmanual w(*db, ui);
            w.show();
            QCOMPARE(column(w, Conta).size(), 6);
        }
        // The inner block destroys the opening window first. The routine window opened afterwards
        // lists 10 rows against the opening window's 6, so the narrower view ends with that
        // window.
        Tfrmmanutencao routine(*db, ui);
        routine.show();
        QCOMPARE(column(routine, JournalGridModel::Conta).size(), 10);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OpeningMaintenanceWindowTest)
#include "OpeningMaintenanceWindowTest.moc"
