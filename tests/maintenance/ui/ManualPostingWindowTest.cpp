/*
 * Tests TFRMAUTOMATICO, the window where a typed posting becomes a pair of lines: the typed
 * account, and a counterpart taken from the CONAUT rules seeded by fresh(). The steps follow what
 * a user does. type() enters each field and leaves it with Enter, which runs the window's field
 * handling. Modal dialogs opened along the way are caught by an onNextDialog that polls for up to
 * three seconds, and a flag reports whether the dialog appeared. The checks cover the field states
 * in browse and edit, the balance labels, the origin choices, the look-up for title accounts,
 * printing, reorganization and deletion.
 */
#include "Controls.h"
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/Schema.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/ui/TFRMAUTOMATICO.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

std::unique_ptr<Database> fresh()
{
    auto db = TestDatabase::fresh(QStringLiteral("automatico"));
    // The schema is upgraded before any row is written, so the seeded tables have the columns the
    // window reads.
    Schema::upgrade(*db);
    TransactionGuard tx(*db);
    SuiteRows(*db).entity(QStringLiteral("2008")).accounts(
        {"332101", "332100", "321101", "331101", "321102", "321103", "321104", "391101", "491101"});
    // Each rule gives GRUPO, D_C, CONDI, the counterpart BALCO and DISCRI. The 3311 group has one
    // rule per origin condition, while 3321 has a single rule with an empty condition.
    const std::vector<std::array<const char *, 5>> rules{
        {"3321", "D", "", "321101", "Incorporação de bens"},
        {"3311", "D", "C", "321102", "Compra de bens"},
        {"3311", "D", "D", "321103", "Doação recebida"},
        {"3311", "D", "R", "321104", "Reavaliação"},
    };
    for (const auto &r : rules)
        db->exec(QStringLiteral("INSERT INTO CONAUT (GRUPO, D_C, CONDI, BALCO, DISCRI) VALUES (?,?,?,?,?)"),
                 {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]),
                  QString::fromUtf8(r[4])});
    db->exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS')"));
    db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'GERAL')"));
    // A debit of 40 on 332101 gives that account an opening balance, which later shows as 40,00
    // and then 140,00.
    db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,DEBIT,IE,IMP,SEQ) VALUES (0,'332101',40,1,'1',1)"));
    tx.commit();
    return db;
}

// Runs `step` on the next modal dialog, polling for it for three seconds; `seen`
// tells the test whether it came.
void onNextDialog(std::function<void(QDialog &)> step, bool *seen)
{
    // The timer is heap-allocated and deletes itself, so it can outlive this call and fire while a
    // modal dialog runs.
    auto *timer = new QTimer;
    // The lambda is not mutable, so the try count lives in a shared_ptr that every copy of the
    // lambda updates.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step, seen, tries] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d) {
            *seen = true;
            timer->deleteLater();
            step(*d);
        } else if (++*tries > 150) {
            // After 150 tries at 20 ms, about three seconds, the timer gives up and leaves seen
            // false.
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Types into a field and leaves it with Enter, as the user does.
void type(QWidget &w, const char *name, const QString &text)
{
    auto *e = child<QLineEdit>(w, name);
    e->setFocus();
    // Selecting all first makes the typed text replace what the field already holds.
    e->selectAll();
    QTest::keyClicks(e, text);
    // Enter is what makes the window accept the field, as the label and balance checks after each
    // type() show.
    QTest::keyClick(e, Qt::Key_Return);
}

QStringList column(TFRMAUTOMATICO &w, int c)
{
    QStringList values;
    QAbstractItemModel *m = w.list().model();
    for (int r = 0; r < m->rowCount(); ++r)
        values << m->data(m->index(r, c)).toString();
    return values;
}

} // namespace

class ManualPostingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void typedLineBecomesAPostingAndTheWindowReturnsToBrowse()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        TFRMAUTOMATICO w(*db, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // In browse state the entry fields and Ok are disabled.
        QVERIFY(!child<QLineEdit>(w, "edBALCO")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QCOMPARE(child<QPushButton>(w, "btnorganizar")->toolTip(), QStringLiteral("Coloca Lançamentos em Ordem"));

        // Incluir switches to edit: Ok turns on, Incluir turns off, and the link group is filled
        // with the seeded 001.
        child<QPushButton>(w, "btnincluir")->click();
        QVERIFY(child<QPushButton>(w, "btnok")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "btnincluir")->isEnabled());
        QCOMPARE(child<QLineEdit>(w, "edVINGRUPO")->text(), QStringLiteral("001"));
        type(w, "edBALCO", QStringLiteral("332101"));
        QCOMPARE(child<QLabel>(w, "lblconta")->text(), QStringLiteral("Conta 332101 -> D"));
        QCOMPARE(child<QLabel>(w, "lblsaldoconta")->text(), QStringLiteral("Conta:332101"));
        // The opening debit balance of 332101 is the seeded 40.
        QCOMPARE(child<QLabel>(w, "lblinicialD")->text(), QStringLiteral("40,00"));
        QCOMPARE(child<QLabel>(w, "lblsaldoD")->text(), QStringLiteral("40,00"));
        type(w, "edDATAE", QStringLiteral("10022008"));
        // Letters and points do not reach an amount field.
        type(w, "edDEBIT", QStringLiteral("1a00,.00"));
        // From "1a00,.00" only digits and one comma remain, giving "100,00".
        QCOMPARE(child<QLineEdit>(w, "edDEBIT")->text(), QStringLiteral("100,00"));
        // Entering a debit disables the credit field.
        QVERIFY(!child<QLineEdit>(w, "edCREDI")->isEnabled());
        child<QPlainTextEdit>(w, "edDISCRI")->setPlainText(QStringLiteral("MOVEIS"));
        child<QPushButton>(w, "btnok")->click();

        QVERIFY2(ui.said.isEmpty(), qPrintable(ui.texts().join(u'\n')));
        // Saving adds the typed line and its counterpart 321101, from the 3321 rule. The date
        // 10/02/2008 is stored as the month end.
        QCOMPARE(column(w, 0), QStringList({"332101", "321101"}));
        QCOMPARE(column(w, 2), QStringList({"29/02/2008", "29/02/2008"}));
        // The counterpart line shows an empty debit.
        QCOMPARE(column(w, 3), QStringList({"100,00", ""}));
        QCOMPARE(child<QLabel>(w, "lblconta")->text(), QStringLiteral("Nenhum selecionado"));
        // The debit balance grows from 40,00 to 140,00, and the account label is reset after the
        // save.
        QCOMPARE(child<QLabel>(w, "lblsaldoD")->text(), QStringLiteral("140,00"));
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QAbstractItemModel *m = w.list().model();
        // Lines use the same banding colours as the journal grid, with black text on row 1.
        QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
        QCOMPARE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
        QCOMPARE(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    }

    void originChoicesShowForTheRuleAndPickTheCounterpart()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        TFRMAUTOMATICO w(*db, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The origin group stays hidden until an account whose rule has origin conditions is
        // entered.
        QVERIFY(!child<QGroupBox>(w, "RadioGroup1")->isVisible());
        child<QPushButton>(w, "btnincluir")->click();
        type(w, "edBALCO", QStringLiteral("331101"));
        type(w, "edDATAE", QStringLiteral("15032008"));
        type(w, "edDEBIT", QStringLiteral("10"));
        // 331101 falls under the 3311 rules, so the first origin group appears and the second
        // stays hidden.
        QVERIFY(child<QGroupBox>(w, "RadioGroup1")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "RadioGroup2")->isVisible());
        QCOMPARE(child<QRadioButton>(w, "rbOrigem1")->text(), QStringLiteral("Compra"));
        QCOMPARE(child<QRadioButton>(w, "rbOrigem2")->text(), QStringLiteral("Doação"));
        child<QPushButton>(w, "btnok")->click();
        // Saving without an origin is refused, and the window stays in edit with Ok enabled.
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Origem deve ser informada!")});
        QVERIFY(child<QPushButton>(w, "btnok")->isEnabled());

        child<QRadioButton>(w, "rbOrigem2")->setChecked(true);
        child<QPushButton>(w, "btnok")->click();
        // Choosing the second origin picks the 3311 rule with condition D, counterpart 321103.
        QCOMPARE(column(w, 0), QStringList({"331101", "321103"}));
    }

    void titleAccountOpensTheAccountLookUp()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        TFRMAUTOMATICO w(*db, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        child<QPushButton>(w, "btnincluir")->click();
        bool seen = false;
        QString title;
        // The waiter is armed before typing, because the look-up opens after the message raised
        // while the field is being accepted.
        onNextDialog([&title](QDialog &d) { title = d.windowTitle(); d.reject(); }, &seen);
        type(w, "edBALCO", QStringLiteral("332100"));
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Selecione uma conta, esse código é de um título!")});
        // The wait is longer than the waiter's three-second limit, so a dialog that never comes
        // fails here rather than hanging.
        QTRY_VERIFY_WITH_TIMEOUT(seen, 4000);
        QCOMPARE(title, QStringLiteral("Pesquisar Conta do Plano"));
    }

    void excluirOrganizarAndImprimir()
    {
        auto db = fresh();
        ScriptedInteraction ui;
        TFRMAUTOMATICO w(*db, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Each posting adds two lines, so two postings give four.
        for (const char *amount : {"10", "20"}) {
            child<QPushButton>(w, "btnincluir")->click();
            type(w, "edBALCO", QStringLiteral("332101"));
            type(w, "edDATAE", QStringLiteral("31012008"));
            type(w, "edDEBIT", QString::fromLatin1(amount));
            child<QPushButton>(w, "btnok")->click();
        }
        QCOMPARE(w.lines().size(), 4u);

        bool seen = false;
        int pages = 0;
        // The preview layout is finished before the pages are counted, since counting may come
        // before layout is complete.
        onNextDialog([&pages](QDialog &d) {
            auto *preview = qobject_cast<ReportPreview *>(&d);
            if (preview) {
                preview->finishLayout();
                pages = preview->report().pages().pageCount();
            }
            d.reject();
        }, &seen);
        child<QPushButton>(w, "btnimprimir")->click();
        QVERIFY(seen);
        // QVERIFY(seen) right after the click works because the preview is modal and the timer
        // fires inside its exec().
        QCOMPARE(pages, 1);

        child<QPushButton>(w, "btnorganizar")->click();
        QCOMPARE(ui.said.back().text, QStringLiteral("Organizado!"));

        // Deleting the line in row 3 removes it together with another line, so two lines remain:
        // one with an empty debit and the 10,00 posting.
        w.list().selectRow(3);
        ui.answers.push_back(Interaction::Button::Ok);
        // The deletion asks for confirmation, answered by the queued Ok.
        child<QPushButton>(w, "btnexcluir")->click();
        QCOMPARE(ui.said.back().text, QStringLiteral("Excluir Lançamento selecionado?"));
        QCOMPARE(column(w, 3), QStringList({"", "10,00"}));
    }
};

// moc output for the Q_OBJECT test class defined in this file.
QTEST_MAIN(ManualPostingWindowTest)
#include "ManualPostingWindowTest.moc"
