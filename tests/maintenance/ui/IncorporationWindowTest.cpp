/*
 * Drives the incorporation window, TFrmIncorporacao, against a small database built by town() and
 * checks what the user sees. The radio choices fill the goods grid and the summary grid from the
 * same rows. The current summary row decides which goods are painted in the marker colour, so the
 * pixel checks use painted() on a freshly grabbed viewport. The run test answers the confirmation
 * through ScriptedInteraction, checks the messages in order, and then checks the journal rows
 * written for the four goods.
 */
#include "Controls.h"
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "maintenance/ui/TFrmIncorporacao.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// 2024: two purchases on 331101, a donation on 331201 and a purchase on 331201;
// good 2 is written off in June.
std::unique_ptr<Database> town()
{
    // Every call builds its own database, so the slots neither share rows nor depend on the order
    // in which they run.
    auto db = TestDatabase::fresh(QStringLiteral("incorpora_window"));
    SuiteRows(*db)
        .entity(QStringLiteral("2024"))
        .accounts({QStringLiteral("331101"), QStringLiteral("331201"), QStringLiteral("391101"), QStringLiteral("412101"),
                   QStringLiteral("412102"), QStringLiteral("431103"), QStringLiteral("441103"), QStringLiteral("491101")})
        .account(QStringLiteral("331101"), QStringLiteral("BENS MOVEIS"))
        .account(QStringLiteral("331201"), QStringLiteral("BENS IMOVEIS"))
        .openingRow();
    // Fields bind in order to CHAPA, DATAE, BALCO, VATO3, ORIG and DISCR, and DTPAG takes the same
    // date as DATAE. For the summary, the two 331101 purchases add up to 1500.00 + 250.50 =
    // 1750.50, and the grand total is 1750.50 + 900.00 + 20000.00 = 22650.50.
    const std::vector<std::tuple<int, QDate, const char *, const char *, const char *, const char *>> goods{
        {1, QDate(2024, 1, 10), "331101", "1500.00", "C", "Mesa"},
        {2, QDate(2024, 2, 3), "331201", "20000.00", "D", "Terreno"},
        {3, QDate(2024, 3, 15), "331101", "250.50", "C", "Cadeira"},
        {4, QDate(2024, 4, 1), "331201", "900.00", "C", "Galpão"}};
    // startOfDay turns each QDate into local midnight, because the columns are bound as
    // date-times.
    for (const auto &[chapa, datae, balco, vato3, orig, discr] : goods)
        db->exec(QStringLiteral("INSERT INTO CADPAT (CHAPA, NATUR, DISCR, DATAE, BALCO, VATO3, ORIG, DTPAG) "
                                "VALUES (?, '01', ?, ?, ?, ?, ?, ?)"),
                 {chapa, QString::fromUtf8(discr), datae.startOfDay(), QString::fromUtf8(balco), QString::fromUtf8(vato3),
                  QString::fromUtf8(orig), datae.startOfDay()});
    // The date literal is parsed by the database; the check on the write-off grid pins it as
    // 12/06/2024.
    db->exec(QStringLiteral("INSERT INTO MOVBEM (BEM, NATUR, DATA, TIPO) VALUES (2, '01', '06/12/2024', 'B')"));
    return db;
}

// Reads the display text of one column over every top-level row of a flat model, in the order the
// model holds them.
QStringList column(QTableView &grid, int column)
{
    QStringList values;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        values << grid.model()->index(r, column).data().toString();
    return values;
}

// The colour the grid paints inside a cell, away from its text and lines.
QColor painted(QTableView &grid, int row, int column)
{
    // The grab shows the viewport only as last painted, so callers run processEvents after a
    // change before they read a pixel.
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    return image.pixelColor(cell.right() - 3, cell.top() + 3);
}

} // namespace

class IncorporationWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Covers one window from empty grids through both choices, in order, because the marker checks
    // depend on the current summary row left by the earlier steps.
    void choicesFillTheGridsAndTheSummaryMarksItsGoods()
    {
        auto db = town();
        ScriptedInteraction ui;
        TFrmIncorporacao w(*db, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Incorporação do patrimonio."));
        QTableView &goods = w.goodsGrid();
        QTableView &summary = w.summaryGrid();
        // Nothing is loaded until a choice is made; both radio buttons start unchecked.
        QCOMPARE(goods.model()->rowCount(), 0);
        QCOMPARE(summary.model()->rowCount(), 0);
        QVERIFY(!child<QRadioButton>(w, "rbAquisicoes")->isChecked());
        QVERIFY(!child<QRadioButton>(w, "rbBaixas")->isChecked());
        QCOMPARE(child<QPushButton>(w, "btncancel")->text(), QStringLiteral("Cancela"));

        child<QRadioButton>(w, "rbAquisicoes")->click();
        QVERIFY(!child<QPlainTextEdit>(w, "Memo1")->isVisible());
        QCOMPARE(column(goods, 0), (QStringList{"Mesa", "Terreno", "Cadeira", "Galpão"}));
        QCOMPARE(goods.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("VALOR"));
        // Amounts show with a point for thousands and a comma for decimals: 1500.00 becomes
        // 1.500,00.
        QCOMPARE(column(goods, 4), (QStringList{"1.500,00", "20.000,00", "250,50", "900,00"}));
        // The test pins the summary order: 331101 purchase, 331201 purchase, then 331201 donation.
        // The summary totals, 1.750,50, 900,00 and 20.000,00, are the sums traced in town().
        QCOMPARE(column(summary, 2), (QStringList{"COMPRA", "COMPRA", "DOAÇÃO"}));
        QCOMPARE(column(summary, 3), (QStringList{"1.750,50", "900,00", "20.000,00"}));
        QCOMPARE(summary.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ORIGEM"));
        QCOMPARE(child<QLabel>(w, "lbltotal")->text(), QStringLiteral("22.650,50"));

        // The first summary row (331101, purchase) is current: its goods stand out.
        const QColor green = TFrmIncorporacao::matchingGoodColor();
        const QColor white(Qt::white);
        QCOMPARE(summary.currentIndex().row(), 0);
        // Clearing the selection keeps the selection highlight from covering the marker colour in
        // the sampled cells.
        goods.clearSelection();
        QApplication::processEvents();
        // Mesa and Cadeira are the 331101 purchases and get the marker. Terreno is a 331201
        // donation and stays white.
        QCOMPARE(painted(goods, 0, 3), green);
        QCOMPARE(painted(goods, 1, 3), white);
        QCOMPARE(painted(goods, 2, 3), green);
        QCOMPARE(painted(summary, 0, 1), TFrmIncorporacao::selectedSummaryColor());
        // A summary row that is not current shows the banding: row 1 is (247,247,239), and row 0
        // becomes (239,239,230) once it loses the current row.
        QCOMPARE(painted(summary, 1, 1), QColor(247, 247, 239));

        // Moving to the donation marks the land instead.
        summary.setCurrentIndex(summary.model()->index(2, 0));
        QApplication::processEvents();
        // With the donation current, only Terreno, the single 331201 donation, is marked.
        QCOMPARE(painted(goods, 0, 3), white);
        QCOMPARE(painted(goods, 1, 3), green);
        QCOMPARE(painted(summary, 0, 1), QColor(239, 239, 230));
        QCOMPARE(painted(summary, 2, 1), TFrmIncorporacao::selectedSummaryColor());

        // The selected cell of the goods grid is white on dark blue.
        goods.setCurrentIndex(goods.model()->index(3, 3));
        QApplication::processEvents();
        // The highlight exists only when painting: the model's BackgroundRole for the same cell
        // stays white.
        QCOMPARE(painted(goods, 3, 3), TFrmIncorporacao::selectedCellColor());
        QCOMPARE(goods.model()->index(3, 3).data(Qt::BackgroundRole).value<QColor>(), white);

        // Write-offs list only good 2, the one with a MOVBEM row of type B. Column 2 then shows
        // the write-off date, and the total drops to its 20.000,00.
        child<QRadioButton>(w, "rbBaixas")->click();
        QVERIFY(child<QPlainTextEdit>(w, "Memo1")->isVisible());
        QVERIFY(child<QPlainTextEdit>(w, "Memo1")->toPlainText().contains(QStringLiteral("receita de alienação de Bens.")));
        QCOMPARE(column(goods, 0), QStringList{"Terreno"});
        QCOMPARE(column(goods, 2), QStringList{"12/06/2024"});
        QCOMPARE(child<QLabel>(w, "lbltotal")->text(), QStringLiteral("20.000,00"));
        // No message box was raised at any step.
        QVERIFY(ui.said.isEmpty());
    }

    void incorporarRunsOnceAndShowsTheListAgain()
    {
        auto db = town();
        ScriptedInteraction ui;
        TFrmIncorporacao w(*db, ui);
        w.show();
        child<QRadioButton>(w, "rbAquisicoes")->click();
        // The answer must be queued before the click, because the confirmation question comes
        // first and is read from the scripted answers.
        ui.answers.push_back(Interaction::Button::Yes);
        child<QPushButton>(w, "btnok")->click();
        // Expected order: the question, the success message with one posting per good, then the
        // reorganization message.
        QCOMPARE(ui.texts(),
                 (QStringList{QStringLiteral("Deseja realmente incorporar ou reincorporar os cadastros patrimoniais do exercício?"),
                              QStringLiteral("Incorporação efetuada com sucesso! Foram Incorporados 4 lançamentos."),
                              QStringLiteral("Reorganização efetuada com sucesso!")}));
        // After a run the window allows no second run; the cancel button becomes the way out.
        QVERIFY(!child<QPushButton>(w, "btnok")->isEnabled());
        QCOMPARE(child<QPushButton>(w, "btncancel")->text(), QStringLiteral("Fechar"));
        // The progress bar advances one step per good, so 4 of 4.
        QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->value(), 4);
        QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->maximum(), 4);
        QCOMPARE(w.goodsGrid().model()->rowCount(), 4);
        QVERIFY(!w.findChild<QDialog *>(QStringLiteral("frmorganizando")));
        // One CONDIA row per good is expected with these IE and BALCO values.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=37 AND BALCO='491101'")).toInt(), 4);

        child<QPushButton>(w, "btncancel")->click();
        QVERIFY(!w.isVisible());
        // Closing through the cancel button leaves the dialog result at Rejected.
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void grandTotalHasNoZeroBeforeTheComma()
    {
        // Below one unit, no zero is written before the comma: zero cents gives ,00 and 50 cents
        // gives ,50, while 123456 cents gives 1.234,56.
        QCOMPARE(TFrmIncorporacao::grandTotalText(Money()), QStringLiteral(",00"));
        QCOMPARE(TFrmIncorporacao::grandTotalText(Money::fromCents(50)), QStringLiteral(",50"));
        QCOMPARE(TFrmIncorporacao::grandTotalText(Money::fromCents(123456)), QStringLiteral("1.234,56"));
    }
};

// The Q_OBJECT class is declared in this .cpp, so the moc output is included right after
// QTEST_MAIN.
QTEST_MAIN(IncorporationWindowTest)
#include "IncorporationWindowTest.moc"
