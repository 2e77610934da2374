/*
 * Drives the journal, ledger, system-ledger and print-parameter dialogs over one database filled
 * by JournalFixture in initTestCase, checking which fields show, the SQL each request builds,
 * focus moves, and the message boxes and look-ups that leaving a field opens. A modal window
 * blocks the call that opens it in its own event loop, so the helpers arm timers before that call;
 * the timers poll QApplication::activeModalWidget, record what they find and close it, letting the
 * blocked call return. MessageCatcher takes only message boxes while onNextDialog passes them
 * over, so both can be armed for an edit that opens a box and then a look-up.
 */
#include "../JournalFixture.h"
#include "TestDatabase.h"
#include "reports/JournalRequest.h"
#include "reports/LedgerRequest.h"
#include "reports/LedgerSystemRequest.h"
#include "master/ui/TFrmPesquisaVinculo.h"
#include "reports/ui/TFrmRazao.h"
#include "reports/ui/TFrmrazaoSistema.h"
#include "reports/ui/TfrmParamImp.h"
#include "reports/ui/Tfrmrelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <QtTest>

namespace {

// Answers the next message box, keeping its caption and text.
struct MessageCatcher {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Counts polls; 2000 polls 10 ms apart bound the wait to about twenty seconds.
    int tries = 0;
    void arm()
    {
        tries = 0;
        // A zero delay lets the first poll run as soon as the event loop turns, which is inside
        // the modal loop once the triggering call has opened its box.
        QTimer::singleShot(0, [this] { poll(); });
    }
    // Gives up after twenty seconds, so that a box that never comes cannot be
    // taken for the box of a later test.
    void poll()
    {
        if (++tries > 2000)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Accepting ends the box's event loop, so the code that showed it goes on and the
            // test's next check sees its outcome.
            box->accept();
            return;
        }
        QTimer::singleShot(10, [this] { poll(); });
    }
};

// Acts on the next modal dialog other than a message box once it is shown, if it
// comes within twenty seconds.
void onNextDialog(std::function<void(QDialog *)> act, int tries = 2000)
{
    // The action and count are captured by value because this function returns long before the
    // timer fires; each miss schedules a fresh timer with one try fewer, so 2000 tries at 10 ms
    // stop after about twenty seconds.
    QTimer::singleShot(10, [act, tries] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Message boxes are skipped so that a MessageCatcher armed at the same time can take the
        // box while this waits for the look-up behind it.
        if (d && d->isVisible() && !qobject_cast<QMessageBox *>(d))
            act(d);
        else if (tries > 0)
            onNextDialog(act, tries - 1);
    });
}

// Cancels the next look-up, keeping its caption.
struct LookupCatcher {
    QString caption;
    void arm()
    {
        // The lambda keeps this, so the catcher must stay alive until the dialog has come; the
        // tests keep it on the stack past the triggering call.
        onNextDialog([this](QDialog *d) {
            caption = d->windowTitle();
            d->reject();
        });
    }
};

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    // qFatal ends the whole run with the missing widget's name rather than failing one test.
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Leaves a field the way the user does: focus on it, then elsewhere.
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->setText(text);
    // setText does not emit editingFinished, and the dialogs' look-ups hang on that signal, so it
    // is invoked by name after the field has taken focus.
    QMetaObject::invokeMethod(field, "editingFinished");
}

// With DIARIO_SHOTS=DIR the dialogs are saved as pictures to look at.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("DIARIO_SHOTS");
    // Without the variable no picture is written.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        db = TestDatabase::fresh();
        JournalFixture::fill(*db);
    }

    void journalDialogShowsTheFieldsOfItsMode()
    {
        // Of the three modes only RASCUNHO REGISTRO swaps the period group for the record group.
        for (const QString mode : {"DIARIO", "RASCUNHO PERIODO", "RASCUNHO REGISTRO"}) {
            Tfrmrelatorio dlg(*db, mode);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Impressão do Diário"));
            const bool byRecord = mode == u"RASCUNHO REGISTRO";
            QCOMPARE(child<QGroupBox>(&dlg, "gbPeriodo")->isVisible(), !byRecord);
            QCOMPARE(child<QGroupBox>(&dlg, "gbRegistro")->isVisible(), byRecord);
            QCOMPARE(child<QGroupBox>(&dlg, "gbPeriodo")->title(), QStringLiteral("PERÍODO"));
            QCOMPARE(child<QToolButton>(&dlg, "btnVinculo")->toolTip(), QStringLiteral("Consulta tabela de Vinculos"));
            QCOMPARE(child<QPushButton>(&dlg, "btnok")->text(), QStringLiteral("Ok"));
            QCOMPARE(child<QPushButton>(&dlg, "btncancel")->text(), QStringLiteral("Cancela"));
            // Spaces in the mode become underscores in the picture's file name.
            shot(&dlg, QStringLiteral("Tfrmrelatorio-") + QString(mode).replace(u' ', u'_'));
        }
    }

    void journalDialogBuildsItsRequestFromTheFields()
    {
        Tfrmrelatorio dlg(*db, QStringLiteral("RASCUNHO REGISTRO"));
        dlg.show();
        auto *from = child<QLineEdit>(&dlg, "edRegistroDe");
        // Typed key by key, the letter is dropped and the comma kept, giving 10,0; the next line
        // overwrites it with a plain number.
        QTest::keyClicks(from, QStringLiteral("1a0,0"));
        QCOMPARE(from->text(), QStringLiteral("10,0")); // letters are refused
        from->setText(QStringLiteral("100"));
        child<QLineEdit>(&dlg, "edRegistroAte")->setText(QStringLiteral("250"));
        // Record bounds 100 and 250 become SEQ>=100 AND SEQ<=250 in the request's SQL.
        QCOMPARE(dlg.request().sql(), QStringLiteral("select * from condia  WHERE SEQ>=100 AND SEQ<=250 order by SEQ, IMP"));

        Tfrmrelatorio byDate(*db, QStringLiteral("DIARIO"));
        byDate.show();
        auto *to = child<QLineEdit>(&byDate, "edPeriodoAte");
        to->setFocus();
        // With the cursor at the start, the eight digits 31012008 fill the date field, and the SQL
        // writes that date as '01/31/2008' and holds only the upper bound.
        to->setCursorPosition(0);
        QTest::keyClicks(to, QStringLiteral("31012008"));
        QCOMPARE(byDate.request().sql(),
                 QStringLiteral("select * from condia  WHERE DATAE<='01/31/2008' order by DATAE, IE, IMP, SEQ, BALCO"));
    }

    void enterAndArrowsMoveBetweenFields()
    {
        Tfrmrelatorio dlg(*db, QStringLiteral("DIARIO"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // QApplication::focusWidget reports focus only in the active window, so the dialog is made
        // active before the key presses.
        QApplication::setActiveWindow(&dlg);
        auto *from = child<QLineEdit>(&dlg, "edPeriodoDe");
        auto *to = child<QLineEdit>(&dlg, "edPeriodoAte");
        from->setFocus();
        // Return and Down move forward to the next field, Up moves back.
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
        QTest::keyClick(to, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), to);
    }

    void leavingTheLinkFieldsFindsTheirNames()
    {
        Tfrmrelatorio dlg(*db, QStringLiteral("DIARIO"));
        dlg.show();
        // Group 02 is named EDUCAÇÃO and, under it, code 0 FUNDEB.
        type(child<QLineEdit>(&dlg, "edVINGRUPO"), QStringLiteral("02"));
        QCOMPARE(child<QLabel>(&dlg, "lbVINGRUPONOME")->text(), QStringLiteral("EDUCAÇÃO"));
        type(child<QLineEdit>(&dlg, "edVINCODIGO"), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(&dlg, "lbVINCODIGONOME")->text(), QStringLiteral("FUNDEB"));

        // Both catchers are armed before the edit because group prefix 9 matches no link, which
        // brings a message box and also the link look-up; the look-up is cancelled.
        MessageCatcher msg;
        msg.arm();
        LookupCatcher lookup;
        lookup.arm();
        type(child<QLineEdit>(&dlg, "edVINGRUPO"), QStringLiteral("9"));
        QCOMPARE(msg.caption, QStringLiteral("Atenção"));
        QCOMPARE(msg.text, QStringLiteral("Não existem vinculos iniciando com 9"));
        QCOMPARE(lookup.caption, QStringLiteral("Pesquisa de Vínculos"));
        // The journal clears both names.
        QVERIFY(child<QLabel>(&dlg, "lbVINGRUPONOME")->text().isEmpty());
        QVERIFY(child<QLabel>(&dlg, "lbVINCODIGONOME")->text().isEmpty());

        MessageCatcher codeMsg;
        codeMsg.arm();
        LookupCatcher codeLookup;
        codeLookup.arm();
        // The group is set without leaving the field, so only leaving the code field triggers a
        // search.
        child<QLineEdit>(&dlg, "edVINGRUPO")->setText(QStringLiteral("02"));
        type(child<QLineEdit>(&dlg, "edVINCODIGO"), QStringLiteral("7"));
        // The message quotes both the group and the code prefix that matched nothing.
        QCOMPARE(codeMsg.text, QStringLiteral("Não existem vinculos iniciando com grupo \"02\" and subgrupo iniciando com \"7\""));
        QCOMPARE(codeLookup.caption, QStringLiteral("Pesquisa de Vínculos"));
    }

    void linkSearchFillsTheBox()
    {
        TFrmrazaoSistema dlg(*db);
        dlg.show();
        onNextDialog([](QDialog *d) {
            auto *lookup = qobject_cast<TFrmPesquisaVinculo *>(d);
            QVERIFY(lookup);
            QCOMPARE(lookup->windowTitle(), QStringLiteral("Pesquisa de Vínculos"));
            // A group picks its first code.
            lookup->tree().setCurrentItem(lookup->tree().topLevelItem(2));
            lookup->accept();
        });
        child<QToolButton>(&dlg, "btnVinculo")->click();
        QCOMPARE(child<QLineEdit>(&dlg, "edVINGRUPO")->text() + child<QLineEdit>(&dlg, "edVINCODIGO")->text(),
                 QStringLiteral("02001"));
        QCOMPARE(child<QLabel>(&dlg, "lbVINGRUPONOME")->text(), QStringLiteral("EDUCAÇÃO"));
        QCOMPARE(child<QLabel>(&dlg, "lbVINCODIGONOME")->text(), QStringLiteral("FUNDEB"));
        // After the look-up, focus goes back to the group field.
        QCOMPARE(dlg.focusWidget(), child<QLineEdit>(&dlg, "edVINGRUPO"));

        // A cancelled look-up leaves the group already in the field.
        onNextDialog([](QDialog *d) { d->reject(); });
        child<QToolButton>(&dlg, "btnVinculo")->click();
        QCOMPARE(child<QLineEdit>(&dlg, "edVINGRUPO")->text(), QStringLiteral("02"));
    }

    void accountSearchFillsTheLedgerAccount()
    {
        TFrmRazao dlg(*db);
        dlg.show();
        onNextDialog([](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Pesquisar Conta do Plano"));
            // Typing 3112 in the search's code field and pressing its Ok fills the ledger with
            // account 311201 and its title.
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("edcodigo")), QStringLiteral("3112"));
            d->findChild<QPushButton *>(QStringLiteral("btnok"))->click();
        });
        child<QToolButton>(&dlg, "btnConta")->click();
        QCOMPARE(child<QLineEdit>(&dlg, "edBALCO")->text(), QStringLiteral("311201"));
        QCOMPARE(child<QLabel>(&dlg, "lbTITCO")->text(), QStringLiteral("BANCOS CONTA MOVIMENTO"));
        QCOMPARE(dlg.focusWidget(), child<QLineEdit>(&dlg, "edBALCO"));
    }

    void ledgerDialogShowsTheLinkBoxOnlyForLinks()
    {
        TFrmRazao dlg(*db);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Impressão da Razão Patrimonial"));
        QVERIFY(child<QRadioButton>(&dlg, "rbConsolidados")->isChecked());
        auto *box = child<QGroupBox>(&dlg, "gbVinculo");
        QVERIFY(!box->isVisible());
        child<QRadioButton>(&dlg, "rbPorVinculo")->click();
        QVERIFY(box->isVisible());
        shot(&dlg, QStringLiteral("TFrmRazao"));
        child<QLineEdit>(&dlg, "edVINGRUPO")->setText(QStringLiteral("01"));
        // By link with group 01 adds VINGRUPO LIKE '01%' to the SQL.
        QCOMPARE(dlg.request().sql(),
                 QStringLiteral("select * from condia where not balco is null  AND VINGRUPO LIKE '01%' order by balco,datae"));
        child<QRadioButton>(&dlg, "rbNaoConsolidados")->click();
        QVERIFY(!box->isVisible());
        QCOMPARE(child<QLineEdit>(&dlg, "edVINGRUPO")->text(), QStringLiteral("01")); // kept while hidden
        // Switching away from by-link hides the box, and the request carries the NaoConsolidados
        // filter.
        QCOMPARE(dlg.request().filter, LedgerRequest::Filter::NaoConsolidados);
    }

    void ledgerDialogRefusesTitleAccounts()
    {
        TFrmRazao dlg(*db);
        dlg.show();
        MessageCatcher msg;
        msg.arm();
        LookupCatcher lookup;
        lookup.arm();
        // 111100 is a title account: leaving the field shows a message and then the account
        // look-up, which is cancelled; the label still shows the title's name.
        type(child<QLineEdit>(&dlg, "edBALCO"), QStringLiteral("111100"));
        QCOMPARE(msg.text, QStringLiteral("Selecione uma conta, esse código é de um titulo!"));
        // A plain message: the program's title and no icon.
        QCOMPARE(msg.caption, QStringLiteral("Diário/Razão"));
        QCOMPARE(msg.icon, QMessageBox::NoIcon);
        QCOMPARE(lookup.caption, QStringLiteral("Pesquisar Conta do Plano"));
        QCOMPARE(child<QLabel>(&dlg, "lbTITCO")->text(), QStringLiteral("RECEITA PREVISTA (TÍTULO)"));
        // 111101 is an ordinary account and is taken without a message.
        type(child<QLineEdit>(&dlg, "edBALCO"), QStringLiteral("111101"));
        QCOMPARE(child<QLabel>(&dlg, "lbTITCO")->text(), QStringLiteral("RECEITA PREVISTA"));
        QCOMPARE(child<QToolButton>(&dlg, "btnConta")->toolTip(), QStringLiteral("Consulta tabela de Codigos Patrimoniais"));
    }

    void cancelledAccountSearchLeavesTheAccountTheChartStandsOn()
    {
        TFrmRazao dlg(*db);
        dlg.show();
        LookupCatcher lookup;
        lookup.arm();
        // Nothing looked up yet: the chart stands on its first account.
        type(child<QLineEdit>(&dlg, "edBALCO"), QStringLiteral("999999"));
        QCOMPARE(lookup.caption, QStringLiteral("Pesquisar Conta do Plano"));
        // The cancelled look-up puts the chart's first account, 111100, in place of the unknown
        // code 999999.
        QCOMPARE(child<QLineEdit>(&dlg, "edBALCO")->text(), QStringLiteral("111100"));

        type(child<QLineEdit>(&dlg, "edBALCO"), QStringLiteral("311201"));
        LookupCatcher again;
        again.arm();
        // Once 311201 is in the field, a cancelled search keeps it and its title.
        child<QToolButton>(&dlg, "btnConta")->click();
        QCOMPARE(again.caption, QStringLiteral("Pesquisar Conta do Plano"));
        QCOMPARE(child<QLineEdit>(&dlg, "edBALCO")->text(), QStringLiteral("311201"));
        QCOMPARE(child<QLabel>(&dlg, "lbTITCO")->text(), QStringLiteral("BANCOS CONTA MOVIMENTO"));
    }

    void systemDialogBuildsItsRequest()
    {
        TFrmrazaoSistema dlg(*db);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Impressão por Sistema"));
        auto *system = child<QComboBox>(&dlg, "cbSistema");
        // With no system chosen the combo stands at -1 and the request asks for system 0.
        QCOMPARE(system->currentIndex(), -1);
        QCOMPARE(system->itemText(3), QStringLiteral("4 - Econômico"));
        QCOMPARE(dlg.request().system, 0);
        shot(&dlg, QStringLiteral("TFrmrazaoSistema"));
        // Index 2 adds balco LIKE '3%', and in this dialog the group is matched as VINGRUPO LIKE
        // '01', with no wildcard.
        system->setCurrentIndex(2);
        child<QLineEdit>(&dlg, "edVINGRUPO")->setText(QStringLiteral("01"));
        QCOMPARE(dlg.request().sql(), QStringLiteral("select * from condia where not balco is null  AND balco LIKE '3%' AND "
                                                     "VINGRUPO LIKE '01' order by balco,datae,ie,imp,seq"));
    }

    void printParametersLiveInDiarioIni()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Diario.ini"));
        {
            // The dialog lives in its own block so it is gone before the file is read.
            TfrmParamImp dlg(ini);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Parâmetros de Impressão"));
            QVERIFY(!child<QCheckBox>(&dlg, "chkVerificacao")->isChecked());
            QVERIFY(!child<QCheckBox>(&dlg, "chkMatricial")->isChecked());
            shot(&dlg, QStringLiteral("TfrmParamImp"));
            child<QCheckBox>(&dlg, "chkMatricial")->setChecked(true);
            child<QPushButton>(&dlg, "btnok")->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The unchecked verification box is written as VER=N under PARAMIMP, the checked matrix
        // box as VER=S under PARAMIMPMAT.
        QVERIFY(text.contains(QStringLiteral("[PARAMIMP]\nVER=N")));
        QVERIFY(text.contains(QStringLiteral("[PARAMIMPMAT]\nVER=S")));
        f.close();

        QFile lower(ini);
        QVERIFY(lower.open(QIODevice::WriteOnly));
        // A lower-case s under PARAMIMP loads as unchecked; only S checks the box.
        lower.write("[PARAMIMP]\nVER=s\n[PARAMIMPMAT]\nVER=S\n");
        lower.close();
        TfrmParamImp again(ini);
        QVERIFY(!child<QCheckBox>(&again, "chkVerificacao")->isChecked());
        QVERIFY(child<QCheckBox>(&again, "chkMatricial")->isChecked());
        child<QCheckBox>(&again, "chkMatricial")->setChecked(false);
        again.reject(); // closing otherwise writes nothing
        // After reject the file still says the matrix printer is on, though the box was unchecked.
        QVERIFY(PrintParameters::load(ini).matrixPrinter);
    }

private:
    std::unique_ptr<Database> db;
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
