/*
 * Qt Test cases that drive two master-data windows against a fresh database for each test:
 * TFrmBalco over the CONPLA accounts and Tfrmcadhist over the CONHIS histories. Each test clicks
 * child controls found by object name, types text, and then checks enabled states, grid rows and
 * what was stored. Every message a window shows is recorded in m_ui, and answers queued in m_ui
 * reply to the window's questions. A modal dialog opened by a click is handled by onNextDialog,
 * which must be armed before that click. init runs before every test and rebuilds the database,
 * its rows and m_ui, so no test depends on another.
 */
#include "Controls.h"
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "master/ui/LookupTableModel.h"
#include "master/ui/TFrmBalco.h"
#include "master/ui/Tfrmcadhist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// The prefix of the message a window shows when the database rejects a write. Tests compare only
// the start of the message with it.
const QString Refusal = QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r");

// Seeds the accounts, the histories 1 and 12, and one journal line that the tests depend on. All
// inserts go into one transaction, which is committed at the end.
void fill(Database &db)
{
    TransactionGuard tx(db);
    // Each entry is a code, a title and D_C. TIP is the code's first digit, so 211101 gets TIP 2.
    for (const auto &[balco, title, dc] : std::vector<std::tuple<const char *, const char *, const char *>>{
             {"111100", "RECEITAS", "D"}, {"111101", "RECEITA CORRENTE", "D"}, {"211101", "SISTEMA FINANCEIRO", "C"},
             {"311101", "BENS MOVEIS", "D"}, {"411100", "RESULTADO", "C"}})
        db.exec(QStringLiteral("INSERT INTO CONPLA (BALCO,TIP,TITCO,D_C) VALUES (?,?,?,?)"),
                {QString::fromUtf8(balco), QString::fromUtf8(balco).left(1), QString::fromUtf8(title), QString::fromUtf8(dc)});
    // Twelve is the highest history, so the window is expected to number the next written history
    // 13.
    for (int h : {1, 12})
        db.exec(QStringLiteral("INSERT INTO CONHIS (HISTO, DISCRI) VALUES (?, ?)"), {h, QStringLiteral("HISTORICO %1").arg(h)});
    // This journal line uses history 1, so a later attempt to delete history 1 is refused.
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, HISTO) VALUES (0, '111101', 1)"));
    tx.commit();
}

// Runs `step` on the next modal dialog; a dialog that never shows fails the test
// within seconds instead of hanging it.
void onNextDialog(std::function<void(QDialog &)> step, bool &seen)
{
    // Resetting seen means a true left over from an earlier dialog cannot pass the caller's check.
    seen = false;
    // A polling timer is needed because the click that opens the dialog blocks inside the dialog's
    // modal loop. Only events handled by that loop can reach the dialog, and this one fires every
    // 20 ms.
    auto *poll = new QTimer;
    // The elapsed timer is shared so that the lambda's copy keeps it alive after this function has
    // returned.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // seen is captured by reference, so the caller's bool must outlive the polling.
    QObject::connect(poll, &QTimer::timeout, [poll, step, started, &seen] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            seen = true;
            step(*d);
        } else if (started->elapsed() > 5000) {
            poll->deleteLater();
        }
    });
    poll->start(20);
}

// Scans the grid's model row by row and returns the first row whose value in column, trimmed,
// equals value. It returns -1 when no row matches.
int rowOf(QTableView &grid, const QString &column, const QString &value)
{
    // The grid's model must be a LookupTableModel for this cast to hold.
    auto &m = static_cast<LookupTableModel &>(*grid.model());
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.record(r).value(column).toString().trimmed() == value)
            return r;
    return -1;
}

} // namespace

// Each slot below runs as its own test between calls of init. All tests share the fields m_db and
// m_ui.
class MasterDataWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new database named masterui is built for every test, so rows written by one test never
        // reach another.
        m_db = TestDatabase::fresh(QStringLiteral("masterui"));
        fill(*m_db);
        // A fresh interaction drops the messages and any unused answers left by the previous test.
        m_ui = ScriptedInteraction();
    }

    void chartGridShowsSystemsTitlesAndTheirColours()
    {
        TFrmBalco w(*m_db, m_ui);
        w.show();
        // The accounts window opens in browse state with this title.
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta de Codigo Patrimonial"));
        QAbstractItemModel &m = *w.grid().model();
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("BALCO"));
        const auto cell = [&](const char *code, int role) {
            return m.data(m.index(rowOf(w.grid(), QStringLiteral("BALCO"), QLatin1String(code)), 1), role);
        };
        // The colours are read from column 1 of each account's row. 211101 shows green in bold
        // italic, 411100 teal on a light background, 311101 blue with no background or font, and
        // 111101 black.
        QCOMPARE(cell("211101", Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        QVERIFY(cell("211101", Qt::FontRole).value<QFont>().bold());
        QVERIFY(cell("211101", Qt::FontRole).value<QFont>().italic());
        QCOMPARE(cell("411100", Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 128));
        QCOMPARE(cell("411100", Qt::BackgroundRole).value<QColor>(), QColor(0xD9, 0xEC, 0xEC));
        QCOMPARE(cell("311101", Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QVERIFY(!cell("311101", Qt::BackgroundRole).isValid());
        QVERIFY(!cell("311101", Qt::FontRole).isValid());
        QCOMPARE(cell("111101", Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // Column 0 is centred; row 0 is used as the sample.
        QCOMPARE(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(child<QPushButton>(w, "btnexcluir")->toolTip(), QStringLiteral("Eliminar Codigo Patrimonial"));
    }

    void chartAddsAnAccountBetweenTheBrowseAndEditStates()
    {
        TFrmBalco w(*m_db, m_ui);
        w.show();
        auto *codigo = child<QLineEdit>(w, "edBALCO");
        auto *ok = child<QPushButton>(w, "btnok");
        // In browse state OK and the code field are disabled and the grid is enabled. Incluir
        // swaps all three.
        QVERIFY(!ok->isEnabled() && !codigo->isEnabled() && w.grid().isEnabled());
        child<QPushButton>(w, "btnincluir")->click();
        QVERIFY(ok->isEnabled() && codigo->isEnabled() && !w.grid().isEnabled());
        QVERIFY(!child<QPushButton>(w, "btnexcluir")->isEnabled());
        QTest::keyClicks(codigo, QStringLiteral("151101"));
        QTest::keyClicks(child<QLineEdit>(w, "edTITCO"), QStringLiteral("ESTOQUES"));
        ok->click();
        // If the window shows any message, the failure lists every text joined by |.
        QVERIFY2(m_ui.said.isEmpty(), qPrintable(m_ui.texts().join(u'|')));
        QVERIFY(!ok->isEnabled() && w.grid().isEnabled());
        QCOMPARE(w.currentRecord()->value(QStringLiteral("BALCO")).toString().trimmed(), QStringLiteral("151101"));
        // D_C was never typed, so the D stored for 151101 comes from the window itself.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT D_C FROM CONPLA WHERE BALCO = '151101'")).toString(), QStringLiteral("D"));

        // A code that exists is refused and the window stays in edit state.
        child<QPushButton>(w, "btnincluir")->click();
        // 151101 now exists from the first insert, so this second insert must be refused.
        QTest::keyClicks(codigo, QStringLiteral("151101"));
        QTest::keyClicks(child<QLineEdit>(w, "edTITCO"), QStringLiteral("OUTRA"));
        ok->click();
        QCOMPARE(m_ui.texts(), QStringList{QStringLiteral("Codigo já existe! Verifique!")});
        QVERIFY(ok->isEnabled() && !w.grid().isEnabled());
        // The null case covers runs in which no widget holds focus at all.
        QVERIFY(codigo->hasFocus() || QApplication::focusWidget() == nullptr);
        child<QPushButton>(w, "btncancel")->click();
        QVERIFY(w.grid().isEnabled());
    }

    void chartCancelAfterARefusedChangeLeavesNothingPending()
    {
        TFrmBalco w(*m_db, m_ui);
        w.show();
        // Puts the grid on 311101, so Alterar edits that row.
        w.positionOn(QStringLiteral("BALCO"), QStringLiteral("311101"));
        child<QPushButton>(w, "btnalterar")->click();
        // Alterar leaves the code disabled; only the title can be changed.
        QVERIFY(!child<QLineEdit>(w, "edBALCO")->isEnabled());
        auto *titco = child<QLineEdit>(w, "edTITCO");
        titco->clear();
        QTest::keyClicks(titco, QStringLiteral("BENS IMOVEIS"));
        // Another workstation changes the code meanwhile: the database refuses the row.
        m_db->exec(QStringLiteral("UPDATE CONPLA SET BALCO = '311102' WHERE BALCO = '311101'"));
        child<QPushButton>(w, "btnok")->click();
        QCOMPARE(m_ui.said.size(), 1);
        QVERIFY(m_ui.said[0].text.startsWith(Refusal));
        QVERIFY(!w.grid().isEnabled());
        // The refused write left no transaction open, yet the window stays in edit state until
        // Cancel is clicked.
        QVERIFY(!m_db->inTransaction());
        child<QPushButton>(w, "btncancel")->click();
        QVERIFY(w.grid().isEnabled() && !child<QPushButton>(w, "btnok")->isEnabled());
        // The row under its new code still has its old title, so nothing from the refused edit
        // reached the table.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TITCO FROM CONPLA WHERE BALCO = '311102'")).toString(), QStringLiteral("BENS MOVEIS"));
    }

    void chartDeletionAsksAndEnterInTheGridClosesTheWindow()
    {
        // The window is created on the heap with WA_DeleteOnClose, so closing it deletes it. The
        // QPointer becomes null when that happens.
        auto *w = new TFrmBalco(*m_db, m_ui);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TFrmBalco> alive(w);
        w->show();
        w->positionOn(QStringLiteral("BALCO"), QStringLiteral("411100"));
        // This queued Ok answers the delete question that Excluir asks.
        m_ui.answers.push_back(Interaction::Button::Ok);
        child<QPushButton>(*w, "btnexcluir")->click();
        QCOMPARE(m_ui.texts(), QStringList{QStringLiteral("Excluir Codigo Patrimonial?")});
        // After the confirmed delete, 411100 is gone from the grid.
        QCOMPARE(rowOf(w->grid(), QStringLiteral("BALCO"), QStringLiteral("411100")), -1);
        w->grid().setFocus();
        QTest::keyClick(&w->grid(), Qt::Key_Return);
        // Deletion on close happens later in the event loop, so QTRY_VERIFY keeps processing
        // events until the pointer is null.
        QTRY_VERIFY(alive.isNull());
    }

    void chartLocalizarPutsTheGridOnTheChosenAccount()
    {
        TFrmBalco w(*m_db, m_ui);
        w.show();
        bool seen = false;
        // The handler is armed before the click because the click does not return until the dialog
        // closes.
        onNextDialog([](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisar Conta do Plano"));
            // Typing the partial code 3111 is enough, because 311101 is the only seeded account
            // that starts with it.
            QTest::keyClicks(child<QLineEdit>(d, "edcodigo"), QStringLiteral("3111"));
            child<QPushButton>(d, "btnok")->click();
        }, seen);
        child<QPushButton>(w, "btnlocalizar")->click();
        QVERIFY(seen);
        QCOMPARE(w.currentRecord()->value(QStringLiteral("BALCO")).toString().trimmed(), QStringLiteral("311101"));
        QCOMPARE(child<QLineEdit>(w, "edTITCO")->text(), QStringLiteral("BENS MOVEIS"));
    }

    void chartPrintDialogHandsOverTheChoice()
    {
        QString item;
        bool withValues = false;
        // The chart callback stands in for printing and records the item and flag that the dialog
        // hands over.
        MasterPrinting printing;
        printing.chart = [&](QWidget *, Database &, const QString &i, bool v) {
            item = i;
            withValues = v;
        };
        TFrmBalco w(*m_db, m_ui, printing);
        w.show();
        bool seen = false;
        QStringList items;
        onNextDialog([&](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Imprime Plano de Contas..."));
            auto *plano = child<QComboBox>(d, "cbplano");
            for (int i = 0; i < plano->count(); ++i)
                items << plano->itemText(i);
            // Index 1 is "2 - Financeiro", the second of the five items listed below.
            plano->setCurrentIndex(1);
            child<QCheckBox>(d, "ckvalor")->setChecked(true);
            child<QPushButton>(d, "btnok")->click();
            child<QPushButton>(d, "btncancel")->click();
        }, seen);
        child<QPushButton>(w, "btnimprimir")->click();
        QVERIFY(seen);
        QCOMPARE(items, (QStringList{QStringLiteral("1 - Orçamentário"), QStringLiteral("2 - Financeiro"), QStringLiteral("3 - Patrimonial"),
                                     QStringLiteral("4 - Econômico"), QStringLiteral("TODOS")}));
        // The callback received the selected item's text, not its index.
        QCOMPARE(item, QStringLiteral("2 - Financeiro"));
        QVERIFY(withValues);
    }

    void historiesAreNumberedWhenWrittenAndRefusedWhileInUse()
    {
        bool printed = false;
        MasterPrinting printing;
        printing.histories = [&](QWidget *, Database &) { printed = true; };
        // The histories callback only notes that printing was requested.
        Tfrmcadhist w(*m_db, m_ui, printing);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Históricos"));
        auto *ok = child<QPushButton>(w, "btnok");
        auto *text = child<QPlainTextEdit>(w, "edDISCRI");
        QVERIFY(ok->isEnabled() && text->isEnabled()); // as designed until the first action
        child<QPushButton>(w, "btnincluir")->click();
        // A new history shows 0 as its number until it is written.
        QCOMPARE(child<QLabel>(w, "DBText1")->text(), QStringLiteral("0"));
        QVERIFY(!w.grid().isEnabled());
        ok->click();
        // An empty description is refused with a message before any write takes place.
        QCOMPARE(m_ui.texts(), QStringList{QStringLiteral("Especifique a discriminação do histórico!")});
        QTest::keyClicks(text, QStringLiteral("PAGAMENTO DA FOLHA"));
        ok->click();
        // Still one message: the successful write added none.
        QCOMPARE(m_ui.said.size(), 1);
        QVERIFY(w.grid().isEnabled() && !ok->isEnabled());
        // The number is assigned when the history is written, as the highest number plus one. The
        // seeded 1 and 12 give 13.
        QCOMPARE(w.currentRecord()->value(QStringLiteral("HISTO")).toInt(), 13);
        QCOMPARE(child<QLabel>(w, "DBText1")->text(), QStringLiteral("13"));

        w.positionOn(QStringLiteral("HISTO"), 1);
        m_ui.answers.push_back(Interaction::Button::Yes);
        child<QPushButton>(w, "btnexcluir")->click();
        // mid(1) skips the earlier message about the empty description. The delete question comes
        // next, then the refusal, because a CONDIA line uses history 1.
        QCOMPARE(m_ui.texts().mid(1), (QStringList{QStringLiteral("Excluir Histórico?"),
                                                   QStringLiteral("Não pode ser eliminado! Esse Historico esta sendo utilizado nos lançamentos do diário.")}));
        // Three rows remain (1, 12 and the new 13), so nothing was deleted.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS")).toInt(), 3);
        child<QPushButton>(w, "btnimprimir")->click();
        QVERIFY(printed);
    }

    void historyCancelAfterARefusedWriteRollsBack()
    {
        Tfrmcadhist w(*m_db, m_ui);
        w.show();
        // Alterar edits the current history, which the checks below show is history 1.
        child<QPushButton>(w, "btnalterar")->click();
        auto *text = child<QPlainTextEdit>(w, "edDISCRI");
        text->setPlainText(QString(200, u'X')); // longer than the column
        child<QPushButton>(w, "btnok")->click();
        QCOMPARE(m_ui.said.size(), 1);
        QVERIFY(m_ui.said[0].text.startsWith(Refusal));
        QVERIFY(!w.grid().isEnabled());
        child<QPushButton>(w, "btncancel")->click();
        QVERIFY(w.grid().isEnabled());
        // Cancel closes the failed edit without leaving a transaction open. It also reloads the
        // editor from the stored row.
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(text->toPlainText(), QStringLiteral("HISTORICO 1"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = 1")).toString(), QStringLiteral("HISTORICO 1"));
    }

private:
    // Rebuilt by init for each test. The windows keep a reference to it.
    std::unique_ptr<Database> m_db;
    // Records every message the windows show and supplies queued answers to their questions.
    ScriptedInteraction m_ui;
};

QTEST_MAIN(MasterDataWindowsTest)
#include "MasterDataWindowsTest.moc"
