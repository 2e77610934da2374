#include "../TrialBalanceFixture.h"
#include "TestDatabase.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/TfrmBalancete.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Closes the next modal window (a preview or a message box) once it shows,
// after `look` saw it; gives up after five seconds so that a window that never
// comes fails the test instead of hanging it.
struct ModalCatcher {
    std::function<void(QWidget *)> look;
    bool seen = false;
    QElapsedTimer clock;
    void arm()
    {
        clock.start();
        QTimer::singleShot(10, [this] { poll(); });
    }
    void poll()
    {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            seen = true;
            if (look)
                look(d);
            d->reject();
            return;
        }
        if (clock.elapsed() < 5000)
            QTimer::singleShot(10, [this] { poll(); });
    }
};

// With DIARIO_SHOTS=DIR the dialog and the preview are saved as pictures.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("DIARIO_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class BalanceteDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        db = TestDatabase::fresh();
        TrialBalanceFixture::fill(*db);
    }

    // Starts on the current month, every system, consolidated, moved accounts;
    // the link box shows only for one link.
    void startsOnTheMonthAndBuildsItsRequest()
    {
        TfrmBalancete dlg(*db, QDate(2024, 2, 10));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        shot(&dlg, QStringLiteral("TfrmBalancete"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Balancete de Verificação"));
        QCOMPARE(child<QLineEdit>(&dlg, "edPeriodoDe")->text(), QStringLiteral("01/02/2024"));
        QCOMPARE(child<QLineEdit>(&dlg, "edPeriodoAte")->text(), QStringLiteral("29/02/2024"));
        TrialBalanceRequest r = dlg.request();
        QCOMPARE(r.system, 0);
        QCOMPARE(r.scope.filter, LinkScope::Filter::Consolidados);
        QVERIFY(r.onlyMoved);
        QVERIFY(!child<QGroupBox>(&dlg, "gbVinculo")->isVisible());

        child<QRadioButton>(&dlg, "rbPorVinculo")->click();
        QVERIFY(child<QGroupBox>(&dlg, "gbVinculo")->isVisible());
        child<QLineEdit>(&dlg, "edVINGRUPO")->setText(QStringLiteral("02"));
        child<QComboBox>(&dlg, "cbSistema")->setCurrentIndex(2);
        child<QRadioButton>(&dlg, "rbTodas")->click();
        r = dlg.request();
        QCOMPARE(r.system, 2);
        QCOMPARE(r.scope.filter, LinkScope::Filter::PorVinculo);
        QCOMPARE(r.scope.group, QStringLiteral("02"));
        QVERIFY(!r.onlyMoved);
    }

    // "Ok" shows the book in the preview: one page group per system.
    void okPreviewsTheBook()
    {
        TfrmBalancete dlg(*db, QDate(2024, 3, 5));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        int pages = 0;
        ModalCatcher preview;
        preview.look = [&pages](QWidget *w) {
            auto *p = qobject_cast<ReportPreview *>(w);
            QVERIFY(p);
            p->finishLayout();
            pages = p->report().pages().pageCount();
            shot(p, QStringLiteral("TfrmBalancete-preview"));
        };
        preview.arm();
        child<QPushButton>(&dlg, "btnok")->click();
        QVERIFY(preview.seen);
        QCOMPARE(pages, 3);
    }

    // The spreadsheet from the dialog; a period the other way round is refused
    // with a message and writes nothing.
    void savesTheSpreadsheetOrSaysWhy()
    {
        QTemporaryDir dir;
        TfrmBalancete dlg(*db, QDate(2024, 3, 5));
        const QString file = dir.filePath(QStringLiteral("balancete.csv"));
        QVERIFY(dlg.saveCsv(file));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readLine(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Conta;Título;Saldo anterior;D/C;Débito;Crédito;Saldo atual;D/C\r\n").toUtf8());

        child<QLineEdit>(&dlg, "edPeriodoDe")->setText(QStringLiteral("01/04/2024"));
        QString text;
        ModalCatcher box;
        box.look = [&text](QWidget *w) {
            if (auto *m = qobject_cast<QMessageBox *>(w))
                text = m->text();
        };
        box.arm();
        const QString refused = dir.filePath(QStringLiteral("recusado.csv"));
        QVERIFY(!dlg.saveCsv(refused));
        QVERIFY(box.seen);
        QCOMPARE(text, QStringLiteral("A data inicial do período é posterior à data final."));
        QVERIFY(!QFile::exists(refused));
    }

private:
    std::unique_ptr<Database> db;
};

QTEST_MAIN(BalanceteDialogTest)
#include "BalanceteDialogTest.moc"
