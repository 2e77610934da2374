/*
 * Widget tests for the TFRMFINAL closing window on a ClosingFixture database. They cover the
 * initial captions, how the scope radio buttons show, enable and clear the link fields, key focus
 * movement, the link look-up dialogs, and one successful and one failing closing run. Dialogs
 * opened modally inside a handler are answered by onNextDialog, which must be armed before the
 * blocking call because it works from a timer. Each slot builds its own fixture and window, and
 * the exit handlers are called directly instead of moving focus.
 */
#include "Controls.h"
#include "../ClosingFixture.h"
#include "master/ui/TFrmPesquisaVinculo.h"
#include "yearend/ui/TFRMFINAL.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

namespace {

// Acts on the next modal dialog; gives up after two seconds so that a dialog
// that never comes fails the test instead of hanging it.
void onNextDialog(std::function<void(QDialog *)> act, bool *seen, int tries = 200)
{
    // Polls every 10 ms, so 200 tries make the two seconds. Each retry arms a fresh single shot
    // with one try fewer; when tries run out it stops quietly, seen stays false and the caller's
    // QVERIFY on it fails.
    QTimer::singleShot(10, [act, seen, tries] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The visibility check skips a modal widget that exists but is not yet shown, leaving it
        // for the next try.
        if (d && d->isVisible()) {
            *seen = true;
            act(d);
        } else if (tries > 0) {
            onNextDialog(act, seen, tries - 1);
        }
    });
}

} // namespace

class TFRMFINALTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAndScopeButtons()
    {
        ClosingFixture f;
        TFRMFINAL w(*f.db, f.ui);
        w.show();
        w.activateWindow();
        // Waiting for activation makes the focus checks meaningful; focus must start on the Data
        // field.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "Data"));

        QCOMPARE(child<QPushButton>(w, "btnok")->text(), QStringLiteral("Finalizar"));
        QCOMPARE(child<QPushButton>(w, "btncancel")->text(), QStringLiteral("Cancelar"));
        QCOMPARE(child<QRadioButton>(w, "chnaoconsolidado")->text(),
                 QStringLiteral("Não Consolidados (Somente Vínculos da Administração Direta)"));
        QCOMPARE(child<QPushButton>(w, "btnconsultaPre")->toolTip(), QStringLiteral("Consulta tabela de Vinculos"));
        // Consolidated is the default scope, with the final panel and both link group boxes
        // hidden.
        QVERIFY(child<QRadioButton>(w, "chconsolidado")->isChecked());
        QVERIFY(!child<QWidget>(w, "painelfinal")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "grindireta")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "GRVINCULO")->isVisible());

        // The indirect scope shows both group boxes, but the code field only becomes editable once
        // "chvinculo" is chosen.
        child<QRadioButton>(w, "chindireta")->click();
        QVERIFY(child<QGroupBox>(w, "grindireta")->isVisible());
        QVERIFY(child<QGroupBox>(w, "GRVINCULO")->isVisible());
        auto *code = child<QLineEdit>(w, "EDVINCODIGO");
        QVERIFY(!code->isEnabled());
        child<QRadioButton>(w, "chvinculo")->click();
        QVERIFY(code->isEnabled());
        code->setText(QStringLiteral("001"));
        child<QLineEdit>(w, "edVINGRUPO")->setText(QStringLiteral("002"));
        // "Por Entidade" closes and empties the code; another scope empties the group.
        child<QRadioButton>(w, "chentidade")->click();
        QVERIFY(!code->isEnabled());
        QVERIFY(code->text().isEmpty());
        child<QRadioButton>(w, "chconsolidado")->click();
        QVERIFY(!child<QGroupBox>(w, "GRVINCULO")->isVisible());
        QVERIFY(child<QLineEdit>(w, "edVINGRUPO")->text().isEmpty());

        // Enter and Down go forward, Up back.
        auto *date = child<QLineEdit>(w, "Data");
        date->setFocus();
        // Return moves focus from Data to the first scope button, and Up from there goes back.
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QRadioButton>(w, "chconsolidado"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), date);
    }

    void linkFieldsAndLookUp()
    {
        ClosingFixture f;
        // Two groups, with the codes of group 002 named SAAE so the code label can be checked
        // after the look-up.
        f.db->exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'GERAL')"));
        f.db->exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'AUTARQUIA')"));
        f.db->exec(QStringLiteral("UPDATE VINCODIGO SET VINCODIGONOME='SAAE' WHERE VINGRUPO='002'"));
        TFRMFINAL w(*f.db, f.ui);
        w.show();
        child<QRadioButton>(w, "chindireta")->click();
        child<QRadioButton>(w, "chvinculo")->click();
        auto *group = child<QLineEdit>(w, "edVINGRUPO");
        // A partial group "00" is resolved on exit and the name GERAL is shown.
        group->setText(QStringLiteral("00"));
        w.edVINGRUPOExit();
        QCOMPARE(child<QLabel>(w, "LGRUPO")->text(), QStringLiteral("GERAL"));

        // An unknown group is told, then the look-up opens; its link fills both fields.
        bool seen = false;
        // The handler is armed before the exit call because the look-up runs modally and blocks
        // inside edVINGRUPOExit.
        onNextDialog(
            [](QDialog *d) {
                auto *lookup = qobject_cast<TFrmPesquisaVinculo *>(d);
                // A failing QVERIFY here returns only from the lambda; the failure is still
                // recorded for the slot.
                QVERIFY(lookup);
                // The group 002 stands for its first code.
                const auto found = lookup->tree().findItems(QStringLiteral("002"), Qt::MatchStartsWith);
                QVERIFY(!found.isEmpty());
                lookup->tree().setCurrentItem(found.first());
                lookup->accept();
            },
            &seen);
        group->setText(QStringLiteral("9"));
        w.edVINGRUPOExit();
        QVERIFY(seen);
        // The unknown group gives exactly one message; the look-up itself adds none.
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("Não existem vinculos iniciando com 9")});
        // Choosing the 002 item fills group 002 with its first code, 001.
        QCOMPARE(group->text() + child<QLineEdit>(w, "EDVINCODIGO")->text(), QStringLiteral("002001"));
        QCOMPARE(child<QLabel>(w, "LCODIGO")->text(), QStringLiteral("SAAE"));

        seen = false;
        // This time the look-up is rejected; the second message names both the group and the code
        // prefix.
        onNextDialog([](QDialog *d) { d->reject(); }, &seen);
        child<QLineEdit>(w, "EDVINCODIGO")->setText(QStringLiteral("5"));
        w.EDVINCODIGOExit();
        QVERIFY(seen);
        QCOMPARE(f.ui.texts().value(1), QStringLiteral("Não existem vinculos iniciando com grupo \"002\" and subgrupo "
                                                       "iniciando com \"5\""));
    }

    void runMarksTheStepsAndTellsTheClosingIsDone()
    {
        ClosingFixture f;
        // A single journal row gives the closing something to process.
        f.row("491101", "10", nullptr);
        TFRMFINAL w(*f.db, f.ui);
        QSignalSpy finished(&w, &TFRMFINAL::closingFinished);
        w.show();
        auto *date = child<QLineEdit>(w, "Data");

        // Without a date the run only tells noDateMessage: the button stays enabled and
        // closingFinished is not emitted.
        child<QPushButton>(w, "btnok")->click();
        QCOMPARE(f.ui.texts(), QStringList{ClosingRun::noDateMessage()});
        QVERIFY(child<QPushButton>(w, "btnok")->isEnabled());
        QCOMPARE(finished.count(), 0);

        date->setFocus();
        date->setCursorPosition(0);
        // Typing only digits yields "31/12/2024", so the field inserts the separators itself.
        QTest::keyClicks(date, QStringLiteral("31122024"));
        QCOMPARE(date->text(), QStringLiteral("31/12/2024"));
        child<QPushButton>(w, "btnok")->click();

        // A completed run emits the signal once and shows OK for steps 2 to 4. It shows the check
        // for step 4 and hides the cross, fills the bar to 100, disables Finalizar, relabels
        // Cancelar as Fechar and shows the final panel with the closing date and scope.
        QCOMPARE(finished.count(), 1);
        for (const char *situ : {"SITU2", "SITU3", "SITU4"})
            QCOMPARE(child<QLabel>(w, situ)->text(), QStringLiteral("OK"));
        QVERIFY(child<QLabel>(w, "V4")->isVisible());
        QVERIFY(!child<QLabel>(w, "X4")->isVisible());
        QCOMPARE(child<QProgressBar>(w, "progresso")->value(), 100);
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QCOMPARE(child<QPushButton>(w, "btncancel")->text(), QStringLiteral("Fechar"));
        QVERIFY(child<QWidget>(w, "painelfinal")->isVisible());
        QCOMPARE(child<QLabel>(w, "labelfinal")->text(), QStringLiteral("Diário está finalizado em 31/12/2024 CONSOLIDADO"));
        // The closing wrote rows with IE 35 into the journal.
        QVERIFY(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=35")).toInt() > 0);
    }

    void aFailedStepShowsTheCross()
    {
        ClosingFixture f;
        // With the procedure gone, step 2 still passes but step 4 reports a system failure, shows
        // its cross and leaves the bar at 0.
        f.db->exec(QStringLiteral("DROP PROCEDURE TOTALIZA_DIARIO"));
        TFRMFINAL w(*f.db, f.ui);
        w.show();
        child<QLineEdit>(w, "Data")->setText(QStringLiteral("30/06/2024"));
        child<QPushButton>(w, "btnok")->click();
        QCOMPARE(child<QLabel>(w, "SITU2")->text(), QStringLiteral("OK"));
        QCOMPARE(child<QLabel>(w, "SITU4")->text(), QStringLiteral("FALHA DO SISTEMA"));
        QVERIFY(child<QLabel>(w, "X4")->isVisible());
        QCOMPARE(child<QProgressBar>(w, "progresso")->value(), 0);
    }
};

QTEST_MAIN(TFRMFINALTest)
#include "TFRMFINALTest.moc"
