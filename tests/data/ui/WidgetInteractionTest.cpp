/*
 * Drives WidgetInteraction's real Qt dialogs: message boxes, questions, the progress dialog, the
 * stderr fallback and a watchdog that closes an unanswered box. message and question block in a
 * modal loop, so each test first schedules its reaction with whenShown. whenShown waits through
 * the event loop until a modal widget appears, then inspects it and clicks a button. init clears
 * DIARIO_BOXES_TO_STDERR before each test, so only the test that sets it sees boxes redirected.
 */
#include "ModalWatchdog.h"
#include "data/ui/WidgetInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {

// Acts on the box the code under test is about to show, once it is up.
void whenShown(std::function<void(QWidget *)> act)
{
    // The zero-delay timer fires once the caller has entered its modal loop. If no modal widget is
    // active yet, whenShown schedules itself again, so act never runs before the box exists.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            whenShown(act);
            return;
        }
        // The widget is passed as it is; callers cast it to the kind they expect.
        act(modal);
    });
}

} // namespace

class WidgetInteractionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv("DIARIO_BOXES_TO_STDERR"); }

    void messageShowsCaptionIconAndTextWithLineBreaks()
    {
        WidgetInteraction ui;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        // Carriage returns in the text become newlines in the box, and the Error icon maps to
        // QMessageBox::Critical.
        ui.message(QStringLiteral("Primeira linha\r\rSOLUÇÃO:\rSegunda"), QStringLiteral("Erro na Base de Dados"),
                   Interaction::Icon::Error);
        QCOMPARE(title, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(text, QStringLiteral("Primeira linha\n\nSOLUÇÃO:\nSegunda"));
        QCOMPARE(icon, QMessageBox::Critical);

        whenShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        // An empty caption falls back to the title "Diário/Razão".
        ui.message(QStringLiteral("Sem título"), QString(), Interaction::Icon::Information);
        QCOMPARE(title, QStringLiteral("Diário/Razão"));
    }

    void questionOffersTheButtonsWithTheDefaultAndReturnsTheChoice()
    {
        WidgetInteraction ui;
        QList<QMessageBox::StandardButton> offered;
        QMessageBox::StandardButton preset = QMessageBox::NoButton;
        whenShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            for (QAbstractButton *b : box->buttons())
                offered << box->standardButton(b);
            preset = box->standardButton(box->defaultButton());
            // The No click must be what question returns. The box must offer exactly Yes and No,
            // with No as the default.
            box->button(QMessageBox::No)->click();
        });
        const auto answer = ui.question(QStringLiteral("Confirma?"), QStringLiteral("Atenção"),
                                        Interaction::Button::Yes | Interaction::Button::No, Interaction::Button::No);
        QCOMPARE(answer, Interaction::Button::No);
        QCOMPARE(offered.size(), 2);
        QVERIFY(offered.contains(QMessageBox::Yes) && offered.contains(QMessageBox::No));
        QCOMPARE(preset, QMessageBox::No);
    }

    void escapeAnswersCancelWhenOffered()
    {
        WidgetInteraction ui;
        // Escape on a box that offers Cancel answers Cancel, even though Yes is the default.
        whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        const auto answer =
            ui.question(QStringLiteral("Gravar?"), QStringLiteral("Atenção"),
                        Interaction::Button::Yes | Interaction::Button::No | Interaction::Button::Cancel,
                        Interaction::Button::Yes);
        QCOMPARE(answer, Interaction::Button::Cancel);
    }

    void boxesGoToStderrWhenAsked()
    {
        // With the variable set, neither call opens a window, and question returns its default,
        // Yes here.
        qputenv("DIARIO_BOXES_TO_STDERR", "1");
        WidgetInteraction ui;
        ui.message(QStringLiteral("sem janela"), QStringLiteral("Atenção"), Interaction::Icon::Warning);
        QCOMPARE(ui.question(QStringLiteral("?"), QStringLiteral("Atenção"),
                             Interaction::Button::Yes | Interaction::Button::No, Interaction::Button::Yes),
                 Interaction::Button::Yes);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void progressDialogCancels()
    {
        WidgetInteraction ui;
        // A progress call with a label opens a modal QProgressDialog. A later call without a label
        // keeps the earlier text.
        ui.progress(0, 10, QStringLiteral("Lançando Março"));
        auto *dialog = QApplication::activeModalWidget() ? qobject_cast<QProgressDialog *>(QApplication::activeModalWidget())
                                                         : nullptr;
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Lançando Março"));
        QVERIFY(!ui.cancelled());
        ui.progress(3, 10);
        QCOMPARE(dialog->value(), 3);
        QCOMPARE(dialog->labelText(), QStringLiteral("Lançando Março"));
        // Cancelling the dialog shows through cancelled(). finishProgress closes the dialog and
        // clears the flag.
        dialog->cancel();
        QVERIFY(ui.cancelled());
        ui.finishProgress();
        QVERIFY(!ui.cancelled());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aBoxNobodyAnswersFailsTheTestWithinSeconds()
    {
        // A 500 ms limit makes the watchdog close the unanswered box. QEXPECT_FAIL records the
        // failure it raises as expected, and the limit goes back to 20000 before the checks.
        ModalWatchdog::setLimit(500);
        QElapsedTimer elapsed;
        elapsed.start();
        QEXPECT_FAIL("", "the watchdog closes the box and fails the running test", Continue);
        WidgetInteraction().message(QStringLiteral("Ninguém responde"), QStringLiteral("Sem resposta"), Interaction::Icon::None);
        ModalWatchdog::setLimit(20000);
        QVERIFY(!QApplication::activeModalWidget());
        // The whole run must stay under five seconds.
        QVERIFY(elapsed.elapsed() < 5000);
    }

    void progressCallbackAndACancelOfTheWindow()
    {
        WidgetInteraction ui;
        QList<int> seen;
        // With a callback set, progress calls it with the value and maximum and opens no dialog.
        // requestCancel sets the cancelled flag without any window.
        ui.setProgressCallback([&](int value, int maximum, const QString &) { seen << value << maximum; });
        ui.progress(2, 7);
        QCOMPARE(seen, (QList<int>{2, 7}));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ui.cancelled());
        ui.requestCancel();
        QVERIFY(ui.cancelled());
    }
};

QTEST_MAIN(WidgetInteractionTest)
#include "WidgetInteractionTest.moc"
